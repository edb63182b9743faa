// The word search's line drawers: press on a letter, drag to another, release to finish a
// line, which WordSearch checks against its words; undo takes the newest line away. The two
// differ only in the pointer they poll (the mouse, or the first touch) and in how near a
// letter the pointer must be. Positions are compared in the board's reference pixels.
// Lines are children of the drawer's object, a rectangle over the board with the same size
// and place, so cells' anchored positions place them. Relies on WordSearch and the engine's UI.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
class UiRect;
}  // namespace engine

namespace puzzles::word_search {

class WordSearch;

class LineDrawer : public engine::Component {
public:
    // --- set on the component ---------------------------------------------------------------
    engine::Template line;          // an image; anchored at the top-left corner like the cells
    float lineWidth = 40.0f;        // reference pixels
    bool lineWithCellWidth = true;  // thickness = cell width
    float lineEndLength = 1.0f;     // cell widths added beyond the two letter centres in all
    float lineTransparency = 0.45f;
    bool randomColors = true;

    // --- state ------------------------------------------------------------------------------
    engine::Handle<WordSearch> wordSearch;
    int startCharacterCell = -1;  // grid indices; -1: none
    int endCharacterCell = -1;
    bool drawing = false;
    engine::Handle<engine::UiRect> currentLine;
    std::vector<engine::Handle<engine::Object>> lines;  // oldest first

    // Bound to the undo button.
    void undo();

    // The letter nearest to a screen point within the drawer's reach, or -1.
    int closestLetter(glm::vec2 screenPoint) const;
    // How far from a letter's centre the pointer still picks it, in reference pixels.
    virtual float Reach(float cellWidth) const = 0;

protected:
    struct Pointer {
        bool pressed = false, dragged = false, released = false;
        glm::vec2 position{0.0f};
    };
    virtual Pointer Poll() const = 0;

    void OnCreate() override;
    void OnFrame() override;

private:
    void Press(glm::vec2 at);
    void Drag(glm::vec2 at);
    void Release();
};

// Button 0 of the mouse.
class DrawLinesMouseInput : public LineDrawer {
public:
    float Reach(float cellWidth) const override { return 0.5f * cellWidth; }

protected:
    Pointer Poll() const override;
};

// The first touch; nothing happens while there is none.
class DrawLinesTouchInput : public LineDrawer {
public:
    float Reach(float cellWidth) const override { return cellWidth / 1.2f; }

protected:
    Pointer Poll() const override;
};

}  // namespace puzzles::word_search
