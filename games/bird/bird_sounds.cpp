#include "games/bird/bird_sounds.h"

#include <cmath>

#include "engine/audio/clip_synth.h"

namespace bird::sounds {
namespace {
constexpr float kTau = 6.2831853f;
using engine::SynthesizeClip;
}  // namespace

std::shared_ptr<engine::AudioClip> Flap() {
    // Filtered noise that rises and falls: air pushed by a wing.
    return SynthesizeClip("flap", 0.12f, [state = 12345u, low = 0.0f](float t) mutable {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        low += (noise - low) * 0.25f;
        return low * 0.6f * std::sin(kTau * t / 0.24f);
    });
}

std::shared_ptr<engine::AudioClip> Point() {
    // Two bright tones, the second a fifth higher.
    return SynthesizeClip("point", 0.22f, [](float t) {
        const float f = t < 0.08f ? 988.0f : 1480.0f;
        return 0.35f * std::sin(kTau * f * t) * std::exp(-6.0f * t);
    });
}

std::shared_ptr<engine::AudioClip> Died() {
    // A thump, then a falling tone.
    return SynthesizeClip("died", 0.5f, [](float t) {
        const float thump = 0.6f * std::sin(kTau * 70.0f * t) * std::exp(-25.0f * t);
        const float fall = 0.3f * std::sin(kTau * (600.0f * t - 500.0f * t * t)) * std::exp(-3.0f * t);
        return thump + fall;
    });
}

}  // namespace bird::sounds
