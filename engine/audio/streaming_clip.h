// A clip that plays while its encoded data is still arriving (a download in progress).
// The owner hands over bytes as they come (Append) and says when they are all there (Finish),
// or that no more will come because the transfer broke off (EndEarly).
// Memory follows the encoded size, not the decoded one: the clip keeps the bytes it received
// and decodes ahead of the reader into a small window of samples; a read elsewhere (a seek)
// decodes again from the bytes, from the nearest point where the decoder can restart.
// Each appended piece is also decoded at once, but only to check it and count its frames, so
// the clip can be played from the first decoded frame on and damaged data is found early.
// Its length is an estimate until the end: from the stream's own header where it has one (the
// encoder's info frame of MPEG audio, the header of a WAV file), otherwise extrapolated from
// the frames decoded so far and the expected total size, when that is known.
// Main thread only for Append/Finish/EndEarly/SetExpectedSize; the audio thread may read
// meanwhile. One reader at a time is served best: two reading far apart decode again in turn.
#pragma once

#include <memory>
#include <vector>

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
    // No more data will come although the stream is not over (its transfer broke off): what
    // arrived stays playable and becomes the whole clip. Nothing playable arrived: an error.
    void EndEarly();
    // For an owner that reports the clip's failures itself: the clip then logs none.
    void LeaveErrorsToOwner() { SetErrorsLogged(false); }

    ReadResult Read(std::int64_t first, std::int64_t maxFrames, float* out) const override;

    std::int64_t ReceivedBytes() const { return received; }
    AudioType Type() const { return type; }

private:
    struct Store;
    struct Playback;
    class CountingSink;

    StreamingClip(std::string name, AudioType type, std::int64_t expectedBytes);
    void UpdateEstimate();

    const AudioType type;
    // Checks and counts what arrives; main thread.
    std::unique_ptr<StreamDecoder> decoder;
    std::int64_t expected;
    std::int64_t received = 0;
    bool finished = false;
    // The received bytes and the restart points, shared with the reader.
    std::unique_ptr<Store> store;
    // The reader's decoder and its window of samples.
    std::unique_ptr<Playback> playback;
};

}  // namespace engine
