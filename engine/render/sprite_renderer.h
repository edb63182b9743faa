// Draws a Sprite as a textured, tinted quad in the object's plane (x right, y up), facing a
// camera that looks along +z. Sprites sort by sortingOrder, then far to near.
#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer {
public:
    std::shared_ptr<Sprite> sprite;  // none: nothing is drawn
    Color color{1.0f};               // multiplies the texture; alpha blends
    bool flipX = false;
    bool flipY = false;

    // The four corners in world space: bottom-left, bottom-right, top-right, top-left.
    void WorldCorners(glm::vec3 (&corners)[4]) const;
    void Collect(WorldPass& pass) const override;
};

}  // namespace engine
