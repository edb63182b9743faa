/*
 * Shows the score, mute and game-over state by polling it every frame; only the score animation is
 * driven by an event. The end of a run is noticed once and opens the panel after a delay. Play
 * either starts the first run in place or reloads the scene, and the static `firstLoad` carries
 * across that reload to tell the new scene to keep the menu hidden.
 */
#include "games/ball/ui_manager.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "games/ball/game_manager.h"
#include "games/ball/template_lib/app_info.h"
#include "games/ball/template_lib/score_manager.h"
#include "games/ball/template_lib/sound_manager.h"
#include "games/ball/template_lib/utilities.h"

namespace ball {
namespace {
void SetShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}
void SetShown(const engine::Handle<engine::UiText>& text, bool shown) {
    if (engine::UiText* t = text.Get()) t->GetObject().SetActive(shown);
}
void Show(const engine::Handle<engine::UiText>& text, int value) {
    if (engine::UiText* t = text.Get()) t->text = std::to_string(value);
}
int CurrentScore() {
    const Tavmo::ScoreManager* scores = Tavmo::ScoreManager::Instance.Get();
    return scores ? scores->Score : 0;
}
Tavmo::Utilities* Buttons() {
    Tavmo::Utilities* utilities = Tavmo::Utilities::Instance.Get();
    if (!utilities) engine::Log::Warning("UIManager: no Utilities in the scene; the button does nothing");
    return utilities;
}
}  // namespace

bool UIManager::firstLoad = true;

void ResetProgramState() {
    UIManager::firstLoad = true;
    GameManager::GameCount = 0;
    GameManager::GameStateChanged.Clear();
    // Emptying the Instance handles lets the next engine's components register as the first ones
    // again.
    Tavmo::ScoreManager::Instance.Reset();
    Tavmo::ScoreManager::ScoreUpdated.Clear();
    Tavmo::ScoreManager::HighscoreUpdated.Clear();
    Tavmo::SoundManager::Instance.Reset();
    Tavmo::SoundManager::MuteStatusChanged.Clear();
    Tavmo::SoundManager::MusicStatusChanged.Clear();
    Tavmo::Utilities::Instance.Reset();
    AppInfo::Instance.Reset();
}

void UIManager::OnEnabled() {
    // Event numbers start at 1, so 0 is free to mean not listening; the check keeps a repeated
    // enabling from subscribing twice.
    if (scoreSubscription != 0) return;
    // The event is static and can outlive this component, so the handler captures a handle and
    // checks it instead of using `this`.
    engine::Handle<UIManager> self(this);
    scoreSubscription = Tavmo::ScoreManager::ScoreUpdated.Subscribe([self](int newScore) {
        if (UIManager* ui = self.Get()) ui->OnScoreUpdated(newScore);
    });
}

void UIManager::OnDisabled() { StopListening(); }
void UIManager::OnGoingAway() { StopListening(); }

void UIManager::StopListening() {
    // Disabling and going away both lead here; whichever comes second finds 0 and has nothing to
    // undo.
    if (scoreSubscription == 0) return;
    Tavmo::ScoreManager::ScoreUpdated.Unsubscribe(scoreSubscription);
    scoreSubscription = 0;
}

void UIManager::OnScoreUpdated(int) {
    if (engine::Animator* anim = scoreAnimator.Get()) anim->Play("NewScore");
}

void UIManager::OnFirstFrame() {
    SetShown(score, false);
    Show(scoreInScoreBg, CurrentScore());
    // HideAllButtons also brings back the running score hidden just above, so a later visit starts
    // with the score and no menu.
    if (!firstLoad) HideAllButtons();
}

void UIManager::OnFrame() {
    engine::Engine& e = GetEngine();
    if (e.input.GetKeyDown(engine::Key::Back)) {
        // A reload asked for by play must not take the place of the way out.
        StopAllSequences();
        e.scenes.Load(kHubScene);
        return;
    }
    if (const Tavmo::ScoreManager* scores = Tavmo::ScoreManager::Instance.Get()) {
        Show(score, scores->Score);
        Show(bestScore, scores->HighScore);
    }
    const Tavmo::SoundManager* sounds = Tavmo::SoundManager::Instance.Get();
    // Without a sound manager this is false, so one of the two buttons is still shown, never both.
    const bool muted = sounds && sounds->IsMuted();
    SetShown(muteBtn, muted);
    SetShown(unMuteBtn, !muted);
    const GameManager* game = gameManager.Get();
    if (!hasCheckedGameOver && game && game->gameOver) {
        // Set before the delay starts; otherwise every frame of that second would ask for the
        // panel again.
        hasCheckedGameOver = true;
        engine::Handle<UIManager> self(this);
        CallLater("ShowButtons", kShowButtonsDelay, [self] {
            if (UIManager* ui = self.Get()) ui->ShowButtons();
        });
    }
}

void UIManager::ShowButtons() {
    SetShown(buttons, true);
    SetShown(score, false);
    Show(scoreInScoreBg, CurrentScore());
}

void UIManager::HideAllButtons() {
    SetShown(buttons, false);
    SetShown(score, true);
}

void UIManager::FinishLoading() {
    if (firstLoad) {
        ShowButtons();
    } else {
        HideAllButtons();
    }
}

void UIManager::HandlePlayButton() {
    // The first play uses the scene as it stands: the run is started, then its ball is created.
    // Later plays load the scene again instead.
    if (firstLoad) {
        HideAllButtons();
        if (GameManager* game = gameManager.Get()) {
            game->StartGame();
            game->CreateBall();
        }
        // Cleared even when there is no game manager, so the next press takes the reload path.
        firstLoad = false;
        return;
    }
    StartSequence(ReloadScene());
}

engine::Sequence UIManager::ReloadScene() {
    co_await engine::WaitSeconds(kReloadDelay);
    // The active scene's name is read after the wait, not when the button was pressed.
    GetEngine().scenes.Load(GetEngine().scenes.ActiveName());
}

void UIManager::ToggleSound() {
    if (Tavmo::SoundManager* sounds = Tavmo::SoundManager::Instance.Get()) sounds->ToggleMute();
}

void UIManager::RateApp() {
    if (Tavmo::Utilities* u = Buttons()) u->RateApp();
}
void UIManager::OpenTwitterPage() {
    if (Tavmo::Utilities* u = Buttons()) u->OpenTwitterPage();
}
void UIManager::OpenFacebookPage() {
    if (Tavmo::Utilities* u = Buttons()) u->OpenFacebookPage();
}

}  // namespace ball
