// The ball game's scene "BallGame", built in code: the playfield with its walls, guides,
// hinged flippers, drain, inactive obstacles and target points, the ball and target and
// burst templates, the long-lived score keeper, sound player and link record, and the UI
// (score, countdown rings, the menu and end panel). Relies on the game's components, 2D
// physics, rendering, particles, audio, the UI toolkit and the deployment configuration.
#pragma once

#include "engine/core/scene_registry.h"

namespace engine {
class Engine;
}

namespace ball {

inline constexpr const char* kGameScene = "BallGame";

// Designer values of the scene's GameManager.
inline constexpr float kTorqueForce = 60.0f;  // N·m per frame held, tuned at 60 frames per second

void RegisterScenes(engine::SceneRegistry& scenes);
void BuildGameScene(engine::Engine& engine);

}  // namespace ball
