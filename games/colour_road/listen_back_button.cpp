/*
 * Polls the back key every frame and hands a press to the screen that matches the game state.
 * Those screens refuse a request while their own fade is under way, so pressing again changes
 * nothing.
 */
#include "games/colour_road/listen_back_button.h"

#include "engine/core/engine.h"
#include "games/colour_road/lost_script.h"
#include "games/colour_road/main_canvas.h"
#include "games/colour_road/main_state.h"
#include "games/colour_road/pause_script.h"

namespace colour_road {

void ListenBackButton::OnFrame() {
    if (!GetEngine().input.GetKeyDown(engine::Key::Back)) return;
    MainCanvas* canvas = MainCanvas::Main();
    if (!canvas) return;
    switch (MainState::GetState()) {
        case MainState::State::Ingame:
            if (PauseScript* pause = canvas->pauseScript.Get()) pause->PauseGame();
            break;
        case MainState::State::GameOver:
            if (LostScript* lost = canvas->lostScript.Get()) lost->HomeButton();
            break;
        // Naming the idle states instead of writing a default lets the compiler warn when a new
        // state is added.
        case MainState::State::Home:
        case MainState::State::Pause:
        case MainState::State::Waiting: break;
    }
}

}  // namespace colour_road
