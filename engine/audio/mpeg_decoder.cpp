// MPEG audio through libmpg123 in feed mode, so the same code decodes a whole file and a
// download in progress. Resync is switched off: a stream that loses frame sync is treated as
// damaged rather than decoded onward from whatever looks like a header (that is how noise
// bursts come out of broken files).
#include <mpg123.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

#include "engine/audio/stream_decoder.h"

namespace engine {
namespace {

// A file with this much data after its tags and still no frame is not MPEG audio.
constexpr std::int64_t kMaxBytesBeforeFirstFrame = 256 * 1024;

// Trailing tags that mpg123 does not skip by itself when resync is off.
constexpr std::array<std::string_view, 2> kTrailingTags = {"APETAGEX", "LYRICSBEGIN"};

class MpegDecoder final : public StreamDecoder {
public:
    MpegDecoder() {
        static std::once_flag initOnce;
        std::call_once(initOnce, [] { mpg123_init(); });
        int err = MPG123_OK;
        handle = mpg123_new(nullptr, &err);
        if (!handle) {
            Fail(std::string("cannot start the MPEG decoder: ") + mpg123_plain_strerror(err));
            return;
        }
        mpg123_param2(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_RESYNC | MPG123_GAPLESS, 0.0);
        // Float output at whatever rate and channel count the stream has.
        mpg123_format_none(handle);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i) {
            mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
        }
        if (mpg123_open_feed(handle) != MPG123_OK) Fail("cannot start the MPEG decoder");
    }
    ~MpegDecoder() override {
        if (handle) mpg123_delete(handle);
    }

    bool Feed(std::span<const std::uint8_t> bytes, PcmSink& sink) override {
        if (!error.empty()) return false;
        if (finished) return true;
        ReadTagHeader(bytes);
        if (!bytes.empty()) {
            if (mpg123_feed(handle, bytes.data(), bytes.size()) != MPG123_OK) {
                return Fail(std::string("MPEG decoder refused data: ") + mpg123_strerror(handle));
            }
            fed += static_cast<std::int64_t>(bytes.size());
            KeepTail(bytes);
        }
        if (!DecodeAvailable(sink)) return false;
        if (channels == 0 && fed - audioStart > kMaxBytesBeforeFirstFrame) {
            return Fail("no MPEG audio frames found");
        }
        return true;
    }

    bool Finish(PcmSink& sink) override {
        if (!error.empty()) return false;
        if (!finished && !DecodeAvailable(sink)) return false;
        finished = true;
        if (channels == 0) return Fail("no MPEG audio frames found");
        if (infoFrames > 0) {
            // The encoder's info frame gives the exact length; anything short of it was cut off.
            if (decodedFrames < infoFrames) return Fail(CutShortMessage());
            return true;
        }
        if (endedAtTrailingTag || AtTrailingTag()) return true;
        long leftover = 0;
        double leftoverAsDouble = 0;
        mpg123_getstate(handle, MPG123_BUFFERFILL, &leftover, &leftoverAsDouble);
        if (leftover > 0) return Fail(CutShortMessage());
        return true;
    }

    int Channels() const override { return channels; }
    int Rate() const override { return rate; }

    // Layer III frames lean on the bits and the overlap of the two before them.
    std::int64_t RestartPrerollFrames() const override { return 3 * kLongestFrameSamples; }

    std::int64_t EstimateFrames(std::int64_t totalBytes) const override {
        if (finished) return decodedFrames;
        if (infoFrames > 0) return infoFrames;
        if (totalBytes <= 0 || decodedFrames == 0) return -1;
        const std::int64_t consumed = ConsumedBytes() - audioStart;
        const std::int64_t audioBytes = totalBytes - audioStart;
        if (consumed <= 0 || audioBytes <= 0) return -1;
        // Frames are nearly the same size in a constant-rate stream and average out in a variable one.
        return static_cast<std::int64_t>(static_cast<double>(decodedFrames) * static_cast<double>(audioBytes) /
                                         static_cast<double>(consumed));
    }

private:
    bool DecodeAvailable(PcmSink& sink) {
        for (;;) {
            off_t frameNumber = 0;
            unsigned char* audio = nullptr;
            size_t bytes = 0;
            const int result = mpg123_decode_frame(handle, &frameNumber, &audio, &bytes);
            if (result == MPG123_NEW_FORMAT) {
                if (!TakeFormat()) return false;
                continue;
            }
            if (result == MPG123_OK) {
                if (bytes == 0) continue;
                const std::span samples(reinterpret_cast<const float*>(audio), bytes / sizeof(float));
                MarkRestartPoint(samples.size(), sink);
                if (!sink.Take(samples, channels, rate)) return false;
                decodedFrames += static_cast<std::int64_t>(samples.size()) / channels;
                continue;
            }
            if (result == MPG123_NEED_MORE || result == MPG123_DONE) return true;
            if (result == MPG123_ERR && AtTrailingTag()) {
                endedAtTrailingTag = true;
                finished = true;
                return true;
            }
            if (result == MPG123_ERR && infoFrames > 0 && decodedFrames >= infoFrames) {
                // Whatever follows the last frame of a complete stream is not ours to judge.
                finished = true;
                return true;
            }
            return Fail(std::string("MPEG stream is damaged: ") + mpg123_strerror(handle));
        }
    }

