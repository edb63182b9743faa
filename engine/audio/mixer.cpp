/*
 * Renders sound in blocks of at most 1024 frames. Each registered source adds its voices to a
 * stereo sum, which is scaled by the global volume, limited, written out and copied into one
 * history ring per channel. Render holds the mutex for the whole request, and sources change their
 * state under the same mutex, so a change falls between two requests. Output and spectrum queries
 * read the rings, so they see the sound after volume and limiting.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/mixer_source.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Below the knee the output is untouched; above it, peaks bend smoothly towards ±1 and never
// reach it, so a loud sum saturates gently instead of wrapping or clicking.
constexpr float kLimiterKnee = 0.9f;

float SoftLimit(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kLimiterKnee) return x;
    // Dividing by the room left above the knee gives the curve a slope of 1 there, so it joins the
    // straight part without a kink. An input of 1.0 gives over = 1 and leaves as about 0.976.
    const float over = (magnitude - kLimiterKnee) / (1.0f - kLimiterKnee);
    return std::copysign(kLimiterKnee + (1.0f - kLimiterKnee) * std::tanh(over), x);
}

// Adds one voice's next block to the stereo mix. A change of gain since the last block ramps
// across this block.
void MixVoice(Voice& voice, float gain, float* mix, int frames, int rate, float* pulled) {
    const int produced = voice.Pull(pulled, frames, rate);
    // A negative applied gain means there is no earlier block to ramp from, so the voice starts
    // right at its target.
    const float start = voice.appliedGain < 0.0f ? gain : voice.appliedGain;
    voice.appliedGain = gain;
    // The voice has already been pulled, so a muted one still moves on in time.
    if (produced == 0 || (start == 0.0f && gain == 0.0f)) return;
    const int channels = voice.Channels();
    // Mono feeds both sides; beyond stereo only the front pair is heard.
    const int right = channels > 1 ? 1 : 0;
    if (start == gain) {
        for (int i = 0; i < produced; ++i) {
            const float* frame = pulled + i * channels;
            mix[2 * i] += frame[0] * gain;
            mix[2 * i + 1] += frame[right] * gain;
        }
        return;
    }
    // The gain is raised before each use, so a full block ends on the target: 0 to 1 over 1024
    // frames adds 1/1024 per frame.
    const float step = (gain - start) / static_cast<float>(frames);
    float g = start;
    for (int i = 0; i < produced; ++i) {
        g += step;
        const float* frame = pulled + i * channels;
        mix[2 * i] += frame[0] * g;
        mix[2 * i + 1] += frame[right] * g;
    }
}

}  // namespace

// The largest size_t stands for "no bad length reported yet", so even a length of 0 is logged the
// first time.
Mixer::Mixer(int outputRate)
    : rate(std::clamp(outputRate, 8000, 192000)),
      pulled(static_cast<size_t>(kBlockFrames * kMaxChannels)),
      mix(static_cast<size_t>(kBlockFrames * 2)),
      lastBadBandCount(std::numeric_limits<std::size_t>::max()) {
    history[0].assign(kHistoryFrames, 0.0f);
    history[1].assign(kHistoryFrames, 0.0f);
}

Mixer::~Mixer() = default;

void Mixer::SetVolume(float newVolume) {
    std::lock_guard lock(mutex);
    volume = std::clamp(newVolume, 0.0f, 1.0f);
}

float Mixer::Volume() const {
    std::lock_guard lock(mutex);
    return volume;
}

// A request for 2500 frames is rendered as 1024, 1024 and 452.
void Mixer::Render(std::span<float> out) {
    std::lock_guard lock(mutex);
    float* at = out.data();
    auto frames = static_cast<std::int64_t>(out.size() / 2);
    while (frames > 0) {
        const int block = static_cast<int>(std::min<std::int64_t>(frames, kBlockFrames));
        RenderBlock(at, block);
        at += 2 * block;
        frames -= block;
    }
}

std::int64_t Mixer::RenderedFrames() const {
    std::lock_guard lock(mutex);
    return renderedFrames;
}

void Mixer::RenderBlock(float* out, int frames) {
    std::fill_n(mix.begin(), 2 * frames, 0.0f);
    for (MixerSource* source : sources) MixSource(*source, mix.data(), frames);
    // Volume comes before the limiter, so a loud sum that is turned down can pass unbent: 1.6 at
    // volume 0.5 leaves as 0.8.
    for (int i = 0; i < 2 * frames; ++i) out[i] = SoftLimit(mix[static_cast<size_t>(i)] * volume);
    for (int f = 0; f < frames; ++f) {
        history[0][historyNext] = out[2 * f];
        history[1][historyNext] = out[2 * f + 1];
        if (++historyNext == kHistoryFrames) historyNext = 0;
    }
    renderedFrames += frames;
}

// The caller must hold the lock. A paused source returns before its one-shots are touched, which
// freezes them too, while a stopped source still mixes them.
void Mixer::MixSource(MixerSource& source, float* out, int frames) {
    if (source.state == MixerSource::State::Paused) return;
    const float gain = source.mute ? 0.0f : source.volume;
    if (source.state == MixerSource::State::Playing) {
        MixVoice(source.main, gain, out, frames, rate, pulled.data());
        // Stopping and rewinding here is what makes IsPlaying turn false at the clip's end and
        // lets the next Play begin at 0.
        if (source.main.Ended()) {
            source.state = MixerSource::State::Stopped;
            source.main.Seek(0);
        }
    }
    for (Voice& shot : source.oneShots) MixVoice(shot, gain * shot.volumeScale, out, frames, rate, pulled.data());
    std::erase_if(source.oneShots, [](const Voice& shot) { return shot.Ended(); });
}

void Mixer::GetOutputData(std::span<float> samples, int channel) {
    std::lock_guard lock(mutex);
    if (channel < 0 || channel > 1 || samples.size() > kHistoryFrames) {
        std::fill(samples.begin(), samples.end(), 0.0f);
        return;
    }
    const std::vector<float>& ring = history[static_cast<size_t>(channel)];
    // historyNext is the slot after the newest sample. Adding the ring size first keeps the
    // unsigned subtraction from wrapping. With historyNext at 100 and 256 samples wanted, 156 come
    // from the ring's end and 100 from its front.
    const size_t start = (historyNext + kHistoryFrames - samples.size()) % kHistoryFrames;
    const size_t firstRun = std::min(samples.size(), kHistoryFrames - start);
    std::copy_n(ring.begin() + static_cast<std::ptrdiff_t>(start), firstRun, samples.begin());
    std::copy_n(ring.begin(), samples.size() - firstRun, samples.begin() + static_cast<std::ptrdiff_t>(firstRun));
}

void Mixer::GetSpectrumData(std::span<float> samples, int channel, SpectrumWindow window) {
    const std::size_t bands = samples.size();
    if (!SpectrumAnalyzer::IsValidBandCount(bands)) {
        // Asked every frame, so each wrong length is reported once, not sixty times a second.
        if (bands != lastBadBandCount) {
            Log::Error("Spectrum length must be a power of two from 64 to 8192, not " + std::to_string(bands));
            lastBadBandCount = bands;
        }
        std::fill(samples.begin(), samples.end(), 0.0f);
        return;
    }
    if (channel < 0 || channel > 1) {
        if (channel != lastBadChannel) {
            Log::Error("Spectrum channel must be 0 or 1, not " + std::to_string(channel));
            lastBadChannel = channel;
        }
        std::fill(samples.begin(), samples.end(), 0.0f);
        return;
    }
    spectrumInput.resize(2 * bands);
    // No lock may be held here, because GetOutputData takes the mutex itself and it is not
    // recursive. The analysis then works on a copy without holding up a render.
    GetOutputData(spectrumInput, channel);
    analyzer.Analyze(spectrumInput, samples, window);
}

void Mixer::Register(MixerSource* source) {
    std::lock_guard lock(mutex);
    sources.push_back(source);
}

// Waits for a render in progress, so once this returns the mixer no longer touches the source.
void Mixer::Unregister(MixerSource* source) {
    std::lock_guard lock(mutex);
    std::erase(sources, source);
}

}  // namespace engine
