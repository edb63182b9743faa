#include "engine/core/smooth_damp.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {
namespace {
constexpr float kMinSmoothTime = 1e-4f;

// exp(-x) by a polynomial that is exact enough for x of a frame's worth of omega.
float Decay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }

// The damped spring step on a vector type; `overshot` tells whether the new value lies past
// the target seen from the old one.
template <class V, class Clamp, class Overshot>
V Step(const V& current, const V& target, V& velocity, float smoothTime, float deltaTime, Clamp clamp, Overshot overshot) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);
    const V change = clamp(current - target);
    const V reachable = current - change;
    const V pull = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * pull) * decay;
    const V next = reachable + (change + pull) * decay;
    if (overshot(target - current, next - target)) {
        velocity = V(0.0f);
        return target;
    }
    return next;
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    const float maxChange = maxSpeed * std::max(kMinSmoothTime, smoothTime);
    return Step(
        current, target, velocity, smoothTime, deltaTime,
        [maxChange](float change) { return std::clamp(change, -maxChange, maxChange); },
        [](float toTarget, float beyond) { return toTarget != 0.0f && (toTarget > 0.0f) == (beyond > 0.0f); });
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    const float maxChange = maxSpeed * std::max(kMinSmoothTime, smoothTime);
    return Step(
        current, target, velocity, smoothTime, deltaTime,
        [maxChange](const glm::vec3& change) {
            const float length = glm::length(change);
            return length > maxChange ? change * (maxChange / length) : change;
        },
        [](const glm::vec3& toTarget, const glm::vec3& beyond) { return glm::dot(toTarget, beyond) > 0.0f; });
}

}  // namespace engine
