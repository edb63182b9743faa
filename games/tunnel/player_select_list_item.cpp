/*
 * Ties one row to a ball record by its index, which Setup stores and both click handlers use
 * later. The record says whether the ball is locked and at what price, while the manager holds the
 * balance and the current choice. The highlight is worked out again on each frame, so a row loses
 * it when another row is chosen.
 */
#include "games/tunnel/player_select_list_item.h"

#include <string>

#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "games/tunnel/amount_text.h"
#include "games/tunnel/game_manager.h"

namespace tunnel {
namespace {

// Gives null for an index outside the records. The pointer leads into the manager's own vector, so
// changes reach the real record, and it must not be kept across a resize of that vector.
GameManager::PlayerInfo* RecordAt(GameManager& manager, int index) {
    auto& infos = manager.PlayerInfos();
    if (index < 0 || index >= static_cast<int>(infos.size())) return nullptr;
    return &infos[static_cast<size_t>(index)];
}

}  // namespace

void PlayerSelectListItem::Setup(int index) {
    playerInfoIndex = index;
    GameManager* manager = GameManager::Instance(GetEngine());
    const GameManager::PlayerInfo* info = manager ? RecordAt(*manager, index) : nullptr;
    if (!info) return;
    if (engine::UiImage* icon = iconImage.Get()) {
        icon->sprite = info->icon;
        icon->color = info->iconColor;
    }
    if (engine::UiText* price = coinAmountText.Get()) price->text = AmountText(info->unlockAmount);
    ShowButtons(info->locked);
    Highlight();
}

void PlayerSelectListItem::ShowButtons(bool locked) {
    if (engine::Object* o = unlockButton.Get()) o->SetActive(locked);
    if (engine::Object* o = selectButton.Get()) o->SetActive(!locked);
}

void PlayerSelectListItem::Highlight() {
    engine::UiImage* background = backgroundImage.Get();
    const GameManager* manager = GameManager::Instance(GetEngine());
    if (!background || !manager) return;
    background->color = playerInfoIndex == manager->CurrentPlayerIndex() ? selectedColor : normalColor;
}

void PlayerSelectListItem::SelectClicked() {
    GameManager* manager = GameManager::Instance(GetEngine());
    if (!manager) return;
    manager->SwapPlayer(playerInfoIndex);
    Highlight();
}

void PlayerSelectListItem::UnlockClicked() {
    GameManager* manager = GameManager::Instance(GetEngine());
    GameManager::PlayerInfo* info = manager ? RecordAt(*manager, playerInfoIndex) : nullptr;
    // An unlocked ball is never paid for twice.
    if (!info || !info->locked) return;
    const float balance = manager->DropsCollected();
    // A balance equal to the price is enough: 50 buys a ball at 50 and leaves 0.
    if (balance < info->unlockAmount) return;
    manager->SetDropsCollected(balance - info->unlockAmount);
    manager->SwapPlayer(playerInfoIndex);
    // Appends to the stored list, so unlocking ball 3 turns ";1" into ";1;3".
    manager->SetUnlockedPlayerInfos(manager->UnlockedPlayerInfos() + ";" + std::to_string(playerInfoIndex));
    // The stored list and this flag are separate, so both are updated; the flag is what stops a
    // second payment.
    info->locked = false;
    ShowButtons(false);
    Highlight();
}

}  // namespace tunnel
