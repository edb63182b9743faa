// The obstacle game's pictures, drawn by code with the engine's painter: a white disc one
// unit across (the piece and the pulsing obstacles, which scale it), bars with round ends in
// their own size (spinning bars, sliding blocks, gates), a diamond one unit across (items)
// and a soft spark (particle bursts). Pictures are white; renderers tint them.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace obstacle::art {

inline constexpr float kPixelsPerUnit = 64.0f;

std::shared_ptr<engine::Sprite> Disc();
// `size` in world units: length and thickness.
std::shared_ptr<engine::Sprite> Bar(glm::vec2 size);
std::shared_ptr<engine::Sprite> Diamond();
std::shared_ptr<engine::Texture> Spark();

}  // namespace obstacle::art
