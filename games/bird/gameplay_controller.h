// A play scene's screens: waiting with the instructions (time scale 0), playing, paused and
// the game-over panel with score, best score, medal and unlocks; restart and back to the menu
// go through the fader. Relies on GameController, SceneFader, BirdScript and the UI toolkit.
#pragma once

#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
class UiButton;
class UiImage;
class UiText;
struct Sprite;
}  // namespace engine

namespace bird {

class GameplayController : public engine::Component {
public:
    static engine::Handle<GameplayController> instance;

    engine::Handle<engine::UiText> scoreText;     // running score
    engine::Handle<engine::UiText> endScore;      // score on the panel
    engine::Handle<engine::UiText> bestScore;     // best score on the panel
    engine::Handle<engine::UiText> gameOverText;  // shown only after death
    engine::Handle<engine::UiButton> restartGameButton;
    engine::Handle<engine::UiButton> instructionsButton;  // shown before play; pressing it starts play
    engine::Handle<engine::Object> pausePanel;
    // Bird objects, index = bird number, inactive until play starts.
    std::array<engine::Handle<engine::Object>, 3> birds;
    // Worst first.
    std::array<std::shared_ptr<engine::Sprite>, 3> medals;
    engine::Handle<engine::UiImage> medalImage;

    // Final scores up to this get the first medal, from kGoldFrom the third.
    static constexpr int kSilverFrom = 41;
    static constexpr int kGoldFrom = 100;

    void PlayGame();
    // Only while a live bird exists.
    void PauseGame();
    void ResumeGame();
    void RestartGame();
    void GoToMenuButton();
    void SetScore(int score);
    void PlayerDiedShowScore(int score);

protected:
    void OnCreate() override;

private:
    void BindRestart(void (GameplayController::*action)());
};

}  // namespace bird
