/*
 * Stacks an object's active child rectangles downward and can size the container to fit them.
 * Measuring and placing share one row filter and one height rule, so the fitted height matches the
 * rows placed. Nothing is remembered between calls.
 */
#include "engine/ui/vertical_layout.h"

#include "engine/core/object.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

template <class Each>
void ForEachRow(const Object& o, Each each) {
    for (Object* child : o.Children()) {
        if (!child->ActiveSelf() || child->IsGoingAway()) continue;
        if (UiRect* r = child->GetComponent<UiRect>()) each(*r);
    }
}

}  // namespace

float VerticalLayout::ContentHeight() const {
    float total = 0.0f;
    int rows = 0;
    ForEachRow(GetObject(), [&](UiRect& r) {
        total += childHeight > 0.0f ? childHeight : r.sizeDelta.y;
        ++rows;
    });
    // Gaps lie only between rows: three rows of 40 with spacing 5 and padding 10 + 10 give 120 +
    // 10 + 20 = 150.
    if (rows > 1) total += spacing * static_cast<float>(rows - 1);
    return total + static_cast<float>(padding.top + padding.bottom);
}

std::optional<float> VerticalLayout::FittedHeight(float) const {
    if (!fitHeight) return std::nullopt;
    return ContentHeight();
}

void VerticalLayout::Arrange(UiRect& self) {
    if (fitHeight) self.sizeDelta.y += ContentHeight() - self.Size().y;
    const float pl = static_cast<float>(padding.left), pr = static_cast<float>(padding.right);
    float y = static_cast<float>(padding.top);
    ForEachRow(GetObject(), [&](UiRect& r) {
        const float h = childHeight > 0.0f ? childHeight : r.sizeDelta.y;
        r.anchorMin.y = r.anchorMax.y = 1.0f;
        r.sizeDelta.y = h;
        if (controlChildWidth) {
            r.anchorMin.x = 0.0f;
            r.anchorMax.x = 1.0f;
            r.sizeDelta.x = -(pl + pr);
            // Paddings 10 and 30 with pivot 0.5 give -10: in a container 200 wide, the row spans
            // 10 to 170.
            r.anchoredPosition.x = pl - (pl + pr) * r.pivot.x;
        } else {
            r.anchorMin.x = r.anchorMax.x = 0.0f;
            r.anchoredPosition.x = pl + r.sizeDelta.x * r.pivot.x;
        }
        // Downward is negative from the top anchor: y 10, h 40, pivot 0.5 give -30.
        r.anchoredPosition.y = -(y + h * (1.0f - r.pivot.y));
        y += h + spacing;
    });
}

}  // namespace engine
