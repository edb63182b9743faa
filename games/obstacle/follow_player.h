// The camera's follow: it trails a point yOffset above the piece (in the piece's own frame,
// 10 units in front of it towards the camera) by critically damped smoothing, with its x held
// at 0. Runs after the frame's updates, so it sees where the piece went this frame.
// Relies on the engine's SmoothDamp.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}

namespace obstacle {

class FollowPlayer : public engine::Component {
public:
    engine::Handle<engine::Object> PlayerObj;
    float smoothTime = 0.3f;  // seconds
    glm::vec3 velocity{0.0f};
    int yOffset = 0;  // world units above the piece

protected:
    void OnAfterFrame() override;
};

}  // namespace obstacle
