/*
 * Turns pointer events into two flags, pressed and hovered, which Arrange reads at the layout pass
 * to pick the tint. Clicks from the pointer and from code both go through Click, so the same
 * interactable check guards them.
 */
#include "engine/ui/ui_button.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace engine {

bool GroupsAllowInteraction(const Object& object) {
    for (const Object* o = &object; o; o = o->Parent()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->IsEnabled() && !g->interactable) return false;
        }
    }
    return true;
}

bool UiButton::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(GetObject());
}

void UiButton::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void UiButton::Arrange(UiRect&) {
    UiGraphic* g = targetGraphic ? targetGraphic.Get() : GetObject().GetComponent<UiGraphic>();
    if (!g) return;
    // Disabled wins over pressed, and pressed over hovered.
    if (!IsInteractable()) {
        g->tint = disabledColor;
    } else if (pressed) {
        g->tint = pressedColor;
    } else {
        g->tint = hovered ? highlightedColor : normalColor;
    }
}

void UiButton::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) pressed = true;
}

// Clears without checking interactability, so a button disabled in mid-press does not stay
// pressed.
void UiButton::OnPointerUp(const PointerEvent&) { pressed = false; }

void UiButton::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine
