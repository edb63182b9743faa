/*
 * Calls a function of time once per frame and wraps the clamped, edge-faded results in a mono
 * clip.
 */
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

std::shared_ptr<AudioClip> SynthesizeClip(std::string name, float seconds, const std::function<float(float)>& sample) {
    const int frames = std::max(0, static_cast<int>(seconds * kSynthRate));
    std::vector<float> data(static_cast<size_t>(frames));
    const float fade = 0.005f * kSynthRate;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kSynthRate;
        // The fade spans 110.25 frames: frame 0 is silent and frame 55 about half level. Clips
        // shorter than two fades stay below full level.
        const float edge = std::min({1.0f, static_cast<float>(i) / fade, static_cast<float>(frames - i) / fade});
        data[static_cast<size_t>(i)] = std::clamp(sample(t), -1.0f, 1.0f) * edge;
    }
    return AudioClip::FromSamples(std::move(name), std::move(data), 1, kSynthRate);
}

}  // namespace engine
