#include "games/ball/playfield.h"

#include <cmath>

namespace ball::playfield {

std::vector<glm::vec2> WallLine() {
    constexpr int kArchSegments = 24;
    constexpr float kPi = 3.14159265f;
    std::vector<glm::vec2> line{{-kWallX, kWallBottom}};
    for (int i = 0; i <= kArchSegments; ++i) {
        const float a = kPi - kPi * static_cast<float>(i) / kArchSegments;
        line.emplace_back(kWallX * std::cos(a), kArchCentreY + kWallX * std::sin(a));
    }
    line.emplace_back(kWallX, kWallBottom);
    return line;
}

// Each guide ends just above its flipper's thick end, so a ball rolls on over the flipper
// instead of resting in a notch between them.
std::array<glm::vec2, 2> LeftGuide() {
    return {glm::vec2(-kWallX, kWallBottom), kLeftPivot + glm::vec2(-0.04f, kFlipperWidth / 2 + 0.03f)};
}
std::array<glm::vec2, 2> RightGuide() {
    return {glm::vec2(kWallX, kWallBottom), kRightPivot + glm::vec2(0.04f, kFlipperWidth / 2 + 0.03f)};
}

}  // namespace ball::playfield
