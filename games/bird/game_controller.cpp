/*
 * Reads and writes the player's progress straight through to the settings store, with no copy held
 * here. On creation it first settles which instance stays, then fills in the starting values if
 * they were never written. Other code reaches it through the static handle and checks that for
 * empty.
 */
#include "games/bird/game_controller.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/store/settings_store.h"

namespace bird {

engine::Handle<GameController> GameController::instance;

void GameController::OnCreate() {
    MakeSingleton();
    // A duplicate runs it too; once the marker exists it writes nothing.
    IsTheGameStartedForTheFirstTime();
}

void GameController::MakeSingleton() {
    // The instance already registered wins; the newcomer destroys its whole object and leaves the
    // handle untouched.
    if (instance && instance.Get() != this) {
        GetEngine().Destroy(&GetObject());
        return;
    }
    instance = this;
    GetEngine().MarkPersistent(&GetObject());
}

void GameController::IsTheGameStartedForTheFirstTime() {
    engine::SettingsStore& store = GetEngine().Settings();
    // Presence alone counts, not the value: the marker itself is stored as 0.
    if (store.HasKey(kFirstStartMarker)) return;
    // The marker goes last, so an interrupted first start is done again in full.
    store.SetInt(HIGH_SCORE, 0);
    store.SetInt(SELECTED_BIRD, 0);
    store.SetInt(GREEN_BIRD, 1);
    store.SetInt(RED_BIRD, kRedBirdAtFirstStart);
    store.SetInt(kFirstStartMarker, 0);
}

// Overwrites without comparing; PlayerDiedShowScore checks that the score is higher before
// calling.
void GameController::SetHighscore(int score) { GetEngine().Settings().SetInt(HIGH_SCORE, score); }
int GameController::GetHighscore() const { return GetEngine().Settings().GetInt(HIGH_SCORE, 0); }
void GameController::SetSelectedBird(int selectedBird) { GetEngine().Settings().SetInt(SELECTED_BIRD, selectedBird); }
int GameController::GetSelectedBird() const { return GetEngine().Settings().GetInt(SELECTED_BIRD, 0); }
void GameController::UnlockGreenBird() { GetEngine().Settings().SetInt(GREEN_BIRD, 1); }
int GameController::IsGreenBirdUnlocked() const { return GetEngine().Settings().GetInt(GREEN_BIRD, 0); }
void GameController::UnlockRedBird() { GetEngine().Settings().SetInt(RED_BIRD, 1); }
int GameController::IsRedBirdUnlocked() const { return GetEngine().Settings().GetInt(RED_BIRD, 0); }

}  // namespace bird
