// One game of colour squares: every round colours all squares but one with a base colour
// from the palette and the odd one slightly darker; finding it scores 10 and starts a closer
// round, missing it (or, in TIME_RUSH, running out of time) ends the game, keeps the best
// score and goes back to "Menu". Relies on the settings store, the engine's random source and
// the squares' sprite renderers.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/color.h"
#include "games/colour_square/game_mode.h"

namespace engine {
class Object;
}

namespace colour_square {

inline constexpr const char* kGameModeKey = "GameMode";
inline constexpr const char* kHighscoreKey = "Highscore";
inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kGameScene = "Game";

class Game : public engine::Component {
public:
    // Set on the component. Rounds draw their base colour from all entries but the last.
    std::vector<engine::Color> colorPalette;
    engine::Color curColor{1.0f};
    engine::Color curOddColor{1.0f};
    // Set on the component: the squares, each drawn by a SpriteRenderer. The last one is
    // never the odd one.
    std::vector<engine::Handle<engine::Object>> colorSquares;
    int oddColorSquare = -1;  // none until a round has started
    // Set on the component (the starting value): the colour difference in 1/255 steps.
    float difficultyModifier = 40.0f;
    int round = 0;
    int score = 0;
    GameMode gameMode = GameMode::NORMAL;
    float timer = 0.0f;            // seconds of game time spent in this round
    float eliminationTime = 5.0f;  // set on the component: seconds per round in TIME_RUSH

    // A press on `square`: the odd one starts the next round and scores, any other ends the game.
    void CheckSquare(const engine::Object* square);
    // Without colours or squares nothing can be drawn: logs an error and starts no round.
    void NewRound();
    void FailGame();
    void LoadMenu();

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace colour_square
