// The one input the obstacle game reads: whether the primary pointer (the left mouse button or
// the first finger) is held down this frame.
#pragma once

#include "engine/input/input_state.h"

namespace obstacle {

inline bool PrimaryPointerHeld(const engine::InputState& input) {
    if (input.GetMouseButton(0)) return true;
    if (input.TouchCount() == 0) return false;
    const engine::TouchPhase phase = input.Touches().front().phase;
    return phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
}

}  // namespace obstacle
