// The AudioSource component and the AudioSubsystem in a headless engine: the null device
// follows the frame clock, sources follow their object's lifecycle.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "audio_test_util.h"
#include "engine/audio/audio_subsystem.h"
#include "engine/audio/null_audio_device.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::AudioSource;
using engine::AudioSubsystem;
using testsupport::EngineHarness;

// The subsystem is added to the harness's engine in a member initializer, so harness must stay
// declared above audio. The tone lasts 1 s at amplitude 0.5, which the expected times and peaks
// below rely on.
struct AudioSourceTest : testing::Test {
    EngineHarness harness;
    AudioSubsystem& audio = harness.Engine().AddSubsystem<AudioSubsystem>(44100);
    engine::Object* speaker = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<engine::AudioClip> tone = audiotest::ToneClip(1000, 1.0, 44100, 2, 0.5f);

    void BootSpeaker(bool playOnAwake, float volume = 1.0f) {
        harness.Boot("Speaker", [&](engine::Engine& e) {
            speaker = e.CreateObject("Speaker");
            source = speaker->AddComponent<AudioSource>();
            // Set while the scene is built, before the component's hooks run.
            source->SetClip(tone);
            source->SetVolume(volume);
            source->SetPlayOnAwake(playOnAwake);
        });
    }
    // Loudest value in the mixer's output on channel 0. At 44100 Hz one period of the tone is
    // about 44 samples, so 1024 samples cover some 23 periods and are sure to hold a crest.
    float OutputPeak(size_t samples = 1024) {
        std::vector<float> out(samples);
        audio.GetMixer().GetOutputData(out, 0);
        return audiotest::Peak(out);
    }
};

TEST_F(AudioSourceTest, PlaysWithTheFrameClock) {
    BootSpeaker(true);
    EXPECT_TRUE(source->IsPlaying());
    harness.Run(30);
    // 30 frames are 0.5 s, or 22050 samples at 44100 Hz; booting must not have rendered anything
    // before them.
    EXPECT_EQ(audio.HeadlessDevice()->RenderedFrames(), 22050);
    EXPECT_NEAR(source->Time(), 0.5, 1e-3);
    EXPECT_NEAR(OutputPeak(), 0.5f, 0.01f);
    std::vector<float> bands(4096);
    audio.GetSpectrumData(bands, 0, engine::SpectrumWindow::Hann);
    const auto peak = std::max_element(bands.begin(), bands.end()) - bands.begin();
    // 4096 bands cover half of an 8192-point transform, each about 5.4 Hz wide, so 1000 Hz falls
    // at 185.8 and the peak must be band 185 or 186.
    EXPECT_NEAR(static_cast<double>(peak), 1000.0 * 8192 / 44100, 1.0);
    // 61 frames in all, 1.017 s, just past the end of the tone.
    harness.Run(31);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SettingsMadeBeforeCreationApply) {
    BootSpeaker(true, 0.25f);
    harness.Run(5);
    // Amplitude 0.5 times volume 0.25.
    EXPECT_NEAR(OutputPeak(), 0.125f, 0.005f);
    EXPECT_EQ(source->Volume(), 0.25f);
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeWaitsForPlay) {
    BootSpeaker(false);
    harness.Run(5);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(OutputPeak(), 0.0f);
    source->Play();
    harness.Run(5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(OutputPeak(), 0.4f);
}

TEST_F(AudioSourceTest, DeactivatingStopsAndReactivatingPlaysAgainFromTheStart) {
    BootSpeaker(true);
    harness.Run(20);
    speaker->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // an inactive source cannot play
    harness.Run(5);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(OutputPeak(), 0.0f);
    // Play on awake applies at each activation. The time must be 0 again, not the 0.33 s reached
    // before the stop.
    speaker->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.0, 1e-6);
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMix) {
    BootSpeaker(true);
    harness.Run(5);
    harness.Engine().Destroy(speaker);
    // Five frames render 3675 samples, more than the 1024 that OutputPeak reads, so sound from
    // before the removal has left the window. The source pointer must not be used from here on.
    harness.Run(5);
    EXPECT_EQ(OutputPeak(), 0.0f);
}

TEST(AudioSourceWithoutOutputTest, WarnsAndStaysSilent) {
    // Stands outside the fixture because that would add an AudioSubsystem.
    EngineHarness harness;
    AudioSource* source = nullptr;
    harness.Boot("Speaker", [&](engine::Engine& e) {
        source = e.CreateObject("Speaker")->AddComponent<AudioSource>();
        source->SetClip(audiotest::ToneClip(1000, 1.0, 44100, 2));
    });
    source->Play();
    // The second call must not repeat the warning.
    source->Play();
    harness.Run(3);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(harness.Log().Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(harness.Log().Contains("No audio output", engine::LogLevel::Warning));
}

}  // namespace
