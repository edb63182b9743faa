/*
 * Turns pointer events into lines across the letters and reports finished ones to WordSearch. Each
 * frame OnFrame polls the subclass and runs Press, Drag and Release in that order; they share the
 * two cell indices and currentLine. A finished line's object is named after its indices, and undo
 * reads that name back to report the same pair as removed.
 */
#include "games/puzzles/word_search/draw_lines.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_rect.h"
#include "games/puzzles/board_layout.h"
#include "games/puzzles/word_search/word_search.h"

namespace puzzles::word_search {
namespace {

// "12-40" back to its two indices.
std::optional<std::pair<int, int>> LineEnds(const std::string& name) {
    // The first dash is the separator, so a name such as "-1-5" has an empty first number and
    // gives no result. Release names lines only with indices from 0 up.
    const size_t dash = name.find('-');
    if (dash == std::string::npos) return std::nullopt;
    int a = 0, b = 0;
    const char* s = name.data();
    if (std::from_chars(s, s + dash, a).ec != std::errc()) return std::nullopt;
    if (std::from_chars(s + dash + 1, s + name.size(), b).ec != std::errc()) return std::nullopt;
    return std::pair{a, b};
}

// The anchored position in the board of the cell whose text this is.
glm::vec2 CellAnchor(const engine::UiText& label) {
    const engine::Object* cell = label.GetObject().Parent();
    const auto* rect = cell ? cell->GetComponent<engine::UiRect>() : nullptr;
    return rect ? rect->anchoredPosition : glm::vec2(0.0f);
}

}  // namespace

void LineDrawer::OnCreate() { wordSearch = GetEngine().FindComponent<WordSearch>(); }

int LineDrawer::closestLetter(glm::vec2 screenPoint) const {
    const WordSearch* game = wordSearch.Get();
    const engine::UiRect* board = game ? game->rect.Get() : nullptr;
    if (!board) return -1;
    const glm::vec2 at = ToBoardPixels(*board, screenPoint);
    int closest = -1;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < game->characters.size(); ++i) {
        const engine::UiText* label = game->characters[i].label.Get();
        if (!label) continue;
        const float d = glm::distance(at, BoardPositionOf(*board, engine::RectOf(*label)));
        if (d < best) {
            best = d;
            closest = static_cast<int>(i);
        }
    }
    // With no labels best stays infinite and the test fails. At a cell width of 100 the mouse
    // reaches 50 and the touch about 83, so a pointer 60 away picks a letter by touch only.
    return best <= Reach(game->width) ? closest : -1;
}

void LineDrawer::OnFrame() {
    const Pointer p = Poll();
    if (p.pressed) Press(p.position);
    if (p.dragged && drawing) Drag(p.position);
    if (p.released) Release();
}

void LineDrawer::Press(glm::vec2 at) {
    startCharacterCell = closestLetter(at);
    // A tap without a drag leaves this at -1, which makes Release throw the line away.
    endCharacterCell = -1;
    if (startCharacterCell < 0) return;
    engine::Object* made = GetEngine().Instantiate(line, &GetObject());
    currentLine = made->GetComponent<engine::UiRect>();
    if (randomColors) {
        engine::Random& random = GetEngine().random;
        const engine::Color colour{random.Value(), random.Value(), random.Value(), lineTransparency};
        if (auto* image = made->GetComponent<engine::UiImage>()) image->color = colour;
        if (wordSearch) wordSearch->lastColor = colour;
    }
    // Nothing to show until the pointer reaches a second letter.
    if (currentLine) currentLine->sizeDelta = {0.0f, 0.0f};
    drawing = true;
}

void LineDrawer::Drag(glm::vec2 at) {
    endCharacterCell = closestLetter(at);
    WordSearch* game = wordSearch.Get();
    engine::UiRect* shown = currentLine.Get();
    // Off the letters the line keeps its last shape, but the end is already -1, so releasing there
    // discards it.
    if (endCharacterCell < 0 || !game || !shown) return;
    const auto* from = game->characters[static_cast<size_t>(startCharacterCell)].label.Get();
    const auto* to = game->characters[static_cast<size_t>(endCharacterCell)].label.Get();
    if (!from || !to) return;
    const glm::vec2 a = CellAnchor(*from), b = CellAnchor(*to);
    const float w = game->width;
    // With centres 300 apart, a width of 100 and lineEndLength 1 the line is 400 long, half a cell
    // past each centre. Setting it at the midpoint and turning it by the angle needs a pivot in
    // its middle.
    shown->sizeDelta = {glm::distance(a, b) + w * lineEndLength, lineWithCellWidth ? w : lineWidth};
    shown->anchoredPosition = (a + b) * 0.5f;
    glm::vec3 euler = shown->GetTransform().LocalEulerAngles();
    euler.z = glm::degrees(std::atan2(b.y - a.y, b.x - a.x));
    shown->GetTransform().SetLocalEulerAngles(euler);
}

void LineDrawer::Release() {
    drawing = false;
    engine::UiRect* shown = currentLine.Get();
    if (startCharacterCell < 0 || endCharacterCell < 0 || startCharacterCell == endCharacterCell) {
        if (shown) GetEngine().Destroy(&shown->GetObject());
    } else if (shown) {
        WordSearch* game = wordSearch.Get();
        const engine::UiText* endLabel = game ? game->characters[static_cast<size_t>(endCharacterCell)].label.Get() : nullptr;
        const glm::vec2 position = endLabel ? CellAnchor(*endLabel) : glm::vec2(0.0f);
        // The name is the only record of the line's ends, so undo depends on this format.
        shown->GetObject().name = std::to_string(startCharacterCell) + "-" + std::to_string(endCharacterCell);
        lines.emplace_back(&shown->GetObject());
        if (game) game->drewNewLine(startCharacterCell, endCharacterCell, false, position);
    }
    currentLine.Reset();
}

// Handles to objects already destroyed are dropped first. The name is read before Destroy, and the
// removal is reported even if the line matched no word.
void LineDrawer::undo() {
    while (!lines.empty() && !lines.back()) lines.pop_back();
    if (lines.empty()) return;
    engine::Object* newest = lines.back().Get();
    lines.pop_back();
    if (const auto ends = LineEnds(newest->name); ends && wordSearch) {
        wordSearch->drewNewLine(ends->first, ends->second, true, {0.0f, 0.0f});
    }
    GetEngine().Destroy(newest);
}

LineDrawer::Pointer DrawLinesMouseInput::Poll() const {
    const engine::InputState& input = GetEngine().input;
    Pointer p;
    p.pressed = input.GetMouseButtonDown(0);
    // The press frame is left out, so Press runs alone first. Holding the button still counts as a
    // drag, while a touch drags only when it moves.
    p.dragged = input.GetMouseButton(0) && !p.pressed;
    p.released = input.GetMouseButtonUp(0);
    p.position = input.MousePosition();
    return p;
}

LineDrawer::Pointer DrawLinesTouchInput::Poll() const {
    const auto& touches = GetEngine().input.Touches();
    Pointer p;
    if (touches.empty()) return p;
    const engine::Touch& first = touches.front();
    p.position = first.position;
    p.pressed = first.phase == engine::TouchPhase::Began;
    p.dragged = first.phase == engine::TouchPhase::Moved;
    p.released = first.phase == engine::TouchPhase::Ended;
    return p;
}

}  // namespace puzzles::word_search
