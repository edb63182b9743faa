// The colour-road scene run headless for tests: the real scene with an audio output (so the
// global volume can be read), a stand-in "MainScene" to leave to, frames of 1/60 s, and
// shorthands for its controllers and screens.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_subsystem.h"
#include "engine/core/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_text.h"
#include "games/colour_road/arrow_control.h"
#include "games/colour_road/camera_controller.h"
#include "games/colour_road/colour_road_scene.h"
#include "games/colour_road/in_game_script.h"
#include "games/colour_road/lost_script.h"
#include "games/colour_road/main_audio.h"
#include "games/colour_road/main_canvas.h"
#include "games/colour_road/main_obj_control.h"
#include "games/colour_road/main_state.h"
#include "games/colour_road/pause_script.h"
#include "games/colour_road/player_control.h"
#include "games/colour_road/road_control.h"
#include "games/colour_road/start_game_script.h"
#include "tests/support/engine_harness.h"

namespace colour_road_test {

using colour_road::MainState;
using State = colour_road::MainState::State;

class ColourRoadGame {
public:
    explicit ColourRoadGame(std::shared_ptr<engine::SettingsStore> store = nullptr)
        : harness(1.0 / 60.0, std::move(store)) {
        E().AddSubsystem<engine::AudioSubsystem>();
        colour_road::RegisterScenes(E().scenes);
        E().scenes.Register(colour_road::kHubScene, [](engine::Engine& e) { e.CreateObject("Menu"); });
    }
    engine::Engine& E() { return harness.Engine(); }
    engine::SettingsStore& Store() { return E().Settings(); }
    // Loads the game and runs its first frame (the start screen is up).
    void Boot(std::uint32_t seed = 7) {
        E().random.Seed(seed);
        E().Boot(colour_road::kSceneName);
        Run(1);
    }
    void Run(int frames) { harness.Run(frames); }
    void RunSeconds(double seconds) { Run(static_cast<int>(seconds * 60.0 + 0.5)); }
    // A click or touch away from every button, at the screen's centre.
    void TapAwayFromButtons() { harness.Click({E().screen.Width() / 2.0f, E().screen.Height() * 0.75f}); }
    // Starts a run with a tap; the ball then follows the true road whatever the switch shows,
    // so the run lasts as long as the test needs.
    void StartRun() {
        TapAwayFromButtons();
        Player().isTest = true;
    }
    // Presses and releases the centre of the UI element at `path`.
    void ClickAt(const std::string& path);
    void Back() {
        harness.Key(engine::Key::Back, true);
        Run(1);
        harness.Key(engine::Key::Back, false);
        Run(1);
    }
    // Frames until the fade has covered and uncovered the screen.
    void RunFade() { RunSeconds(2.2 * colour_road::kSceneValues.fadeSeconds + 0.1); }

    // How often the game's scene has been loaded.
    int Loads() {
        int count = 0;
        for (const engine::TraceEntry& entry : harness.Engine().trace.Entries()) {
            if (entry.Line() == std::string("scene: load ") + colour_road::kSceneName) ++count;
        }
        return count;
    }
    // Ends the run at once, as a crash does, and waits for the lost screen to take taps.
    void LoseRun() {
        Player().isGameover = true;
        Arrows().isGameOver = true;
        Canvas().lostScript->GameOver();
        RunSeconds(1.3);
    }

    colour_road::MainCanvas& Canvas() { return *colour_road::MainCanvas::Main(); }
    colour_road::MainObjControl& Registry() { return *colour_road::MainObjControl::Instant(); }
    colour_road::RoadControl& Road() { return *Registry().roadCrt; }
    colour_road::ArrowControl& Arrows() { return *Registry().arrowCrt; }
    colour_road::PlayerControl& Player() { return *Registry().playerCrt; }
    colour_road::MainAudio& Audio() { return *colour_road::MainAudio::Main(); }
    float Volume() { return E().GetSubsystem<engine::AudioSubsystem>()->Volume(); }

    // Points the switch of the corner ahead along the true road (or into the dead end).
    void SetSwitch(bool alongTrueRoad);
    // Runs until the ball has set off from `corners` more corners (or `limit` frames pass).
    void RunCorners(int corners, int limit = 2000);

    testsupport::EngineHarness harness;
};

}  // namespace colour_road_test
