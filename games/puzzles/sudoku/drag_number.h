// A number tile of the Sudoku panel: dragged with the pointer, it outlines the closest free
// cell within reach, drops its digit there (a short "end" animation on the cell, then home),
// or glides back home. Its home is its anchored position in the panel, taken on its first
// frame (once the panel shows it and it is laid out). Distances are reference pixels of the
// board, whatever the window's scale. Relies on Sudoku, the UI's drag events and UiOutline.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_events.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace puzzles::sudoku {

class Sudoku;

class DragNumber : public engine::Component, public engine::DragHandler {
public:
    // --- set on the component ---------------------------------------------------------------
    float maxDropDistance = 80.0f;  // reference pixels between the tile and a cell's centre
    int resetSpeed = 25;            // the glide home covers resetSpeed × 100 reference pixels a second

    // --- state ------------------------------------------------------------------------------
    bool returnToStart = false;
    float startTime = 0.0f;  // game seconds
    float journeyLength = 0.0f;
    glm::vec2 lerpStart{0.0f};
    engine::Handle<Sudoku> sudoku;
    glm::vec2 startPosition{0.0f};  // anchored position in the panel
    engine::Handle<engine::Animator> animator;

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    // The "cell"-tagged object nearest to `screenPoint` (the first of equals), switching every
    // outline off on the way; `distance` in the board's reference pixels.
    engine::Object* closestCell(glm::vec2 screenPoint, float& distance) const;
    // The tile's digit: the text of its child 0.
    std::string Digit() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    // A screen point as an anchored position of this tile in its panel.
    glm::vec2 AnchoredAt(glm::vec2 screenPoint) const;
    // The free (non-clue) cell at `cellObject`, if it is one.
    bool IsFreeCell(const engine::Object& cellObject) const;
    engine::Sequence Drop(glm::vec2 cellScreenPosition);
};

}  // namespace puzzles::sudoku
