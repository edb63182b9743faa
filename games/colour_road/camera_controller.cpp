/*
 * Blends the camera part of the remaining way to `target` on each frame in which `allow` is set.
 */
#include "games/colour_road/camera_controller.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/engine.h"

namespace colour_road {

void CameraController::OnFirstFrame() {
    direct = GetTransform().Position() - glm::vec3(0.0f, kBallHeight, 0.0f);
    target = direct + glm::vec3(0.0f, 0.0f, kFirstLookAhead);
}

void CameraController::OnFrame() {
    if (!allow) return;
    // Capped at 1, so a long frame lands on the target instead of passing it.
    const float step = std::clamp(speed * GetEngine().time.DeltaTime(), 0.0f, 1.0f);
    GetTransform().SetPosition(glm::mix(GetTransform().Position(), target, step));
}

}  // namespace colour_road
