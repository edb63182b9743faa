// A list container: places the active children that have a UiRect top to bottom in attach
// order, `spacing` apart inside `padding`, stretched to the container's width unless asked
// not to, each `childHeight` high (or its own height when 0). Used for rows of lists.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class VerticalLayout : public Component, public UiLayoutController {
public:
    float spacing = 0.0f;  // reference pixels
    UiPadding padding;
    float childHeight = 0.0f;  // 0: each child keeps its own height (sizeDelta.y)
    bool controlChildWidth = true;
    // Makes the container exactly as high as its rows (for scroll view content).
    bool fitHeight = false;

    void Arrange(UiRect& self) override;
    std::optional<float> FittedHeight(float width) const override;

private:
    float ContentHeight() const;
};

}  // namespace engine
