// The mixer and its sources: transport, time, seek, loop, volume, mute, one-shots, the global
// volume, the limiter and rate conversion.
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_util.h"
#include "engine/audio/mixer_source.h"

namespace {

using audiotest::Render;
using engine::AudioClip;
using engine::Mixer;
using engine::MixerSource;

// The ramp and the fixture's mixer share this rate, so no conversion takes place and output frame
// f can be compared directly with a clip frame.
constexpr int kRate = 44100;

class MixerTest : public testing::Test {
protected:
    // 1000 frames whose values give their position (see audiotest::Ramp).
    std::shared_ptr<AudioClip> ramp = AudioClip::FromSamples("ramp", audiotest::Ramp(1000, 2), 2, kRate);
    // Declared before the source, which is built on it. Members are destroyed in reverse, so the
    // source is gone before its mixer.
    Mixer mixer{kRate};
    MixerSource source{mixer};

    // The left-channel value of a ramp frame. The right channel holds its negative.
    static float RampValue(int frame) { return static_cast<float>(frame + 1) / 65536.0f; }
};

TEST_F(MixerTest, PlaysTheClipThenStopsAtItsEnd) {
    source.SetClip(ramp);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    const std::vector<float> out = Render(mixer, 1500);
    for (int f = 0; f < 1000; ++f) {
        ASSERT_FLOAT_EQ(out[2 * f], RampValue(f)) << f;
        ASSERT_FLOAT_EQ(out[2 * f + 1], -RampValue(f)) << f;
    }
    // The clip has 1000 frames, so the last 500 of the 1500 must be exact silence and not a
    // repeated last sample.
    for (int f = 1000; f < 1500; ++f) ASSERT_EQ(out[2 * f], 0.0f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);  // back at the start, ready to play again
}

TEST_F(MixerTest, TimeFollowsTheOutputAndSeekMovesIt) {
    source.SetClip(ramp);
    source.Play();
    Render(mixer, 300);
    EXPECT_NEAR(source.Time(), 300.0 / kRate, 1e-7);
    // The float quotient is not exact, so the value check below also proves that the seek lands on
    // frame 700 and not on a neighbour.
    source.SetTime(700.0f / kRate);
    EXPECT_NEAR(source.Time(), 700.0 / kRate, 1e-7);
    const std::vector<float> out = Render(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], RampValue(700));
}

TEST_F(MixerTest, SeekIsClampedToTheClip) {
    source.SetClip(ramp);
    source.SetTime(-3.0f);
    EXPECT_EQ(source.Time(), 0.0f);
    source.SetTime(60.0f);
    // A seek past the end stops at the clip's length, 1000 / 44100 or about 0.0227 s, just as a
    // negative one stops at 0.
    EXPECT_NEAR(source.Time(), 1000.0 / kRate, 1e-7);
}

TEST_F(MixerTest, TimeSetBeforePlayIsWherePlayStarts) {
    source.SetClip(ramp);
    source.SetTime(500.0f / kRate);
    source.Play();
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], RampValue(500));
}

TEST_F(MixerTest, LoopWrapsToTheStart) {
    source.SetClip(ramp);
    source.SetLoop(true);
    source.Play();
    const std::vector<float> out = Render(mixer, 2500);
    // 2500 frames are two full passes and a half: frame 999 is followed by RampValue(0) with no
    // gap, and the position ends at 500.
    for (int f = 0; f < 2500; ++f) ASSERT_FLOAT_EQ(out[2 * f], RampValue(f % 1000)) << f;
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 500.0 / kRate, 1e-7);
}

TEST_F(MixerTest, PauseHoldsTheTimeAndUnPauseContinues) {
    source.SetClip(ramp);
    source.Play();
    Render(mixer, 200);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // The 300 silent frames must not count as played time, so the position stays at 200 and the
    // next audible frame is number 200.
    EXPECT_EQ(audiotest::Peak(Render(mixer, 300)), 0.0f);
    EXPECT_NEAR(source.Time(), 200.0 / kRate, 1e-7);
    source.UnPause();
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], RampValue(200));
}

TEST_F(MixerTest, StopRewindsAndPlayStartsAgain) {
    source.SetClip(ramp);
    source.Play();
    Render(mixer, 400);
    source.Stop();
    EXPECT_EQ(source.Time(), 0.0f);
    // 600 frames of the clip were still to come, so the silence can come from Stop alone.
    EXPECT_EQ(audiotest::Peak(Render(mixer, 100)), 0.0f);
    source.Play();
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], RampValue(0));
}

TEST_F(MixerTest, ChangingTheClipStops) {
    source.SetClip(ramp);
    source.Play();
    Render(mixer, 100);
    // The new clip differs in length, channel count and content. Neither the playing state nor the
    // position of the old one may carry over to it.
    source.SetClip(audiotest::ToneClip(440, 0.1, kRate, 1));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(MixerTest, PlayWithoutClipDoesNothing) {
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audiotest::Peak(Render(mixer, 100)), 0.0f);
}

