/*
 * Jitters the object's local position with a fresh random offset each frame, in a sequence that
 * ends by restoring the starting position.
 */
#include "games/obstacle/camera_shake.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace obstacle {

engine::SequenceHandle CameraShake::Shake(float duration, float magnitude) {
    return StartSequence(Shaking(duration, magnitude));
}

engine::Sequence CameraShake::Shaking(float duration, float magnitude) {
    engine::Engine& e = GetEngine();
    const glm::vec3 start = GetTransform().localPosition;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float r1 = e.random.Range(-1.0f, 1.0f);
        const float r2 = e.random.Range(-1.0f, 1.0f);
        // Offsets are added to the saved start, not to the last position, so the jitter cannot
        // drift away.
        GetTransform().localPosition = start + glm::vec3(r1 * magnitude, r2 * magnitude, 0.0f);
        elapsed += e.time.UnscaledDeltaTime();
        co_await engine::NextFrame();
    }
    GetTransform().localPosition = start;
}

}  // namespace obstacle
