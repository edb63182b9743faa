/*
 * Advances the frame clocks and records changes of the time scale and target frame rate in the
 * trace.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <string>

#include "engine/core/trace.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    timeScale = std::max(0.0f, scale);
    trace.Record("time", "scale " + std::to_string(timeScale));
}

void Time::SetTargetFrameRate(int fps) {
    targetFrameRate = fps;
    trace.Record("time", "target frame rate " + std::to_string(fps));
}

void Time::Advance(double realSeconds) {
    // A 2 s stall counts as 1/3 s; at scale 0.5 game time then moves 1/6 s. Negative input counts
    // as 0.
    const double capped = std::clamp(realSeconds, 0.0, static_cast<double>(kMaxFrameSeconds));
    unscaledDeltaTime = static_cast<float>(capped);
    deltaTime = static_cast<float>(capped * timeScale);
    realTime += capped;
    gameTime += capped * timeScale;
    ++frameCount;
}

}  // namespace engine
