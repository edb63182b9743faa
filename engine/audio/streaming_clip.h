// A clip that plays while its encoded data is still arriving (a download in progress).
// The owner hands over bytes as they come (Append) and says when they are all there (Finish);
// each chunk is decoded at once, so the clip can be played from the first decoded frame on.
// Its length is an estimate until Finish: from the stream's own header where it has one (the
// encoder's info frame of MPEG audio, the header of a WAV file), otherwise extrapolated from
// the frames decoded so far and the expected total size, when that is known.
// Main thread only for Append/Finish/SetExpectedSize; the audio thread may read meanwhile.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

class StreamDecoder;

class StreamingClip final : public AudioClip {
public:
    // `expectedBytes`: total size of the encoded data when known (a download's length), else -1.
    static std::shared_ptr<StreamingClip> Create(std::string name, AudioType type, std::int64_t expectedBytes = -1);
    ~StreamingClip() override;

    // The total size became known (or changed); improves the length estimate.
    void SetExpectedSize(std::int64_t bytes);
    // Decodes the next piece of the stream. False once the clip has an error (the clip is then
    // silent and ignores further data).
    bool Append(std::span<const std::uint8_t> bytes);
    // All data has arrived: decodes the rest and fixes the exact length. A stream that was cut
    // short or held no audio becomes an error.
    void Finish();

    std::int64_t ReceivedBytes() const { return received; }
    AudioType Type() const { return type; }

private:
    StreamingClip(std::string name, AudioType type, std::int64_t expectedBytes);
    void UpdateEstimate();

    const AudioType type;
    std::unique_ptr<StreamDecoder> decoder;
    std::int64_t expected;
    std::int64_t received = 0;
    bool finished = false;
};

}  // namespace engine
