// A tappable rectangle of a platform overlay (an ad's close button, the browser's close
// button). The stand-ins draw above the UI and read the frame's input themselves, so they
// need no UI toolkit; a press that an overlay drawn above the button's takes is not its.
// Relies on the engine's input state, pointer blockers and draw list.
#pragma once

#include "engine/input/input_state.h"
#include "engine/input/pointer_blockers.h"
#include "engine/render/draw_list.h"

namespace platform::overlay {

// Tracks a press that began inside `area` and reports a click when it ends inside it too,
// for mouse button 0 and for touches; points that a blocker above `layer` covers are outside.
// Call Update once per frame with the current area.
class OverlayButton {
public:
    explicit OverlayButton(int layer) : layer(layer) {}

    // True in the frame in which a click on `area` completed.
    bool Update(const engine::InputState& input, const engine::PointerBlockers& blockers, const engine::Rect& area);
    void Reset() { mousePressed = false; touchPressed = false; }

private:
    int layer;
    bool mousePressed = false;
    bool touchPressed = false;
    int touchId = -1;
};

// The square close button in the top-right corner of a full-window overlay, in pixels.
engine::Rect CornerCloseArea(int screenWidth, int screenHeight);
// Draws a round-ish "X" button (a filled square and a cross of two quads).
void DrawCloseButton(engine::DrawList& list, const engine::Rect& area, const engine::Color& fill,
                     const engine::Color& cross);

}  // namespace platform::overlay
