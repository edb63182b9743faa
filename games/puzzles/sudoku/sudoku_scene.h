// The Sudoku scene ("Sudoku"), built in code: a backdrop filled by Grid, the board of nine
// boxes, the loading text, the number panel (child 0 a hint, children 1–9 the digit tiles,
// child 10 a tile that clears a cell), the "max clues" slider, show-solution and new-game
// buttons, and the way back to the menu.
#pragma once

namespace engine {
class Engine;
class SceneRegistry;
}  // namespace engine

namespace puzzles::sudoku {

inline constexpr const char* kSceneName = "Sudoku";

void BuildScene(engine::Engine& engine);
void RegisterScenes(engine::SceneRegistry& scenes);

}  // namespace puzzles::sudoku
