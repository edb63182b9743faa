// The tunnel game's pictures, drawn by code with the engine's painter: the tileable corridor
// texture, the scrolling wall pattern behind it, five balls, the drop and the screens' marks.
#pragma once

#include <array>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace tunnel::art {

inline constexpr int kBallCount = 5;

// Opaque and repeating: the corridor's floor tiles, one repeat per texture size.
std::shared_ptr<engine::Texture> TunnelTexture();
// Opaque and repeating: the pattern seen beyond the corridor's walls.
std::shared_ptr<engine::Texture> BackgroundTexture();
// Ball `index` (0..4), `diameter` world units across.
std::shared_ptr<engine::Sprite> Ball(int index, float diameter);
// The collectible, `diameter` world units across.
std::shared_ptr<engine::Sprite> Drop(float diameter);

}  // namespace tunnel::art
