// The run's score, the stored best score and the screens around a run: a fade-in for the
// first half second, the "Touch to move" hint until the first hold, and at the end a white
// flash, slow motion and the game-over panel. Lives on the scene object "GameManagerValet".
// Relies on the settings store, the engine's time and the UI texts set on it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
class UiText;
}  // namespace engine

namespace obstacle {

class GameManagerValet : public engine::Component {
public:
    static constexpr const char* kBestScoreKey = "BestScore";
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kSlowMotionScale = 0.1f;
    static constexpr float kPanelDelayRealSeconds = 0.5f;

    int score = 0;
    engine::Handle<engine::UiText> CurrentScoreText;
    engine::Handle<engine::UiText> BestScoreText;
    engine::Handle<engine::Object> GameOverPanel;
    engine::Handle<engine::Object> GameOverEffectPanel;
    engine::Handle<engine::Object> touchToMoveTextObj;
    engine::Handle<engine::Object> StartFadeInObj;

    // One point; a new best is stored at once.
    void addScore();
    // Starts the end of the run: flash, slow motion, then the panel after half a real second.
    void Gameover();
    // Loads this scene again.
    void Restart();
    // Back to the start menu, at normal speed (also the back key's way out).
    void GoToMenu();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Sequence FadeIn();
    engine::Sequence EndOfRun();
};

}  // namespace obstacle
