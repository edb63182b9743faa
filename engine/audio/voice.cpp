#include "engine/audio/voice.h"

#include <samplerate.h>

namespace engine {
namespace {
// Clip frames read ahead for the converter at a time.
constexpr int kInputChunk = 1024;
}  // namespace

void Voice::ResamplerDeleter::operator()(SRC_STATE_tag* state) const { src_delete(state); }

Voice::Voice(std::shared_ptr<AudioClip> playedClip, bool looping, float scale)
    : clip(std::move(playedClip)), loop(looping), volumeScale(scale) {}

void Voice::Seek(std::int64_t frame) {
    position = frame < 0 ? 0 : frame;
    ended = false;
    inputOffset = 0;
    inputFrames = 0;
    inputEnded = false;
    if (resampler) src_reset(resampler.get());
}

std::int64_t Voice::PlayedFrame() const {
    std::int64_t frame = position - inputFrames;
    if (frame < 0 && clip) frame += clip->Samples();  // the converter still holds frames from before a loop wrap
    return frame < 0 ? 0 : frame;
}

int Voice::Pull(float* out, int frames, int outputRate) {
    if (!clip || ended || frames <= 0) return 0;
    if (channels == 0) {
        channels = clip->Channels();
        if (channels == 0) {
            // A stream that has not decoded anything yet; an empty finished one is over.
            ended = clip->IsComplete();
            return 0;
        }
    }
    if (clip->Frequency() == outputRate) return ReadClip(out, frames);
    return PullResampled(out, frames, outputRate);
}

int Voice::ReadClip(float* out, int frames) {
    int produced = 0;
    for (;;) {
        const AudioClip::ReadResult read = clip->Read(position, frames - produced, out + produced * channels);
        position += read.frames;
        produced += static_cast<int>(read.frames);
        if (!read.atEnd) break;  // all we asked for, or a stream waiting for data
        if (!loop || clip->Samples() == 0) {
            ended = true;
            break;
        }
        position = 0;
        if (produced == frames) break;
    }
    return produced;
}

int Voice::PullResampled(float* out, int frames, int outputRate) {
    if (!resampler) {
        int error = 0;
        resampler.reset(src_new(SRC_SINC_FASTEST, channels, &error));
        if (!resampler) {
            ended = true;
            return 0;
        }
        input.assign(static_cast<size_t>(kInputChunk * channels), 0.0f);
    }
    int produced = 0;
    while (produced < frames) {
        if (inputFrames == 0 && !inputEnded) {
            inputOffset = 0;
            const bool endedBefore = ended;
            inputFrames = ReadClip(input.data(), kInputChunk);
            // The clip's end is the converter's end of input; the voice ends once it is drained.
            inputEnded = ended && !endedBefore;
            ended = endedBefore;
        }
        SRC_DATA data{};
        data.data_in = input.data() + inputOffset * channels;
        data.input_frames = inputFrames;
        data.data_out = out + produced * channels;
        data.output_frames = frames - produced;
        data.end_of_input = inputEnded ? 1 : 0;
        data.src_ratio = static_cast<double>(outputRate) / clip->Frequency();
        if (src_process(resampler.get(), &data) != 0) {
            ended = true;
            break;
        }
        inputOffset += static_cast<int>(data.input_frames_used);
        inputFrames -= static_cast<int>(data.input_frames_used);
        produced += static_cast<int>(data.output_frames_gen);
        if (data.input_frames_used == 0 && data.output_frames_gen == 0) {
            if (inputEnded) ended = true;
            break;  // drained, or a stream waiting for data
        }
    }
    return produced;
}

}  // namespace engine
