// The obstacle game's one scene, "ObstacleGame", built in code: camera, manager, piece,
// obstacle placer and the UI (scores, hint, fade, flash, game-over panel). Relies on the
// obstacle components, physics, rendering, UI and audio.
#pragma once

#include "engine/core/scene_registry.h"

namespace engine {
class Engine;
}

namespace obstacle {

inline constexpr const char* kGameScene = "ObstacleGame";
// Orthographic half height of the view, world units.
inline constexpr float kCameraSize = 14.0f;

void RegisterScenes(engine::SceneRegistry& scenes);
void BuildGameScene(engine::Engine& engine);

}  // namespace obstacle
