// One clip being played (private to engine/audio): a read position in the clip and, when the
// clip's rate differs from the output rate, a libsamplerate converter that runs as it plays.
// Touched only by the mixer, under its lock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

struct SRC_STATE_tag;

namespace engine {

class Voice {
public:
    Voice() = default;
    Voice(std::shared_ptr<AudioClip> clip, bool loop, float volumeScale);
    Voice(Voice&&) noexcept = default;
    Voice& operator=(Voice&&) noexcept = default;

    // Puts the read position at `frame` of the clip and forgets any conversion in progress.
    void Seek(std::int64_t frame);
    // Produces up to `frames` output frames in the clip's own channel layout into `out` (room for
    // frames × 8 floats) and returns how many it produced; fewer means the clip has ended or a
    // streaming clip has no more decoded data yet (Ended() tells which).
    int Pull(float* out, int frames, int rate);

    // The clip frame now being heard.
    std::int64_t PlayedFrame() const;
    bool Ended() const { return ended; }
    // 0 while a streaming clip has not yet decoded its first frame.
    int Channels() const { return channels; }

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volumeScale = 1.0f;
    // Gain used at the end of the last block, so that changes ramp instead of clicking; < 0 before the first.
    float appliedGain = -1.0f;

private:
    struct ResamplerDeleter {
        void operator()(SRC_STATE_tag* state) const;
    };

    // Reads clip frames at the clip's rate, wrapping around when looping.
    int ReadClip(float* out, int frames);
    int PullResampled(float* out, int frames, int rate);

    std::int64_t position = 0;
    int channels = 0;
    bool ended = false;
    std::unique_ptr<SRC_STATE_tag, ResamplerDeleter> resampler;
    std::vector<float> input;  // clip frames read but not yet taken by the converter
    int inputOffset = 0;
    int inputFrames = 0;
    bool inputEnded = false;
    // Converted playback counts time by output frames, since the converter holds some input.
    std::int64_t seekFrame = 0;
    std::int64_t outputSinceSeek = 0;
    int outputRate = 0;
};

}  // namespace engine
