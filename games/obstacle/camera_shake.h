// Shakes the object that carries it: for `duration` seconds of real time it jitters the
// local position about where it was by up to `magnitude` on x and y, then puts it back.
// Runs while the time scale is 0. The game's own flow never starts it.
#pragma once

#include "engine/core/component.h"

namespace obstacle {

class CameraShake : public engine::Component {
public:
    // Starts the shake as a timed sequence of this component.
    engine::SequenceHandle Shake(float duration, float magnitude);

private:
    engine::Sequence Shaking(float duration, float magnitude);
};

}  // namespace obstacle
