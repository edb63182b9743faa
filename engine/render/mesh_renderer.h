// Draws a Mesh with a Material in the object's space, depth-tested. It is opaque (writes
// depth) unless its colours or texture are see-through; then it is drawn with the
// transparent elements, by sorting order and far to near. Closed meshes skip their back
// faces. A bad mesh (index out of range) logs once and draws only its valid triangles.
#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/world_renderer.h"

namespace engine {

class MeshRenderer : public WorldRenderer {
public:
    std::shared_ptr<Mesh> mesh;          // none: nothing is drawn
    std::shared_ptr<Material> material;  // may be shared by several renderers; none: plain white, unlit

    // This renderer's own material: a private copy of `material`, made on the first call,
    // so that changing it leaves the other renderers alone.
    Material& UniqueMaterial();

    void Collect(WorldPass& pass) const override;

private:
    bool ownsMaterial = false;
    mutable const Mesh* reportedMesh = nullptr;  // the last mesh whose bad triangles were logged
};

}  // namespace engine
