// The bird game's scenes, built in code: the menu "MenuHoppel" and the play scenes
// "Gameplay" (day), "Gameplay_2" (dusk) and "Gameplay_3" (night), which share every component
// and differ only in their look. Relies on the bird components, physics, rendering and UI.
#pragma once

#include "engine/core/scene_registry.h"

namespace engine {
class Engine;
}

namespace bird {

inline constexpr const char* kMenuScene = "MenuHoppel";
inline constexpr const char* kPlayScenes[3] = {"Gameplay", "Gameplay_2", "Gameplay_3"};
// Where the menu's home button and the back key lead.
inline constexpr const char* kHubScene = "MainScene";

void RegisterScenes(engine::SceneRegistry& scenes);

void BuildMenuScene(engine::Engine& engine);
// `look`: 0 day, 1 dusk, 2 night.
void BuildPlayScene(engine::Engine& engine, int look);

}  // namespace bird
