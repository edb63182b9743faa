// Components that take part in the layout pass: they place their element's children (grid,
// vertical list, scroll view, slider parts) or adjust their own size, once their element's
// rectangle is known and before the children are laid out.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace engine {

class UiRect;

class UiLayoutController {
public:
    virtual ~UiLayoutController() = default;
    // `self` is the rectangle on the same object, laid out for this pass. A change of
    // self.sizeDelta is taken into account (the rectangle is laid out again afterwards).
    virtual void Arrange(UiRect& self) = 0;
    // The height this controller gives its element for a width, if it sizes its element to
    // its content; a scroll view asks it before the pass reaches the content.
    virtual std::optional<float> FittedHeight(float /*width*/) const { return std::nullopt; }
};

// Where a layout puts the block of its children when they do not fill it.
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Fractions of the free space left of (x) and above (y) the children's block.
inline glm::vec2 AlignmentFractions(ChildAlignment a) {
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// Padding inside a layout's edges, in whole reference pixels.
struct UiPadding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

}  // namespace engine
