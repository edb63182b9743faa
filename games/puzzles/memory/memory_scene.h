// The memory game's scene "MemoryGame", built in code in level mode: the level caption and
// clock, the board container with its game component, the start panel, the end panel with
// the new-game button, and the way back to the menu. The levels (4 × 3 up to 6 × 6) are listed
// here. Relies on MemoryGame, MemoryTile, the card pictures and the engine's UI.
#pragma once

#include <vector>

#include "engine/core/scene_registry.h"
#include "games/puzzles/memory/memory_game.h"

namespace engine {
class Engine;
}

namespace puzzles::memory {

inline constexpr const char* kSceneName = "MemoryGame";

std::vector<level> Levels();

void RegisterScenes(engine::SceneRegistry& scenes);
void BuildScene(engine::Engine& engine);

}  // namespace puzzles::memory
