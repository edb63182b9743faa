#include "games/obstacle/obstacle_sounds.h"

#include <cmath>

#include "engine/audio/clip_synth.h"

namespace obstacle::sounds {
namespace {
constexpr float kTau = 6.2831853f;
}

std::shared_ptr<engine::AudioClip> Chime() {
    // A bell-like pair of partials, the upper one dying away first.
    return engine::SynthesizeClip("chime", 0.45f, [](float t) {
        const float low = std::sin(kTau * 1318.5f * t) * std::exp(-7.0f * t);
        const float high = std::sin(kTau * 2637.0f * t) * std::exp(-14.0f * t);
        return 0.3f * low + 0.15f * high;
    });
}

std::shared_ptr<engine::AudioClip> Thud() {
    // A low body whose pitch drops, with a short knock of noise on top.
    return engine::SynthesizeClip("thud", 0.4f, [state = 2463534242u](float t) mutable {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float noise = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        const float body = std::sin(kTau * (110.0f * t - 90.0f * t * t)) * std::exp(-9.0f * t);
        return 0.7f * body + 0.25f * noise * std::exp(-60.0f * t);
    });
}

}  // namespace obstacle::sounds
