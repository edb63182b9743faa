/*
 * Scrolls a content rectangle inside a viewport by keeping one offset in reference pixels,
 * measured from the content's top-left and held between zero and maxOffset. Dragging and
 * ScrollToShow only change the offset and notify listeners; the content moves at the next Arrange,
 * which also recomputes the range. A position set through SetNormalizedPosition waits for that
 * pass too.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// Vertically 1 is the top and 0 the bottom: offset 100 of 400 reads 0.75. An axis with nothing to
// scroll reads as its start, 0 across and 1 down.
glm::vec2 ScrollView::NormalizedPosition() const {
    return {maxOffset.x > 0.0f ? offset.x / maxOffset.x : 0.0f, maxOffset.y > 0.0f ? 1.0f - offset.y / maxOffset.y : 1.0f};
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    // Held until Arrange knows the current range; NormalizedPosition returns the old value until
    // then, and onValueChanged is not invoked.
    pendingNormalized = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
}

glm::vec2 ScrollView::Clamped(glm::vec2 o) const {
    return glm::clamp(o, glm::vec2(0.0f), maxOffset);
}

void ScrollView::Arrange(UiRect& self) {
    UiRect* c = content.Get();
    if (!c) return;
    const glm::vec2 view = self.Size();
    // The content's width follows the viewport (its anchors may stretch); its height is taken
    // from its own layout when that sizes it, so a list that just grew scrolls at once.
    float contentWidth = (c->anchorMax.x - c->anchorMin.x) * view.x + c->sizeDelta.x;
    float contentHeight = c->Size().y;
    for (const auto& owned : c->GetObject().Components()) {
        if (auto* lc = dynamic_cast<UiLayoutController*>(owned.get()); lc && owned->IsEnabled()) {
            // A controller that returns no height leaves the previous figure; if several return
            // one, the last wins.
            if (auto h = lc->FittedHeight(contentWidth)) contentHeight = *h;
        }
    }
    if (vertical) {
        // With both anchors on the viewport's top edge, sizeDelta.y is the whole height and
        // anchoredPosition.y is the distance scrolled.
        c->anchorMin.y = c->anchorMax.y = 1.0f;
        c->pivot.y = 1.0f;
        c->sizeDelta.y = contentHeight;
    }
    if (horizontal) {
        c->anchorMin.x = c->anchorMax.x = 0.0f;
        c->pivot.x = 0.0f;
        // The anchors no longer stretch, so the width is now sizeDelta.x alone.
        contentWidth = c->sizeDelta.x;
    }
    maxOffset = {horizontal ? std::max(0.0f, contentWidth - view.x) : 0.0f,
                 vertical ? std::max(0.0f, contentHeight - view.y) : 0.0f};
    if (pendingNormalized) {
        offset = {pendingNormalized->x * maxOffset.x, (1.0f - pendingNormalized->y) * maxOffset.y};
        pendingNormalized.reset();
    }
    // Pulls the offset back when the content has shrunk or an axis has been switched off.
    offset = Clamped(offset);
    if (vertical) c->anchoredPosition.y = offset.y;
    if (horizontal) c->anchoredPosition.x = -offset.x;
}

// Returns true only if the offset changed; the caller must lay out again before reading screen
// rectangles.
bool ScrollView::ScrollToShow(const Rect& target) {
    const UiRect* self = GetObject().GetComponent<UiRect>();
    if (!self || !self->LaidOut()) return false;
    const Rect view = self->ScreenRect();
    const float scale = self->ScreenScaleY() > 0.0f ? self->ScreenScaleY() : 1.0f;
    // Screen pixels the target must move by along one axis to lie within [lo, hi]; a target
    // longer than the view lines up with the view's start (its top, or its left edge).
    auto shift = [](float start, float end, float lo, float hi, bool startIsLow) {
        if (end - start > hi - lo) return startIsLow ? lo - start : hi - end;
        if (start < lo) return lo - start;
        if (end > hi) return hi - end;
        return 0.0f;
    };
    glm::vec2 next = offset;
    // Moving content right lowers offset.x, while moving it up raises offset.y. For a view
    // spanning y 100 to 400 and a target at 50 to 80, the shift is 50 pixels, which at scale 2
    // adds 25 to offset.y.
    if (horizontal) next.x -= shift(target.x, target.x + target.width, view.x, view.x + view.width, true) / scale;
    if (vertical) next.y += shift(target.y, target.y + target.height, view.y, view.y + view.height, false) / scale;
    next = Clamped(next);
    if (next == offset) return false;
    offset = next;
    onValueChanged.Invoke(NormalizedPosition());
    return true;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    dragStartOffset = offset;
    dragStartPointer = event.position;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const float scale = event.canvasScale > 0.0f ? event.canvasScale : 1.0f;
    const glm::vec2 moved = (event.position - dragStartPointer) / scale;
    // Counted from the start of the drag, so OnBeginDrag must come first, and a pointer that
    // overshot the end has to come back before the content moves again.
    glm::vec2 next = dragStartOffset;
    if (horizontal) next.x -= moved.x;
    if (vertical) next.y += moved.y;
    next = Clamped(next);
    if (next != offset) {
        offset = next;
        onValueChanged.Invoke(NormalizedPosition());
    }
}

}  // namespace engine
