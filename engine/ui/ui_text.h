// A UI text: a string drawn inside its rectangle at a size in reference pixels (scaled with
// the canvas), with colour, alignment and weight. Not a raycast target unless asked.
// The render device wraps and shapes the text; this places it in the element's full
// transform (turned about any axis).
#pragma once

#include <string>

#include "engine/ui/ui_graphic.h"

namespace engine {

class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; color = {0.0f, 0.0f, 0.0f, 1.0f}; }

    std::string text;
    float fontSize = 32.0f;  // reference pixels
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;

    void Paint(DrawList& list, const UiRect& rect, const UiPaintContext& context) const override;
};

}  // namespace engine
