// RIFF/WAVE reader, incremental so that a WAV download can play while it arrives. Reads
// integer PCM of 8, 16, 24 and 32 bits and IEEE float of 32 and 64 bits, plain or in the
// extensible format. Every size from the file is checked against what actually arrived.
#include <cstring>

#include "engine/audio/stream_decoder.h"

namespace engine {
namespace {

// These are the tags ReadFormat accepts. The extensible one is not a sample format itself: it
// sends ReadFormat to a second tag further into the chunk, which must then be one of the other
// two.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Chunks we skip may be large (embedded pictures), but headers before the audio are not.
constexpr std::uint32_t kMaxFormatChunk = 64 * 1024;
// A data size some writers put when they did not know the length.
constexpr std::uint32_t kUnknownDataSize = 0xFFFFFFFF;

// Low byte first: the bytes 0x44 0xAC give 0xAC44, which is 44100.
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before its shift. As a plain int, a top byte of 0x80 or more
// shifted by 24 would not fit.
std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Bytes gather in `pending` and leave it through Consume once they are used. The state moves
// forward only, Riff to Chunks to Data to Done: ParseHeader handles the first two and
// ConvertFrames the third. Any step may stop for lack of bytes and is tried again on the next
// Feed.
class WavDecoder final : public StreamDecoder {
public:
    // True also means "nothing to do yet", as when a header is still incomplete. After a recorded
    // error each call fails, and after the last audio byte further input is ignored, so chunks
    // behind the audio do no harm.
    bool Feed(std::span<const std::uint8_t> bytes, PcmSink& sink) override {
        if (!error.empty()) return false;
        if (state == State::Done) return true;
        pending.insert(pending.end(), bytes.begin(), bytes.end());
        // ParseHeader can reach the Data state within this call, so the state is tested again
        // below and audio that came in the same block as the header is converted at once.
        if (state != State::Data && !ParseHeader()) return false;
        return state != State::Data || ConvertFrames(sink);
    }

    // Call this when no more bytes will come. It converts what is left, then decides whether the
    // input ended at an acceptable place.
    bool Finish(PcmSink& sink) override {
        if (!error.empty()) return false;
        if (state == State::Data && !ConvertFrames(sink)) return false;
        if (state == State::Riff || state == State::Chunks) {
            return Fail(haveFormat ? "WAV file has no audio data" : "not a WAV file (no format chunk)");
        }
        // With a known size, the count of bytes still owed decides. With an unknown size the audio
        // ends where the input does, and only a leftover piece of a frame counts as cut short.
        if (state == State::Data && (dataSizeKnown ? dataRemaining > 0 : !pending.empty())) {
            return Fail("WAV data is cut short");
        }
        state = State::Done;
        return true;
    }

    int Channels() const override { return channels; }
    int Rate() const override { return rate; }

    // -1 means that no estimate is possible yet. Once decoding is done the answer is the exact
    // count of frames handed out.
    std::int64_t EstimateFrames(std::int64_t totalBytes) const override {
        if (blockAlign == 0 || state == State::Riff || state == State::Chunks) return -1;
        if (state == State::Done) return framesOut;
        if (dataSizeKnown) return framesOut + dataRemaining / blockAlign;
        if (totalBytes <= 0) return -1;
        // Without a data size, all bytes from the start of the audio are taken as sound: 1,764,044
        // bytes in total, a start at 44 and 4-byte frames give 441,000 frames.
        return (totalBytes - dataStart) / blockAlign;
    }

private:
    enum class State { Riff, Chunks, Data, Done };

    // Returns true both when the audio has been reached and when more bytes are needed; the state
    // tells which. Each size test comes before its Consume, so an early return leaves the chunk
    // whole for the next try.
    bool ParseHeader() {
        if (state == State::Riff) {
            if (pending.size() < 12) return true;
            if (std::memcmp(pending.data(), "RIFF", 4) != 0 || std::memcmp(pending.data() + 8, "WAVE", 4) != 0) {
                return Fail("not a WAV file (no RIFF/WAVE header)");
            }
            Consume(12);
            state = State::Chunks;
        }
        while (state == State::Chunks) {
            // A skipped chunk is dropped piece by piece as it arrives, so a large one never has to
            // be held whole in memory.
            if (skipRemaining > 0) {
                const auto skipped = std::min<std::int64_t>(skipRemaining, static_cast<std::int64_t>(pending.size()));
                Consume(static_cast<size_t>(skipped));
                skipRemaining -= skipped;
                if (skipRemaining > 0) return true;
            }
            if (pending.size() < 8) return true;
            const std::uint32_t size = Le32(pending.data() + 4);
            if (std::memcmp(pending.data(), "fmt ", 4) == 0) {
                // ReadFormat reads the first 16 bytes without a check of its own. The upper limit
                // bounds how much gets buffered, since the next line waits for the whole chunk.
                if (size < 16 || size > kMaxFormatChunk) return Fail("WAV format chunk has a bad size");
                if (pending.size() < 8 + size) return true;
                if (!ReadFormat(pending.data() + 8, size)) return false;
                Consume(8);
                // Only the chunk header is consumed here; the body, already read, leaves through
                // the skip step above. Chunks are padded to an even length, so a size of 17 skips
                // 18 bytes.
                skipRemaining = size + (size & 1);
            } else if (std::memcmp(pending.data(), "data", 4) == 0) {
                // blockAlign is zero until a format was read, and ConvertFrames divides by it.
                if (!haveFormat) return Fail("WAV data comes before its format");
                Consume(8);
                dataSizeKnown = size != kUnknownDataSize;
                dataRemaining = dataSizeKnown ? size : 0;
                dataStart = consumed;
                state = State::Data;
            } else {
                Consume(8);
                // Widened before the pad byte is added: in 32 bits, 0xFFFFFFFF plus 1 would wrap
                // to 0 and nothing would be skipped.
                skipRemaining = static_cast<std::int64_t>(size) + (size & 1);
            }
        }
        return true;
    }