TEST_F(MixerTest, VolumeScalesAndIsClamped) {
    source.SetClip(ramp);
    source.SetVolume(0.25f);
    source.Play();
    // Index 20 is the left sample of frame 10, as the output is interleaved stereo.
    EXPECT_FLOAT_EQ(Render(mixer, 11)[20], 0.25f * RampValue(10));
    source.SetVolume(7.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.Volume(), 0.0f);
}

// Both are silent and both let the time run, but mute keeps the volume for when it is lifted.
TEST_F(MixerTest, MuteKeepsTheVolumeWhileVolumeZeroIsALevel) {
    MixerSource quiet(mixer);
    source.SetClip(ramp);
    quiet.SetClip(ramp);
    source.SetVolume(0.5f);
    source.SetMute(true);
    quiet.SetVolume(0.0f);
    source.Play();
    quiet.Play();
    // Mute and zero volume were set before Play, so there is no earlier level to fade from and the
    // very first frame must already be silent.
    EXPECT_EQ(audiotest::Peak(Render(mixer, 300)), 0.0f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(quiet.IsPlaying());
    EXPECT_NEAR(source.Time(), 300.0 / kRate, 1e-7);
    EXPECT_NEAR(quiet.Time(), 300.0 / kRate, 1e-7);
    EXPECT_EQ(source.Volume(), 0.5f);
    EXPECT_TRUE(source.Mute());

    source.SetMute(false);
    Render(mixer, 100);  // the gain ramps back up over one block
    const std::vector<float> out = Render(mixer, 1);
    // 300 silent frames plus 100 during the ramp put this at clip frame 400, which shows that the
    // position ran on under mute.
    EXPECT_FLOAT_EQ(out[0], 0.5f * RampValue(400));  // the muted source's level is back; the other stays silent
}

TEST_F(MixerTest, GainChangesRampInsteadOfJumping) {
    // A loud tone, because the ramp clip's tiny values would make a fade hard to tell from silence
    // by its peak.
    const auto tone = audiotest::ToneClip(1000, 1.0, kRate, 1, 0.5f);
    source.SetClip(tone);
    source.Play();
    Render(mixer, 512);
    source.SetMute(true);
    // Playback is 512 frames in, at phase 0.61 of a cycle. The 20 frames checked first cover
    // almost half a cycle of 44.1 frames, enough to include a trough of the sine, so a peak near
    // 0.5 shows the gain has hardly dropped.
    const std::vector<float> out = Render(mixer, 512);
    // The first frames after muting are still near full level, the last near zero.
    EXPECT_GT(audiotest::Peak(std::span(out).first(40)), 0.3f);
    EXPECT_LT(audiotest::Peak(std::span(out).last(40)), 0.05f);
}

TEST_F(MixerTest, GlobalVolumeScalesEverything) {
    MixerSource other(mixer);
    source.SetClip(ramp);
    other.SetClip(ramp);
    mixer.SetVolume(0.5f);
    source.Play();
    other.Play();
    // Two equal sources add up to twice the ramp value and the global volume halves the sum.
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.5f * 2.0f * RampValue(0));
    mixer.SetVolume(3.0f);
    EXPECT_EQ(mixer.Volume(), 1.0f);
    mixer.SetVolume(0.0f);
    // Both sources are still playing here, so every one of these frames must be zero from the
    // first on: the global volume acts at once, unlike a source's gain.
    EXPECT_EQ(audiotest::Peak(Render(mixer, 100)), 0.0f);
}

TEST_F(MixerTest, OneShotsPlayOnceOnTopAtTheirVolume) {
    source.SetClip(ramp);
    source.Play();
    source.PlayOneShot(ramp, 0.5f);
    source.PlayOneShot(ramp, 0.25f);
    const std::vector<float> out = Render(mixer, 1200);
    // The clip itself counts 1 and the one-shots 0.5 and 0.25, so the sum is 1.75 times the ramp
    // value.
    EXPECT_FLOAT_EQ(out[2 * 10], 1.75f * RampValue(10));
    EXPECT_EQ(out[2 * 1100], 0.0f);
    EXPECT_FALSE(source.IsPlaying());

    // Without a playing clip, and following the source's volume and mute.
    source.SetVolume(0.5f);
    source.PlayOneShot(ramp, 1.0f);
    EXPECT_FALSE(source.IsPlaying());  // one-shots do not count as the source playing
    EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.5f * RampValue(0));
}

TEST_F(MixerTest, StopEndsOneShotsAndPauseHoldsThem) {
    // No clip has been set on the source yet. A one-shot brings its own.
    source.PlayOneShot(ramp);
    Render(mixer, 100);
    source.Pause();  // a source that never played its clip is not paused...
    EXPECT_GT(audiotest::Peak(Render(mixer, 10)), 0.0f);
    source.SetClip(ramp);
    source.Play();
    source.Pause();  // ...one that did holds its one-shots too
    // The one-shot has used 110 of its 1000 frames, so it would still be heard if the pause did
    // not hold it.
    EXPECT_EQ(audiotest::Peak(Render(mixer, 10)), 0.0f);
    // Lifts the pause first, so that the silence after Stop proves the sounds have ended and are
    // not merely held.
    source.UnPause();
    source.Stop();
    EXPECT_EQ(audiotest::Peak(Render(mixer, 100)), 0.0f);
}

