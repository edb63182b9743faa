/*
 * Turns mouse and touch input into clicks on a rectangle, and places and draws a square close
 * button. Press state lives between calls to Update, while the area is passed in anew, so a button
 * may move with the window.
 */
#include "platform/overlay/overlay_button.h"

#include <algorithm>

namespace platform::overlay {

bool OverlayButton::Update(const engine::InputState& input, const engine::PointerBlockers& blockers,
                           const engine::Rect& area) {
    const auto inside = [&](glm::vec2 p) { return area.Contains(p) && !blockers.Covers(p, layer); };
    bool clicked = false;
    // Down is handled before up, so a press and release arriving in one frame still count as a
    // click.
    if (input.GetMouseButtonDown(0)) mousePressed = inside(input.MousePosition());
    if (input.GetMouseButtonUp(0)) {
        clicked = mousePressed && inside(input.MousePosition());
        mousePressed = false;
    }
    for (const engine::Touch& touch : input.Touches()) {
        // The finger that landed inside is followed by its id until it ends or is cancelled; other
        // fingers cannot take over the press meanwhile.
        if (touch.phase == engine::TouchPhase::Began && !touchPressed && inside(touch.position)) {
            touchPressed = true;
            touchId = touch.fingerId;
        } else if (touchPressed && touch.fingerId == touchId &&
                   (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)) {
            clicked = clicked || (touch.phase == engine::TouchPhase::Ended && inside(touch.position));
            touchPressed = false;
        }
    }
    return clicked;
}

engine::Rect CornerCloseArea(int screenWidth, int screenHeight) {
    // For 1920 x 1080 the side is 97.2 and the margin 24.3, which puts the square's origin at
    // (1798.5, 958.5), with y growing upwards.
    const float side = std::max(32.0f, 0.09f * static_cast<float>(std::min(screenWidth, screenHeight)));
    const float margin = side * 0.25f;
    return {static_cast<float>(screenWidth) - side - margin, static_cast<float>(screenHeight) - side - margin, side, side};
}

void DrawCloseButton(engine::DrawList& list, const engine::Rect& area, const engine::Color& fill,
                     const engine::Color& cross) {
    list.AddQuad(area, fill);
    // Two thin bars along the diagonals.
    const glm::vec2 c = area.Center();
    const float half = area.width * 0.3f;
    const float thick = std::max(2.0f, area.width * 0.06f);
    for (float sign : {1.0f, -1.0f}) {
        const glm::vec2 along = glm::vec2(half, sign * half);
        // At right angles to `along` and `thick` long. It is applied to both sides of the centre
        // line, so a bar is 12 wide for an area 100 wide.
        const glm::vec2 across = glm::vec2(-sign, 1.0f) * (thick / 1.4142f);
        const glm::vec2 corners[4] = {c - along - across, c + along - across, c + along + across, c - along + across};
        list.AddQuad(corners, cross);
    }
}

}  // namespace platform::overlay
