// The colour-square game's display: the score, and in TIME_RUSH the time left in the round
// ("Time Left: 4"). It reads the Game's mode at its creation, so the Game must be created
// first. Relies on the Game and UI texts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class UiText;
}

namespace colour_square {

class Game;

class UI : public engine::Component {
public:
    // Set on the component.
    engine::Handle<Game> game;
    engine::Handle<engine::UiText> score;
    engine::Handle<engine::UiText> timer;

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace colour_square
