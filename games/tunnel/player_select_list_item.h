// One row of the ball-selection screen: the ball's icon and price, an unlock button for a
// locked ball and a select button for an unlocked one, highlighted while it is the chosen
// ball. Relies on the GameManager and the UI.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"

namespace engine {
class Object;
class UiImage;
class UiText;
}  // namespace engine

namespace tunnel {

class PlayerSelectListItem : public engine::Component {
public:
    engine::Handle<engine::UiImage> iconImage;
    engine::Handle<engine::UiText> coinAmountText;
    engine::Handle<engine::Object> unlockButton, selectButton;
    engine::Handle<engine::UiImage> backgroundImage;
    engine::Color normalColor{1.0f}, selectedColor{1.0f};
    int playerInfoIndex = 0;

    // Fills the row from ball record `playerInfoIndex`.
    void Setup(int playerInfoIndex);
    void UnlockClicked();
    void SelectClicked();

protected:
    void OnFrame() override { Highlight(); }

private:
    void Highlight();
    void ShowButtons(bool locked);
};

}  // namespace tunnel
