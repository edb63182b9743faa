// The sliding puzzle's scene "SlidingPuzzle", built in code: the level label, the board
// container with its base tiles and game component, the tiles panel of the same geometry, the
// reload button, the end animation and the way back to the menu. The levels (a picture and a
// board size each) are listed here. Relies on SlidingPuzzle, its pictures and the engine's UI.
#pragma once

#include <vector>

#include "engine/core/scene_registry.h"
#include "games/puzzles/sliding_puzzle/sliding_puzzle.h"

namespace engine {
class Engine;
}

namespace puzzles::sliding_puzzle {

inline constexpr const char* kSceneName = "SlidingPuzzle";

// The levels in order, N from 3 to 5, one painted picture each.
std::vector<puzzle> Levels();

void RegisterScenes(engine::SceneRegistry& scenes);
void BuildScene(engine::Engine& engine);

}  // namespace puzzles::sliding_puzzle
