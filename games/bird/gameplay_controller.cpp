/*
 * Switches a play scene between its screens by showing and hiding elements and setting the time
 * scale. The scene is created frozen; PlayGame shows the chosen bird and lets time run, PauseGame
 * and ResumeGame stop and restart it, and PlayerDiedShowScore fills the final panel. Pause and
 * game over share one panel and one button, so each rebinds that button to its own action. Scene
 * changes go through the fader.
 */
#include "games/bird/gameplay_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "games/bird/bird_script.h"
#include "games/bird/game_controller.h"
#include "games/bird/scene_fader.h"

namespace bird {
namespace {
template <class T>
void SetShown(const engine::Handle<T>& element, bool shown) {
    // An element that is unset or gone is skipped, so a scene may leave some of them out.
    if (T* e = element.Get()) e->GetObject().SetActive(shown);
}
void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}
void Show(const engine::Handle<engine::UiText>& text, int value) {
    if (engine::UiText* t = text.Get()) t->text = std::to_string(value);
}
void FadeTo(const std::string& scene) {
    if (SceneFader* fader = SceneFader::instance.Get()) {
        fader->FadeIn(scene);
    } else {
        engine::Log::Warning("No SceneFader: cannot go to " + scene);
    }
}
}  // namespace

engine::Handle<GameplayController> GameplayController::instance;

void GameplayController::OnCreate() {
    if (!instance) instance = this;
    // The scene stands still with the instructions showing until play starts.
    GetEngine().time.SetTimeScale(0.0f);
}

void GameplayController::PlayGame() {
    SetShown(scoreText, true);
    GameController* game = GameController::instance.Get();
    // Without a GameController the run still starts, with bird 0.
    const int chosen = game ? game->GetSelectedBird() : 0;
    // The number comes from the settings store, so it is checked before it indexes the array.
    if (chosen >= 0 && chosen < static_cast<int>(birds.size())) {
        SetShown(birds[static_cast<size_t>(chosen)], true);
    } else {
        engine::Log::Warning("Selected Bird " + std::to_string(chosen) + " is not a bird");
    }
    SetShown(instructionsButton, false);
    GetEngine().time.SetTimeScale(1.0f);
}

void GameplayController::SetScore(int score) { Show(scoreText, score); }

void GameplayController::PauseGame() {
    BirdScript* bird = BirdScript::instance.Get();
    // After death this does nothing, so the game-over panel keeps its restart action and is not
    // turned back into a pause panel.
    if (!bird || !bird->isAlive) return;
    SetShown(pausePanel, true);
    SetShown(gameOverText, false);
    Show(endScore, bird->score);
    if (GameController* game = GameController::instance.Get()) Show(bestScore, game->GetHighscore());
    GetEngine().time.SetTimeScale(0.0f);
    BindRestart(&GameplayController::ResumeGame);
}

void GameplayController::ResumeGame() {
    SetShown(pausePanel, false);
    GetEngine().time.SetTimeScale(1.0f);
}

void GameplayController::PlayerDiedShowScore(int score) {
    SetShown(pausePanel, true);
    SetShown(gameOverText, true);
    SetShown(scoreText, false);
    Show(endScore, score);
    GameController* game = GameController::instance.Get();
    if (game) {
        // The record is stored before it is shown: with a best of 30 and a score of 45, the panel
        // shows 45 as the best too.
        if (game->GetHighscore() < score) game->SetHighscore(score);
        Show(bestScore, game->GetHighscore());
    }
    // The index into `medals`: a score of 40 gives 0, 41 to 99 give 1, and 100 or more gives 2.
    size_t medal = 0;
    if (score >= kGoldFrom) {
        medal = 2;
    } else if (score >= kSilverFrom) {
        medal = 1;
    }
    if (engine::UiImage* image = medalImage.Get()) image->sprite = medals[medal];
    // The second medal is enough for the green bird and the third brings both, so a run of 120
    // also unlocks green if it was still locked. The checks avoid writing a value that is already
    // there.
    if (game && medal >= 1 && game->IsGreenBirdUnlocked() == 0) game->UnlockGreenBird();
    if (game && medal == 2 && game->IsRedBirdUnlocked() == 0) game->UnlockRedBird();
    BindRestart(&GameplayController::RestartGame);
}

void GameplayController::RestartGame() { FadeTo(GetEngine().scenes.ActiveName()); }

void GameplayController::GoToMenuButton() { FadeTo("MenuHoppel"); }

void GameplayController::BindRestart(void (GameplayController::*action)()) {
    engine::UiButton* button = restartGameButton.Get();
    if (!button) return;
    // Listeners add up, so the former action must go first; otherwise one press after a pause and
    // a death would both resume and restart.
    button->onClick.RemoveAllListeners();
    // The listener holds a handle instead of `this`, so a press after the controller is gone does
    // nothing.
    engine::Handle<GameplayController> self(this);
    button->onClick.AddListener([self, action] {
        if (GameplayController* controller = self.Get()) (controller->*action)();
    });
}

}  // namespace bird
