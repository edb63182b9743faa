// The camera glides after the corner the ball heads for, keeping the offset it had from the
// ball's start at its first frame (an exponential glide at `speed` per second).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace colour_road {

class CameraController : public engine::Component {
public:
    // The ball's height on the road, which the offset is taken from.
    static constexpr float kBallHeight = 2.5f;
    static constexpr float kFirstLookAhead = 10.0f;

    float speed = 3.0f;
    glm::vec3 direct{0.0f};
    glm::vec3 target{0.0f};
    bool allow = false;

    void NewTarget(glm::vec3 newTarget) { target = newTarget + direct; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace colour_road
