/*
 * Turns the object about z from a sequence started at each enable. The sequence reads the public
 * fields afresh as each phase or rest begins, while a phase already running keeps the length and
 * angles it was given.
 */
#include "games/colour_road/effects/ui_shaker.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace colour_road {

void UIShaker::OnEnabled() {
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    GetTransform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    StartSequence(Wobble());
}

void UIShaker::OnFirstFrame() {
    // With a zero duration nothing is saved, and the delayOrigin left at 0 then makes Reset()
    // return early.
    if (duration == 0.0f) return;
    preDelayOrigin = preDelay;
    durationOrigin = duration;
    delayOrigin = delay;
    fromAngleOrigin = fromAngle;
    toAngleOrigin = toAngle;
}

void UIShaker::Reset() {
    if (delayOrigin == 0.0f) return;
    preDelay = preDelayOrigin;
    duration = durationOrigin;
    delay = delayOrigin;
    fromAngle = fromAngleOrigin;
    toAngle = toAngleOrigin;
    running = true;
}

void UIShaker::ShakeVibrate(float newDuration, float newFromAngle, float newToAngle) {
    duration = newDuration;
    fromAngle = newFromAngle;
    toAngle = newToAngle;
    delay = 0.0f;
}

engine::Sequence UIShaker::Phase(float length, float from, float to) {
    float counter = 0.0f;
    while (counter < length) {
        counter += GetEngine().time.DeltaTime();
        // A length of 0 never enters the loop, so this does not divide by zero.
        const float angle = from + (to - from) * std::min(1.0f, counter / length);
        GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
        co_await engine::NextFrame();
    }
}

engine::Sequence UIShaker::Wobble() {
    if (preDelay > 0.0f) co_await engine::WaitSeconds(preDelay);
    for (;;) {
        if (running) {
            // With the defaults the phases last 0.15, 0.3 and 0.15 seconds and cover 8, 16 and 8
            // degrees, so the turning speed is the same throughout.
            co_await Phase(0.25f * duration, 0.0f, fromAngle);
            co_await Phase(0.5f * duration, fromAngle, toAngle);
            co_await Phase(0.25f * duration, toAngle, 0.0f);
        }
        // While paused the loop just waits and looks again, so a Resume() can take up to `delay`
        // seconds to show.
        co_await engine::WaitSeconds(delay);
    }
}

}  // namespace colour_road
