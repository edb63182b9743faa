#include "games/colour_road/main_state.h"

#include "engine/core/engine.h"
#include "games/colour_road/main_canvas.h"

namespace colour_road {

MainState::State MainState::state = MainState::State::Home;

float GameDefine::roadRandSize(engine::Random& random) { return random.Range(roadRandMin, roadRandMax); }

namespace {

// Lives through the reload, then starts the run on the new scene's screens: the new scene's
// first-frame hooks (its own Reset to the start screen) run in the frame after the load, so
// the start waits for the end of that frame.
class TryAgainCarrier : public engine::Component {
protected:
    void OnCreate() override { StartSequence(StartRunAfterReload()); }

private:
    engine::Sequence StartRunAfterReload() {
        co_await engine::EndOfFrame();
        co_await engine::EndOfFrame();
        if (MainCanvas* canvas = MainCanvas::Main()) canvas->Reset(true);
        GetEngine().Destroy(&GetObject());
    }
};

}  // namespace

void LeaveGame(engine::Engine& engine, const std::string& sceneName) {
    engine.time.SetTimeScale(1.0f);
    engine.scenes.Load(sceneName);
}

void ReloadToStart(engine::Engine& engine) {
    engine.time.SetTimeScale(1.0f);
    engine.scenes.Load(engine.scenes.ActiveName());
}

void ReloadIntoRun(engine::Engine& engine) {
    ReloadToStart(engine);
    engine::Object* carrier = engine.CreateObject("TryAgainCarrier");
    engine.MarkPersistent(carrier);
    carrier->AddComponent<TryAgainCarrier>();
}

}  // namespace colour_road
