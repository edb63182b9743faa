/*
 * Runs an endless sequence that writes the object's scale frame by frame, one timed half after the
 * other.
 */
#include "games/colour_road/effects/scale_in_out.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace colour_road {

void ScaleInOut::StartAnim() { StartSequence(Pulse()); }
void ScaleInOut::SetActive(bool isActive) { GetObject().SetActive(isActive); }
bool ScaleInOut::iSActive() const { return GetObject().ActiveSelf(); }

engine::Sequence ScaleInOut::Pulse() {
    const glm::vec3 one{1.0f};
    // The lambda is itself a coroutine and reads `this` through its closure, so it must stay a
    // local that outlives each awaited half.
    const auto half = [this](glm::vec3 from, glm::vec3 target) -> engine::Sequence {
        float timer = 0.0f;
        while (timer <= duration) {
            timer += GetEngine().time.DeltaTime();
            // The loop ends only once timer has passed duration, so the last step is clamped to u
            // = 1 and lands on the target: 0.52 of 0.5 seconds gives 1, not 1.04.
            const float u = duration <= 0.0f ? 1.0f : std::min(1.0f, timer / duration);
            GetTransform().localScale = glm::mix(from, target, u);
            co_await engine::NextFrame();
        }
    };
    for (;;) {
        co_await half(one, to);
        co_await engine::NextFrame();
        co_await half(to, one);
    }
}

}  // namespace colour_road
