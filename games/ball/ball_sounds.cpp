#include "games/ball/ball_sounds.h"

#include <cmath>

#include "engine/audio/clip_synth.h"

namespace ball::sounds {
namespace {
constexpr float kTau = 6.2831853f;
using engine::SynthesizeClip;

// Noise from a small generator of its own, so every clip comes out the same.
struct Noise {
    unsigned state = 2463534242u;
    float operator()() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// Tones one after another, each `step` seconds long and decaying.
float Notes(float t, const float* freqs, int count, float step, float decay) {
    const int i = static_cast<int>(t / step);
    if (i >= count) return 0.0f;
    const float local = t - static_cast<float>(i) * step;
    return std::sin(kTau * freqs[i] * t) * std::exp(-decay * local);
}
}  // namespace

std::shared_ptr<engine::AudioClip> Click() {
    return SynthesizeClip("click", 0.05f, [](float t) { return 0.4f * std::sin(kTau * 1800.0f * t) * std::exp(-80.0f * t); });
}

std::shared_ptr<engine::AudioClip> Flip() {
    // A low knock with a burst of noise: wood hitting a stop.
    return SynthesizeClip("flip", 0.09f, [noise = Noise{}](float t) mutable {
        return (0.5f * std::sin(kTau * 180.0f * t) + 0.25f * noise()) * std::exp(-45.0f * t);
    });
}

std::shared_ptr<engine::AudioClip> HitGold() {
    static constexpr float kFreqs[] = {1319.0f, 1760.0f, 2093.0f};
    return SynthesizeClip("hitGold", 0.3f, [](float t) { return 0.3f * Notes(t, kFreqs, 3, 0.07f, 9.0f); });
}

std::shared_ptr<engine::AudioClip> Explode() {
    // Noise darkening as it fades: a pop and its rumble.
    return SynthesizeClip("eploring", 0.45f, [noise = Noise{}, low = 0.0f](float t) mutable {
        low += (noise() - low) * (0.5f * std::exp(-8.0f * t) + 0.02f);
        return 0.8f * low * std::exp(-6.0f * t);
    });
}

std::shared_ptr<engine::AudioClip> GameOver() {
    static constexpr float kFreqs[] = {523.0f, 392.0f, 330.0f, 262.0f};
    return SynthesizeClip("gameOver", 0.9f, [](float t) { return 0.3f * Notes(t, kFreqs, 4, 0.2f, 4.0f); });
}

std::shared_ptr<engine::AudioClip> Tick() {
    return SynthesizeClip("tick", 0.03f, [](float t) { return 0.3f * std::sin(kTau * 3000.0f * t) * std::exp(-150.0f * t); });
}

std::shared_ptr<engine::AudioClip> Rewarded() {
    static constexpr float kFreqs[] = {523.0f, 659.0f, 784.0f, 1047.0f};
    return SynthesizeClip("rewarded", 0.6f, [](float t) { return 0.3f * Notes(t, kFreqs, 4, 0.12f, 5.0f); });
}

}  // namespace ball::sounds
