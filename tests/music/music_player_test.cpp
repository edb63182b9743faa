// The player, its playlist rows and the scene's controls, on the real music scene built with
// clips made by each test (tones, and WAV files served by a loopback server): the one-clip
// list, the end of the list, seeking (also beyond what has streamed), volume and mute, row
// taps, empty addresses, the progress bar, and switching clips while one streams.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "ads/ads_deployment.h"
#include "engine/audio/audio_subsystem.h"
#include "engine/backend/gl/gl_render_device.h"
#include "engine/backend/offscreen/egl_context.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/web/web_subsystem.h"
#include "music/music_player.h"
#include "music/music_scene.h"
#include "music/play_list.h"
#include "music/play_list_item.h"
#include "music/ui_events.h"
#include "tests/support/engine_harness.h"
#include "tests/support/http_test_server.h"
#include "tests/support/step_until.h"

namespace {

using namespace std::chrono_literals;
using music::MusicClip;
using music::MusicPlayer;
using music::PlayList;
using music::PlayListItem;

constexpr int kRate = 8000;

std::vector<float> Tone(float seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(2.0f * 3.14159265f * 440.0f * i / kRate);
    return samples;
}

MusicClip BuiltIn(const std::string& name, float seconds) {
    MusicClip clip;
    clip.name = name;
    clip.audioClip = engine::AudioClip::FromSamples(name, Tone(seconds), 1, kRate);
    return clip;
}

MusicClip Streamed(const std::string& name, const std::string& url, engine::AudioType type = engine::AudioType::Wav) {
    MusicClip clip;
    clip.name = name;
    clip.type = MusicClip::Type::URL;
    clip.audioType = type;
    clip.url = url;
    return clip;
}

// MPEG audio without an info frame: `copies` of a 1.07 s file back to back, so its length is
// known only from what has arrived when it is served without a Content-Length.
std::string BareMpeg(int copies) {
    std::ifstream file(std::string(AUDIO_TEST_DATA_DIR) + "/tone_22050_mono_notag.mp3", std::ios::binary);
    const std::string one((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string all;
    for (int i = 0; i < copies; ++i) all += one;
    return all;
}

MusicClip Damaged(const std::string& name) {
    MusicClip clip;
    clip.name = name;
    const std::vector<std::uint8_t> junk(5000, 0x5a);
    clip.audioClip = engine::AudioClip::Decode(name, junk, engine::AudioType::Mpeg);
    return clip;
}

void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit WAV file of the same tone.
std::string ToneWav(float seconds) {
    const std::vector<float> samples = Tone(seconds);
    const auto bytes = static_cast<std::uint32_t>(2 * samples.size());
    std::string wav = "RIFF";
    PutLE(wav, 36 + bytes, 4);
    wav += "WAVEfmt ";
    for (auto [v, n] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {std::uint32_t(kRate), 4}, {std::uint32_t(2 * kRate), 4},
                        {2u, 2}, {16u, 2}}) {
        PutLE(wav, v, n);
    }
    wav += "data";
    PutLE(wav, bytes, 4);
    for (float s : samples) PutLE(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767.0f)), 2);
    return wav;
}

class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        MusicPlayer::prevURL = -1;
        PlayListItem::www.reset();
        engine::Engine& e = harness.Engine();
        e.AddSubsystem<engine::AudioSubsystem>();
        e.AddSubsystem<engine::web::WebSubsystem>();
        ads::AdsDeployment ads;
        ads.showInterstitial = true;
        ads.Android_Admob_Interstitial_ID = "test/interstitial";
        ads.sdk.loadLatencySeconds = 0.0;
        ads::InstallAds(e, nullptr, ads);
    }
    void TearDown() override {
        PlayListItem::www.reset();
        MusicPlayer::prevURL = -1;
    }

    void Boot(std::vector<MusicClip> clips, std::function<void(MusicPlayer&)> configure = {}) {
        harness.Boot("Music", [clips, configure](engine::Engine& e) {
            ads::AddAdsController(e);
            music::BuildMusicScene(e, clips);
            if (configure) configure(*e.Find("MusicPlayer")->GetComponent<MusicPlayer>());
        });
        harness.Run(2);
    }

    MusicPlayer& Player() { return *MusicPlayer::instance; }
    PlayListItem& Row(int i) { return *PlayList::instance->GetItem(i); }
    music::UIEvents& Events() { return *harness.Engine().FindComponent<music::UIEvents>(); }
    // Requests for an interstitial reach the controller, which asks the SDK whether one is loaded.
    int InterstitialRequests() {
        int count = 0;
        for (const auto& entry : harness.Engine().trace.Entries()) count += entry.text.find("isLoaded=") != std::string::npos;
        return count;
    }
    // Frames with a little real time each, so loopback data can arrive.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        return testsupport::StepUntil([this] { harness.Run(1); }, done, limit);
    }

    // Made by the tests that stream: stopping a server takes a while.
    testsupport::HttpTestServer& Server() {
        if (!server) server = std::make_unique<testsupport::HttpTestServer>();
        return *server;
    }

    std::unique_ptr<testsupport::HttpTestServer> server;
    // Owned apart, so a test can end the engine (as quitting the app does) and look at the log after.
    std::unique_ptr<testsupport::EngineHarness> ownedHarness = std::make_unique<testsupport::EngineHarness>();
    testsupport::EngineHarness& harness = *ownedHarness;
};

