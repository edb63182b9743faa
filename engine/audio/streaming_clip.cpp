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
    if (!finished && !HasError()) Publish();
}

bool StreamingClip::Append(std::span<const std::uint8_t> bytes) {
    if (finished || HasError()) return !HasError();
    received += static_cast<std::int64_t>(bytes.size());
    if (!decoder->Feed(bytes, scratch)) {
        Fail(decoder->Error());
        return false;
    }
    Publish();
    return !HasError();
}

void StreamingClip::Finish() {
    if (finished) return;
    finished = true;
    if (HasError()) return;
    if (!decoder->Finish(scratch)) {
        Fail(decoder->Error());
        return;
    }
    Publish();
    if (!HasError() && expected > 0 && received < expected) {
        Fail("download ended after " + std::to_string(received) + " of " + std::to_string(expected) + " bytes");
        return;
    }
    MarkComplete();
    decoder.reset();
}

void StreamingClip::Publish() {
    if (decoder->Channels() > 0 && !SetFormat(decoder->Channels(), decoder->Rate())) return;
    AppendPcm(scratch);
    scratch.clear();
    const std::int64_t estimate = decoder->EstimateFrames(expected);
    if (estimate > 0) SetEstimatedSamples(estimate);
}

}  // namespace engine
