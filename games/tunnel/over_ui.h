// The game-over screen: the run's score, the best and average scores, set each time it is
// shown, and the currency balance kept up to date. Relies on the GameManager and the UI.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class UiText;
}

namespace tunnel {

class OverUI : public engine::Component {
public:
    engine::Handle<engine::UiText> scoreText, highScoreText, averageScoreText, coinsAmountText;

protected:
    void OnEnabled() override;
    void OnFrame() override;
};

// Shows the balance in `text` when it shows something else.
void ShowBalance(const engine::Engine& engine, const engine::Handle<engine::UiText>& text);

}  // namespace tunnel
