/*
 * Builds known signals, gets audio out of the engine's mixer and clips, and measures the result,
 * so that tests can compare sound by numbers. Tone and Ramp produce interleaved float samples, and
 * ToneClip wraps a tone as a clip. Render and AllSamples hand back interleaved buffers of the same
 * kind, which ChannelOf splits before DominantFrequency, since that works on one channel. The
 * functions share no state, so tests may call them in whatever order they like.
 */
#include "audio_test_util.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>

#include "engine/audio/mixer.h"

namespace audiotest {

std::vector<float> Tone(double frequency, double seconds, int rate, int channels, float amplitude) {
    // Rounds to the nearest frame, because a product that lands a hair below a whole number would
    // lose one frame if it were truncated.
    const auto frames = static_cast<size_t>(std::llround(seconds * rate));
    std::vector<float> out(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f) {
        const auto value = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency *
                                                                   static_cast<double>(f) / rate));
        for (int c = 0; c < channels; ++c) out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = value;
    }
    return out;
}

std::vector<float> Ramp(int frames, int channels) {
    std::vector<float> out(static_cast<size_t>(frames * channels));
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // Dividing by a power of two is exact in float, so each frame has its own value. The +
            // 1 keeps frame 0 apart from silence.
            const float value = static_cast<float>(f + 1) / 65536.0f;
            out[static_cast<size_t>(f * channels + c)] = c == 1 ? -value : value;
        }
    }
    return out;
}

std::shared_ptr<engine::AudioClip> ToneClip(double frequency, double seconds, int rate, int channels,
                                            float amplitude) {
    return engine::AudioClip::FromSamples("tone", Tone(frequency, seconds, rate, channels, amplitude), channels, rate);
}

std::filesystem::path DataPath(const std::string& name) { return std::filesystem::path(AUDIO_TEST_DATA_DIR) / name; }

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that can't be opened yields an empty vector and no error, so a missing fixture shows
    // up in the checks of the caller.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> RandomBytes(size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> out(count);
    for (auto& b : out) b = static_cast<std::uint8_t>(generator() & 0xff);
    return out;
}

std::vector<float> Render(engine::Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.Render(out);
    return out;
}

std::vector<float> ChannelOf(std::span<const float> interleaved, int channels, int channel) {
    std::vector<float> out;
    for (size_t i = static_cast<size_t>(channel); i < interleaved.size(); i += static_cast<size_t>(channels)) {
        out.push_back(interleaved[i]);
    }
    return out;
}

std::vector<float> AllSamples(const engine::AudioClip& clip) {
    // Sized by the decoded frames, not the announced length, so a clip that is still streaming
    // returns just the part it has.
    std::vector<float> out(static_cast<size_t>(clip.DecodedSamples() * clip.Channels()));
    clip.Read(0, clip.DecodedSamples(), out.data());
    return out;
}

double DominantFrequency(std::span<const float> samples, int rate) {
    const int n = static_cast<int>(samples.size());
    std::vector<double> in(samples.size());
    std::vector<fftw_complex> out(samples.size() / 2 + 1);
    for (int i = 0; i < n; ++i) {
        // The Hann window fades both ends to zero, so a tone that does not fit a whole number of
        // cycles smears less into distant bins.
        in[static_cast<size_t>(i)] = samples[static_cast<size_t>(i)] * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / n));
    }
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, in.data(), out.data(), FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    // Starts past bin 0, so a constant offset can't win over the tone.
    size_t best = 1;
    double bestPower = -1;
    for (size_t k = 1; k < out.size(); ++k) {
        const double power = out[k][0] * out[k][0] + out[k][1] * out[k][1];
        if (power > bestPower) {
            bestPower = power;
            best = k;
        }
    }
    // The answer moves in steps of rate / n: 11025 samples at 44100 Hz give 4 Hz steps, which
    // callers allow for in their tolerances.
    return static_cast<double>(best) * rate / n;
}

double Rms(std::span<const float> samples) {
    // Avoids 0 / 0, which would give NaN and make comparisons fail confusingly.
    if (samples.empty()) return 0.0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace audiotest
