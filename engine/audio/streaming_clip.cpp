#include "engine/audio/streaming_clip.h"

#include "engine/audio/stream_decoder.h"

namespace engine {

std::shared_ptr<StreamingClip> StreamingClip::Create(std::string name, AudioType type, std::int64_t expectedBytes) {
    return std::shared_ptr<StreamingClip>(new StreamingClip(std::move(name), type, expectedBytes));
}

StreamingClip::StreamingClip(std::string clipName, AudioType clipType, std::int64_t expectedBytes)
    : AudioClip(std::move(clipName)), type(clipType), decoder(CreateStreamDecoder(clipType)),
      expected(expectedBytes > 0 ? expectedBytes : -1) {}

StreamingClip::~StreamingClip() = default;

void StreamingClip::SetExpectedSize(std::int64_t bytes) {
    expected = bytes > 0 ? bytes : -1;
    if (!finished && !HasError()) UpdateEstimate();
}

bool StreamingClip::Append(std::span<const std::uint8_t> bytes) {
    if (finished || HasError()) return !HasError();
    received += static_cast<std::int64_t>(bytes.size());
    Sink sink(*this);
    if (!decoder->Feed(bytes, sink)) {
        Fail(decoder->Error());
        return false;
    }
    UpdateEstimate();
    return true;
}

void StreamingClip::Finish() {
    if (finished) return;
    finished = true;
    if (HasError()) return;
    Sink sink(*this);
    if (!decoder->Finish(sink)) {
        Fail(decoder->Error());
        return;
    }
    if (expected > 0 && received < expected) {
        Fail("download ended after " + std::to_string(received) + " of " + std::to_string(expected) + " bytes");
        return;
    }
    MarkComplete();
    decoder.reset();
}

void StreamingClip::UpdateEstimate() {
    const std::int64_t estimate = decoder->EstimateFrames(expected);
    if (estimate > 0) SetEstimatedSamples(estimate);
}

}  // namespace engine
