/*
 * Keeps the score and switches the panels around a run. Creation restores normal speed, shows the
 * stored best and starts the fade-in; addScore then updates the texts and the store, and Gameover
 * starts the ending as a sequence. The handles may be empty, in which case that text or panel is
 * skipped.
 */
#include "games/obstacle/game_manager_valet.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_text.h"
#include "games/obstacle/primary_pointer.h"

namespace obstacle {
namespace {
constexpr const char* kHubScene = "MainScene";

void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}
void Show(const engine::Handle<engine::UiText>& text, int value) {
    if (engine::UiText* t = text.Get()) t->text = std::to_string(value);
}
}  // namespace

void GameManagerValet::OnCreate() {
    engine::Engine& e = GetEngine();
    e.time.SetTargetFrameRate(60);
    // Restart reloads the scene without touching the time scale, so the slow motion of the last
    // run is undone here.
    e.time.SetTimeScale(1.0f);
    Show(BestScoreText, e.Settings().GetInt(kBestScoreKey, 0));
    StartSequence(FadeIn());
}

engine::Sequence GameManagerValet::FadeIn() {
    SetShown(StartFadeInObj, true);
    co_await engine::WaitSeconds(kFadeInSeconds);
    SetShown(StartFadeInObj, false);
}

void GameManagerValet::OnFrame() {
    engine::InputState& input = GetEngine().input;
    engine::Object* hint = touchToMoveTextObj.Get();
    if (hint && hint->ActiveSelf() && PrimaryPointerHeld(input)) hint->SetActive(false);
    if (input.GetKeyDown(engine::Key::Back)) GoToMenu();
}

void GameManagerValet::addScore() {
    ++score;
    Show(CurrentScoreText, score);
    engine::SettingsStore& store = GetEngine().Settings();
    // Compared with the store on each point, so the best survives however the run ends; equalling
    // it writes nothing.
    if (store.GetInt(kBestScoreKey, 0) < score) {
        store.SetInt(kBestScoreKey, score);
        Show(BestScoreText, score);
    }
}

void GameManagerValet::Gameover() { StartSequence(EndOfRun()); }

engine::Sequence GameManagerValet::EndOfRun() {
    SetShown(GameOverEffectPanel, true);
    GetEngine().time.SetTimeScale(kSlowMotionScale);
    // Waits in real time because the scale is already 0.1, at which half a second of game time
    // would last five real seconds.
    co_await engine::WaitRealSeconds(kPanelDelayRealSeconds);
    SetShown(GameOverPanel, true);
}

void GameManagerValet::Restart() { GetEngine().scenes.Load(GetEngine().scenes.ActiveIndex()); }

void GameManagerValet::GoToMenu() {
    // Slow motion from a death must not carry over into the hub and the next game.
    GetEngine().time.SetTimeScale(1.0f);
    GetEngine().scenes.Load(kHubScene);
}

}  // namespace obstacle
