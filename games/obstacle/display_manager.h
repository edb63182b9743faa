// The edges of the visible area, from the main camera's orthographic size and the screen's
// shape, measured against a nominal map of mapX × mapY units centred on the origin. With the
// default 100 × 100 map the edges are the camera's own view around the origin.
// Relies on the main Camera and the Screen.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace obstacle {

class DisplayManager : public engine::Component {
public:
    float mapX = 100.0f;
    float mapY = 100.0f;

    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    glm::vec2 LEFT_UP{0.0f}, LEFT_DOWN{0.0f}, RIGHT_UP{0.0f}, RIGHT_DOWN{0.0f};
    float WIDTH = 0.0f, HEIGHT = 0.0f, LEFT = 0.0f, RIGHT = 0.0f, DOWN = 0.0f, UP = 0.0f;

    // Computes every edge above. Without a main camera it logs and leaves them as they are.
    void InitDisplayBound();

protected:
    void OnCreate() override { InitDisplayBound(); }
};

}  // namespace obstacle