TEST_F(MusicPlayerTest, StartSetsUpTheFirstClipAndPlaysIt) {
    Boot({BuiltIn("a", 2.0f), BuiltIn("b", 2.0f), BuiltIn("c", 2.0f)});
    EXPECT_EQ(Player().currentClipIndex, 0);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_FALSE(Player().Interrupted());
    EXPECT_EQ(Player().musicClipNumber->text, "1/3");
    EXPECT_EQ(Row(0).itemNumber->text, "1.");
    EXPECT_EQ(Row(2).itemLength->text, "00:02");
    EXPECT_EQ(Row(1).GetObject().name, "Item1");
    EXPECT_TRUE(Row(0).cover->GetObject().ActiveSelf());
    EXPECT_FALSE(Row(1).cover->GetObject().ActiveSelf());
    EXPECT_EQ(harness.Engine().screen.GetSleepTimeout(), engine::SleepTimeout::NeverSleep);
}

TEST_F(MusicPlayerTest, OneClipListShuffleDoesNothingAndLoopRestartsThroughAFullSetUp) {
    Boot({BuiltIn("only", 2.0f)}, [](MusicPlayer& p) { p.shuffle = true; });
    // The shuffled start found no other clip: nothing was set up.
    EXPECT_EQ(Player().GetRandomMusicClipIndex(), -1);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(Player().musicClipNumber->text, "");
    Player().NextMusicClip();
    Player().PreviousMusicClip();
    EXPECT_FALSE(Player().IsPlaying());

    Player().shuffle = false;
    Player().SetUpMusicAudioClip(0, true);
    harness.RunSeconds(0.5);
    ASSERT_GT(Player().audioSource->Time(), 0.3f);
    Player().NextMusicClip();
    EXPECT_EQ(Player().currentClipIndex, 0);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_FLOAT_EQ(Player().audioSource->Time(), 0.0f);
    EXPECT_EQ(Player().musicClipNumber->text, "1/1");
}

TEST_F(MusicPlayerTest, EndOfTheListWithoutLoopStopsOnTheLastClipAndAsksForAnInterstitial) {
    Boot({BuiltIn("a", 1.0f), BuiltIn("b", 1.0f)}, [](MusicPlayer& p) { p.loop = false; });
    Player().SetUpMusicAudioClip(1, true);
    harness.RunSeconds(0.5);
    const int before = InterstitialRequests();
    harness.RunSeconds(0.6);
    EXPECT_EQ(Player().currentClipIndex, 1);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_TRUE(Player().Interrupted());
    // The stop asks once and the end of the list once more.
    EXPECT_EQ(InterstitialRequests() - before, 2);
    harness.RunSeconds(0.5);
    EXPECT_EQ(Player().currentClipIndex, 1);
}

TEST_F(MusicPlayerTest, EndOfAClipWithLoopMovesOnAndWrapsAround) {
    Boot({BuiltIn("a", 1.0f), BuiltIn("b", 1.0f)});
    harness.RunSeconds(1.1);
    EXPECT_EQ(Player().currentClipIndex, 1);
    EXPECT_TRUE(Player().IsPlaying());
    harness.RunSeconds(1.0);
    EXPECT_EQ(Player().currentClipIndex, 0);
    EXPECT_EQ(Player().musicClipNumber->text, "1/2");
}

