// The colour-square game's pictures, drawn by code: white rounded rectangles that the squares'
// sprite renderers and the menu's buttons tint with their colour. Relies on the engine's
// image painter.
#pragma once

#include <memory>

#include "engine/render/sprite.h"

namespace colour_square::art {

// A width x height pixel picture with corners of `radius` pixels, `pixelsPerUnit` pixels to
// a world unit when drawn in the world.
std::shared_ptr<engine::Sprite> RoundedRect(int width, int height, float radius, float pixelsPerUnit = 100.0f);

}  // namespace colour_square::art
