/*
 * Turns hue, saturation and value into an opaque colour by cutting the hue wheel into six sectors
 * and blending within one.
 */
#include "engine/render/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color ColorFromHsv(float h, float s, float v) {
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    float wrapped = h - std::floor(h);
    if (!(wrapped < 1.0f)) wrapped = 0.0f;  // -1e-9 wraps to 1.0f in float, and NaN has no hue
    const float sector = wrapped * 6.0f;
    const int index = std::min(5, static_cast<int>(sector));
    // Hue 0.25 gives sector 1.5, so index 1 and f 0.5; at full saturation and value the result is
    // (0.5, 1, 0).
    const float f = sector - static_cast<float>(index);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (index) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

}  // namespace engine
