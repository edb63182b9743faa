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

class StreamDecoder {
public:
    virtual ~StreamDecoder() = default;

    // Decodes everything `bytes` completes and appends it to `pcm` (interleaved frames).
    // False once the stream is found to be damaged or not of this format; Error() says why.
    virtual bool Feed(std::span<const std::uint8_t> bytes, std::vector<float>& pcm) = 0;
    // No more bytes will come: decodes the rest. False if the stream was cut short or held no audio.
    virtual bool Finish(std::vector<float>& pcm) = 0;
    // 0 until the format is known (after the first decoded frame or the header).
    virtual int Channels() const = 0;
    virtual int Rate() const = 0;
    // Frames of the whole stream, from the stream's own header or extrapolated to `totalBytes`
    // (-1 when the total size is unknown); -1 when there is nothing to go by yet.
    virtual std::int64_t EstimateFrames(std::int64_t totalBytes) const = 0;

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
