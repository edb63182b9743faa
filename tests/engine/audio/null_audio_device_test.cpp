// The headless output: renders exactly what the frame clock asks for, and records it.
#include "engine/audio/null_audio_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio_test_util.h"
#include "engine/audio/mixer.h"
#include "engine/audio/mixer_source.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Mixer;
using engine::MixerSource;
using engine::NullAudioDevice;

// The total must match the elapsed time as a whole, so the fraction of a frame left by one step
// has to be carried into the next.
TEST(NullAudioDeviceTest, RendersRateTimesSecondsWithoutDrift) {
    struct Case {
        int rate;
        double step;
        int steps;
    };
    // The last case gives 154.35 frames per step. Dropping the fraction each time would end at
    // 154000 frames where 154350 are due.
    const Case cases[] = {{44100, 1.0 / 60.0, 600}, {48000, 1.0 / 30.0, 90}, {22050, 0.007, 1000}};
    for (const Case& c : cases) {
        Mixer mixer(c.rate);
        NullAudioDevice device(mixer);
        for (int i = 0; i < c.steps; ++i) device.Advance(c.step);
        // The small addition keeps a product that falls just under a whole number from being
        // floored one frame too low.
        const auto expected = static_cast<std::int64_t>(std::floor(c.rate * c.step * c.steps + 1e-6));
        EXPECT_EQ(device.RenderedFrames(), expected) << c.rate;
        EXPECT_EQ(mixer.RenderedFrames(), expected) << c.rate;
    }
}

// NaN needs its own care in the device, since a comparison such as seconds <= 0 is false for it.
TEST(NullAudioDeviceTest, IgnoresStepsThatAreNotTime) {
    Mixer mixer(44100);
    NullAudioDevice device(mixer);
    device.Advance(-1.0);
    device.Advance(0.0);
    device.Advance(std::numeric_limits<double>::quiet_NaN());
    device.Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(device.RenderedFrames(), 0);
}

TEST(NullAudioDeviceTest, SourcesFollowTheFrameClock) {
    Mixer mixer(44100);
    NullAudioDevice device(mixer);
    MixerSource source(mixer);
    source.SetClip(audiotest::ToneClip(1000, 1.0, 44100, 2));
    source.Play();
    // Thirty steps of 1/60 s are 22050 frames, half of the one-second clip.
    for (int i = 0; i < 30; ++i) device.Advance(1.0 / 60.0);
    EXPECT_NEAR(source.Time(), 0.5, 1e-4);
    for (int i = 0; i < 30; ++i) device.Advance(1.0 / 60.0);
    EXPECT_FALSE(source.IsPlaying());  // a one-second clip is over after sixty frames
}

TEST(NullAudioDeviceTest, RecordsWhatItRendersAsWav) {
    testsupport::TempDir dir;
    Mixer mixer(44100);
    NullAudioDevice device(mixer);
    MixerSource source(mixer);
    source.SetClip(audiotest::ToneClip(1000, 2.0, 44100, 2));
    source.Play();
    device.Advance(0.1);  // not recorded
    ASSERT_TRUE(device.StartRecording(dir / "out.wav"));
    // Thirty steps of 735 frames make the 22050 samples expected below. Either of the unrecorded
    // 0.1 s stretches would add 4410 more.
    for (int i = 0; i < 30; ++i) device.Advance(1.0 / 60.0);
    device.StopRecording();
    device.Advance(0.1);  // not recorded either

    // Read back after StopRecording, when the recording is finished and its length can be checked.
    const auto recorded = engine::AudioClip::Load(dir / "out.wav", engine::AudioType::Wav);
    ASSERT_FALSE(recorded->HasError()) << recorded->Error();
    EXPECT_EQ(recorded->Channels(), 2);
    EXPECT_EQ(recorded->Frequency(), 44100);
    EXPECT_EQ(recorded->Samples(), 22050);
    const std::vector<float> left = audiotest::ChannelOf(audiotest::AllSamples(*recorded), 2, 0);
    // 22050 samples at 44100 Hz give bins of 2 Hz, so the result may be off by one bin.
    EXPECT_NEAR(audiotest::DominantFrequency(left, 44100), 1000.0, 2.0);
    EXPECT_NEAR(audiotest::Rms(left), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(NullAudioDeviceTest, RecordingToAnUnwritablePlaceFailsQuietly) {
    Mixer mixer(44100);
    NullAudioDevice device(mixer);
    // The folder does not exist, so the file can't be created.
    EXPECT_FALSE(device.StartRecording("/nonexistent-folder/out.wav"));
    device.Advance(0.1);
    // The failed recording must not stop the output: 0.1 s is still rendered in full.
    EXPECT_EQ(device.RenderedFrames(), 4410);
}

}  // namespace
