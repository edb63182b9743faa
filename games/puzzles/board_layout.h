// The board conventions the five puzzle games share: square cells sized from their grid
// container, vertical centring, cells revealed one after another on game time, cells named by
// their index, restarting by the active scene's name, and pointer positions in the board's
// reference pixels. Relies on the engine's UI (GridLayout, UiRect) and sequences.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/sequence.h"
#include "engine/ui/ui_layout.h"

namespace engine {
class Engine;
class GridLayout;
class Object;
class UiRect;
}  // namespace engine

namespace puzzles {

// Width of each of `columns` cells across a container `width` reference pixels wide, less the
// spacing between them and the padding at both sides. `columns` below 1 gives 0.
float CellWidth(float width, int columns, float spacingX, const engine::UiPadding& padding);
float CellWidth(float width, int columns, const engine::GridLayout& grid);
// Height of each of `rows` cells in a container `height` high (boards whose cells are not square).
float CellHeight(float height, int rows, float spacingY, const engine::UiPadding& padding);
// The top padding that centres `rows` rows of `cellWidth` square cells vertically in a
// container `height` high, truncated toward zero.
int CenteredTopPadding(float height, float cellWidth, float spacingY, int rows);

// The container's size in reference pixels, laying the UI out first when no pass has reached it yet.
glm::vec2 LaidOutSize(engine::UiRect& container);
// Sets the grid's cells square, sized for `columns` across its container; returns the width.
float SizeSquareCells(engine::GridLayout& grid, engine::UiRect& container, int columns);

// Reveals `count` items, calling `reveal(i)` for i = 0 … count − 1 with effectTime ÷ count seconds
// of game time between them (so the fill stops while the time scale is 0), waiting before each
// item or after each. Start it on a component or co_await it inside another sequence.
enum class StaggerWait { BeforeEach, AfterEach };
engine::Sequence StaggeredFill(int count, float effectTime, StaggerWait when, std::function<void(int)> reveal);

// A cell is named with its index in decimal; the handlers read it back (none for other names).
std::string CellName(int index);
std::optional<int> CellIndex(const engine::Object& cell);

// New game, restart and reload: the active scene again, by its name, built from scratch.
void RestartActiveScene(engine::Engine& engine);
// A game's quit action ends the application.
void Quit(engine::Engine& engine);

// UI world positions are screen pixels while boards measure in reference pixels: a screen
// point, or the pivot of an element, in the board's own reference pixels (origin at its pivot).
glm::vec2 ToBoardPixels(const engine::UiRect& board, glm::vec2 screenPoint);
glm::vec2 BoardPositionOf(const engine::UiRect& board, const engine::UiRect& element);

}  // namespace puzzles
