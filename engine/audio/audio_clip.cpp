/*
 * Keeps decoded audio as interleaved floats in a table of blocks, filled by one decoding thread
 * while another may read. New samples pass through AcceptFormat, which fixes the format on first
 * use, and then TakePcm stores them or CountPcm only counts them. Raising the frame count under
 * the mutex is what publishes frames, so it comes after the samples are written. A failure empties
 * the clip and marks it complete, and the first error stays for good.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

#include <sys/mman.h>

#include "engine/audio/stream_decoder.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Decoders overshoot full scale a little on loud material; samples far beyond it, or not
// numbers at all, mean the data was not really audio.
constexpr float kPlausiblePeak = 4.0f;

// A NaN fails the comparison too.
bool Implausible(float sample) { return !(std::fabs(sample) <= kPlausiblePeak); }

// No early exits, so the loops vectorise.
bool Plausible(std::span<const float> samples) {
    bool bad = false;
    for (float s : samples) bad |= Implausible(s);
    return !bad;
}

// Copies `count` samples and tells whether they were all plausible: one pass over the data.
bool CopyPlausible(float* to, const float* from, std::size_t count) {
    // The flag is gathered rather than acted on, so a bad batch is still copied in full; the
    // caller must not publish it when this returns false.
    bool bad = false;
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = from[i];
        bad |= Implausible(from[i]);
    }
    return !bad;
}

constexpr const char* kImplausible = "data is damaged (decoded samples are not audio)";

}  // namespace

std::unique_ptr<StreamDecoder> CreateStreamDecoder(AudioType type) {
    switch (type) {
        case AudioType::Mpeg: return CreateMpegDecoder();
        case AudioType::OggVorbis: return CreateVorbisStreamDecoder();
        case AudioType::Wav: return CreateWavDecoder();
    }
    // Reached only by a value outside the enumerators, which is then treated as MPEG.
    return CreateMpegDecoder();
}

AudioClip::AudioClip(std::string clipName) : name(std::move(clipName)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int rate) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    // The result can be ignored: a rejected format or bad sample has already put its error on the
    // clip, which is returned either way.
    clip->TakePcm(interleaved, channels, rate);
    clip->MarkComplete();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> data, AudioType type) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    if (type == AudioType::OggVorbis) {
        DecodedAudio decoded = DecodeOggVorbisFile(data);
        if (!decoded.error.empty()) {
            clip->Fail(decoded.error);
        } else {
            clip->TakePcm(decoded.pcm, decoded.channels, decoded.rate);
        }
    } else {
        std::unique_ptr<StreamDecoder> decoder = CreateStreamDecoder(type);
        Sink sink(*clip);
        // If the clip already failed while taking samples, Fail keeps that earlier reason and this
        // one is dropped.
        if (!decoder->Feed(data, sink) || !decoder->Finish(sink)) clip->Fail(decoder->Error());
    }
    clip->MarkComplete();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path, AudioType type) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::shared_ptr<AudioClip> clip(new AudioClip(path.stem().string()));
        clip->Fail("cannot read " + path.string());
        return clip;
    }
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Decode(path.stem().string(), data, type);
}

int AudioClip::Channels() const {
    std::lock_guard lock(mutex);
    return channels;
}

int AudioClip::Frequency() const {
    std::lock_guard lock(mutex);
    return rate;
}

std::int64_t AudioClip::Samples() const {
    std::lock_guard lock(mutex);
    // While frames still arrive, a low estimate is overruled: 5000 decoded against 4000 estimated
    // gives 5000. Once complete, the estimate no longer counts, even if it was higher.
    return complete ? decoded : std::max(decoded, estimated);
}

float AudioClip::Length() const {
    std::lock_guard lock(mutex);
    if (rate == 0) return 0.0f;
    const std::int64_t frames = complete ? decoded : std::max(decoded, estimated);
    // Divides in double because a float holds whole numbers exactly only up to 16777216, about 380
    // seconds of frames at 44100 Hz.
    return static_cast<float>(static_cast<double>(frames) / rate);
}

std::int64_t AudioClip::DecodedSamples() const {
    std::lock_guard lock(mutex);
    return decoded;
}

bool AudioClip::IsComplete() const {
    std::lock_guard lock(mutex);
    return complete;
}

bool AudioClip::HasError() const {
    std::lock_guard lock(mutex);
    return !error.empty();
}

std::string AudioClip::Error() const {
    std::lock_guard lock(mutex);
    return error;
}

AudioClip::ReadResult AudioClip::Read(std::int64_t first, std::int64_t maxFrames, float* out) const {
    // Held for the whole copy, since Fail frees the blocks under the same mutex and TakePcm may
    // reallocate the table that points to them.
    std::lock_guard lock(mutex);
    ReadResult result;
    if (first < 0 || maxFrames <= 0) return result;
    // A start past the decoded frames gives a negative difference, clamped to 0. With 1000
    // decoded, reading 256 from frame 900 yields 100. The check above keeps the upper bound
    // positive, as clamp needs.
    const std::int64_t frames = std::clamp<std::int64_t>(decoded - first, 0, maxFrames);
    std::int64_t done = 0;
    while (done < frames) {
        const BlockSpot spot = Locate(first + done);
        const std::int64_t run = std::min(frames - done, spot.room);
        std::memcpy(out + done * channels, blocks[spot.block].get() + spot.offset * channels,
                    static_cast<size_t>(run * channels) * sizeof(float));
        done += run;
    }
    result.frames = frames;
    // A short read alone is not the end: a clip still arriving reports false until it is complete.
    // A failed clip has 0 frames and is complete, so a valid read ends at once.
    result.atEnd = complete && first + frames >= decoded;
    return result;
}

bool AudioClip::SetFormat(int newChannels, int newRate) {
    if (newChannels < 1 || newChannels > 8) {
        Fail("unsupported channel count " + std::to_string(newChannels));
        return false;
    }
    if (newRate < 1000 || newRate > 384000) {
        Fail("unsupported sample rate " + std::to_string(newRate));
        return false;
    }
    {
        std::lock_guard lock(mutex);
        if (!error.empty()) return false;
        if (channels == 0) {
            channels = newChannels;
            rate = newRate;
            return true;
        }
        if (channels == newChannels && rate == newRate) return true;
    }
    // Called after the lock's scope has closed, because Fail takes the same non-recursive mutex.
    Fail("format changes midway");
    return false;
}

bool AudioClip::AcceptFormat(std::span<const float> interleaved, int newChannels, int newRate) {
    // Only the decoding (main) thread writes, so it may read these without the lock.
    if (!error.empty()) return false;
    // SetFormat runs only for the first batch or a differing one. The test for 0 channels matters
    // when the new count is also 0: without it the formats would seem to match and the modulo
    // below would divide by zero.
    if ((channels == 0 || newChannels != channels || newRate != rate) && !SetFormat(newChannels, newRate)) return false;
    if (interleaved.size() % static_cast<size_t>(channels) != 0) {
        Fail("sample data is not a whole number of frames");
        return false;
    }
    return true;
}

// Raises the count without storing blocks, so a clip filled this way must override Read; the base
// version would look for samples in a table that was never grown.
bool AudioClip::CountPcm(std::span<const float> interleaved, int newChannels, int newRate) {
    if (!AcceptFormat(interleaved, newChannels, newRate)) return false;
    if (!Plausible(interleaved)) {
        Fail(kImplausible);
        return false;
    }
    std::lock_guard lock(mutex);
    decoded += static_cast<std::int64_t>(interleaved.size()) / channels;
    return true;
}

bool AudioClip::TakePcm(std::span<const float> interleaved, int newChannels, int newRate) {
    if (!AcceptFormat(interleaved, newChannels, newRate)) return false;
    // Frames are written beyond the published count, where the audio thread never reads, so
    // only growing the block table and publishing need the lock.
    const auto frames = static_cast<std::int64_t>(interleaved.size()) / channels;
    // Allocate outside the lock so the audio thread never waits on the allocator.
    std::vector<Block> fresh;
    if (frames > 0) {
        // Finds the block of the last new frame. An empty stereo clip taking 10000 frames ends in
        // block 1, so it gets blocks of 4096 and 8192 frames, holding 8192 and 16384 floats.
        const size_t blocksNeeded = Locate(decoded + frames - 1).block + 1;
        for (size_t have = blocks.size(); have < blocksNeeded; ++have) {
            // At a block's first frame the room left equals the block's full size.
            const BlockSpot start = Locate(BlockStart(have));
            fresh.push_back(NewBlock(static_cast<size_t>(start.room * channels)));
        }
    }
    if (!fresh.empty()) {
        std::lock_guard lock(mutex);
        for (auto& block : fresh) blocks.push_back(std::move(block));
    }
    std::int64_t done = 0;
    bool plausible = true;
    while (done < frames) {
        const BlockSpot spot = Locate(decoded + done);
        const std::int64_t run = std::min(frames - done, spot.room);
        plausible &= CopyPlausible(blocks[spot.block].get() + spot.offset * channels,
                                   interleaved.data() + done * channels, static_cast<size_t>(run * channels));
        done += run;
    }
    if (!plausible) {
        Fail(kImplausible);
        return false;
    }
    std::lock_guard lock(mutex);
    // Readers see the batch only from here. Unlocking also makes the sample writes above visible
    // to a thread that locks next.
    decoded += frames;
    return true;
}

std::int64_t AudioClip::BlockStart(std::size_t block) {
    const auto b = static_cast<std::int64_t>(block);
    // Both formulas give 258048 for block 6, the first of the largest size; from there each block
    // starts 262144 frames after the last.
    if (b <= kBlockDoublings) return kFirstBlockFrames * ((std::int64_t{1} << b) - 1);
    return kFirstBlockFrames * ((std::int64_t{1} << kBlockDoublings) - 1) + (b - kBlockDoublings) * kLargestBlockFrames;
}

AudioClip::BlockSpot AudioClip::Locate(std::int64_t frame) {
    const std::int64_t growing = kFirstBlockFrames * ((std::int64_t{1} << kBlockDoublings) - 1);
    if (frame < growing) {
        // Block b starts at first × (2^b − 1).
        const auto units = static_cast<std::uint64_t>(frame / kFirstBlockFrames + 1);
        // The bit width picks the doubling. Frame 10000 gives 3 units, width 2 and so block 1,
        // which starts at 4096: offset 5904, room 2288.
        const auto block = static_cast<std::size_t>(std::bit_width(units) - 1);
        const std::int64_t start = BlockStart(block);
        return {block, frame - start, (kFirstBlockFrames << block) - (frame - start)};
    }
    // Past the doubling blocks plain division is enough: frame 600000 is 341952 past them, so
    // block 7, offset 79808, room 182336.
    const std::int64_t past = frame - growing;
    const std::int64_t offset = past % kLargestBlockFrames;
    return {static_cast<std::size_t>(kBlockDoublings + past / kLargestBlockFrames), offset,
            kLargestBlockFrames - offset};
}

AudioClip::Block AudioClip::NewBlock(std::size_t samples) {
    const std::size_t bytes = samples * sizeof(float);
#ifdef MADV_HUGEPAGE
    // Blocks of whole huge pages are mapped in a few faults instead of one per 4 KiB, which on
    // first touch costs about as much as decoding the audio.
    constexpr std::size_t kHugePage = 2 * 1024 * 1024;
    if (bytes >= kHugePage) {
        // aligned_alloc wants a size that is a multiple of the alignment. A largest stereo block
        // is exactly 2 MiB; with three channels 3 MiB becomes 4 MiB, while mono needs 1 MiB and
        // takes the malloc path.
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* memory = std::aligned_alloc(kHugePage, rounded);
        if (!memory) throw std::bad_alloc();
        // Only a hint: if it is refused, the memory works as usual with ordinary pages.
        madvise(memory, rounded, MADV_HUGEPAGE);
        return Block(static_cast<float*>(memory));
    }
#endif
    void* memory = std::malloc(bytes);
    if (!memory) throw std::bad_alloc();
    return Block(static_cast<float*>(memory));
}

// std::free suits both allocation paths in NewBlock.
void AudioClip::BlockFree::operator()(float* block) const { std::free(block); }

void AudioClip::SetEstimatedSamples(std::int64_t frames) {
    std::lock_guard lock(mutex);
    estimated = frames;
}

void AudioClip::MarkComplete() {
    std::lock_guard lock(mutex);
    complete = true;
}

// Only the first call has an effect, so one bad clip logs at most once. An empty reason gets a
// general text, because an empty error string means no error.
void AudioClip::Fail(const std::string& reason) {
    {
        std::lock_guard lock(mutex);
        if (!error.empty()) return;
        error = reason.empty() ? "cannot decode the audio data" : reason;
        blocks.clear();
        decoded = 0;
        estimated = 0;
        complete = true;
    }
    // Outside the locked scope, since Error() locks the mutex again.
    if (logErrors) Log::Error("Audio clip \"" + name + "\": " + Error());
}

}  // namespace engine
