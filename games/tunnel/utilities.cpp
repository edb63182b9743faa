/*
 * Turns camera settings into world sizes, and input state into presses, releases and positions.
 * The pointer queries share one bounds-checked lookup, so a missing finger reads as no touch.
 */
#include "games/tunnel/utilities.h"

#include "engine/input/input_state.h"
#include "engine/render/camera.h"

namespace tunnel {
namespace {

const engine::Touch* TouchAt(const engine::InputState& input, int index) {
    if (index < 0 || index >= input.TouchCount()) return nullptr;
    return &input.Touches()[static_cast<size_t>(index)];
}

}  // namespace

// With size 8 and an aspect of 9/16 this gives 16 × 0.5625 = 9 units.
float Utilities::WorldWidth(const engine::Camera& camera) { return 2.0f * camera.orthographicSize * camera.Aspect(); }

float Utilities::WorldHeight(const engine::Camera& camera) { return 2.0f * camera.orthographicSize; }

bool Utilities::MouseDown(const engine::InputState& input, int index) {
    if (index == 0 && input.GetMouseButtonDown(0)) return true;
    const engine::Touch* touch = TouchAt(input, index);
    return touch && touch->phase == engine::TouchPhase::Began;
}

bool Utilities::MouseUp(const engine::InputState& input, int index) {
    if (index == 0 && input.GetMouseButtonUp(0)) return true;
    const engine::Touch* touch = TouchAt(input, index);
    return touch && touch->phase == engine::TouchPhase::Ended;
}

// (0, 0) can also be a real position, so the result alone does not prove a touch exists.
glm::vec2 Utilities::MousePosition(const engine::InputState& input, int index) {
    const engine::Touch* touch = TouchAt(input, index);
    return touch ? touch->position : glm::vec2(0.0f);
}

}  // namespace tunnel
