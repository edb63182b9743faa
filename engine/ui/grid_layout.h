// A grid container: places the active children that have a UiRect left to right, then top to
// bottom, in attach order, each of `cellSize`, with `spacing` between cells and `padding`
// inside the edges. Columns follow from the width, or a fixed column or row count. After the
// layout pass each child's anchors are the container's top-left corner and its anchored
// position is readable.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class GridLayout : public Component, public UiLayoutController {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};  // reference pixels
    glm::vec2 spacing{0.0f, 0.0f};
    UiPadding padding;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns or rows, for the fixed constraints
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    // Makes the container exactly as high as its rows (for scroll view content).
    bool fitHeight = false;

    // Columns for `count` children in a container `width` wide (at least 1).
    int ColumnsFor(int count, float width) const;

    void Arrange(UiRect& self) override;
    std::optional<float> FittedHeight(float width) const override;

private:
    int ActiveChildCount() const;
};

}  // namespace engine
