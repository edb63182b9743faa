/*
 * Writes the run's scores once each time the screen is enabled, so they stay as they were at that
 * moment. The balance is looked up again on each frame through ShowBalance, which the
 * ball-selection screen calls too.
 */
#include "games/tunnel/over_ui.h"

#include <string>

#include "engine/ui/ui_text.h"
#include "games/tunnel/amount_text.h"
#include "games/tunnel/game_manager.h"

namespace tunnel {

void ShowBalance(const engine::Engine& engine, const engine::Handle<engine::UiText>& text) {
    engine::UiText* label = text.Get();
    const GameManager* manager = GameManager::Instance(engine);
    if (!label || !manager) return;
    const std::string balance = AmountText(manager->DropsCollected());
    // The label is assigned only when its text differs, so a steady balance costs a comparison per
    // frame and no write.
    if (label->text != balance) label->text = balance;
}

void OverUI::OnEnabled() {
    const GameManager* manager = GameManager::Instance(GetEngine());
    if (!manager) return;
    if (engine::UiText* t = scoreText.Get()) t->text = std::to_string(manager->CurrentScore());
    if (engine::UiText* t = highScoreText.Get()) t->text = "HIGHSCORE: " + std::to_string(manager->HighScore());
    if (engine::UiText* t = averageScoreText.Get()) t->text = "AVERAGE: " + std::to_string(manager->AverageScore());
    ShowBalance(GetEngine(), coinsAmountText);
}

void OverUI::OnFrame() { ShowBalance(GetEngine(), coinsAmountText); }

}  // namespace tunnel
