/*
 * Waits on the start screen for a tap, then switches the game state, shows the score screen, sets
 * the ball rolling and hides itself. Reset enters the same path directly when the screen is to be
 * skipped. Sound changes pass through one toggle that updates picture, stored value and audio
 * together.
 */
#include "games/colour_road/start_game_script.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "games/colour_road/camera_controller.h"
#include "games/colour_road/colour_road_links.h"
#include "games/colour_road/in_game_script.h"
#include "games/colour_road/main_audio.h"
#include "games/colour_road/main_canvas.h"
#include "games/colour_road/main_obj_control.h"
#include "games/colour_road/main_state.h"
#include "games/colour_road/player_control.h"
#include "games/colour_road/settings.h"

namespace colour_road {

void StartGameScript::OnFrame() {
    // Checked before TakeTap, so this screen takes no taps during a run.
    if (MainState::GetState() != MainState::State::Home) return;
    MainObjControl* registry = MainObjControl::Instant();
    if (registry && registry->TakeTap()) StartPlayGame();
}

void StartGameScript::Reset(bool isShow) {
    MainState::SetState(MainState::State::Home);
    // Comes after the Home state is set, because Middle replaces it with Ingame.
    if (!isShow) Middle();
    // Deliberately the inverse, since ChangeSoundTexture flips it: a stored 1 gives false, then
    // true, and 1 is written back.
    soundOn = Settings::GetSound(GetEngine().Settings()) != 1;
    ChangeSoundTexture();
    SetActive(isShow);
}

void StartGameScript::StartPlayGame() {
    if (MainAudio* audio = MainAudio::Main()) audio->PlaySound(TypeAudio::SoundClick);
    Middle();
}

// Skips the click sound, which belongs to a tap and not to an immediate restart.
void StartGameScript::Middle() {
    MainState::SetState(MainState::State::Ingame);
    MainCanvas* canvas = MainCanvas::Main();
    if (InGameScript* inGame = canvas ? canvas->inGameScript.Get() : nullptr) inGame->SetActive(true);
    if (MainObjControl* registry = MainObjControl::Instant()) {
        if (PlayerControl* player = registry->playerCrt.Get()) player->Go();
        if (CameraController* camera = registry->camCrt.Get()) camera->allow = true;
    }
    SetActive(false);
}

void StartGameScript::UpdateSound(bool isSoundOn) {
    // Inverted for the same flip, so passing true ends with sound on.
    soundOn = !isSoundOn;
    ChangeSoundTexture();
}

void StartGameScript::ChangeSoundTexture() {
    soundOn = !soundOn;
    if (engine::UiImage* image = soundImage.Get()) image->sprite = soundOn ? soundOnTexture : SoundOffTexture;
    Settings::SetSound(GetEngine().Settings(), soundOn ? 1 : 0);
    if (MainAudio* audio = MainAudio::Main()) audio->MuteSound(soundOn);
}

void StartGameScript::FbClick() { OpenConfiguredLink(GetEngine(), kFbLinkKey, "FbClick"); }
void StartGameScript::MoreClick() { OpenConfiguredLink(GetEngine(), kMoreLinkKey, "MoreClick"); }
void StartGameScript::RateClick() { OpenThisAppsStorePage(GetEngine(), "RateClick"); }
void StartGameScript::ChangeScene(const std::string& sceneName) { LeaveGame(GetEngine(), sceneName); }
void StartGameScript::SetActive(bool isActive) { GetObject().SetActive(isActive); }

}  // namespace colour_road
