/*
 * Checks a caller's path first as text and then against the disk, and returns either the canonical
 * file or the reason for refusal. The text checks need no disk access; the later ones catch what
 * only symlinks reveal.
 */
#include "platform/browser/local_page.h"

#include <algorithm>
#include <system_error>

namespace platform::browser {

namespace fs = std::filesystem;

std::variant<fs::path, LocalPageRefused> ResolveLocalPage(const fs::path& root, std::string_view path) {
    if (path.empty()) return LocalPageRefused{"the path is empty"};
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
        return LocalPageRefused{"the path holds a forbidden character"};
    }
    if (path.find(':') != std::string_view::npos || path.starts_with("//") || path.starts_with("~")) {
        return LocalPageRefused{"the path leaves the app's files"};
    }
    std::string_view relative = path;
    // An absolute right-hand side would replace the base in base / rel, so the slash must go.
    if (relative.starts_with('/')) relative.remove_prefix(1);
    const fs::path rel(relative);
    for (const fs::path& part : rel) {
        if (part == "..") return LocalPageRefused{"the path leaves the app's files"};
    }

    std::error_code error;
    const fs::path base = fs::canonical(root, error);
    if (error) return LocalPageRefused{"the app's files folder " + root.string() + " is missing"};
    // Accepts a path whose end does not exist, so a missing file reaches the "no such page" answer
    // below.
    const fs::path target = fs::weakly_canonical(base / rel, error);
    if (error) return LocalPageRefused{"the path cannot be resolved"};
    // After symlinks are followed the page must still lie inside the folder.
    const auto [baseEnd, targetAt] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    // Whole path components are compared: for base /app/assets the target /app/assets2/x stops at
    // "assets" and is refused.
    if (baseEnd != base.end()) return LocalPageRefused{"the path leaves the app's files"};
    if (!fs::is_regular_file(target, error)) return LocalPageRefused{"no such page"};
    return target;
}

}  // namespace platform::browser