TEST_F(MusicPlayerTest, SeekingLimitsTheTimeAndTheVeryEndMovesToTheNextClip) {
    Boot({BuiltIn("a", 2.0f), BuiltIn("b", 2.0f)});
    const struct {
        float seek;
        float time;
    } cases[] = {{0.5f, 0.5f}, {-3.0f, 0.0f}, {1.999f, 1.99f}, {5.0f, 1.99f}};
    for (const auto& c : cases) {
        Player().PlayAudioClipAtTime(c.seek);
        EXPECT_EQ(Player().currentClipIndex, 0) << c.seek;
        EXPECT_NEAR(Player().audioSource->Time(), c.time, 1e-4f) << c.seek;
        EXPECT_TRUE(Player().IsPlaying());
    }
    Player().PauseAudioClip();
    Player().PlayAudioClipAtTime(2.0f);
    EXPECT_EQ(Player().currentClipIndex, 1);
}

// A tap on the seek bar while nothing plays moves the bar but must not leave it held: after
// Play the time runs on and the end of the clip moves to the next one.
TEST_F(MusicPlayerTest, ATapOnTheSeekBarWhileNotPlayingLeavesItFreeOnceAgainPlaying) {
    const struct {
        const char* name;
        void (music::UIEvents::*halt)();
    } halts[] = {{"pause", &music::UIEvents::PlayButtonEvent}, {"stop", &music::UIEvents::StopButtonEvent}};
    for (const auto& halt : halts) {
        Boot({BuiltIn("a", 1.5f), BuiltIn("b", 3.0f)});
        (Events().*halt.halt)();
        ASSERT_FALSE(Player().IsPlaying()) << halt.name;
        // A tap as the bar's pointer handlers see it: down (the slider jumps to 20 %), then click.
        Events().MusicSliderPotentialDrag();
        Player().musicSlider->SetNormalizedValue(0.2f);
        Events().MusicSliderClick();
        harness.Run(1);
        EXPECT_FALSE(Player().clickBeganOnMusicSlider) << halt.name;
        EXPECT_FLOAT_EQ(Player().musicSlider->Value(), 0.3f) << halt.name;

        Events().PlayButtonEvent();
        harness.RunSeconds(0.5);
        EXPECT_GT(Player().musicSlider->Value(), 0.6f) << halt.name;
        harness.RunSeconds(0.9);
        EXPECT_EQ(Player().currentClipIndex, 1) << halt.name;
        EXPECT_TRUE(Player().IsPlaying()) << halt.name;
    }
}

TEST_F(MusicPlayerTest, VolumeZeroShowsTheSilentIconWithoutMutingAndTheVolumeSliderUnmutes) {
    Boot({BuiltIn("a", 3.0f)});
    MusicPlayer& p = Player();
    const struct {
        float volume;
        int icon;
    } levels[] = {{1.0f, 0}, {0.6f, 0}, {0.45f, 1}, {0.3f, 1}, {0.1f, 2}, {0.0f, 3}};
    for (const auto& level : levels) {
        p.soundLevelSlider->SetValue(level.volume);
        harness.Run(1);
        EXPECT_EQ(p.soundButtonImage->sprite, p.soundVolumeIcons[level.icon]) << level.volume;
        EXPECT_FLOAT_EQ(p.audioSource->Volume(), level.volume);
    }
    EXPECT_FALSE(p.Muted());
    EXPECT_FALSE(p.audioSource->Mute());

    p.soundLevelSlider->SetValue(0.8f);
    Events().SoundButtonEvent();
    harness.Run(1);
    EXPECT_TRUE(p.Muted());
    EXPECT_TRUE(p.audioSource->Mute());
    EXPECT_EQ(p.soundButtonImage->sprite, p.soundVolumeIcons[3]);
    Events().SoundLevelSliderPotentialDrag();
    harness.Run(1);
    EXPECT_FALSE(p.Muted());
    EXPECT_FALSE(p.audioSource->Mute());
    EXPECT_EQ(p.soundButtonImage->sprite, p.soundVolumeIcons[0]);
}

