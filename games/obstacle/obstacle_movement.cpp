/*
 * Moves one part by sines and a steady turn. The sine motions are computed from the rest scale and
 * position recorded in the first frame, not from the last frame's result, so they cannot drift.
 */
#include "games/obstacle/obstacle_movement.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace obstacle {

void ObstacleMovement::OnFirstFrame() {
    const engine::Transform& t = GetTransform();
    OriginalScaleX = t.localScale.x;
    OriginalScaleY = t.localScale.y;
    OriginalPosition = {t.localPosition.x, t.localPosition.y};
}

void ObstacleMovement::OnFrame() {
    const float dt = GetEngine().time.DeltaTime();
    engine::Transform& t = GetTransform();
    if (scaleChangeSpeedX != 0.0f || scaleChangeSpeedY != 0.0f) {
        // The phase is used before it advances, so the first frame shows the phase the table set.
        t.localScale = {OriginalScaleX + std::sin(angleX) * scaleSizeValue, OriginalScaleY + std::sin(angleY) * scaleSizeValue,
                        0.0f};
        angleX += dt * scaleChangeSpeedX;
        angleY += dt * scaleChangeSpeedY;
    }
    if (rotationSpeed != 0.0f) t.Rotate({0.0f, 0.0f, rotationSpeed * dt});
    if (sideMoveSpeed != 0.0f) {
        // Keeps the current y, as the vertical motion below keeps x, so both can run on one part.
        t.localPosition = {OriginalPosition.x + std::sin(angleForSideMove) * sideMoveDistance, t.localPosition.y, 0.0f};
        angleForSideMove += dt * sideMoveSpeed;
    }
    // Switched by the distance, not the speed: with speed 0 the part holds a fixed offset.
    if (upDownMoveDistance != 0.0f) {
        t.localPosition = {t.localPosition.x, OriginalPosition.y + std::sin(angleForUpDownMove) * upDownMoveDistance, 0.0f};
        angleForUpDownMove += dt * upDownMoveSpeed;
    }
}

}  // namespace obstacle
