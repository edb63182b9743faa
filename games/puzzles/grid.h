// A stand-alone filler: on its scene's first frame it sizes the grid container on its own
// object for `x` columns (and `y` rows when not square) and then attaches `x` × `y` copies of
// `cell` one after another, effectTime ÷ (x × y) seconds of game time apart. No game calls it.
// Relies on the board conventions and the engine's GridLayout.
#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace engine {
class GridLayout;
class UiRect;
}  // namespace engine

namespace puzzles {

class Grid : public engine::Component {
public:
    engine::Template cell;
    int x = 1;
    int y = 1;
    float effectTime = 1.0f;  // seconds of game time for the whole fill
    bool square = true;

    engine::Handle<engine::GridLayout> grid;
    engine::Handle<engine::UiRect> rect;

protected:
    void OnCreate() override;
    // Widths are results of a layout pass, so the sizing waits for the first laid-out frame.
    void OnFirstFrame() override;

private:
    void Fill(int index);
};

}  // namespace puzzles
