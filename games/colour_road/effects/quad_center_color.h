// A background gradient: a unit square of two columns (split at x = edge / 2) and three bands
// (split at y = ±f), one colour per vertex, built at the first frame and drawn with `bgMat`.
#pragma once

#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace colour_road {

class QuadCenterColor : public engine::Component {
public:
    std::shared_ptr<engine::Material> bgMat;
    // color0 ... color11, by vertex.
    std::array<engine::Color, 12> colors{};
    float edge = 0.0f;
    float f = 0.2f;

    // The twelve vertices and twelve triangles described above.
    static std::shared_ptr<engine::Mesh> BuildMesh(const std::array<engine::Color, 12>& colors, float edge, float f);

protected:
    void OnFirstFrame() override;
};

}  // namespace colour_road
