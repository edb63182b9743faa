// Whole-output spectrum queries on the mixer, and the analyzer's scaling per window.
#include "engine/audio/spectrum_analyzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio_test_util.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_source.h"
#include "engine/core/log.h"

namespace {

using engine::Mixer;
using engine::MixerSource;
using engine::SpectrumWindow;

constexpr int kRate = 44100;

TEST(SpectrumTest, SilenceGivesZeros) {
    Mixer mixer(kRate);
    // Filled with ones so that a query which leaves the buffer untouched fails the test. The same
    // trick is used for the bad queries further down.
    std::vector<float> bands(4096, 1.0f);
    mixer.GetSpectrumData(bands, 0, SpectrumWindow::Rectangular);  // nothing rendered yet
    EXPECT_TRUE(std::all_of(bands.begin(), bands.end(), [](float b) { return b == 0.0f; }));
    // With no source the mixer still renders, so this query sees 10000 frames of real silence
    // where the first saw no output at all.
    audiotest::Render(mixer, 10000);
    std::fill(bands.begin(), bands.end(), 1.0f);
    mixer.GetSpectrumData(bands, 1, SpectrumWindow::Hann);
    EXPECT_TRUE(std::all_of(bands.begin(), bands.end(), [](float b) { return b == 0.0f; }));
}

struct WindowCase {
    SpectrumWindow window;
    float farLeakage;  // largest band allowed 60 bands away from the tone
};

class SpectrumWindowTest : public testing::TestWithParam<WindowCase> {};

std::string WindowName(const testing::TestParamInfo<WindowCase>& info) {
    // Indexed by the enum's value, so the names must stay in the order of the enumerators.
    static const char* const kNames[] = {"Rectangular", "Hann", "Hamming", "Blackman"};
    return kNames[static_cast<int>(info.param.window)];
}

TEST_P(SpectrumWindowTest, ToneOfOneKilohertzPeaksInItsBand) {
    const WindowCase& c = GetParam();
    Mixer mixer(kRate);
    MixerSource source(mixer);
    source.SetClip(audiotest::ToneClip(1000, 1.0, kRate, 2, 0.5f));
    source.Play();
    audiotest::Render(mixer, 20000);  // fills the longest analysis (16384 samples) with the tone

    // From coarse to fine: 64 bands are about 345 Hz wide each, 8192 bands about 2.7 Hz.
    for (size_t size : {size_t{64}, size_t{1024}, size_t{4096}, size_t{8192}}) {
        std::vector<float> bands(size);
        mixer.GetSpectrumData(bands, 0, c.window);
        // Band k is centred on k × rate / (2 × bands).
        const double expectedBand = 1000.0 * 2.0 * static_cast<double>(size) / kRate;
        const auto peak = static_cast<size_t>(std::max_element(bands.begin(), bands.end()) - bands.begin());
        EXPECT_NEAR(static_cast<double>(peak), expectedBand, 1.0) << size;
        // A sine of amplitude 0.5 reads about 0.5 at its band (less when it falls between two).
        EXPECT_GT(bands[peak], 0.3f) << size;
        // Slightly above the amplitude of 0.5. Scaling that forgot a window's gain or counted the
        // mirrored half twice would break this limit or the lower one.
        EXPECT_LT(bands[peak], 0.52f) << size;
        // With 4096 bands the peak is near 186, which leaves room for 60 bands on both sides. With
        // 1024 it is near 46, and peak - 60 would wrap around as an unsigned index.
        if (size >= 4096) {
            EXPECT_LT(bands[peak + 60], c.farLeakage) << size;
            EXPECT_LT(bands[peak - 60], c.farLeakage) << size;
        }
    }
}

// The limits differ because the windows do: the sharp edges of the rectangular one spread the most
// energy far from the tone, and Blackman spreads the least.
INSTANTIATE_TEST_SUITE_P(Windows, SpectrumWindowTest,
                         testing::Values(WindowCase{SpectrumWindow::Rectangular, 0.01f},
                                         WindowCase{SpectrumWindow::Hann, 1e-3f},
                                         WindowCase{SpectrumWindow::Hamming, 2e-3f},
                                         WindowCase{SpectrumWindow::Blackman, 1e-4f}),
                         WindowName);

TEST(SpectrumTest, ChannelsAreAnalysedApart) {
    Mixer mixer(kRate);
    MixerSource source(mixer);
    // Left holds a tone, right silence.
    std::vector<float> samples = audiotest::Tone(2000, 0.5, kRate, 2);
    // Odd indices are the right channel of the interleaved samples.
    for (size_t i = 1; i < samples.size(); i += 2) samples[i] = 0.0f;
    source.SetClip(engine::AudioClip::FromSamples("left", samples, 2, kRate));
    source.Play();
    audiotest::Render(mixer, 10000);
    std::vector<float> left(1024), right(1024);
    mixer.GetSpectrumData(left, 0, SpectrumWindow::Hann);
    mixer.GetSpectrumData(right, 1, SpectrumWindow::Hann);
    EXPECT_GT(*std::max_element(left.begin(), left.end()), 0.3f);
    // Exact zero, so nothing of the left channel may leak into the right one's analysis.
    EXPECT_EQ(*std::max_element(right.begin(), right.end()), 0.0f);
}

TEST(SpectrumTest, FollowsTheGlobalVolume) {
    Mixer mixer(kRate);
    MixerSource source(mixer);
    source.SetClip(audiotest::ToneClip(1000, 1.0, kRate, 2, 0.5f));
    source.Play();
    // The tone's 0.5 times the volume of 0.5 should read 0.25, which shows that the analysis sees
    // the output after the global volume.
    mixer.SetVolume(0.5f);
    audiotest::Render(mixer, 10000);
    std::vector<float> bands(4096);
    // Blackman's broad peak loses little when a tone sits between bands, as here at 185.8, so the
    // tolerance can be small.
    mixer.GetSpectrumData(bands, 0, SpectrumWindow::Blackman);
    EXPECT_NEAR(*std::max_element(bands.begin(), bands.end()), 0.25f, 0.03f);
}

TEST(SpectrumTest, BadLengthsAndChannelsGiveZerosAndAreLoggedOnce) {
    Mixer mixer(kRate);
    MixerSource source(mixer);
    source.SetClip(audiotest::ToneClip(1000, 1.0, kRate, 2));
    source.Play();
    audiotest::Render(mixer, 10000);
    // Empty, too short, not a power of two (100 and 4095) and too long.
    for (size_t size : {size_t{0}, size_t{32}, size_t{100}, size_t{4095}, size_t{16384}}) {
        // A fresh capture for each length, so the count below belongs to this one alone. The query
        // runs twice, but the repeat must stay quiet, while the next bad length is reported again.
        engine::LogCapture log;
        std::vector<float> bands(size, 1.0f);
        mixer.GetSpectrumData(bands, 0, SpectrumWindow::Rectangular);
        mixer.GetSpectrumData(bands, 0, SpectrumWindow::Rectangular);
        EXPECT_TRUE(std::all_of(bands.begin(), bands.end(), [](float b) { return b == 0.0f; })) << size;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << size;
    }
    // The output has channels 0 and 1. These are the nearest values outside, asked for with a
    // valid length so that the channel alone is at fault.
    for (int channel : {-1, 2}) {
        engine::LogCapture log;
        std::vector<float> bands(1024, 1.0f);
        mixer.GetSpectrumData(bands, channel, SpectrumWindow::Rectangular);
        EXPECT_TRUE(std::all_of(bands.begin(), bands.end(), [](float b) { return b == 0.0f; })) << channel;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << channel;
    }
}

TEST(SpectrumAnalyzerTest, SineCentredOnABandReadsItsAmplitudeInEveryWindow) {
    engine::SpectrumAnalyzer analyzer;
    constexpr size_t kBands = 512;
    // The analysis takes two samples for each band, here 1024.
    std::vector<float> signal(2 * kBands);
    for (size_t i = 0; i < signal.size(); ++i) {
        // Exactly 40 cycles fit into the signal, so the sine sits on the centre of band 40 and
        // loses nothing to its neighbours.
        signal[i] = 0.8f * static_cast<float>(std::sin(2.0 * M_PI * 40.0 * static_cast<double>(i) / signal.size()));
    }
    for (SpectrumWindow window :
         {SpectrumWindow::Rectangular, SpectrumWindow::Hann, SpectrumWindow::Hamming, SpectrumWindow::Blackman}) {
        std::vector<float> bands(kBands);
        analyzer.Analyze(signal, bands, window);
        // Each window dampens the signal by a different amount, so one reading for all four shows
        // that the scaling makes up for it.
        EXPECT_NEAR(bands[40], 0.8f, 1e-3f) << static_cast<int>(window);
    }
    // A constant reads its value at 0 Hz.
    std::fill(signal.begin(), signal.end(), 0.3f);
    std::vector<float> bands(kBands);
    analyzer.Analyze(signal, bands, SpectrumWindow::Rectangular);
    // A sine's energy is split between a positive and a negative frequency and has to be doubled,
    // but a constant has no mirror image. Doubling band 0 as well would read 0.6.
    EXPECT_NEAR(bands[0], 0.3f, 1e-4f);
    EXPECT_NEAR(bands[1], 0.0f, 1e-4f);
}

}  // namespace