TEST_F(MusicPlayerTest, TappingTheCurrentRowPausesAndResumesAndAnotherRowSwitches) {
    Boot({BuiltIn("a", 3.0f), BuiltIn("b", 3.0f)});
    Row(0).PlayButtonClickEvent();
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_TRUE(Player().Interrupted());
    EXPECT_EQ(Row(0).playButtonImage->sprite, Player().playIcon);
    Row(0).PlayButtonClickEvent();
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_EQ(Row(0).playButtonImage->sprite, Player().pauseIcon);
    Row(1).PlayButtonClickEvent();
    EXPECT_EQ(Player().currentClipIndex, 1);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_FALSE(Row(0).cover->GetObject().ActiveSelf());
    EXPECT_EQ(Row(0).playButtonImage->sprite, Player().playIcon);
}

TEST_F(MusicPlayerTest, AClipWithAnEmptyAddressStaysIdleAndSilent) {
    Boot({BuiltIn("a", 3.0f), Streamed("nowhere", "")});
    Row(1).PlayButtonClickEvent();
    harness.Run(5);
    EXPECT_EQ(Player().currentClipIndex, 1);
    EXPECT_EQ(Player().musicClips[1].audioClip, nullptr);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(Row(1).itemLength->text, "");
    EXPECT_EQ(PlayListItem::www, nullptr);
    EXPECT_FALSE(harness.Log().Contains("Streaming new Audio Clip"));
}

// The row's length column holds the longest text it shows on one line.
TEST_F(MusicPlayerTest, TheLengthColumnFitsStreamingOnOneLine) {
    Boot({BuiltIn("a", 3.0f)});
    const auto device = engine::GlRenderDevice::Offscreen(engine::EglSurfacelessContext::Create(), 64, 64);
    ASSERT_NE(device, nullptr);
    const engine::UiText& length = *Row(0).itemLength;
    const engine::UiRect& column = *length.GetObject().GetComponent<engine::UiRect>();
    const glm::vec2 text = device->MeasureText("Streaming...", length.fontSize * column.CanvasScale(), length.bold);
    EXPECT_LE(text.x, column.ScreenRect().width);
}

TEST_F(MusicPlayerTest, StreamedClipPlaysEarlyTheBarFollowsAndSeekingStopsAtWhatHasArrived) {
    const std::string wav = ToneWav(4.0f);
    // Half the clip arrives, then the server holds the rest back.
    Server().Serve("/half.wav", {.bytes = wav, .pieceBytes = 4000, .pieceInterval = 2ms, .stallAfter = wav.size() / 2,
                               .stallFor = 10000ms});
    Boot({BuiltIn("a", 3.0f), Streamed("half", Server().Url("/half.wav"))});
    Row(1).PlayButtonClickEvent();
    harness.Run(2);
    EXPECT_TRUE(harness.Log().Has("Streaming new Audio Clip", engine::LogLevel::Info));
    EXPECT_EQ(Row(1).itemLength->text, "Streaming...");
    EXPECT_EQ(Row(1).playButtonImage->sprite, Player().loadingIcon);

    ASSERT_TRUE(RunUntil([&] { return PlayListItem::GetAudioClipDownloadProgress() >= 0.5f; }));
    harness.Run(1);
    ASSERT_NE(Player().currentAudioClip, nullptr);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_FALSE(PlayListItem::AudioClipDownloaded());
    EXPECT_EQ(Row(1).itemLength->text, "00:04");
    EXPECT_EQ(Row(1).initalLength, "00:04");
    EXPECT_NEAR(Player().downloadProgressImage->fillAmount, PlayListItem::GetAudioClipDownloadProgress(), 0.02f);

    Player().PlayAudioClipAtTime(4.0f);
    EXPECT_EQ(Player().currentClipIndex, 1);
    EXPECT_NEAR(Player().audioSource->Time(), PlayListItem::GetAudioClipDownloadProgress() * 4.0f, 0.05f);

    // Back to the built-in clip: the stream is dropped with its audio, the row idles on its length.
    Row(0).PlayButtonClickEvent();
    EXPECT_EQ(PlayListItem::www, nullptr);
    EXPECT_EQ(Player().musicClips[1].audioClip, nullptr);
    EXPECT_EQ(Row(1).itemLength->text, "00:04");
    EXPECT_FLOAT_EQ(Player().downloadProgressImage->fillAmount, 1.0f);
}

