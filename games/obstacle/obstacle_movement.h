// The motions of one obstacle part, each on when its setting asks for it: pulsing scale (x
// and y on their own phases; z flattened to 0), turning about the screen axis, sliding
// sideways and moving up and down about where the part started. Phases are radians that
// advance with game time; the rotation speed is degrees per second.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace obstacle {

class ObstacleMovement : public engine::Component {
public:
    float scaleSizeValue = 0.0f;
    float scaleChangeSpeedX = 0.0f;
    float scaleChangeSpeedY = 0.0f;
    float rotationSpeed = 0.0f;
    float angleForSideMove = 0.0f;
    float sideMoveDistance = 0.0f;
    float sideMoveSpeed = 0.0f;
    float angleForUpDownMove = 0.0f;
    float upDownMoveDistance = 0.0f;
    float upDownMoveSpeed = 0.0f;
    float angleX = 0.0f;
    float angleY = 0.0f;

    // Recorded at start: the local scale and the local position (x, y).
    float OriginalScaleX = 1.0f;
    float OriginalScaleY = 1.0f;
    glm::vec2 OriginalPosition{0.0f};

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace obstacle
