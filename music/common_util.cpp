#include "music/common_util.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace music {
namespace {

std::string TwoDigits(long long part) {
    // Negative parts (a negative time) keep their sign and get no padding, as "{0}" would print them.
    return (part >= 0 && part <= 9) ? "0" + std::to_string(part) : std::to_string(part);
}

}  // namespace

std::string CommonUtil::TimeToString(float time) {
    if (std::isnan(time)) time = 0.0f;
    // Keeps the conversion to an integer defined for absurd values.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<long long>::max() / 2);
    const double seconds = std::clamp(static_cast<double>(time), -kLimit, kLimit);
    const auto minutes = static_cast<long long>(seconds / 60.0);
    const auto rest = static_cast<long long>(std::fmod(seconds, 60.0));
    return TwoDigits(minutes) + ":" + TwoDigits(rest);
}

}  // namespace music
