/*
 * Draws a border as four quads just outside the element's local rectangle, each corner put through
 * LocalToScreen so the border turns and scales with the element. Nothing is drawn when the colour
 * is fully transparent or the thickness is not positive.
 */
#include "engine/ui/ui_outline.h"

#include "engine/ui/ui_rect.h"

namespace engine {

void UiOutline::Paint(DrawList& list, const UiRect& rect, const UiPaintContext& context) const {
    const Color c = PaintColor(context.groupAlpha);
    if (c.a <= 0.0f || thickness <= 0.0f) return;
    const Rect r = rect.LocalRect();
    // The bands never overlap, so a translucent colour is not blended twice at the corners. For a
    // 100 by 50 rectangle and thickness 4, bottom and top are 108 by 4, left and right 4 by 50.
    const float t = thickness;
    // Four bands in local reference pixels: bottom and top span the corners, left and right fill between.
    const Rect bands[4] = {{r.x - t, r.y - t, r.width + 2 * t, t},
                           {r.x - t, r.y + r.height, r.width + 2 * t, t},
                           {r.x - t, r.y, t, r.height},
                           {r.x + r.width, r.y, t, r.height}};
    for (const Rect& b : bands) {
        const glm::vec2 corners[4] = {rect.LocalToScreen({b.x, b.y}), rect.LocalToScreen({b.x + b.width, b.y}),
                                      rect.LocalToScreen({b.x + b.width, b.y + b.height}),
                                      rect.LocalToScreen({b.x, b.y + b.height})};
        list.AddQuad(corners, c);
    }
}

}  // namespace engine
