#include "engine/core/random.h"

namespace engine {

float Random::Value() {
    // 2^24 + 1 equally likely steps so that 1.0 itself can come up.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> step(0, kSteps);
    return static_cast<float>(step(generator)) / static_cast<float>(kSteps);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> value(min, max - 1);
    return value(generator);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
