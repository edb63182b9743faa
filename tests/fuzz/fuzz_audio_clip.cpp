// Encoded audio (the type is fixed at build time: FUZZ_AUDIO_TYPE) decoded whole, and fed to a
// streaming clip in chunks of varying size as a download would, then read back to the end and
// at places out of order (a streaming clip decodes again from its bytes for those).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/streaming_clip.h"

namespace {

void ReadToTheEnd(const engine::AudioClip& clip) {
    if (clip.Channels() <= 0) return;
    std::vector<float> buffer(1024 * static_cast<std::size_t>(clip.Channels()));
    std::int64_t at = 0;
    for (int reads = 0; reads < 100000; ++reads) {
        const engine::AudioClip::ReadResult got = clip.Read(at, 1024, buffer.data());
        at += got.frames;
        if (got.atEnd || got.frames == 0) break;
    }
}

// Reads here and there, back and forth, as seeks would.
void ReadOutOfOrder(const engine::AudioClip& clip) {
    if (clip.Channels() <= 0) return;
    std::vector<float> buffer(512 * static_cast<std::size_t>(clip.Channels()));
    for (const int seventh : {5, 1, 6, 3, 0, 4}) clip.Read(clip.Samples() * seventh / 7, 512, buffer.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr auto type = engine::AudioType::FUZZ_AUDIO_TYPE;
    ReadToTheEnd(*engine::AudioClip::Decode("whole", {data, size}, type));

    // Chunk sizes from 1 byte up to 64 KiB, drawn from the input's own bytes so a crash repeats.
    auto streamed = engine::StreamingClip::Create("streamed", type, size % 2 ? static_cast<std::int64_t>(size) : -1);
    std::uint32_t state = static_cast<std::uint32_t>(size) * 2654435761u + 1;
    for (std::size_t at = 0; at < size;) {
        state = state * 1664525u + 1013904223u;
        const std::size_t chunk = std::min<std::size_t>(size - at, 1 + (state >> 16) % (1u << (1 + (state & 15))));
        streamed->Append({data + at, chunk});
        at += chunk;
    }
    streamed->Finish();
    ReadToTheEnd(*streamed);
    ReadOutOfOrder(*streamed);
    return 0;
}
