/*
 * Yields one frame at a time until the real clock reaches a deadline; a `time` of 0 never yields.
 */
#include "games/bird/real_time_wait.h"

#include "engine/core/time.h"

namespace bird {

engine::Sequence RealTimeWait::WaitForRealSeconds(const engine::Time& clock, float time) {
    const double start = clock.RealTime();
    while (clock.RealTime() < start + time) co_await engine::NextFrame();
}

}  // namespace bird
