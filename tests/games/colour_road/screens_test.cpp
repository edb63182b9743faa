// The colour-road game's state machine, stored settings, sound and screens, played headless
// on the real scene.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/deployment_config.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "games/colour_road/settings.h"
#include "platform/url_opener/url_opener.h"
#include "tests/games/colour_road/colour_road_game.h"

namespace colour_road_test {
namespace {

using colour_road::Settings;
using colour_road::TypeAudio;

// Each row opens its own store, so a default written by one getter can't be mistaken for the work
// of another.
TEST(ColourRoadSettings, DefaultsAsATable) {
    struct Case {
        const char* key;
        // A plain function pointer fits the getters directly; the lambda for "star3" captures
        // nothing, so it converts to the same type while fixing the index.
        int (*read)(engine::SettingsStore&);
        int expected;
        bool written;
    };
    const Case cases[] = {
        {"best", Settings::GetBest, 0, true},
        {"time", Settings::GetTimer, 0, true},
        {"sound", Settings::GetSound, 1, true},
        {"continue", Settings::GetContinue, 0, true},
        {"level", Settings::GetLevel, 1, true},
        {"maxlevel", Settings::GetMaxLevel, 1, true},
        {"typemove", Settings::GetTypeMove, 0, false},
        {"star3", [](engine::SettingsStore& s) { return Settings::GetStar(s, 3); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto store = engine::SettingsStore::OpenInMemory();
        EXPECT_EQ(c.read(*store), c.expected);
        // Reading a missing key also stores its default, except for "typemove", which is returned
        // but not written. Code that tests HasKey after a read depends on this difference.
        EXPECT_EQ(store->HasKey(c.key), c.written);
        if (c.written) {
            EXPECT_EQ(store->GetInt(c.key, -1), c.expected);
        }
        // A stored value wins over the default, also for the key that is not written on reading.
        store->SetInt(c.key, 42);
        EXPECT_EQ(c.read(*store), 42);
    }
}

TEST(ColourRoadSound, AFirstStartWritesSoundOnAndPlaysTheMusic) {
    ColourRoadGame game;
    game.Boot();
    // The fallback of -1 is no valid setting, so getting 1 proves that the start really wrote the
    // key.
    EXPECT_EQ(game.Store().GetInt("sound", -1), 1);
    EXPECT_FLOAT_EQ(game.Volume(), 1.0f);
    EXPECT_FALSE(game.Audio().isMute);
    colour_road::StartGameScript& start = *game.Canvas().startGameScript;
    EXPECT_EQ(start.soundImage->sprite, start.soundOnTexture);
    engine::AudioSource* music = game.Audio().SourceFor(TypeAudio::SoundBG);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->Volume(), 0.6f);
}

TEST(ColourRoadSound, StoredSoundOffMutesTheOutputButTheMusicRunsForTheToggle) {
    ColourRoadGame game;
    // Stored before Boot, because the start-up reads it to set the volume, the mute flag and the
    // button's picture.
    game.Store().SetInt("sound", 0);
    game.Boot();
    colour_road::StartGameScript& start = *game.Canvas().startGameScript;
    EXPECT_EQ(start.soundImage->sprite, start.SoundOffTexture);
    EXPECT_FLOAT_EQ(game.Volume(), 0.0f);
    EXPECT_TRUE(game.Audio().isMute);
    // While muted, PlaySound starts nothing. The music is different: it keeps playing silently at
    // volume 0.
    game.Audio().PlaySound(TypeAudio::SoundClick);
    EXPECT_FALSE(game.Audio().SourceFor(TypeAudio::SoundClick)->IsPlaying());
    // Started before the mute took hold, so switching sound on is heard at once.
    EXPECT_TRUE(game.Audio().SourceFor(TypeAudio::SoundBG)->IsPlaying());

    // The first tap turns 0 into 1, the second turns it back. Store, volume and picture have to
    // change together.
    game.ClickAt("Canvas/StartScreen/SoundButton");
    game.Run(10);
    EXPECT_EQ(game.Store().GetInt("sound", -1), 1);
    EXPECT_FLOAT_EQ(game.Volume(), 1.0f);
    EXPECT_EQ(start.soundImage->sprite, start.soundOnTexture);
    game.ClickAt("Canvas/StartScreen/SoundButton");
    game.Run(10);
    EXPECT_EQ(game.Store().GetInt("sound", -1), 0);
    EXPECT_FLOAT_EQ(game.Volume(), 0.0f);
    // The taps were on a button: no run started.
    EXPECT_EQ(MainState::GetState(), State::Home);
}

TEST(ColourRoadSound, LeavingTheGameGivesTheOutputItsVolumeBack) {
    ColourRoadGame game;
    game.Store().SetInt("sound", 0);
    game.Boot();
    ASSERT_FLOAT_EQ(game.Volume(), 0.0f);
    game.ClickAt("Canvas/StartScreen/HomeButton");
    game.Run(12);
    EXPECT_EQ(game.E().scenes.ActiveName(), colour_road::kHubScene);
    // The volume outlives the scene, so without being restored it would leave the hub silent. The
    // stored choice stays 0 for the next visit.
    EXPECT_FLOAT_EQ(game.Volume(), 1.0f);
    EXPECT_EQ(game.Store().GetInt("sound", -1), 0);
}

TEST(ColourRoadSound, MissingAndDoubledTypesAreLoggedNotThrown) {
    ColourRoadGame game;
    game.harness.Boot("Bare", [](engine::Engine& e) {
        auto* audio = e.CreateObject("MainAudio")->AddComponent<colour_road::MainAudio>();
        // One type entered twice, both times without a clip, and the other types left out: this
        // covers the doubled and the missing case in one scene. The log names types by number, and
        // SoundClick is 3.
        audio->listInputAudio = {{TypeAudio::SoundClick, nullptr}, {TypeAudio::SoundClick, nullptr}};
    });
    game.Run(1);
    EXPECT_TRUE(game.harness.Log().Contains("sound type 3 has a second clip", engine::LogLevel::Warning));
    EXPECT_TRUE(game.harness.Log().Contains("no clip for sound type 5", engine::LogLevel::Warning));
    // Playing a type that has no source must come back quietly, with the log as the only trace.
    game.Audio().PlaySound(TypeAudio::SoundDown);
    EXPECT_TRUE(game.harness.Log().Contains("no clip for sound type 7", engine::LogLevel::Warning));
}

TEST(ColourRoadScreens, LinkButtonsOpenTheConfiguredPagesAndNothingWithoutThem) {
    // The same presses run with and without a configuration, so the second case shows that the
    // buttons do work and the first that they stay harmless when nothing is set.
    for (bool configured : {false, true}) {
        SCOPED_TRACE(configured ? "configured" : "no configuration");
        ColourRoadGame game;
        if (configured) {
            game.E().AddSubsystem<app::DeploymentConfig>(app::DeploymentConfig::Parse(
                R"({"links": {"store": {"webAddress": "https://store.example/apps", "thisApp": "com.example.hub"},
                              "makers": {"socialPage1": "https://social.example/makers",
                                         "webSite": "https://makers.example/"}}})",
                "test"));
        }
        game.Boot();
        for (const char* button : {"RateButton", "MoreButton"}) {
            game.ClickAt(std::string("Canvas/StartScreen/") + button);
            game.Run(12);
        }
        game.Canvas().lostScript->FbClick();
        const auto& opened = platform::url_opener::UrlOpener::Ensure(game.E()).Opened();
        if (configured) {
            // The order follows the presses: rate, more, then FbClick. The first address is put
            // together from the store's address, "?id=" and the app's name.
            EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/apps?id=com.example.hub",
                                                        "https://makers.example/", "https://social.example/makers"}));
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_TRUE(game.harness.Log().Contains("No address configured for RateClick", engine::LogLevel::Warning));
        }
        EXPECT_EQ(MainState::GetState(), State::Home) << "a link button starts no run";
    }
}

