// Finds a page installed with the app from the path a caller names ("/LocalSite/index.html"):
// the path is read relative to the app's files folder (assets/), a leading '/' meaning that
// folder. Anything that could leave it (a ".." step, a scheme, "//", '~', '\', a symlink that
// points outside) is refused. Relies on std::filesystem.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace platform::browser {

struct LocalPageRefused {
    std::string reason;
};

// The page's canonical path inside `root`, or why it was refused (also for a missing file).
std::variant<std::filesystem::path, LocalPageRefused> ResolveLocalPage(const std::filesystem::path& root,
                                                                       std::string_view path);

}  // namespace platform::browser
