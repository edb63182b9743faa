// Audio clips: interleaved float PCM at the clip's own sample rate, made from built-in sample
// arrays or decoded from MPEG audio (mpg123), Ogg Vorbis (vorbisfile) or WAV data.
// Clips keep their native rate; the mixer converts to the output rate while it plays them, so a
// clip never depends on the device. A clip decoded whole holds its samples; a StreamingClip
// holds its encoded data and decodes as it is read.
// Bad data never throws: the clip carries an error (logged once, unless its owner reports it)
// and holds no samples, so it plays as silence. Reads are thread-safe: the audio thread reads
// while the main thread appends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Container/codec of encoded audio data.
enum class AudioType { Mpeg, OggVorbis, Wav };

class AudioClip {
public:
    // A clip of built-in samples: `interleaved` holds frames of `channels` samples in -1..1.
    // Channels 1..8 and rates 1000..384000 Hz; anything else gives a clip with an error.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int rate);
    // Decodes a whole encoded file held in memory.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> data, AudioType type);
    // Reads and decodes a file; the clip is named after the file's stem.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path, AudioType type);

    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    // 0 until a streaming clip has decoded its first frame.
    int Channels() const;
    // Sample rate in Hz; 0 until a streaming clip has decoded its first frame.
    int Frequency() const;
    // Length in frames (samples per channel). For a streaming clip still arriving, the best
    // estimate of the whole stream so far, never less than what is decoded.
    std::int64_t Samples() const;
    // Length in seconds (Samples() / Frequency()), 0 while unknown.
    float Length() const;
    // Frames decoded and playable now; equals Samples() once the clip is complete.
    std::int64_t DecodedSamples() const;
    // True when no more frames will come: always, except a streaming clip not yet finished.
    bool IsComplete() const;
    bool HasError() const;
    std::string Error() const;

    struct ReadResult {
        std::int64_t frames = 0;  // frames copied
        bool atEnd = false;       // the clip is complete and the read reached its last frame
    };
    // Copies up to `maxFrames` interleaved frames starting at frame `first` into `out`
    // (room for maxFrames × Channels() floats).
    virtual ReadResult Read(std::int64_t first, std::int64_t maxFrames, float* out) const;

protected:
    explicit AudioClip(std::string name);

    // Passes a decoder's output into the clip (defined with the decoders).
    class Sink;
    // Stores decoded frames (and, with the first, the format). False once the clip has an error.
    bool TakePcm(std::span<const float> interleaved, int channels, int rate);
    // Checks decoded frames as TakePcm does and counts them as playable, for a clip that keeps
    // its samples elsewhere.
    bool CountPcm(std::span<const float> interleaved, int channels, int rate);
    void SetEstimatedSamples(std::int64_t frames);
    void MarkComplete();
    // Records the error, logs it (unless errors are reported by the clip's owner) and drops
    // every sample so the clip stays silent.
    void Fail(const std::string& reason);
    void SetErrorsLogged(bool logged) { logErrors = logged; }

private:
    // False (and an error on the clip) for an unusable format or a change of format.
    bool SetFormat(int channels, int rate);
    // TakePcm and CountPcm: false (and an error) unless the frames can join the clip.
    bool AcceptFormat(std::span<const float> interleaved, int channels, int rate);

    // Frames are kept in blocks that never move, so appending never disturbs samples the audio
    // thread may be reading. Block sizes double from kFirstBlockFrames up to kLargestBlockFrames:
    // short sounds stay small, long ones get blocks big enough for huge pages.
    static constexpr std::int64_t kFirstBlockFrames = 4096;
    static constexpr int kBlockDoublings = 6;
    static constexpr std::int64_t kLargestBlockFrames = kFirstBlockFrames << kBlockDoublings;
    struct BlockSpot {
        std::size_t block;
        std::int64_t offset;  // frames into the block
        std::int64_t room;    // frames from there to the block's end
    };
    static BlockSpot Locate(std::int64_t frame);
    static std::int64_t BlockStart(std::size_t block);
    struct BlockFree {
        void operator()(float* block) const;
    };
    using Block = std::unique_ptr<float, BlockFree>;
    static Block NewBlock(std::size_t samples);

    const std::string name;
    mutable std::mutex mutex;
    int channels = 0;
    int rate = 0;
    std::int64_t decoded = 0;
    std::int64_t estimated = 0;
    bool complete = false;
    std::string error;
    bool logErrors = true;
    std::vector<Block> blocks;
};

}  // namespace engine
