// The engine's one random source; seedable so a whole run can be reproduced.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : generator(seed) {}
    void Seed(std::uint32_t seed) { generator.seed(seed); }

    // Uniform in [0, 1]; both ends can occur.
    float Value();
    // Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform float in [min, max].
    float Range(float min, float max);

private:
    std::mt19937 generator;
};

}  // namespace engine
