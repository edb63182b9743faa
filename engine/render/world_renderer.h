// The base of every component that draws into the world (sprites, meshes, particles, world
// text): each frame the Renderer asks each active one to hand its triangles to the camera's
// WorldPass. Lower sorting orders draw first; within one order, farther elements first.
#pragma once

#include "engine/core/component.h"

namespace engine {

class WorldPass;

class WorldRenderer : public Component {
public:
    int sortingOrder = 0;
    // Hands this frame's geometry to `pass` (world space).
    virtual void Collect(WorldPass& pass) const = 0;
};

}  // namespace engine
