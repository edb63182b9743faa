/*
 * Carries out each pause-screen action behind the fader: the action starts a fade and its work is
 * done in the fade's callback. FadeThen() holds the shared guard, so a request made while a fade
 * is pending is dropped.
 */
#include "games/colour_road/pause_script.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "games/colour_road/effects/fader_control.h"
#include "games/colour_road/main_canvas.h"
#include "games/colour_road/main_state.h"

namespace colour_road {

template <class Fn>
void PauseScript::FadeThen(Fn whenCovered) {
    MainCanvas* canvas = MainCanvas::Main();
    FaderControl* fader = canvas ? canvas->faderScript.Get() : nullptr;
    if (fading || !fader) return;
    fading = true;
    // The component may be gone when the fade ends, so the callback holds a handle and drops the
    // action if it is empty.
    engine::Handle<PauseScript> self(this);
    fader->Fade([self, whenCovered] {
        PauseScript* pause = self.Get();
        if (!pause) return;
        pause->fading = false;
        whenCovered(*pause);
    });
}

void PauseScript::PauseGame() {
    if (MainState::GetState() != MainState::State::Ingame) return;
    FadeThen([](PauseScript& pause) {
        // The crash may have come while the screen was being covered.
        if (MainState::GetState() != MainState::State::Ingame) return;
        pause.SetActive(true);
        MainState::SetState(MainState::State::Pause);
        pause.GetEngine().time.SetTimeScale(0.0f);
    });
}

void PauseScript::UnPause() {
    // This fade starts with the time scale at 0, so a fader that counted game time would never
    // reach the callback.
    FadeThen([](PauseScript& pause) {
        pause.GetEngine().time.SetTimeScale(1.0f);
        MainState::SetState(MainState::State::Ingame);
        pause.SetActive(false);
    });
}

void PauseScript::GoHome() {
    // ReloadToStart() sets the time scale back to 1 itself, so the pause needs no undoing first.
    FadeThen([](PauseScript& pause) { ReloadToStart(pause.GetEngine()); });
}

void PauseScript::Restart() {
    FadeThen([](PauseScript& pause) { ReloadIntoRun(pause.GetEngine()); });
}

void PauseScript::SetActive(bool isActive) { GetObject().SetActive(isActive); }

}  // namespace colour_road