TEST_F(MusicPlayerTest, TappingAnotherRowWhileStreamingSwitchesAndDisposesTheFirstDownload) {
    const std::string wav = ToneWav(6.0f);
    Server().Serve("/one.wav", {.bytes = wav, .pieceBytes = 2000, .pieceInterval = 20ms});
    Server().Serve("/two.wav", {.bytes = wav, .pieceBytes = 8000, .pieceInterval = 1ms});
    Boot({BuiltIn("a", 3.0f), Streamed("one", Server().Url("/one.wav")), Streamed("two", Server().Url("/two.wav"))});
    Row(1).PlayButtonClickEvent();
    harness.Run(2);
    const auto first = PlayListItem::www;
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Player().currentAudioClip != nullptr; }));
    ASSERT_FALSE(first->IsDone());

    Row(2).PlayButtonClickEvent();
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(first->Error(), "Cancelled");
    EXPECT_EQ(Player().musicClips[1].audioClip, nullptr);
    ASSERT_TRUE(RunUntil([&] { return PlayListItem::AudioClipDownloaded(); }));
    harness.Run(1);
    EXPECT_EQ(Player().currentClipIndex, 2);
    EXPECT_NE(PlayListItem::www, first);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_EQ(Player().audioSource->Clip(), Player().musicClips[2].audioClip);
    EXPECT_EQ(Row(1).itemLength->text, "00:06");
}

TEST_F(MusicPlayerTest, AFailedStreamReturnsTheRowToIdleAndLogsTheError) {
    Server().ServeStatus("/missing.wav", 404);
    Boot({BuiltIn("a", 3.0f), Streamed("missing", Server().Url("/missing.wav"))});
    Row(1).PlayButtonClickEvent();
    ASSERT_TRUE(RunUntil([&] { return harness.Log().Has("HTTP 404", engine::LogLevel::Error); }));
    EXPECT_EQ(Row(1).itemLength->text, "00:00");
    EXPECT_EQ(Player().musicClips[1].audioClip, nullptr);
    EXPECT_FALSE(Player().IsPlaying());
}

// The length known when a stream without a size hands over is what has arrived so far: the
// row, the total time and the seek range follow it as it grows and take the exact length at the
// end, and the clip then plays to its end and moves on.
TEST_F(MusicPlayerTest, AStreamOfUnknownSizeShowsItsLengthGrowingAndPlaysToItsEnd) {
    const std::string mp3 = BareMpeg(5);  // 5.36 s
    Server().Serve("/bare.mp3", {.bytes = mp3, .announceLength = false, .pieceBytes = 1500, .pieceInterval = 15ms});
    Boot({BuiltIn("a", 3.0f), Streamed("bare", Server().Url("/bare.mp3"), engine::AudioType::Mpeg),
          BuiltIn("c", 3.0f)});
    Row(1).PlayButtonClickEvent();
    ASSERT_TRUE(RunUntil([&] { return Player().currentAudioClip != nullptr; }));
    const float handedOver = Player().musicSlider->MaxValue();
    EXPECT_LT(handedOver, 4.0f);
    // Mid-way all that has arrived can be played, whatever the download's progress says.
    ASSERT_TRUE(RunUntil([&] { return Player().currentAudioClip->Length() > 3.0f; }));
    ASSERT_FALSE(PlayListItem::AudioClipDownloaded());
    const float arrived = Player().currentAudioClip->Length();
    Player().PlayAudioClipAtTime(arrived - 0.5f);
    EXPECT_NEAR(Player().audioSource->Time(), arrived - 0.5f, 0.05f);
    Player().PlayAudioClipAtTime(0.0f);
    ASSERT_TRUE(RunUntil([&] { return PlayListItem::AudioClipDownloaded(); }));
    harness.Run(1);
    EXPECT_FLOAT_EQ(Player().downloadProgressImage->fillAmount, 1.0f);
    EXPECT_EQ(Player().totalTime, "00:05");
    EXPECT_NEAR(Player().musicSlider->MaxValue(), 5.35f, 0.02f);
    EXPECT_EQ(Row(1).itemLength->text, "00:05");
    EXPECT_EQ(Row(1).initalLength, "00:05");
    EXPECT_EQ(Player().currentClipIndex, 1);
    ASSERT_TRUE(RunUntil([&] { return Player().currentClipIndex == 2; }, 15000ms));
    EXPECT_GT(Player().musicSlider->MaxValue(), 2.9f);
    EXPECT_EQ(harness.Log().Count(engine::LogLevel::Error), 0u);
}

