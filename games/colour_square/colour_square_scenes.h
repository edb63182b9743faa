// The colour-square game's scenes, built in code: "Menu" (title, best score, the main, play
// and options pages) and "Game" (a grid of squares seen by an orthographic camera, the score
// and the time left). Relies on the game's components, physics colliders, rendering and UI.
#pragma once

#include "engine/core/scene_registry.h"

namespace engine {
class Engine;
}

namespace colour_square {

// Where the menu's back key leads.
inline constexpr const char* kHubScene = "MainScene";
// The squares of "Game": a kColumns x kColumns grid.
inline constexpr int kColumns = 4;

void RegisterScenes(engine::SceneRegistry& scenes);

void BuildMenuScene(engine::Engine& engine);
// A `columns` x `columns` grid of squares.
void BuildGameScene(engine::Engine& engine, int columns = kColumns);

}  // namespace colour_square