TEST(ColourRoadScreens, ResetShowsTheStartScreenOrStartsARun) {
    for (bool isContinue : {false, true}) {
        SCOPED_TRACE(isContinue ? "continue" : "start screen");
        ColourRoadGame game;
        game.Boot();
        // Stands for a reset out of a pause. If Reset left the scale at 0, the new run would stand
        // still.
        game.E().time.SetTimeScale(0.0f);
        game.Canvas().Reset(isContinue);
        EXPECT_FLOAT_EQ(game.E().time.TimeScale(), 1.0f);
        EXPECT_EQ(MainState::GetState(), isContinue ? State::Ingame : State::Home);
        EXPECT_EQ(game.Canvas().startGameScript->GetObject().ActiveSelf(), !isContinue);
        EXPECT_EQ(game.Canvas().inGameScript->GetObject().ActiveSelf(), isContinue);
        EXPECT_FALSE(game.Canvas().lostScript->GetObject().ActiveSelf());
        EXPECT_FALSE(game.Canvas().pauseScript->GetObject().ActiveSelf());
        // Both ways clear the score text, so a continued run also starts from 0.
        EXPECT_EQ(game.Canvas().inGameScript->scoreTxt->text, "0");
        EXPECT_EQ(game.Player().isFirst, !isContinue);  // the run's first departure is behind it
    }
}

