// The tunnel game's one scene, "TunnelGame", built in code: the orthographic camera, the game
// manager with its tuning, ball and drop templates, and the four screens (start, play, game
// over, ball selection). Relies on the tunnel components, rendering and UI.
#pragma once

#include "engine/core/scene_registry.h"

namespace engine {
class Engine;
}

namespace tunnel {

inline constexpr const char* kGameScene = "TunnelGame";
// Where the home buttons and the back key lead.
inline constexpr const char* kHubScene = "MainScene";
// Orthographic half height of the view, world units.
inline constexpr float kCameraSize = 8.0f;

void RegisterScenes(engine::SceneRegistry& scenes);
void BuildGameScene(engine::Engine& engine);

}  // namespace tunnel
