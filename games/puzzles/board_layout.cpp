/*
 * Turns container sizes into cell sizes and drives timed fills for grid boards. The sizing helpers
 * share one division of a length among cells, and SizeSquareCells feeds it a container size that
 * LaidOutSize has made sure exists. StaggeredFill hands out indices over time. CellName and
 * CellIndex are inverses, so an index written into an object's name can be read back later.
 */
#include "games/puzzles/board_layout.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace puzzles {
namespace {

float Divided(float length, int count, float spacing, int paddingBefore, int paddingAfter) {
    if (count < 1) return 0.0f;
    const float n = static_cast<float>(count);
    // Gaps and padding come off the length before it is shared out: 400 wide, 4 columns, spacing
    // 10 and padding 5 + 5 give 100 - 7.5 - 2.5 = 90, and 4 * 90 + 3 * 10 + 10 is 400 again.
    return length / n - spacing * (n - 1.0f) / n - static_cast<float>(paddingBefore + paddingAfter) / n;
}

}  // namespace

float CellWidth(float width, int columns, float spacingX, const engine::UiPadding& padding) {
    return Divided(width, columns, spacingX, padding.left, padding.right);
}

float CellWidth(float width, int columns, const engine::GridLayout& grid) {
    return CellWidth(width, columns, grid.spacing.x, grid.padding);
}

float CellHeight(float height, int rows, float spacingY, const engine::UiPadding& padding) {
    return Divided(height, rows, spacingY, padding.bottom, padding.top);
}

int CenteredTopPadding(float height, float cellWidth, float spacingY, int rows) {
    return static_cast<int>(std::trunc(height * 0.5f - (cellWidth + spacingY) * static_cast<float>(rows) * 0.5f));
}

glm::vec2 LaidOutSize(engine::UiRect& container) {
    if (!container.LaidOut()) engine::UiSystem::Ensure(container.GetEngine()).Layout();
    return container.Size();
}

float SizeSquareCells(engine::GridLayout& grid, engine::UiRect& container, int columns) {
    const float width = CellWidth(LaidOutSize(container).x, columns, grid);
    grid.cellSize = {width, width};
    return width;
}

engine::Sequence StaggeredFill(int count, float effectTime, StaggerWait when, std::function<void(int)> reveal) {
    // A count of 0 or less skips the division and the loop, so the sequence ends without calling
    // reveal.
    const float wait = count > 0 ? effectTime / static_cast<float>(count) : 0.0f;
    for (int i = 0; i < count; ++i) {
        if (when == StaggerWait::BeforeEach) co_await engine::WaitSeconds{wait};
        reveal(i);
        if (when == StaggerWait::AfterEach) co_await engine::WaitSeconds{wait};
    }
}

std::string CellName(int index) { return std::to_string(index); }

std::optional<int> CellIndex(const engine::Object& cell) {
    const std::string& name = cell.name;
    int index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // from_chars stops at the first non-digit, so "12a" parses as 12 with end short of the name
    // and must be refused here; an empty name or a too large number sets error, and "-3" fails the
    // sign test.
    if (error != std::errc() || end != name.data() + name.size() || index < 0) return std::nullopt;
    return index;
}

void RestartActiveScene(engine::Engine& engine) { engine.scenes.Load(engine.scenes.ActiveName()); }

void Quit(engine::Engine& engine) { engine.RequestQuit(); }

glm::vec2 ToBoardPixels(const engine::UiRect& board, glm::vec2 screenPoint) { return board.ScreenToLocal(screenPoint); }

glm::vec2 BoardPositionOf(const engine::UiRect& board, const engine::UiRect& element) {
    return board.ScreenToLocal(element.LocalToScreen({0.0f, 0.0f}));
}

}  // namespace puzzles
