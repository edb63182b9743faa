// Currency amounts as the screens show them: the general decimal format with up to seven
// significant digits, so 12 reads "12" and 2.5 reads "2.5".
#pragma once

#include <cstdio>
#include <string>

namespace tunnel {

inline std::string AmountText(float amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(amount));
    return text;
}

}  // namespace tunnel
