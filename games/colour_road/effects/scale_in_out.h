// A pulse: the object's scale swings from (1, 1, 1) to `to` and back, over and over, in game
// time, from StartAnim() until its component goes away.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace colour_road {

class ScaleInOut : public engine::Component {
public:
    glm::vec3 to{1.1f, 1.1f, 1.0f};
    float duration = 0.5f;  // seconds of each half

    void StartAnim();
    void SetActive(bool isActive);
    bool iSActive() const;

private:
    engine::Sequence Pulse();
};

}  // namespace colour_road
