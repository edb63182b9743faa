/*
 * Builds the rows on the first showing that finds a manager, then on every showing sets each row
 * up again from its record. A row's place in the list is its ball index. The balance is refreshed
 * on each frame.
 */
#include "games/tunnel/player_select_ui.h"

#include <string>

#include "engine/core/object.h"
#include "games/tunnel/game_manager.h"
#include "games/tunnel/over_ui.h"
#include "games/tunnel/player_select_list_item.h"

namespace tunnel {

void PlayerSelectUI::OnEnabled() {
    GameManager* manager = GameManager::Instance(GetEngine());
    if (!manager) return;
    const int count = static_cast<int>(manager->PlayerInfos().size());
    if (!rowsMade) {
        // Set once and not cleared here, so records added later get no row.
        rowsMade = true;
        for (int i = 0; i < count; ++i) {
            engine::Object* row = GetEngine().Instantiate(itemTemplate, listContent.Get());
            if (row) row->name = "Item" + std::to_string(i);
            // A failed row is kept as an empty handle, so the rows after it still match their ball
            // indices.
            listItems.emplace_back(row ? row->GetComponent<PlayerSelectListItem>() : nullptr);
        }
    }
    for (size_t i = 0; i < listItems.size(); ++i) {
        if (PlayerSelectListItem* row = listItems[i].Get()) row->Setup(static_cast<int>(i));
    }
    ShowBalance(GetEngine(), coinsAmountText);
}

void PlayerSelectUI::OnFrame() { ShowBalance(GetEngine(), coinsAmountText); }

void PlayerSelectUI::BackClicked() {
    if (GameManager* manager = GameManager::Instance(GetEngine())) manager->ChangeGameState(GameManager::GameState::Over);
}

}  // namespace tunnel
