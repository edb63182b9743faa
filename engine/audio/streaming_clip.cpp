#include "engine/audio/streaming_clip.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/audio/stream_decoder.h"

namespace engine {
namespace {

// Bytes handed to the reader's decoder at a time: few enough frames come out of one piece
// that the window never has to hold much more than the reader asked for.
constexpr std::size_t kFeedBytes = 4096;
// Frames the window is made for (it grows only if one piece decodes to more).
constexpr std::int64_t kWindowFrames = 1 << 16;
// Frames a read may decode only to skip them (a seek far ahead with no restart point near):
// more and the read gives what it has, and the next read goes on from there.
constexpr std::int64_t kSkipBudgetFrames = 1 << 18;

}  // namespace

// The received bytes in chunks that never move, and where decoding can restart. The writer
// (main thread) fills chunk memory beyond the published size without the lock; the table of
// chunks, the size and the restart points change only under it.
struct StreamingClip::Store {
    static constexpr std::size_t kChunkBytes = 256 * 1024;
    struct RestartPoint {
        std::int64_t frame = 0;   // clip frame the decoder gives first from there
        std::int64_t offset = 0;  // byte of the stream to feed from
    };

    explicit Store(std::int64_t prerollFrames) : preroll(prerollFrames) {}

    void Append(std::span<const std::uint8_t> bytes) {
        while (!bytes.empty()) {
            const std::size_t used = static_cast<std::size_t>(size % kChunkBytes);
            if (used == 0 && static_cast<std::size_t>(size / kChunkBytes) == chunks.size()) {
                auto chunk = std::make_unique_for_overwrite<std::uint8_t[]>(kChunkBytes);
                std::lock_guard lock(mutex);
                chunks.push_back(std::move(chunk));
            }
            const std::size_t run = std::min(bytes.size(), kChunkBytes - used);
            std::memcpy(chunks[static_cast<std::size_t>(size / kChunkBytes)].get() + used, bytes.data(), run);
            bytes = bytes.subspan(run);
            std::lock_guard lock(mutex);
            size += static_cast<std::int64_t>(run);
        }
    }

    // Up to `most` bytes from `offset` on, from one chunk; empty at the end of what arrived.
    std::span<const std::uint8_t> Piece(std::int64_t offset, std::size_t most) const {
        std::lock_guard lock(mutex);
        if (offset < 0 || offset >= size) return {};
        const std::size_t within = static_cast<std::size_t>(offset % static_cast<std::int64_t>(kChunkBytes));
        const std::size_t run = std::min({most, kChunkBytes - within, static_cast<std::size_t>(size - offset)});
        return {chunks[static_cast<std::size_t>(offset / static_cast<std::int64_t>(kChunkBytes))].get() + within, run};
    }

    void AddPoint(RestartPoint point) {
        std::lock_guard lock(mutex);
        if (points.empty() || point.frame > points.back().frame) points.push_back(point);
    }

    // Where to start decoding so that frame `frame` comes out right: the last restart point at
    // least the preroll before it, or the start of the stream.
    RestartPoint PointFor(std::int64_t frame) const {
        std::lock_guard lock(mutex);
        const auto after = std::upper_bound(points.begin(), points.end(), frame - preroll,
                                            [](std::int64_t f, const RestartPoint& p) { return f < p.frame; });
        return after == points.begin() ? RestartPoint{} : *(after - 1);
    }

    std::int64_t Bytes() const {
        std::lock_guard lock(mutex);
        return size;
    }

    const std::int64_t preroll;
    mutable std::mutex mutex;
    std::vector<std::unique_ptr<std::uint8_t[]>> chunks;
    std::int64_t size = 0;
    std::vector<RestartPoint> points;  // by frame, ascending
};

// Checks and counts what the arrival decoder gives, and notes its restart points.
class StreamingClip::CountingSink final : public PcmSink {
public:
    explicit CountingSink(StreamingClip& target) : clip(target) {}
    bool Take(std::span<const float> interleaved, int channels, int rate) override {
        return clip.CountPcm(interleaved, channels, rate);
    }
    void RestartPoint(std::int64_t offset) override { clip.store->AddPoint({clip.DecodedSamples(), offset}); }

private:
    StreamingClip& clip;
};

// The reader's decoder and the frames it gave last: frames [start, next) of the clip.
struct StreamingClip::Playback final : PcmSink {
    bool Take(std::span<const float> interleaved, int channels, int rate) override {
        // Decoding again from a restart point can lock onto other frame headers than arrival
        // did; a format the clip does not have is a failed decode, never frames of another size.
        if (channels != clipChannels || rate != clipRate) return false;
        const auto frames = static_cast<std::int64_t>(interleaved.size()) / channels;
        const std::size_t capacity = static_cast<std::size_t>(kWindowFrames * channels);
        if (window.size() + interleaved.size() > capacity && keepFrom > start) {
            const std::int64_t drop = std::min(keepFrom, next) - start;
            window.erase(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(drop * channels));
            start += drop;
        }
        window.insert(window.end(), interleaved.begin(), interleaved.end());
        next += frames;
        return true;
    }

