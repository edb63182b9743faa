// The rectangle of a UI element: anchors and pivot as fractions of the parent's rectangle,
// anchored position and size delta in reference pixels. The UiSystem's layout pass turns
// them into the object's local position and a screen rectangle. Relies on Transform for the
// element's rotation and scale, which apply about the pivot.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class UiSystem;

class UiRect : public Component {
public:
    // Fractions of the parent's rectangle; equal min and max pin a point, different ones stretch.
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    // The point of this rectangle that the anchored position places (0,0 bottom left).
    glm::vec2 pivot{0.5f, 0.5f};
    // Reference pixels from the anchor point (between the anchors, at the pivot's fraction).
    glm::vec2 anchoredPosition{0.0f};
    // Reference pixels added to the anchors' span; with pinned anchors it is the size.
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Convenience setters for scene building.
    UiRect& SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min; anchorMax = max; return *this; }
    UiRect& Stretch() { return SetAnchors({0, 0}, {1, 1}).SetSize({0, 0}); }
    UiRect& SetSize(glm::vec2 size) { sizeDelta = size; return *this; }
    UiRect& SetPosition(glm::vec2 position) { anchoredPosition = position; return *this; }
    UiRect& SetPivot(glm::vec2 p) { pivot = p; return *this; }

    // --- results of the last layout pass --------------------------------------------------
    // Width and height in reference pixels.
    glm::vec2 Size() const { return size; }
    // Bounding box on the screen in pixels (rotation and scale included).
    Rect ScreenRect() const { return screenRect; }
    // True if the screen point lies inside the (possibly rotated) rectangle.
    bool Contains(glm::vec2 screenPoint) const;
    // The rectangle's corners on the screen: bottom-left, bottom-right, top-right, top-left.
    void ScreenCorners(glm::vec2 (&corners)[4]) const;
    // Local reference pixels (origin at the pivot) to a screen point, and back.
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;
    // Local rectangle in reference pixels relative to the pivot.
    Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    // Local reference pixels (origin at the pivot, z out of the screen) to screen pixels.
    const glm::mat4& ScreenMatrix() const { return toScreen; }
    // Screen pixels per local reference pixel along the element's own y axis.
    float ScreenScaleY() const;
    // Product of the CanvasGroup alphas above and on this element.
    float GroupAlpha() const { return groupAlpha; }
    bool GroupInteractable() const { return groupInteractable; }
    bool GroupBlocksRaycasts() const { return groupBlocksRaycasts; }
    // Screen pixels per reference pixel of this element's canvas.
    float CanvasScale() const { return canvasScale; }
    bool LaidOut() const { return laidOut; }

private:
    friend class UiSystem;

    glm::vec2 size{0.0f};
    glm::mat4 toScreen{1.0f};  // local reference pixels (origin at the pivot) to screen pixels
    Rect screenRect;
    float groupAlpha = 1.0f;
    float canvasScale = 1.0f;
    bool groupInteractable = true;
    bool groupBlocksRaycasts = true;
    bool laidOut = false;
    // The local position the layout wrote last; a different value means game code moved the
    // transform, and the move is taken into the anchored position.
    glm::vec3 writtenLocalPosition{0.0f};
};

}  // namespace engine
