// The tic-tac-toe scene "TicTacToe", built in code: the turn label, the board container with
// its game component, the end panel with the result, the time and a restart button, and the
// way back to the menu. Relies on TacTacToe, the shared puzzle way out and the engine's UI.
#pragma once

#include "engine/core/scene_registry.h"

namespace engine {
class Engine;
}

namespace puzzles::tic_tac_toe {

inline constexpr const char* kSceneName = "TicTacToe";

void RegisterScenes(engine::SceneRegistry& scenes);
void BuildScene(engine::Engine& engine);

}  // namespace puzzles::tic_tac_toe
