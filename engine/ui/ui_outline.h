// A border around a UI element's rectangle, drawn over the element's own graphic while the
// component is enabled (switch it with SetEnabled). It follows the element's rotation and
// scale, and pointer events never stop at it. Relies on the UiSystem, which paints it after
// the other graphics of its object.
#pragma once

#include "engine/ui/ui_graphic.h"

namespace engine {

class UiOutline : public UiGraphic {
public:
    UiOutline() { raycastTarget = false; color = {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Width of the border in reference pixels, outside the rectangle's edges.
    float thickness = 4.0f;

    void Paint(DrawList& list, const UiRect& rect, const UiPaintContext& context) const override;
};

}  // namespace engine
