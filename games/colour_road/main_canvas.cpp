/*
 * Puts the time scale, the game state and the screens back in one call. The start screen gets the
 * flag inverted and the in-game screen gets it as it is.
 */
#include "games/colour_road/main_canvas.h"

#include "engine/core/engine.h"
#include "games/colour_road/effects/fader_control.h"
#include "games/colour_road/in_game_script.h"
#include "games/colour_road/lost_script.h"
#include "games/colour_road/main_state.h"
#include "games/colour_road/pause_script.h"
#include "games/colour_road/start_game_script.h"

namespace colour_road {

engine::Handle<MainCanvas> MainCanvas::mainCanvas;

void MainCanvas::Reset(bool isContinue) {
    // A pause leaves the time scale at 0, which would freeze game-time animations.
    GetEngine().time.SetTimeScale(1.0f);
    // Set before the screens are reset, so a state that one of them sets in its own Reset() stays
    // in force.
    MainState::SetState(MainState::State::Home);
    if (StartGameScript* start = startGameScript.Get()) start->Reset(!isContinue);
    if (InGameScript* inGame = inGameScript.Get()) inGame->Reset(isContinue);
    if (LostScript* lost = lostScript.Get()) lost->Reset();
    if (PauseScript* pause = pauseScript.Get()) pause->Reset();
    if (FaderControl* fader = faderScript.Get()) fader->Reset();
}

}  // namespace colour_road
