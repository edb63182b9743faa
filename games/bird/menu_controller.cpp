/*
 * Shows the stored bird and lets the player step through the unlocked ones, saving each change at
 * once. The unlock flags are read from GameController on the first frame and used by ChangeBird
 * from then on. The play buttons only name a scene and leave the change to the fader.
 */
#include "games/bird/menu_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "games/bird/game_controller.h"
#include "games/bird/scene_fader.h"

namespace bird {
namespace {
void FadeTo(const char* scene) {
    if (SceneFader* fader = SceneFader::instance.Get()) {
        fader->FadeIn(scene);
    } else {
        engine::Log::Warning(std::string("No SceneFader: cannot go to ") + scene);
    }
}
}  // namespace

engine::Handle<MenuController> MenuController::instance;

void MenuController::OnCreate() {
    if (!instance) instance = this;
}

// Runs after creation, where GameController registers its instance, and not in OnCreate, where
// that handle might still be empty.
void MenuController::OnFirstFrame() {
    GameController* game = GameController::instance.Get();
    if (!game) {
        engine::Log::Warning("No GameController: the menu shows no bird");
        return;
    }
    ShowBird(game->GetSelectedBird(), true);
    // Only a stored 1 counts as unlocked. Without a GameController both flags keep their default,
    // locked.
    isRedBirdUnlocked = game->IsRedBirdUnlocked() == 1;
    isGreenBirdUnlocked = game->IsGreenBirdUnlocked() == 1;
}

void MenuController::ShowBird(int index, bool shown) {
    // The store only ever holds 0..2; anything else there is left alone rather than indexed.
    if (index < 0 || index >= static_cast<int>(birds.size())) {
        engine::Log::Warning("Selected Bird " + std::to_string(index) + " is not a bird");
        return;
    }
    if (engine::Object* shownBird = birds[static_cast<size_t>(index)].Get()) shownBird->SetActive(shown);
}

void MenuController::PlayGame() { FadeTo("Gameplay"); }
void MenuController::PlayGame2() { FadeTo("Gameplay_2"); }
void MenuController::PlayGame3() { FadeTo("Gameplay_3"); }

void MenuController::ChangeBird() {
    GameController* game = GameController::instance.Get();
    if (!game) return;
    const int choice = game->GetSelectedBird();
    // With both unlocked the cycle is 0, 1, 2, 0; with only green it is 0, 1, 0; with green
    // locked, bird 0 stays.
    int next = choice;
    switch (choice) {
        case 0:
            // The red bird is only reached through the green one.
            if (isGreenBirdUnlocked) next = 1;
            break;
        case 1: next = isRedBirdUnlocked ? 2 : 0; break;
        case 2: next = 0; break;
        default: return;
    }
    if (next == choice) return;
    // The old bird is hidden before the new one appears, since ShowBird touches just the one index
    // it is given.
    ShowBird(choice, false);
    game->SetSelectedBird(next);
    ShowBird(next, true);
}

}  // namespace bird
