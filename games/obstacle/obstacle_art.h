// The obstacle game's pictures, drawn by code: a white disc (the piece and the pulsing
// obstacles), a rounded bar (spinning bars, sliding blocks, gates), a diamond (items) and a
// soft spark (particle bursts). Each is one world unit across; objects scale them.
#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace obstacle::art {

std::shared_ptr<engine::Sprite> Disc();
std::shared_ptr<engine::Sprite> Bar();
std::shared_ptr<engine::Sprite> Diamond();
std::shared_ptr<engine::Texture> Spark();

}  // namespace obstacle::art
