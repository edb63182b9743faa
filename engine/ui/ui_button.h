// A clickable control: a click (press and release on it, no drag) runs the `onClick` actions
// while it is interactable; its target graphic is tinted for the normal, highlighted, pressed
// and disabled looks. Click() runs the actions as a click would (the automation driver and
// keyboard shortcuts use it). Relies on the UiSystem's pointer events.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_action.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class UiButton : public Component,
                 public UiLayoutController,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler {
public:
    UiAction<> onClick;
    bool interactable = true;
    // The graphic tinted by the button's state; the object's own when unset.
    Handle<UiGraphic> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable itself, active and enabled, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    // Runs the click actions if the button is interactable.
    void Click();

    void Arrange(UiRect& self) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnPointerEnter(const PointerEvent&) override { hovered = true; }
    void OnPointerExit(const PointerEvent&) override { hovered = false; }

protected:
    void OnDisabled() override { pressed = hovered = false; }

private:
    bool pressed = false;
    bool hovered = false;
};

// True when no enabled CanvasGroup on `object` or above it turns interaction off.
bool GroupsAllowInteraction(const Object& object);

}  // namespace engine
