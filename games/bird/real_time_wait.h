// A wait counted in real, unscaled seconds, for the fades that must finish while the time
// scale is 0 (before play starts, while paused). Relies on the engine's clock and sequences.
#pragma once

#include "engine/core/sequence.h"

namespace engine {
class Time;
}

namespace bird {

class RealTimeWait {
public:
    // Finishes at the first frame at which the real time is no longer below its start + `time`
    // (seconds); `clock` is the engine's. Await it inside a sequence.
    static engine::Sequence WaitForRealSeconds(const engine::Time& clock, float time);
};

}  // namespace bird
