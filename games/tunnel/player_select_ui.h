// The ball-selection screen: one row per ball record, made the first time it is shown and
// refreshed every time, the currency balance, and a way back to the game-over screen.
// Relies on the GameManager, PlayerSelectListItem and the UI.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace engine {
class UiText;
}

namespace tunnel {

class PlayerSelectListItem;

class PlayerSelectUI : public engine::Component {
public:
    engine::Handle<engine::UiText> coinsAmountText;
    engine::Template itemTemplate;  // builds one row (an object with a PlayerSelectListItem)
    engine::Handle<engine::Object> listContent;
    std::vector<engine::Handle<PlayerSelectListItem>> listItems;

    void BackClicked();

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    bool rowsMade = false;
};

}  // namespace tunnel
