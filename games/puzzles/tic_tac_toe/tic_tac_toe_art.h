// The two marks of tic-tac-toe, painted by code in white so that the board tints them
// (the fresh-mark colour, then the winning line's colour). Relies on the engine's image painter.
#pragma once

#include <memory>

#include "engine/render/sprite.h"

namespace puzzles::tic_tac_toe::art {

// Player one's mark and player two's, square pictures on a clear ground.
std::shared_ptr<engine::Sprite> Cross();
std::shared_ptr<engine::Sprite> Nought();

}  // namespace puzzles::tic_tac_toe::art
