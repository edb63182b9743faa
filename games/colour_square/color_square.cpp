/*
 * Turns a press on a square's collider into a guess, handing the Game the object that carries this
 * component.
 */
#include "games/colour_square/color_square.h"

#include "engine/core/log.h"
#include "games/colour_square/game.h"

namespace colour_square {

void ColorSquare::OnPointerDown(const engine::PointerEvent&) {
    if (Game* g = game.Get()) {
        g->CheckSquare(&GetObject());
    } else {
        engine::Log::Warning("ColorSquare: no Game to report the press to");
    }
}

}  // namespace colour_square
