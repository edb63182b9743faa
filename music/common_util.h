// Small helpers the music player and its playlist share: the "mm:ss" time text.
// Relies on the standard library only.
#pragma once

#include <string>

namespace music {

struct CommonUtil {
    // Seconds to "mm:ss": whole minutes and the whole seconds left over, each of 9 or less
    // with a leading "0" (0 → "00:00", 65.9 → "01:05", 6000 → "100:00"). Minutes are not
    // capped at 59. Not-a-number reads as 0.
    static std::string TimeToString(float time);
};

}  // namespace music
