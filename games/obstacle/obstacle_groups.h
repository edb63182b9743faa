// The obstacle-group templates: a table of groups, each a root with ObstacleParent holding
// parts tagged "Obstacle" (discs or bars with their ObstacleMovement settings) and one
// colour-change item. Every group leaves its lowest 10 units free, so the piece can start at
// the first group's foot; the item sits there, between this group and the one below.
// Relies on the obstacle components, physics and sprites.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/engine.h"

namespace obstacle {

struct Motion {
    float scaleSizeValue = 0.0f, scaleChangeSpeedX = 0.0f, scaleChangeSpeedY = 0.0f;
    float angleX = 0.0f, angleY = 0.0f;
    float rotationSpeed = 0.0f;
    float angleForSideMove = 0.0f, sideMoveDistance = 0.0f, sideMoveSpeed = 0.0f;
    float angleForUpDownMove = 0.0f, upDownMoveDistance = 0.0f, upDownMoveSpeed = 0.0f;
};

enum class PartShape { Disc, Bar };

struct PartLayout {
    PartShape shape;
    glm::vec2 at;    // local to the group's root
    glm::vec2 size;  // world units: a disc's diameter (x), a bar's length and thickness
    float degrees;   // starting turn about the screen axis
    Motion motion;
};

struct GroupLayout {
    const char* name;
    std::vector<PartLayout> parts;
};

inline constexpr float kSafeStartHeight = 10.0f;
inline constexpr glm::vec2 kItemPosition{0.0f, 5.0f};  // local to the group's root
inline constexpr const char* kItemName = "Item";
inline constexpr const char* kItemTriggerName = "Trigger";

class ObstacleMovement;

const std::vector<GroupLayout>& GroupLayouts();
// Sets a part's motion from its row of the table.
void ApplyMotion(ObstacleMovement& move, const Motion& motion);
// One template per row of GroupLayouts(), in that order; their pictures are drawn here, once.
std::vector<engine::Template> GroupTemplates();

}  // namespace obstacle