    bool TakeFormat() {
        long newRate = 0;
        int newChannels = 0;
        int encoding = 0;
        if (mpg123_getformat(handle, &newRate, &newChannels, &encoding) != MPG123_OK ||
            encoding != MPG123_ENC_FLOAT_32) {
            return Fail("MPEG decoder gave no usable output format");
        }
        if (channels != 0 && (newChannels != channels || newRate != rate)) {
            return Fail("MPEG stream changes its format midway");
        }
        if (channels == 0) {
            // Only the info frame is known at this point, so a length here is the encoder's own.
            const off_t length = mpg123_length(handle);
            infoFrames = length > 0 ? static_cast<std::int64_t>(length) : 0;
        }
        channels = newChannels;
        rate = static_cast<int>(newRate);
        return true;
    }

    // Every few whole frames past the first ones (which gapless playback may trim) decoding
    // can restart from the frame's own first byte.
    void MarkRestartPoint(size_t samples, PcmSink& sink) {
        const bool whole = static_cast<long>(samples) == static_cast<long>(mpg123_spf(handle)) * channels;
        if (whole && framesTaken >= kFirstRestartFrame && framesTaken % kRestartEvery == 0) {
            sink.RestartPoint(static_cast<std::int64_t>(mpg123_framepos(handle)));
        }
        ++framesTaken;
    }

    // Remembers where the audio starts after a leading ID3v2 tag, for the length estimate.
    void ReadTagHeader(std::span<const std::uint8_t> bytes) {
        while (headerBytes < header.size() && !bytes.empty()) {
            header[headerBytes++] = bytes.front();
            bytes = bytes.subspan(1);
        }
        if (headerBytes < header.size() || tagRead) return;
        tagRead = true;
        if (std::memcmp(header.data(), "ID3", 3) != 0) return;
        std::int64_t size = 0;
        for (int i = 6; i < 10; ++i) size = (size << 7) | (header[i] & 0x7f);
        const bool hasFooter = (header[5] & 0x10) != 0;
        audioStart = 10 + size + (hasFooter ? 10 : 0);
    }

    // At least the last kTailBytes fed; trimmed only when twice that, so small pieces cost little.
    void KeepTail(std::span<const std::uint8_t> bytes) {
        if (bytes.size() >= kTailBytes) {
            tail.assign(bytes.end() - static_cast<std::ptrdiff_t>(kTailBytes), bytes.end());
            return;
        }
        tail.insert(tail.end(), bytes.begin(), bytes.end());
        if (tail.size() > 2 * kTailBytes) tail.erase(tail.begin(), tail.end() - static_cast<std::ptrdiff_t>(kTailBytes));
    }

    // True when the bytes mpg123 could not parse start with a known trailing tag.
    bool AtTrailingTag() const {
        long unparsed = 0;
        double unparsedAsDouble = 0;
        if (mpg123_getstate(handle, MPG123_BUFFERFILL, &unparsed, &unparsedAsDouble) != MPG123_OK) return false;
        if (decodedFrames == 0 || unparsed <= 0 || static_cast<size_t>(unparsed) > tail.size()) return false;
        const auto* at = tail.data() + (tail.size() - static_cast<size_t>(unparsed));
        const std::string_view rest(reinterpret_cast<const char*>(at), static_cast<size_t>(unparsed));
        return std::any_of(kTrailingTags.begin(), kTrailingTags.end(),
                           [&](std::string_view tag) { return rest.starts_with(tag); });
    }

    std::int64_t ConsumedBytes() const {
        long unparsed = 0;
        double unparsedAsDouble = 0;
        mpg123_getstate(handle, MPG123_BUFFERFILL, &unparsed, &unparsedAsDouble);
        return fed - unparsed;
    }

    std::string CutShortMessage() const {
        std::string message = "MPEG stream is cut short";
        if (infoFrames > 0) {
            message += " (" + std::to_string(decodedFrames) + " of " + std::to_string(infoFrames) + " frames)";
        }
        return message;
    }

    static constexpr size_t kTailBytes = 64 * 1024;
    static constexpr std::int64_t kLongestFrameSamples = 1152;
    static constexpr std::int64_t kFirstRestartFrame = 4;
    static constexpr std::int64_t kRestartEvery = 8;

    mpg123_handle* handle = nullptr;
    int channels = 0;
    int rate = 0;
    std::int64_t fed = 0;
    std::int64_t decodedFrames = 0;
    std::int64_t framesTaken = 0;  // MPEG frames that gave output
    std::int64_t infoFrames = 0;
    std::int64_t audioStart = 0;
    std::array<std::uint8_t, 10> header{};
    size_t headerBytes = 0;
    bool tagRead = false;
    bool finished = false;
    bool endedAtTrailingTag = false;
    std::vector<std::uint8_t> tail;
};

}  // namespace

std::unique_ptr<StreamDecoder> CreateMpegDecoder() { return std::make_unique<MpegDecoder>(); }

}  // namespace engine
