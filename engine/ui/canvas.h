// The root of a UI tree, drawn over the world: its children are laid out on a reference
// canvas (1080 x 1920 in portrait, 1920 x 1080 in landscape) scaled to the screen so that the
// whole reference canvas stays visible. Canvases draw in `sortOrder` (later ones on top).
// Relies on the UiSystem, which it adds to the engine when none is there yet.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

class UiSystem;

class Canvas : public Component {
public:
    static constexpr glm::vec2 kPortraitReference{1080.0f, 1920.0f};
    static constexpr glm::vec2 kLandscapeReference{1920.0f, 1080.0f};

    // The reference size and the scale factor a screen of this size (pixels) gets.
    static glm::vec2 ReferenceFor(glm::vec2 screen);
    static float ScaleFor(glm::vec2 screen);

    // Higher draws later, on top, and gets pointer events first. Equal orders keep creation order.
    int sortOrder = 0;

    Canvas();
    // Given once when the canvas is made: the tie-break between equal sort orders, which
    // switching the canvas off and on leaves alone.
    std::uint64_t CreationNumber() const { return creationNumber; }

    // Results of the last layout pass.
    // The reference size in use: landscape when the screen is wider than high.
    glm::vec2 ReferenceSize() const { return referenceSize; }
    // Screen pixels per reference pixel: the smaller of width / reference width and
    // height / reference height.
    float ScaleFactor() const { return scaleFactor; }
    // The canvas's own size in reference pixels: the screen divided by the scale factor, so at
    // least the reference size on both axes.
    glm::vec2 Size() const { return size; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class UiSystem;
    glm::vec2 referenceSize = kPortraitReference;
    glm::vec2 size = kPortraitReference;
    float scaleFactor = 1.0f;
    std::uint64_t creationNumber;
};

// Alpha, raycast blocking and interactivity for an element and everything below it; nested
// groups multiply their alphas and combine their flags with "and".
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    // False lets pointer events pass through this subtree to whatever lies below.
    bool blocksRaycasts = true;
    // False makes buttons and sliders below ignore the pointer and show their disabled look.
    bool interactable = true;
};

}  // namespace engine
