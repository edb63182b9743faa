/*
 * Builds a flat, vertex-coloured mesh once and gives it to the object's renderer, adding a
 * renderer if there is none. The split and band positions are baked into the vertices, so changing
 * the fields later does not move them.
 */
#include "games/colour_road/effects/quad_center_color.h"

#include "engine/core/object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace colour_road {

std::shared_ptr<engine::Mesh> QuadCenterColor::BuildMesh(const std::array<engine::Color, 12>& colors, float edge, float f) {
    auto mesh = std::make_shared<engine::Mesh>();
    // The square spans -0.5 to 0.5, so edge 0 splits it down the middle and edge 0.5 puts the
    // split at x = 0.25.
    const float m = edge * 0.5f;
    // Colours and triangles both refer to vertices by index, so this order is fixed: 0 to 7 go
    // round the outline from the top left, 8 to 11 down the split.
    mesh->vertices = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, f, 0}, {0.5f, -f, 0},
                      {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, -f, 0}, {-0.5f, f, 0},
                      {m, 0.5f, 0},     {m, f, 0},           {m, -f, 0},    {m, -0.5f, 0}};
    mesh->colors.assign(colors.begin(), colors.end());
    mesh->triangles = {0, 8, 7, 7, 8, 9, 7, 9, 6, 6, 9, 10, 6, 10, 5, 5, 10, 11,
                       8, 1, 9, 9, 1, 2, 9, 2, 10, 10, 2, 3, 10, 3, 11, 11, 3, 4};
    mesh->RecalculateBounds();
    return mesh;
}

void QuadCenterColor::OnFirstFrame() {
    auto* renderer = GetObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = GetObject().AddComponent<engine::MeshRenderer>();
    renderer->mesh = BuildMesh(colors, edge, f);
    renderer->material = bgMat;
}

}  // namespace colour_road
