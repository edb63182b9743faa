/*
 * Fills its own grid container with copies of a template. OnCreate looks up the layout and
 * rectangle, and OnFirstFrame checks the settings, sets the cell size and starts the timed fill
 * that calls Fill once per index. A failed check logs an error and leaves the board empty.
 */
#include "games/puzzles/grid.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_rect.h"
#include "games/puzzles/board_layout.h"

namespace puzzles {

void Grid::OnCreate() {
    grid = GetObject().GetComponent<engine::GridLayout>();
    rect = GetObject().GetComponent<engine::UiRect>();
}

void Grid::OnFirstFrame() {
    if (x < 1 || y < 1) {
        engine::Log::Error("Grid on \"" + GetObject().name + "\" needs at least one column and one row, not " +
                           std::to_string(x) + " x " + std::to_string(y));
        return;
    }
    if (!grid || !rect || !cell) {
        engine::Log::Error("Grid on \"" + GetObject().name + "\" needs a grid layout, a rectangle and a cell template");
        return;
    }
    const glm::vec2 size = LaidOutSize(*rect);
    const float width = CellWidth(size.x, x, *grid);
    // Square cells take their height from the width alone, so y rows may then need more or less
    // than the container's height.
    const float height = square ? width : CellHeight(size.y, y, grid->spacing.y, grid->padding);
    grid->cellSize = {width, height};
    StartSequence(StaggeredFill(x * y, effectTime, StaggerWait::AfterEach, [this](int index) { Fill(index); }));
}

void Grid::Fill(int index) {
    engine::Object* copy = GetEngine().Instantiate(cell, &GetObject());
    copy->name = CellName(index);
}

}  // namespace puzzles
