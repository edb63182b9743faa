// A scrolling viewport: its own rectangle clips everything below it, and a drag moves the
// `content` rectangle (a descendant) vertically and/or horizontally within bounds. The
// content is pinned to the viewport's top-left edge (its anchors and pivot on the scrolled
// axes are set here); its height usually comes from a layout with fitHeight.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_action.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class UiRect;

class ScrollView : public Component, public UiLayoutController, public DragHandler {
public:
    Handle<UiRect> content;
    bool vertical = true;
    bool horizontal = false;
    // Called with the normalized position whenever a drag moves the content.
    UiAction<glm::vec2> onValueChanged;

    // x: 0 left .. 1 right; y: 1 top .. 0 bottom. Content that fits reads (0, 1).
    glm::vec2 NormalizedPosition() const;
    // Takes effect at the next layout pass (values are clamped to 0..1).
    void SetNormalizedPosition(glm::vec2 position);
    // Reference pixels the content is moved: x to the left, y upwards.
    glm::vec2 ScrollOffset() const { return offset; }
    // The largest offsets the content allows, from the last layout pass.
    glm::vec2 MaxOffset() const { return maxOffset; }
    // Scrolls, as a drag would, by the least that brings `screenRect` (something in the
    // content, in screen pixels of the last layout) wholly into the viewport, as far as the
    // content allows. True if the content moved; the move shows at the next layout pass.
    bool ScrollToShow(const Rect& screenRect);

    void Arrange(UiRect& self) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    glm::vec2 Clamped(glm::vec2 o) const;

    glm::vec2 offset{0.0f};
    glm::vec2 maxOffset{0.0f};
    glm::vec2 dragStartOffset{0.0f};
    glm::vec2 dragStartPointer{0.0f};
    std::optional<glm::vec2> pendingNormalized;
};

}  // namespace engine
