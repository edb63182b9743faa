// Actions bound to the pointer events of one element, for scenes that react to a press, a
// release, a click or a drag without a component of their own (a slider's "pointer went
// down" and "drag ended" handlers, say). Events without actions pass on to the ancestors.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_action.h"
#include "engine/ui/ui_events.h"

namespace engine {

class UiEventTrigger : public Component,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler,
                       public PointerEnterHandler,
                       public PointerExitHandler,
                       public DragHandler {
public:
    UiAction<const PointerEvent&> onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit;
    UiAction<const PointerEvent&> onBeginDrag, onDrag, onEndDrag;

    void OnPointerDown(const PointerEvent& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(const PointerEvent& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(const PointerEvent& e) override { onPointerClick.Invoke(e); }
    void OnPointerEnter(const PointerEvent& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(const PointerEvent& e) override { onPointerExit.Invoke(e); }
    void OnBeginDrag(const PointerEvent& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(const PointerEvent& e) override { onDrag.Invoke(e); }
    void OnEndDrag(const PointerEvent& e) override { onEndDrag.Invoke(e); }
    bool HandlesClick() const override { return onPointerClick.Count() > 0; }
    bool HandlesDrag() const override { return onBeginDrag.Count() + onDrag.Count() + onEndDrag.Count() > 0; }
};

}  // namespace engine
