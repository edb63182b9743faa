// A wobble about the view axis: after `preDelay`, again and again, the object turns from 0 to
// `fromAngle`, on to `toAngle` and back to 0 (a quarter, a half and a quarter of `duration`),
// then rests `delay` seconds. Game time; angles in degrees. Pause() stops it after the swing.
#pragma once

#include "engine/core/component.h"

namespace colour_road {

class UIShaker : public engine::Component {
public:
    float preDelay = 0.0f;
    float duration = 0.6f;
    float delay = 1.5f;
    float fromAngle = -8.0f;
    float toAngle = 8.0f;
    bool running = true;

    void Pause() { running = false; }
    void Resume() { running = true; }
    // Restores the values saved at the first frame and resumes.
    void Reset();
    // Takes effect at the next phase.
    void ShakeVibrate(float newDuration, float newFromAngle, float newToAngle);

protected:
    void OnEnabled() override;
    void OnFirstFrame() override;

private:
    engine::Sequence Wobble();
    engine::Sequence Phase(float length, float from, float to);

    float preDelayOrigin = 0.0f, durationOrigin = 0.0f, delayOrigin = 0.0f, fromAngleOrigin = 0.0f, toAngleOrigin = 0.0f;
};

}  // namespace colour_road