TEST(ColourRoadScreens, ATapStartsOneRunAndTurnsNoSwitch) {
    ColourRoadGame game;
    game.Boot();
    game.TapAwayFromButtons();
    EXPECT_EQ(MainState::GetState(), State::Ingame);
    EXPECT_FALSE(game.Canvas().startGameScript->GetObject().ActiveSelf());
    ASSERT_TRUE(game.Arrows().currentArrow);
    // The tap's departure has just placed this switch. If the same tap were also passed on to it,
    // the switch would be turning now.
    EXPECT_FALSE(game.Arrows().currentArrow->roting);
    EXPECT_EQ(game.Road().countDisable, 1);  // one departure
}

TEST(ColourRoadScreens, BackKeyPerState) {
    struct Case {
        State state;
        bool pauses;
        bool reloads;
    };
    // Back pauses a run, reloads from the lost screen, and does nothing on the start screen,
    // during a pause or in the wait after a crash.
    const Case cases[] = {{State::Home, false, false},
                          {State::Ingame, true, false},
                          {State::GameOver, false, true},
                          {State::Pause, false, false},
                          {State::Waiting, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        ColourRoadGame game;
        game.Boot();
        // Reset starts a real run first, so the screens and the ball are in place; the state is
        // then forced to the row's value.
        if (c.state != State::Home) game.Canvas().Reset(true);
        MainState::SetState(c.state);
        game.Back();
        game.RunFade();
        EXPECT_EQ(game.Canvas().pauseScript->GetObject().ActiveSelf(), c.pauses);
        EXPECT_EQ(game.E().time.TimeScale(), c.pauses ? 0.0f : 1.0f);
        // Boot counts as the first load, so 2 means exactly one reload.
        EXPECT_EQ(game.Loads(), c.reloads ? 2 : 1);
        if (c.reloads) {
            // Back from the lost screen leads to the start screen, unlike a tap there, which
            // starts a new run at once.
            EXPECT_EQ(MainState::GetState(), State::Home);
        }
        if (!c.pauses && !c.reloads) {
            EXPECT_EQ(MainState::GetState(), c.state);
        }
    }
}

TEST(ColourRoadScreens, PauseStopsGameTimeAndThePauseButtonWorksAgainAfterEveryResume) {
    ColourRoadGame game;
    game.Boot();
    game.StartRun();
    // The second round matters: a fade flag left set by the first pause or resume would make the
    // button dead from then on.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        game.ClickAt("Canvas/InGameScreen/PauseButton");
        game.RunFade();
        ASSERT_EQ(MainState::GetState(), State::Pause);
        EXPECT_FLOAT_EQ(game.E().time.TimeScale(), 0.0f);
        EXPECT_TRUE(game.Canvas().pauseScript->GetObject().ActiveSelf());
        const glm::vec3 ball = game.Player().GetTransform().Position();
        // Frames go on during a pause, but with a scale of 0 they add no game time, so the ball
        // must be in exactly the same place.
        game.Run(60);
        EXPECT_EQ(game.Player().GetTransform().Position(), ball);
        game.ClickAt("Canvas/PauseScreen/ResumeButton");
        // The resume's fade runs while the scale is still 0, so it can't depend on game time;
        // otherwise it would never finish.
        game.RunFade();
        EXPECT_EQ(MainState::GetState(), State::Ingame);
        EXPECT_FLOAT_EQ(game.E().time.TimeScale(), 1.0f);
        EXPECT_FALSE(game.Canvas().pauseScript->GetObject().ActiveSelf());
    }
}

