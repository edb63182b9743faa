// The ball and the collectible drop: each carries the radius its collisions use, set on its
// template (world units).
#pragma once

#include "engine/core/component.h"

namespace tunnel {

class Player : public engine::Component {
public:
    float collisionSize = 0.0f;
    float CollisionSize() const { return collisionSize; }
};

class Drop : public engine::Component {
public:
    float collisionSize = 0.0f;
    float CollisionSize() const { return collisionSize; }
};

}  // namespace tunnel
