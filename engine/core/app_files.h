// The app's own files (pictures, clips, word lists, the local site, the configuration): where
// they are, in an installed hub or in a build run from anywhere, and reading a text file whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// `relative` beside the executable when it is there (an installed hub keeps config/ and
// assets/ beside bin/hub), else in the source tree the hub was built from.
std::filesystem::path InstalledPath(const std::filesystem::path& relative);

// The assets folder: $HUB_ASSETS_DIR when set, else InstalledPath("assets").
std::filesystem::path AssetsFolder();

// A file's whole content as UTF-8 text, a leading byte-order mark dropped. A file that is
// missing, cannot be read or is not UTF-8 is a logged error naming it, and reads as none.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

}  // namespace engine
