// The colour-square game's two ways to play, as stored under "GameMode".
#pragma once

namespace colour_square {

enum class GameMode {
    NORMAL = 0,     // no time limit
    TIME_RUSH = 1,  // each round must be solved within the game's eliminationTime
};

}  // namespace colour_square
