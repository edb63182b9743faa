// The software mixer: sums every playing source into stereo float output at one rate, applies
// the global output volume and a soft limiter that keeps the result inside [-1, 1], and keeps
// the last stretch of output for whole-output spectrum queries.
// The output device (SDL's audio thread, or the null device on the main thread) pulls with
// Render; everything else is called from the main thread. One lock guards the mixer's state,
// so a render never sees a half-made change.
#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/spectrum_analyzer.h"

namespace engine {

class MixerSource;

class Mixer {
public:
    static constexpr int kDefaultRate = 44100;
    // Output frames kept for spectrum and output queries (enough for the largest spectrum).
    static constexpr std::size_t kHistoryFrames = 2 * SpectrumAnalyzer::kMaxBands;

    // `rate`: output frames per second, 8000..192000.
    explicit Mixer(int rate = kDefaultRate);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int Rate() const { return rate; }

    // Global output volume, 0..1 (values outside are clamped). Default 1.
    void SetVolume(float volume);
    float Volume() const;

    // Fills `out` with interleaved stereo frames (left, right), out.size() / 2 of them.
    void Render(std::span<float> out);
    // Output frames rendered so far.
    std::int64_t RenderedFrames() const;

    // The last samples.size() output samples of `channel` (0 left, 1 right), oldest first; zeros
    // for a bad channel or more than kHistoryFrames samples.
    void GetOutputData(std::span<float> samples, int channel);
    // Magnitude spectrum of the whole output of `channel`: samples.size() bands (a power of two,
    // 64..8192) from 0 Hz up, computed over the last 2 × samples.size() output samples. A bad length
    // or channel is logged (once per kind of mistake) and gives zeros.
    void GetSpectrumData(std::span<float> samples, int channel, SpectrumWindow window);

private:
    friend class MixerSource;

    // Largest number of frames mixed in one pass; Render splits longer requests.
    static constexpr int kBlockFrames = 1024;
    static constexpr int kMaxChannels = 8;

    void RenderBlock(float* out, int frames);
    void MixSource(MixerSource& source, float* mix, int frames);
    void Register(MixerSource* source);
    void Unregister(MixerSource* source);

    const int rate;
    mutable std::mutex mutex;
    float volume = 1.0f;
    std::vector<MixerSource*> sources;
    std::vector<float> pulled;  // one voice's block in its clip's channel layout
    std::vector<float> mix;     // the block's stereo sum
    std::vector<float> history[2];
    std::size_t historyNext = 0;
    std::int64_t renderedFrames = 0;

    SpectrumAnalyzer analyzer;  // main thread only, outside the lock
    std::vector<float> spectrumInput;
    std::size_t lastBadBandCount = 0;
    int lastBadChannel = 0;
};

}  // namespace engine
