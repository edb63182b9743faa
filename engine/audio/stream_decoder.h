// Incremental decoders behind the clip layer (private to engine/audio): bytes go in as they
// arrive, interleaved float frames come out. Whole files are decoded by feeding them at once.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Receives what a decoder produces.
class PcmSink {
public:
    virtual ~PcmSink() = default;
    // Interleaved frames of `channels` samples at `rate` Hz. False: the receiver wants no more
    // (it has an error), and the decoder stops.
    virtual bool Take(std::span<const float> interleaved, int channels, int rate) = 0;
    // A fresh decoder fed from byte `offset` of the stream on would give the frames that are
    // taken next, after RestartPrerollFrames() frames that may differ from a decode from the start.
    virtual void RestartPoint(std::int64_t offset) { (void)offset; }
};

// Feeds a clip.
class AudioClip::Sink final : public PcmSink {
public:
    explicit Sink(AudioClip& target) : clip(target) {}
    bool Take(std::span<const float> interleaved, int channels, int rate) override {
        return clip.TakePcm(interleaved, channels, rate);
    }

private:
    AudioClip& clip;
};

class StreamDecoder {
public:
    virtual ~StreamDecoder() = default;

    // Decodes everything `bytes` completes and hands it to `sink`. False once the stream is
    // found to be damaged or not of this format (Error() says why), or the sink refused.
    virtual bool Feed(std::span<const std::uint8_t> bytes, PcmSink& sink) = 0;
    // No more bytes will come: decodes the rest. False if the stream was cut short or held no audio.
    virtual bool Finish(PcmSink& sink) = 0;
    // 0 until the format is known (after the first decoded frame or the header).
    virtual int Channels() const = 0;
    virtual int Rate() const = 0;
    // Frames of the whole stream, from the stream's own header or extrapolated to `totalBytes`
    // (-1 when the total size is unknown); -1 when there is nothing to go by yet.
    virtual std::int64_t EstimateFrames(std::int64_t totalBytes) const = 0;
    // Frames to decode and throw away after starting at a restart point (see PcmSink).
    virtual std::int64_t RestartPrerollFrames() const { return 0; }

    const std::string& Error() const { return error; }

protected:
    bool Fail(std::string reason) {
        if (error.empty()) error = std::move(reason);
        return false;
    }
    std::string error;
};

std::unique_ptr<StreamDecoder> CreateMpegDecoder();
std::unique_ptr<StreamDecoder> CreateVorbisStreamDecoder();
std::unique_ptr<StreamDecoder> CreateWavDecoder();
std::unique_ptr<StreamDecoder> CreateStreamDecoder(AudioType type);

// Whole Ogg Vorbis file through vorbisfile (seekable, so chained streams and exact lengths work).
struct DecodedAudio {
    int channels = 0;
    int rate = 0;
    std::vector<float> pcm;
    std::string error;  // empty on success
};
DecodedAudio DecodeOggVorbisFile(std::span<const std::uint8_t> data);

}  // namespace engine
