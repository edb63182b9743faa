// The memory game's card pictures, painted by code: nineteen faces, each a different shape
// and colour, and the pattern on the cards' backs. Relies on the engine's painter.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite.h"

namespace puzzles::memory::art {

// Nineteen different faces, painted once and shared by every scene that asks.
std::vector<std::shared_ptr<engine::Sprite>> Faces();
std::shared_ptr<engine::Sprite> CardBack();

}  // namespace puzzles::memory::art
