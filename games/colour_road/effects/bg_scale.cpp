/*
 * Sets the scale once, so later changes of the camera's size or aspect are not followed; a
 * half-height of 11 gives a height of 22.
 */
#include "games/colour_road/effects/bg_scale.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace colour_road {

void BgScale::OnFirstFrame() {
    const engine::Camera* camera = engine::Camera::Main(GetEngine());
    if (!camera) return;
    const float h = camera->orthographicSize;
    GetTransform().localScale = {2.0f * h * camera->Aspect(), 2.0f * h, 1.0f};
}

}  // namespace colour_road
