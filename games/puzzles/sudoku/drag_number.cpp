/*
 * Moves a number tile with the pointer and decides on release whether its digit lands in a cell.
 * Each drag step places the tile, clears the outlines and lights the nearest cell if it qualifies;
 * the release repeats the same test. A hit writes the digit into the cell's label and starts the
 * Drop sequence, while a miss records the start of a glide that OnFrame carries out. The flag
 * `returnToStart` is what connects the release to OnFrame, and a new drag clears it.
 */
#include "games/puzzles/sudoku/drag_number.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/ui_outline.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/board_layout.h"
#include "games/puzzles/sudoku/sudoku.h"

namespace puzzles::sudoku {

void DragNumber::OnCreate() {
    sudoku = GetEngine().FindComponent<Sudoku>();
    animator = GetObject().GetComponent<engine::Animator>();
}

void DragNumber::OnFirstFrame() {
    if (auto* own = GetObject().GetComponent<engine::UiRect>()) startPosition = own->anchoredPosition;
}

// Empty when the child or its text is missing; a drop would then blank the cell's label.
std::string DragNumber::Digit() const {
    engine::Object* child = GetObject().Child(0);
    auto* text = child ? child->GetComponent<engine::UiText>() : nullptr;
    return text ? text->text : "";
}

glm::vec2 DragNumber::AnchoredAt(glm::vec2 screenPoint) const {
    auto* own = GetObject().GetComponent<engine::UiRect>();
    engine::Object* parent = GetObject().Parent();
    auto* panel = parent ? parent->GetComponent<engine::UiRect>() : nullptr;
    if (!own || !panel) return startPosition;
    // Pinned anchors: the anchor point sits at the anchor's fraction of the panel.
    const glm::vec2 anchorPoint = (own->anchorMin - panel->pivot) * panel->Size();
    // With anchor (0, 1), pivot (0.5, 0.5) and a 400 × 200 panel the anchor point is (−200, 100),
    // so the local point (−150, 80) becomes the anchored position (50, −20).
    return panel->ScreenToLocal(screenPoint) - anchorPoint;
}

bool DragNumber::IsFreeCell(const engine::Object& cellObject) const {
    const std::optional<int> index = CellIndex(cellObject);
    // The bound also refuses every cell while `cells` is still empty.
    if (!sudoku || !index || *index >= static_cast<int>(sudoku->cells.size())) return false;
    return !sudoku->cells[static_cast<size_t>(*index)].clue;
}

engine::Object* DragNumber::closestCell(glm::vec2 screenPoint, float& distance) const {
    // Infinity lets the first measured cell win and keeps the callers' reach test false when
    // nothing is found.
    distance = std::numeric_limits<float>::infinity();
    engine::UiRect* board = sudoku ? sudoku->rect.Get() : nullptr;
    if (!board) return nullptr;
    const glm::vec2 at = ToBoardPixels(*board, screenPoint);
    engine::Object* closest = nullptr;
    for (engine::Object* candidate : GetEngine().FindAllWithTag("cell")) {
        // This comes before the rect check and the distance, so farther cells lose their outline
        // too, and the call on release removes the last highlight.
        if (auto* outline = candidate->GetComponent<engine::UiOutline>()) outline->SetEnabled(false);
        auto* cellRect = candidate->GetComponent<engine::UiRect>();
        if (!cellRect) continue;
        const float d = glm::distance(at, BoardPositionOf(*board, *cellRect));
        if (d < distance) {
            distance = d;
            closest = candidate;
        }
    }
    return closest;
}

// Stops a glide still under way; otherwise OnFrame would keep pulling the tile home against the
// pointer.
void DragNumber::OnBeginDrag(const engine::PointerEvent&) { returnToStart = false; }

void DragNumber::OnDrag(const engine::PointerEvent& event) {
    if (auto* own = GetObject().GetComponent<engine::UiRect>()) own->anchoredPosition = AnchoredAt(event.position);
    float distance = 0.0f;
    engine::Object* closest = closestCell(event.position, distance);
    // Only the nearest cell is tested. If that one is a clue, a free cell slightly farther away is
    // not taken instead, even within reach.
    if (closest && distance <= maxDropDistance && IsFreeCell(*closest)) {
        if (auto* outline = closest->GetComponent<engine::UiOutline>()) outline->SetEnabled(true);
    }
}

void DragNumber::OnEndDrag(const engine::PointerEvent& event) {
    auto* own = GetObject().GetComponent<engine::UiRect>();
    if (!own) return;
    own->anchoredPosition = AnchoredAt(event.position);
    float distance = 0.0f;
    engine::Object* closest = closestCell(event.position, distance);
    if (closest && distance <= maxDropDistance && IsFreeCell(*closest)) {
        // IsFreeCell has just established that `sudoku` is there and that the index exists and
        // lies within `cells`.
        const int index = *CellIndex(*closest);
        if (engine::UiText* label = sudoku->cells[static_cast<size_t>(index)].label.Get()) label->text = Digit();
        // closestCell returns only objects that have a UiRect, which is why the result is used
        // without a check. The position passed on is the cell's local origin.
        StartSequence(Drop(closest->GetComponent<engine::UiRect>()->LocalToScreen({0.0f, 0.0f})));
        return;
    }
    startTime = static_cast<float>(GetEngine().time.GameTime());
    lerpStart = own->anchoredPosition;
    // Measured from where the tile was let go, so the glide has constant speed and a longer way
    // takes longer.
    journeyLength = glm::distance(lerpStart, startPosition);
    returnToStart = true;
}

// Snaps the tile onto the cell, holds the "end" animation for 0.3 s and jumps home without a
// glide. The rect is fetched again after the wait instead of keeping a pointer across it.
engine::Sequence DragNumber::Drop(glm::vec2 cellScreenPosition) {
    if (auto* own = GetObject().GetComponent<engine::UiRect>()) own->anchoredPosition = AnchoredAt(cellScreenPosition);
    if (animator) animator->SetBool("end", true);
    co_await engine::WaitSeconds{0.3f};
    if (auto* own = GetObject().GetComponent<engine::UiRect>()) own->anchoredPosition = startPosition;
    if (animator) animator->SetBool("end", false);
}

void DragNumber::OnFrame() {
    if (!returnToStart) return;
    auto* own = GetObject().GetComponent<engine::UiRect>();
    if (!own) return;
    // Released at home: nothing to glide (the division below would have no length).
    if (journeyLength <= 0.0f) {
        own->anchoredPosition = startPosition;
        returnToStart = false;
        return;
    }
    const float now = static_cast<float>(GetEngine().time.GameTime());
    // With resetSpeed 25 and 500 pixels to go, t = elapsed × 2500 ÷ 500, so the tile is home after
    // 0.2 s. The clamp stops a late frame from overshooting.
    const float t = std::clamp((now - startTime) * static_cast<float>(resetSpeed) * 100.0f / journeyLength, 0.0f, 1.0f);
    own->anchoredPosition = lerpStart + (startPosition - lerpStart) * t;
    if (t >= 1.0f) returnToStart = false;
}

}  // namespace puzzles::sudoku
