#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/stream_decoder.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Decoders overshoot full scale a little on loud material; samples far beyond it, or not
// numbers at all, mean the data was not really audio.
constexpr float kPlausiblePeak = 4.0f;

bool Plausible(std::span<const float> samples) {
    return std::all_of(samples.begin(), samples.end(),
                       [](float s) { return std::isfinite(s) && std::fabs(s) <= kPlausiblePeak; });
}

}  // namespace

std::unique_ptr<StreamDecoder> CreateStreamDecoder(AudioType type) {
    switch (type) {
        case AudioType::Mpeg: return CreateMpegDecoder();
        case AudioType::OggVorbis: return CreateVorbisStreamDecoder();
        case AudioType::Wav: return CreateWavDecoder();
    }
    return CreateMpegDecoder();
}

AudioClip::AudioClip(std::string clipName) : name(std::move(clipName)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int rate) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    if (clip->SetFormat(channels, rate)) clip->AppendPcm(interleaved);
    clip->MarkComplete();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> data, AudioType type) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    if (type == AudioType::OggVorbis) {
        DecodedAudio decoded = DecodeOggVorbisFile(data);
        if (!decoded.error.empty()) {
            clip->Fail(decoded.error);
        } else if (clip->SetFormat(decoded.channels, decoded.rate)) {
            clip->AppendPcm(decoded.pcm);
        }
    } else {
        std::unique_ptr<StreamDecoder> decoder = CreateStreamDecoder(type);
        std::vector<float> pcm;
        if (!decoder->Feed(data, pcm) || !decoder->Finish(pcm)) {
            clip->Fail(decoder->Error());
        } else if (clip->SetFormat(decoder->Channels(), decoder->Rate())) {
            clip->AppendPcm(pcm);
        }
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
    return complete ? decoded : std::max(decoded, estimated);
}

float AudioClip::Length() const {
    std::lock_guard lock(mutex);
    if (rate == 0) return 0.0f;
    const std::int64_t frames = complete ? decoded : std::max(decoded, estimated);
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
    std::lock_guard lock(mutex);
    ReadResult result;
    if (first < 0 || maxFrames <= 0) return result;
    const std::int64_t frames = std::clamp<std::int64_t>(decoded - first, 0, maxFrames);
    std::int64_t done = 0;
    while (done < frames) {
        const std::int64_t at = first + done;
        const std::int64_t inBlock = at % kBlockFrames;
        const std::int64_t run = std::min(frames - done, kBlockFrames - inBlock);
        std::memcpy(out + done * channels, blocks[static_cast<size_t>(at / kBlockFrames)].get() + inBlock * channels,
                    static_cast<size_t>(run * channels) * sizeof(float));
        done += run;
    }
    result.frames = frames;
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
    Fail("format changes midway");
    return false;
}

void AudioClip::AppendPcm(std::span<const float> interleaved) {
    if (interleaved.empty()) return;
    // Only the decoding (main) thread writes, so it may read these without the lock.
    if (!error.empty() || channels == 0) return;
    if (interleaved.size() % static_cast<size_t>(channels) != 0) {
        Fail("sample data is not a whole number of frames");
        return;
    }
    if (!Plausible(interleaved)) {
        Fail("data is damaged (decoded samples are not audio)");
        return;
    }
    const auto frames = static_cast<std::int64_t>(interleaved.size()) / channels;
    // Allocate outside the lock so the audio thread never waits on the allocator.
    const std::int64_t blocksNeeded = (decoded + frames + kBlockFrames - 1) / kBlockFrames;
    std::vector<std::unique_ptr<float[]>> fresh;
    for (auto have = static_cast<std::int64_t>(blocks.size()); have < blocksNeeded; ++have) {
        fresh.push_back(std::make_unique<float[]>(static_cast<size_t>(kBlockFrames * channels)));
    }
    std::lock_guard lock(mutex);
    for (auto& block : fresh) blocks.push_back(std::move(block));
    std::int64_t done = 0;
    while (done < frames) {
        const std::int64_t at = decoded + done;
        const std::int64_t inBlock = at % kBlockFrames;
        const std::int64_t run = std::min(frames - done, kBlockFrames - inBlock);
        std::memcpy(blocks[static_cast<size_t>(at / kBlockFrames)].get() + inBlock * channels,
                    interleaved.data() + done * channels, static_cast<size_t>(run * channels) * sizeof(float));
        done += run;
    }
    decoded += frames;
}

void AudioClip::SetEstimatedSamples(std::int64_t frames) {
    std::lock_guard lock(mutex);
    estimated = frames;
}

void AudioClip::MarkComplete() {
    std::lock_guard lock(mutex);
    complete = true;
}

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
    Log::Error("Audio clip \"" + name + "\": " + Error());
}

}  // namespace engine