TEST(ColourRoadScreens, PressesDuringAPauseFadeAreIgnored) {
    ColourRoadGame game;
    game.Boot();
    game.StartRun();
    colour_road::PauseScript& pause = *game.Canvas().pauseScript;
    pause.PauseGame();
    // Two frames leave the fade unfinished, so the second PauseGame and the back key both arrive
    // in the middle of it.
    game.Run(2);
    pause.PauseGame();
    game.Back();
    EXPECT_TRUE(pause.IsFading());
    game.RunFade();
    EXPECT_EQ(MainState::GetState(), State::Pause);
    // Resume and restart pressed before the resume's fade covers: only the resume counts.
    pause.UnPause();
    pause.Restart();
    game.RunFade();
    EXPECT_EQ(MainState::GetState(), State::Ingame);
    // Had the restart been taken as well, a second load would show here.
    EXPECT_EQ(game.Loads(), 1);
}

TEST(ColourRoadScreens, APauseCoveredAfterTheCrashLeavesTheLostScreenRunning) {
    ColourRoadGame game;
    game.Boot();
    game.StartRun();
    game.Canvas().pauseScript->PauseGame();
    game.Canvas().lostScript->GameOver();  // the crash ends the run while the fade covers
    game.RunFade();
    // The pause takes effect when the fade covers, and by then the run is over. Applying it anyway
    // would set the scale to 0 and hold up the lost screen, which needs game time to appear.
    EXPECT_FALSE(game.Canvas().pauseScript->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(game.E().time.TimeScale(), 1.0f);
    game.RunSeconds(1.2);
    EXPECT_EQ(MainState::GetState(), State::GameOver);
}

TEST(ColourRoadScreens, PauseHomeAndRestartReloadAtFullSpeed) {
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart" : "home");
        ColourRoadGame game;
        game.Boot();
        game.StartRun();
        game.Canvas().pauseScript->PauseGame();
        game.RunFade();
        // Makes sure the reload starts from stopped time; otherwise the check for full speed below
        // would prove nothing.
        ASSERT_FLOAT_EQ(game.E().time.TimeScale(), 0.0f);
        game.ClickAt(restart ? "Canvas/PauseScreen/RestartButton" : "Canvas/PauseScreen/HomeButton");
        game.RunFade();
        game.Run(3);
        EXPECT_EQ(game.Loads(), 2);
        EXPECT_FLOAT_EQ(game.E().time.TimeScale(), 1.0f);
        // Both buttons load the same scene. They differ in what follows: restart goes straight
        // into a run with the start screen hidden, home stays on it.
        EXPECT_EQ(MainState::GetState(), restart ? State::Ingame : State::Home);
        EXPECT_EQ(game.Canvas().startGameScript->GetObject().ActiveSelf(), !restart);
    }
}

