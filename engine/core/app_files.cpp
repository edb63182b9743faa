/*
 * Finds the program's files and loads text from them. A path is tried beside the running
 * executable first and falls back to the source tree named at build time, and text has to pass a
 * byte-by-byte UTF-8 check before a caller gets it. Failed reads are logged and come back as no
 * value, so callers test the result.
 */
#include "engine/core/app_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

fs::path ExecutableFolder() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    // When the link can't be read the folder is empty, which sends InstalledPath to the source
    // tree.
    return error ? fs::path() : exe.parent_path();
}

// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points
// past U+10FFFF included), or none.
std::optional<size_t> FirstBadUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
        } else {
            return i;
        }
        // A sequence cut short by the end of the text is bad at its lead byte; this test also
        // keeps the loop below inside the text.
        if (i + static_cast<size_t>(length) > text.size()) return i;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return i;
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then
            // 0x20AC, and is accepted with length 3.
            point = (point << 6) | (next & 0x3F);
        }
        // Two-byte overlong forms never get here, since the leads 0xC0 and 0xC1 are refused above.
        const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
        if (overlong || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return i;
        i += static_cast<size_t>(length);
    }
    return std::nullopt;
}

}  // namespace

fs::path InstalledPath(const fs::path& relative) {
    const fs::path folder = ExecutableFolder();
    std::error_code error;
    if (!folder.empty() && fs::exists(folder / relative, error)) return folder / relative;
    return fs::path(HUB_SOURCE_DIR) / relative;
}

fs::path AssetsFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("HUB_ASSETS_DIR"); env && *env) return fs::path(env);
    return InstalledPath("assets");
}

std::optional<std::string> ReadTextFile(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        Log::Error("File \"" + file.string() + "\" could not be read: " +
                   (fs::exists(file, error) ? "it is not a file" : "it is missing"));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    // An empty file gives an empty string, not none.
    if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        Log::Error("File \"" + file.string() + "\" could not be read");
        return std::nullopt;
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    if (const std::optional<size_t> bad = FirstBadUtf8(text)) {
        Log::Error("File \"" + file.string() + "\" is not UTF-8 text (byte " + std::to_string(*bad) + ")");
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