// A clip that failed to decode has no end to reach: with every clip damaged and loop on, the
// player stays on the first instead of setting one up every frame.
TEST_F(MusicPlayerTest, DamagedClipsAreNotTakenForEndedOnes) {
    Boot({Damaged("a"), Damaged("b"), Damaged("c")});
    const int before = InterstitialRequests();
    harness.Run(60);
    EXPECT_EQ(Player().currentClipIndex, 0);
    EXPECT_EQ(InterstitialRequests(), before);
    Player().PlayAudioClipAtTime(0.0f);
    harness.Run(2);
    EXPECT_EQ(Player().currentClipIndex, 0);
}

// A stream cut off part way plays what arrived, then moves on; a download that fails writes
// one line, with the download's own words.
TEST_F(MusicPlayerTest, AStreamCutOffPlaysWhatArrivedAndEachFailureWritesOneLine) {
    const std::string mp3 = BareMpeg(3);
    Server().Serve("/cut.mp3", {.bytes = mp3.substr(0, mp3.size() / 2 + 100), .announcedLength = mp3.size(),
                                .pieceBytes = 2000, .pieceInterval = 10ms});
    Boot({BuiltIn("a", 3.0f), Streamed("cut", Server().Url("/cut.mp3"), engine::AudioType::Mpeg), BuiltIn("c", 3.0f)});
    Row(1).PlayButtonClickEvent();
    ASSERT_TRUE(RunUntil([&] { return PlayListItem::AudioClipDownloaded(); }));
    harness.Run(2);
    ASSERT_NE(Player().currentAudioClip, nullptr);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_NEAR(Player().currentAudioClip->Length(), 1.6f, 0.1f);
    EXPECT_EQ(Player().totalTime, "00:01");
    EXPECT_EQ(Row(1).itemLength->text, "00:01");
    Player().PlayAudioClipAtTime(0.2f);
    harness.RunSeconds(0.6);
    EXPECT_EQ(Player().currentClipIndex, 1);
    EXPECT_GT(Player().musicSlider->Value(), 0.7f);
    harness.RunSeconds(1.0);
    EXPECT_EQ(Player().currentClipIndex, 2);
    EXPECT_EQ(harness.Log().Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(harness.Log().Contains("Body cut short", engine::LogLevel::Error));

    Server().ServeStatus("/gone.mp3", 404);
    Server().Serve("/page.mp3", {.bytes = std::string(6000, '<'), .contentType = "text/html"});
    const struct {
        const char* path;
        const char* line;
    } failures[] = {{"/gone.mp3", "HTTP 404"}, {"/page.mp3", "Not playable audio (no MPEG audio frames found)"}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.path);
        harness.Log().Clear();
        Player().musicClips[1].url = Server().Url(failure.path);
        Player().SetUpMusicAudioClip(1, true);
        ASSERT_TRUE(RunUntil([&] { return PlayListItem::AudioClipDownloaded(); }));
        harness.Run(2);
        EXPECT_EQ(Player().currentAudioClip, nullptr);
        EXPECT_EQ(harness.Log().Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(harness.Log().Has(failure.line, engine::LogLevel::Error));
    }
}

// Leaving the music scene and quitting while a stream still arrives writes no error.
TEST_F(MusicPlayerTest, QuittingWhileAStreamArrivesWritesNoError) {
    const std::string mp3 = BareMpeg(4);
    Server().Serve("/slow.mp3", {.bytes = mp3, .pieceBytes = 1000, .pieceInterval = 30ms});
    Boot({BuiltIn("a", 3.0f), Streamed("slow", Server().Url("/slow.mp3"), engine::AudioType::Mpeg)});
    Row(1).PlayButtonClickEvent();
    ASSERT_TRUE(RunUntil([&] { return Player().currentAudioClip != nullptr; }));
    harness.Engine().scenes.Register("Elsewhere", [](engine::Engine& e) { e.CreateObject("Nothing"); });
    harness.Engine().scenes.Load("Elsewhere");
    harness.Run(3);
    ASSERT_FALSE(PlayListItem::AudioClipDownloaded());
    engine::LogCapture afterwards;
    ownedHarness.reset();
    EXPECT_EQ(afterwards.Count(engine::LogLevel::Error), 0u);
    EXPECT_FALSE(afterwards.Contains("cut short"));
}

}  // namespace
