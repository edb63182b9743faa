/*
 * Turns a clip into blocks of output frames. Pull settles the channel count, then takes frames
 * straight from ReadClip when the clip's rate matches the output, or goes through PullResampled,
 * which fills a small input buffer with ReadClip and runs it through libsamplerate. Both paths
 * share the read position and the ended flag; once that flag is set, Pull yields nothing until
 * Seek clears it.
 */
#include "engine/audio/voice.h"

#include <samplerate.h>

#include <algorithm>

namespace engine {
namespace {
// Clip frames read ahead for the converter at a time.
constexpr int kInputChunk = 1024;
}  // namespace

void Voice::ResamplerDeleter::operator()(SRC_STATE_tag* state) const { src_delete(state); }

Voice::Voice(std::shared_ptr<AudioClip> playedClip, bool looping, float scale)
    : clip(std::move(playedClip)), loop(looping), volumeScale(scale) {}

// A negative frame becomes 0; one past the end is kept as it is. Resetting the converter drops the
// samples it still holds, which would otherwise sound after the jump.
void Voice::Seek(std::int64_t frame) {
    position = frame < 0 ? 0 : frame;
    ended = false;
    inputOffset = 0;
    inputFrames = 0;
    inputEnded = false;
    seekFrame = position;
    outputSinceSeek = 0;
    if (resampler) src_reset(resampler.get());
}

std::int64_t Voice::PlayedFrame() const {
    if (!resampler || outputRate == 0) return position;
    const int clipRate = clip->Frequency();
    // The read position runs ahead of what is heard, so time is derived from the output: 4410
    // frames at 44100 Hz since a seek to frame 1000 of a 22050 Hz clip give 1000 + 2205 = 3205.
    std::int64_t frame =
        seekFrame + static_cast<std::int64_t>(static_cast<double>(outputSinceSeek) * clipRate / outputRate);
    const std::int64_t total = clip->Samples();
    if (loop && total > 0) return frame % total;
    return std::min(frame, total);
}

int Voice::Pull(float* out, int frames, int rate) {
    if (!clip || ended || frames <= 0) return 0;
    if (channels == 0) {
        channels = clip->Channels();
        if (channels == 0) {
            // A stream that has not decoded anything yet; an empty finished one is over.
            ended = clip->IsComplete();
            return 0;
        }
    }
    if (clip->Frequency() == rate) return ReadClip(out, frames);
    return PullResampled(out, frames, rate);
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
        // A looping clip of 100 frames asked for 250 from its start is read as 100, 100 and 50,
        // which leaves the position at 50.
        position = 0;
        if (produced == frames) break;
    }
    return produced;
}

int Voice::PullResampled(float* out, int frames, int rate) {
    outputRate = rate;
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
        data.src_ratio = static_cast<double>(rate) / clip->Frequency();
        if (src_process(resampler.get(), &data) != 0) {
            ended = true;
            break;
        }
        // The converter may take only part of the input. The rest stays at inputOffset for the
        // next pass or the next Pull, and ReadClip refills the buffer only once nothing is left.
        inputOffset += static_cast<int>(data.input_frames_used);
        inputFrames -= static_cast<int>(data.input_frames_used);
        produced += static_cast<int>(data.output_frames_gen);
        if (data.input_frames_used == 0 && data.output_frames_gen == 0) {
            if (inputEnded) ended = true;
            break;  // drained, or a stream waiting for data
        }
    }
    outputSinceSeek += produced;
    return produced;
}

}  // namespace engine