    // The members are set only after all checks pass, so a refused format leaves none of its
    // values behind.
    bool ReadFormat(const std::uint8_t* p, std::uint32_t size) {
        std::uint16_t tag = Le16(p);
        const int newChannels = Le16(p + 2);
        const std::uint32_t newRate = Le32(p + 4);
        const std::uint16_t align = Le16(p + 12);
        const std::uint16_t bits = Le16(p + 14);
        if (tag == kFormatExtensible) {
            // The real format is the first two bytes of the sub-format GUID.
            if (size < 40) return Fail("WAV extensible format chunk is too short");
            tag = Le16(p + 24);
        }
        if (tag != kFormatPcm && tag != kFormatFloat) return Fail("WAV sample format is not supported");
        const bool intOk = tag == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
        const bool floatOk = tag == kFormatFloat && (bits == 32 || bits == 64);
        if (!intOk && !floatOk) return Fail("WAV sample size is not supported");
        if (newChannels < 1 || newChannels > 8) return Fail("WAV channel count is not supported");
        if (newRate < 1000 || newRate > 384000) return Fail("WAV sample rate is not supported");
        // ConvertFrames steps by bytesPerSample but counts in blockAlign, so the two must agree:
        // stereo at 24 bits needs 2 * 3 = 6. This also keeps blockAlign above zero.
        if (align != newChannels * (bits / 8)) return Fail("WAV block size does not match its format");
        isFloat = tag == kFormatFloat;
        channels = newChannels;
        rate = static_cast<int>(newRate);
        bytesPerSample = bits / 8;
        blockAlign = align;
        haveFormat = true;
        return true;
    }

    // Converts whole frames only. Ten pending bytes with 4-byte frames give two frames, and the
    // last two bytes wait for the next call.
    bool ConvertFrames(PcmSink& sink) {
        std::int64_t usable = static_cast<std::int64_t>(pending.size());
        // Bytes beyond the data chunk belong to later chunks and must not be played.
        if (dataSizeKnown) usable = std::min(usable, dataRemaining);
        const std::int64_t frames = usable / blockAlign;
        const size_t samples = static_cast<size_t>(frames) * static_cast<size_t>(channels);
        converted.resize(samples);
        const std::uint8_t* p = pending.data();
        for (size_t i = 0; i < samples; ++i, p += bytesPerSample) converted[i] = Sample(p);
        // If the sink refuses, the function leaves before Consume, so the bytes and all counters
        // stay as they were.
        if (samples > 0 && !sink.Take(converted, channels, rate)) return false;
        const std::int64_t used = frames * blockAlign;
        Consume(static_cast<size_t>(used));
        framesOut += frames;
        if (dataSizeKnown) {
            dataRemaining -= used;
            if (dataRemaining == 0) {
                state = State::Done;
                pending.clear();
            }
        }
        return true;
    }

    float Sample(const std::uint8_t* p) const {
        if (isFloat) {
            if (bytesPerSample == 4) {
                float value;
                // Copied rather than cast, because p need not be aligned for a float.
                std::memcpy(&value, p, 4);
                return value;
            }
            double value;
            std::memcpy(&value, p, 8);
            return static_cast<float>(value);
        }
        switch (bytesPerSample) {
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            case 1: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
            case 2: return static_cast<float>(static_cast<std::int16_t>(Le16(p))) / 32768.0f;
            case 3: {
                // Moving the 24 bits to the top and back down copies the sign bit: FF FF FF
                // becomes 0xFFFFFF00 and then -1.
                const auto value = static_cast<std::int32_t>(Le32Of24(p) << 8) >> 8;
                return static_cast<float>(value) / 8388608.0f;
            }
            default: return static_cast<float>(static_cast<std::int32_t>(Le32(p))) / 2147483648.0f;
        }
    }
    static std::uint32_t Le32Of24(const std::uint8_t* p) {
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16);
    }

    // The only place that removes header or audio bytes while decoding goes on, which keeps
    // `consumed` equal to the file position of pending's first byte.
    void Consume(size_t count) {
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count));
        consumed += static_cast<std::int64_t>(count);
    }

    State state = State::Riff;
    std::vector<std::uint8_t> pending;
    std::vector<float> converted;
    std::int64_t consumed = 0;
    std::int64_t skipRemaining = 0;
    std::int64_t dataStart = 0;
    // Bytes of the data chunk not yet converted; meaningful only while dataSizeKnown is true.
    std::int64_t dataRemaining = 0;
    bool dataSizeKnown = true;
    std::int64_t framesOut = 0;
    bool haveFormat = false;
    bool isFloat = false;
    int channels = 0;
    int rate = 0;
    int bytesPerSample = 0;
    int blockAlign = 0;
};

}  // namespace

std::unique_ptr<StreamDecoder> CreateWavDecoder() { return std::make_unique<WavDecoder>(); }

}  // namespace engine
