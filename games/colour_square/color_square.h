// A square of the colour-square game: reports the pointer going down on its collider (a
// press, not a click) to the Game. Relies on the engine's pointer events on scene objects.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_events.h"

namespace colour_square {

class Game;

class ColorSquare : public engine::Component, public engine::PointerDownHandler {
public:
    engine::Handle<Game> game;  // set on the component

    void OnPointerDown(const engine::PointerEvent& event) override;
};

}  // namespace colour_square
