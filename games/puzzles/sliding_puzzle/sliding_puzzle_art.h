// The sliding puzzle's pictures, painted by code: one scene per level, and the frame that
// borders each tile. Relies on the engine's painter and textures.
#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace puzzles::sliding_puzzle::art {

inline constexpr int kLevelPictures = 5;
// Level `index`'s picture (0 … kLevelPictures − 1), square.
std::shared_ptr<engine::Texture> LevelPicture(int index);
// A white square outline on a clear ground that stretches over a tile; `thickness` is a
// fraction of the side.
std::shared_ptr<engine::Sprite> Frame(float thickness);

}  // namespace puzzles::sliding_puzzle::art