    void Restart(AudioType type, Store::RestartPoint point, std::int64_t preroll) {
        decoder = CreateStreamDecoder(type);
        fed = point.offset;
        start = next = point.frame;
        exactFrom = point.offset == 0 ? 0 : point.frame + preroll;
        window.clear();
        drained = false;
    }

    std::mutex mutex;
    std::unique_ptr<StreamDecoder> decoder;
    std::int64_t fed = 0;  // bytes given to the decoder
    bool drained = false;  // the decoder was told the stream is over
    // After a decoder fails on data that decoded fine on arrival (a bad restart point), reads
    // decode from the start of the stream.
    bool fromStartOnly = false;
    std::int64_t start = 0;
    std::int64_t next = 0;
    std::int64_t exactFrom = 0;  // frames before it came out of the preroll
    std::int64_t keepFrom = 0;  // frames before it may be dropped from the window
    std::vector<float> window;  // interleaved
    int clipChannels = 0;       // the clip's format, which every decoded frame must have
    int clipRate = 0;
};

std::shared_ptr<StreamingClip> StreamingClip::Create(std::string name, AudioType type, std::int64_t expectedBytes) {
    return std::shared_ptr<StreamingClip>(new StreamingClip(std::move(name), type, expectedBytes));
}

StreamingClip::StreamingClip(std::string clipName, AudioType clipType, std::int64_t expectedBytes)
    : AudioClip(std::move(clipName)), type(clipType), decoder(CreateStreamDecoder(clipType)),
      expected(expectedBytes > 0 ? expectedBytes : -1),
      store(std::make_unique<Store>(decoder->RestartPrerollFrames())), playback(std::make_unique<Playback>()) {}

StreamingClip::~StreamingClip() = default;

void StreamingClip::SetExpectedSize(std::int64_t bytes) {
    expected = bytes > 0 ? bytes : -1;
    if (!finished && !HasError()) UpdateEstimate();
}

bool StreamingClip::Append(std::span<const std::uint8_t> bytes) {
    if (finished || HasError()) return !HasError();
    received += static_cast<std::int64_t>(bytes.size());
    // Stored first, so that restart points found while decoding it lie within what is stored.
    store->Append(bytes);
    CountingSink sink(*this);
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
    CountingSink sink(*this);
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

void StreamingClip::EndEarly() {
    if (finished) return;
    finished = true;
    if (HasError()) return;
    // Whatever whole frames are left; a frame the break cut in two is not audio.
    CountingSink sink(*this);
    decoder->Finish(sink);
    if (HasError()) return;
    if (DecodedSamples() == 0) {
        Fail("the data stopped before any audio arrived");
        return;
    }
    MarkComplete();
    decoder.reset();
}

void StreamingClip::UpdateEstimate() {
    const std::int64_t estimate = decoder->EstimateFrames(expected);
    if (estimate > 0) SetEstimatedSamples(estimate);
}

AudioClip::ReadResult StreamingClip::Read(std::int64_t first, std::int64_t maxFrames, float* out) const {
    ReadResult result;
    if (first < 0 || maxFrames <= 0) return result;
    // Read once: the writer may add frames meanwhile, never take any away (but by failing).
    const bool complete = IsComplete();
    const std::int64_t playable = DecodedSamples();
    const int channels = Channels();
    const std::int64_t frames = std::clamp<std::int64_t>(playable - first, 0, maxFrames);
    std::int64_t copied = 0;
    if (frames > 0) {
        Playback& p = *playback;
        std::lock_guard lock(p.mutex);
        p.clipChannels = channels;
        p.clipRate = Frequency();
        const bool behind = first < std::max(p.start, p.exactFrom);
        if (!p.decoder || behind || (!p.fromStartOnly && store->PointFor(first).frame > p.next)) {
            p.Restart(type, p.fromStartOnly ? Store::RestartPoint{} : store->PointFor(first), store->preroll);
        }
        p.keepFrom = first;
        std::int64_t skipped = 0;
        while (copied < frames) {
            const std::int64_t at = first + copied;
            if (at < p.next) {
                const std::int64_t run = std::min(p.next - at, frames - copied);
                std::memcpy(out + copied * channels, p.window.data() + (at - p.start) * channels,
                            static_cast<std::size_t>(run * channels) * sizeof(float));
                copied += run;
                p.keepFrom = first + copied;
                continue;
            }
            if (skipped > kSkipBudgetFrames) break;
            const std::int64_t before = p.next;
            const std::span<const std::uint8_t> piece = store->Piece(p.fed, kFeedBytes);
            if (piece.empty()) {
                // All that arrived is fed; at the end of the stream the decoder gives its last frames.
                if (!complete || p.drained) break;
                p.drained = true;
                p.decoder->Finish(p);
                continue;
            }
            p.fed += static_cast<std::int64_t>(piece.size());
            if (!p.decoder->Feed(piece, p)) {
                p.fromStartOnly = true;
                p.Restart(type, {}, store->preroll);
                break;
            }
            skipped += std::max<std::int64_t>(0, std::min(p.next, at) - before);
        }
    }
    result.frames = copied;
    result.atEnd = complete && first + copied >= playable;
    return result;
}

}  // namespace engine
