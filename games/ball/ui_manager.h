// The ball game's screens: the menu on the very first visit, the running score (a "NewScore"
// pulse at every point), the end panel a second after a run ends, and the operations its
// buttons call. `firstLoad` holds for the whole program: after the first play every entry
// starts a run at once. The back key leaves for "MainScene" in any state.
// Relies on GameManager, ScoreManager, SoundManager, Utilities and the UI toolkit.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class Object;
class UiText;
}  // namespace engine

namespace ball {

class GameManager;

class UIManager : public engine::Component {
public:
    static bool firstLoad;
    static constexpr const char* kHubScene = "MainScene";
    // Seconds from the end of a run to the end panel, and from play on it to the reload.
    static constexpr float kShowButtonsDelay = 1.0f;
    static constexpr float kReloadDelay = 0.2f;

    engine::Handle<GameManager> gameManager;
    engine::Handle<engine::UiText> score, scoreInScoreBg, bestScore;
    engine::Handle<engine::Object> buttons;
    engine::Handle<engine::Object> muteBtn, unMuteBtn;
    engine::Handle<engine::Animator> scoreAnimator;
    bool hasCheckedGameOver = false;

    void HandlePlayButton();
    void FinishLoading();
    void ShowButtons();
    void HideAllButtons();
    void ToggleSound();
    void RateApp();
    void OpenTwitterPage();
    void OpenFacebookPage();

protected:
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnGoingAway() override;

private:
    void OnScoreUpdated(int newScore);
    void StopListening();
    engine::Sequence ReloadScene();

    int scoreSubscription = 0;  // 0: not listening
};

// Statics of the ball game that outlive scenes by design, back to their program-start values,
// so tests can run several engines in one process.
void ResetProgramState();

}  // namespace ball