TEST(ColourRoadScreens, TryAgainGivesTheNewSceneOneRunHoweverOftenItIsTapped) {
    ColourRoadGame game;
    game.Boot();
    game.StartRun();
    game.LoseRun();
    ASSERT_EQ(MainState::GetState(), State::GameOver);
    // Two taps and the back key arrive before the reload is done. Only the first may count: the
    // second must not order another load, and the back key must not turn the new run into a visit
    // to the start screen.
    game.TapAwayFromButtons();
    game.TapAwayFromButtons();
    game.Back();
    game.RunFade();
    game.Run(3);
    EXPECT_EQ(game.Loads(), 2);
    EXPECT_EQ(MainState::GetState(), State::Ingame);
    EXPECT_EQ(game.Canvas().inGameScript->scoreTxt->text, "0");
    EXPECT_EQ(game.Road().countDisable, 1);  // one run set off once, not twice
    // Gives a second reload that was queued late the time to show itself.
    game.RunFade();
    EXPECT_EQ(game.Loads(), 2);
}

TEST(ColourRoadScreens, TheLostScreensButtonsStartNoRun) {
    ColourRoadGame game;
    game.Boot();
    game.StartRun();
    EXPECT_TRUE(game.Canvas().inGameScript->pauseButton->ActiveSelf());
    game.LoseRun();
    EXPECT_FALSE(game.Canvas().inGameScript->pauseButton->ActiveSelf()) << "no pausing the lost screen";
    game.ClickAt("Canvas/LostScreen/ButtonPanel/HomeButton");
    game.RunFade();
    game.Run(3);
    EXPECT_EQ(game.Loads(), 2);
    // A tap beside the buttons would have led to Ingame. Home shows that the press reached the
    // button and was not also taken as a wish to try again.
    EXPECT_EQ(MainState::GetState(), State::Home);
    EXPECT_TRUE(game.Canvas().startGameScript->GetObject().ActiveSelf());
}

TEST(ColourRoadScreens, WaitingIgnoresTapsUntilTheLostScreenIsUp) {
    ColourRoadGame game;
    game.Boot();
    game.StartRun();
    game.Canvas().lostScript->GameOver();
    EXPECT_EQ(MainState::GetState(), State::Waiting);
    game.TapAwayFromButtons();
    game.Back();
    game.RunSeconds(0.5);
    // Half a second in, the lost screen is not up yet. The earlier tap and back key must not have
    // been kept for later either, which the load count at the end confirms.
    EXPECT_FALSE(game.Canvas().lostScript->IsReloading());
    game.RunSeconds(0.7);
    EXPECT_EQ(MainState::GetState(), State::GameOver);
    EXPECT_EQ(game.Loads(), 1);
}

TEST(ColourRoadScreens, FinishedRunsCountModuloFive) {
    ColourRoadGame game;
    game.Boot();
    std::vector<int> seen;
    for (int run = 0; run < 6; ++run) {
        // GameOver is called six times in one scene without a reload, since only the stored
        // counter matters. It goes from 0 up to 4, and the fifth run brings it back to 0.
        game.Canvas().lostScript->GameOver();
        seen.push_back(game.Store().GetInt("time", -1));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

TEST(ColourRoadScreens, BestIsStoredOnlyWhenBeaten) {
    struct Case {
        int stored, score, best;
    };
    // The rows are lower, equal, higher and a run of 0 points with nothing to beat.
    for (const Case& c : {Case{5, 3, 5}, Case{5, 5, 5}, Case{5, 8, 8}, Case{0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.score));
        ColourRoadGame game;
        game.Store().SetInt("best", c.stored);
        game.Boot();
        game.StartRun();
        // Set directly instead of played for; losing the run compares it with the stored best.
        game.Canvas().inGameScript->scoreInt = c.score;
        game.LoseRun();
        EXPECT_EQ(game.Store().GetInt("best", -1), c.best);
        EXPECT_EQ(game.Canvas().lostScript->bestText->text, "Best - " + std::to_string(c.best));
        // Full opacity means that the best text has finished appearing by the time LoseRun
        // returns.
        EXPECT_FLOAT_EQ(game.Canvas().lostScript->bestText->Alpha(), 1.0f);
        EXPECT_FALSE(game.Registry().camCrt->allow);
    }
}

}  // namespace
}  // namespace colour_road_test
