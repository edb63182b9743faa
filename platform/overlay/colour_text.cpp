/*
 * Turns hex colour text into a colour with channels from 0 to 1, refusing text of another length
 * or with a character that is not a hex digit.
 */
#include "platform/overlay/colour_text.h"

#include <cctype>

namespace platform::overlay {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::optional<engine::Color> ParseColour(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    int digits[8] = {};
    for (size_t i = 0; i < text.size(); ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    auto byte = [&](size_t i) { return (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f; };
    if (text.size() == 3) {
        // A single digit d stands for the pair dd, which is 16d + d = 17d: "#F80" gives 255, 136
        // and 0, the same as "#FF8800".
        return engine::Color(digits[0] * 17 / 255.0f, digits[1] * 17 / 255.0f, digits[2] * 17 / 255.0f, 1.0f);
    }
    // Six digits carry no alpha pair, so the colour is opaque.
    return engine::Color(byte(0), byte(1), byte(2), text.size() == 8 ? byte(3) : 1.0f);
}

}  // namespace platform::overlay
