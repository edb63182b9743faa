// The ball game's pictures, drawn by code: the playfield's background, walls and guide fence
// (light, so the playfield colour tints them), flippers, the ball, the gold target, the ring
// of a target point, the bumpers and the spark of the bursts. Relies on the engine's painter.
#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace ball::art {

// Pixels per world unit of the world pictures: one per screen pixel on a 960-pixel-high view.
inline constexpr float kPixelsPerUnit = 96.0f;

// Each covers the whole view, centred on the origin.
std::shared_ptr<engine::Sprite> Background();
std::shared_ptr<engine::Sprite> Walls();
std::shared_ptr<engine::Sprite> Fence();
// Pointing right (the left flipper) or left from its pivot.
std::shared_ptr<engine::Sprite> Flipper(bool pointingLeft);
std::shared_ptr<engine::Sprite> Ball();
std::shared_ptr<engine::Sprite> Target();
std::shared_ptr<engine::Sprite> Bumper(float radius);
// The countdown ring of a target point (a UI picture, filled radially).
std::shared_ptr<engine::Sprite> Ring();
std::shared_ptr<engine::Texture> Spark();

}  // namespace ball::art
