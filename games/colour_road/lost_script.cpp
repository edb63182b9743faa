/*
 * Plays the end of a run as a timed sequence and then waits for the player's choice. GameOver()
 * sets the state to Waiting, and the last step of LostSequence() sets GameOver, the state in which
 * OnFrame() takes a tap. Trying again and going home both pass through FadeAndReload(), whose
 * `reloading` flag is not cleared here, since the reload replaces this component.
 */
#include "games/colour_road/lost_script.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "games/colour_road/camera_controller.h"
#include "games/colour_road/colour_road_links.h"
#include "games/colour_road/effects/effect_control.h"
#include "games/colour_road/effects/fader_control.h"
#include "games/colour_road/in_game_script.h"
#include "games/colour_road/main_audio.h"
#include "games/colour_road/main_canvas.h"
#include "games/colour_road/main_obj_control.h"
#include "games/colour_road/main_state.h"
#include "games/colour_road/settings.h"
#include "games/colour_road/start_game_script.h"

namespace colour_road {

void LostScript::OnFrame() {
    if (MainState::GetState() != MainState::State::GameOver) return;
    MainObjControl* registry = MainObjControl::Instant();
    // TakeTap() uses up the frame's tap, so it is called only after the state test; called
    // earlier, it would swallow taps meant for other controllers.
    if (!registry || !registry->TakeTap() || reloading) return;
    if (MainAudio* audio = MainAudio::Main()) audio->PlaySound(TypeAudio::SoundClick);
    FadeAndReload(ReloadIntoRun);
}

void LostScript::FadeAndReload(void (*reload)(engine::Engine&)) {
    MainCanvas* canvas = MainCanvas::Main();
    FaderControl* fader = canvas ? canvas->faderScript.Get() : nullptr;
    // Without a fader nothing happens and `reloading` stays false, so a later attempt is still
    // possible.
    if (reloading || !fader) return;
    reloading = true;
    engine::Engine* e = &GetEngine();
    // The callback captures the engine and the function but not `this`, so it does not need this
    // component to be alive when the fade ends.
    fader->Fade([e, reload] { reload(*e); });
}

void LostScript::GameOver() {
    MainState::SetState(MainState::State::Waiting);
    engine::SettingsStore& store = GetEngine().Settings();
    const int runs = Settings::GetTimer(store);
    // The stored number goes round a cycle of five: 3 becomes 4, and 4 becomes 0.
    Settings::SetTimer(store, runs < 4 ? runs + 1 : 0);
    SetActive(true);
    StartSequence(LostSequence());
}

engine::Sequence LostScript::LostSequence() {
    MainCanvas* canvas = MainCanvas::Main();
    // Kept as a handle, not a pointer, because the sequence sleeps before using it again and the
    // screen may be gone by then.
    engine::Handle<InGameScript> inGame = canvas ? canvas->inGameScript : engine::Handle<InGameScript>();
    if (InGameScript* score = inGame.Get()) score->MoveScoreDown();
    co_await engine::WaitSeconds(kScoreMoveSeconds);

    engine::SettingsStore& store = GetEngine().Settings();
    const int score = inGame ? inGame->scoreInt : 0;
    // Saved before the label is written, so a new record shows at once: best 12 and score 15 give
    // "Best - 15".
    if (score > Settings::GetBest(store)) Settings::SetBest(store, score);
    SetBestScore(Settings::GetBest(store));
    if (MainObjControl* registry = MainObjControl::Instant()) {
        if (CameraController* camera = registry->camCrt.Get()) camera->allow = false;
    }
    // The effects run beside this sequence and are not awaited. Best score starts at about 0.5
    // seconds, prompt and panel at 0.7; taps count from 1.1, just before the prompt's fade ends at
    // 1.2.
    if (engine::UiText* best = bestText.Get()) StartSequence(EffectControl::FadeInCanvas(best->GetObject(), kBestFadeSeconds));
    co_await engine::WaitSeconds(kBestPauseSeconds);

    if (engine::Object* prompt = tap.Get()) StartSequence(EffectControl::FadeInCanvas(*prompt, kTapFadeSeconds));
    if (engine::Object* panel = buttonPanel.Get()) StartSequence(EffectControl::ScaleInCanvas(*panel, kPanelScaleSeconds));
    co_await engine::WaitSeconds(kPanelScaleSeconds);
    MainState::SetState(MainState::State::GameOver);
}

void LostScript::HomeButton() { FadeAndReload(ReloadToStart); }
void LostScript::ChangeScene(const std::string& sceneName) { LeaveGame(GetEngine(), sceneName); }
void LostScript::FbClick() { OpenConfiguredLink(GetEngine(), StartGameScript::kFbLinkKey, "FbClick"); }
void LostScript::RateClick() { OpenThisAppsStorePage(GetEngine(), "RateClick"); }

void LostScript::SetBestScore(int best) {
    if (engine::UiText* text = bestText.Get()) text->text = "Best - " + std::to_string(best);
}

// Hides what LostSequence() later brings in; the default scaleIn gives the panel zero width.
void LostScript::Reset() {
    SetActive(false);
    if (engine::Object* panel = buttonPanel.Get()) panel->transform.localScale = scaleIn;
    if (engine::Object* prompt = tap.Get()) EffectControl::FadeOutCanvasNow(*prompt);
    if (engine::UiText* best = bestText.Get()) EffectControl::FadeOutCanvasNow(best->GetObject());
}

void LostScript::SetActive(bool isActive) { GetObject().SetActive(isActive); }

}  // namespace colour_road
