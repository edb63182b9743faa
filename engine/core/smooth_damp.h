// Critically damped following: moves a value towards a target without overshooting it, the way
// a camera trails what it follows. `velocity` is the caller's smoothing state (start it at 0
// and keep it between calls).
#pragma once

#include <limits>

#include <glm/vec3.hpp>

namespace engine {

// One step of `deltaTime` seconds. `smoothTime` is about the time to reach the target (below
// 1e-4 s it counts as 1e-4); `maxSpeed` caps the speed (units per second). A step of 0 (or
// less) changes neither the value nor the velocity. Never passes the target: on arriving it
// stops there with velocity 0.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