TEST_F(MixerTest, LimiterKeepsLoudSumsInsideFullScale) {
    std::vector<std::unique_ptr<MixerSource>> sources;
    // Six copies in phase add up to 6 × 0.9 = 5.4, far above full scale. The lower bound of 0.95
    // below also catches a limiter that turns the mix down too much.
    const auto loud = audiotest::ToneClip(200, 0.2, kRate, 2, 0.9f);
    for (int i = 0; i < 6; ++i) {
        sources.push_back(std::make_unique<MixerSource>(mixer));
        sources.back()->SetClip(loud);
        sources.back()->Play();
    }
    const std::vector<float> out = Render(mixer, 4096);
    EXPECT_LE(audiotest::Peak(out), 1.0f);
    EXPECT_GT(audiotest::Peak(out), 0.95f);
}

TEST_F(MixerTest, SourceGoingAwayLeavesTheMix) {
    {
        // Lives in its own scope, so its destructor runs between the two renders. The ramp still
        // has 990 frames left, so silence afterwards means the mixer has let go of it.
        MixerSource temporary(mixer);
        temporary.SetClip(ramp);
        temporary.Play();
        EXPECT_GT(audiotest::Peak(Render(mixer, 10)), 0.0f);
    }
    EXPECT_EQ(audiotest::Peak(Render(mixer, 10)), 0.0f);
}

// Clips keep their own rate; the mixer converts while playing.
struct RateCase {
    int clipRate;
    int mixerRate;
    // Channels of the clip. The output is stereo either way, so a mono clip has to appear on both
    // sides.
    int channels;
};

class MixerRateTest : public testing::TestWithParam<RateCase> {};

TEST_P(MixerRateTest, OtherRatesKeepPitchAndDuration) {
    const RateCase& c = GetParam();
    Mixer mixer(c.mixerRate);
    MixerSource source(mixer);
    source.SetClip(audiotest::ToneClip(1000, 0.5, c.clipRate, c.channels));
    source.Play();
    const std::vector<float> out = Render(mixer, c.mixerRate);  // one second
    const std::vector<float> left = audiotest::ChannelOf(out, 2, 0);
    const std::vector<float> right = audiotest::ChannelOf(out, 2, 1);
    // The tone is identical on both channels, so conversion must give exactly the same samples
    // left and right.
    EXPECT_EQ(left, right);
    // Half a second of sound at the output rate, give or take the converter's filter.
    size_t last = 0;
    // Finds the last audible frame. The threshold is 1/500 of the tone's amplitude, so a faint
    // filter tail is ignored.
    for (size_t i = 0; i < left.size(); ++i) {
        if (std::fabs(left[i]) > 1e-3f) last = i;
    }
    EXPECT_NEAR(static_cast<double>(last), 0.5 * c.mixerRate, 0.002 * c.mixerRate);
    // A quarter second starting at 0.1 s, well away from the start and end of the sound, where the
    // filter would disturb the measurement.
    const std::span<const float> middle(left.data() + c.mixerRate / 10, static_cast<size_t>(c.mixerRate) / 4);
    // The slice holds rate / 4 samples, so one bin is 4 Hz and the tolerance 16 Hz. An unconverted
    // 22050 Hz clip played at 44100 Hz would read 2000 Hz.
    EXPECT_NEAR(audiotest::DominantFrequency(middle, c.mixerRate), 1000.0, 4.0 * c.mixerRate / middle.size());
    EXPECT_NEAR(audiotest::Rms(middle), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_FALSE(source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Rates, MixerRateTest,
                         testing::Values(RateCase{22050, 44100, 1}, RateCase{48000, 44100, 2},
                                         RateCase{44100, 48000, 2}, RateCase{8000, 44100, 1}),
                         [](const testing::TestParamInfo<RateCase>& info) {
                             // Gives names such as 22050to44100. GoogleTest needs them unique and
                             // free of punctuation.
                             return std::to_string(info.param.clipRate) + "to" + std::to_string(info.param.mixerRate);
                         });

TEST(MixerResampleTest, TimeAndSeekStayInClipSeconds) {
    Mixer mixer(44100);
    MixerSource source(mixer);
    // The clip has half the mixer's rate, so 44100 output frames use up 22050 clip frames. Time
    // must then read 1 s, not 2 s.
    source.SetClip(audiotest::ToneClip(1000, 2.0, 22050, 1));
    source.Play();
    Render(mixer, 44100);
    EXPECT_NEAR(source.Time(), 1.0, 1e-4);
    source.SetTime(1.5f);
    EXPECT_NEAR(source.Time(), 1.5, 1e-6);
    // From 1.5 s there is half a second of clip left, and a full second of output runs past its
    // end.
    Render(mixer, 44100);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
