#include "games/colour_road/colour_road_art.h"

#include "engine/render/image_painter.h"
#include "engine/render/mesh.h"

namespace colour_road::art {
namespace {

constexpr int kIconSize = 128;
constexpr engine::Color kIconWhite{1, 1, 1, 1};

// A speaker facing right, on the left half of the icon.
void Speaker(engine::ImagePainter& p) {
    p.FillRect(16, 46, 22, 36, kIconWhite);
    p.FillPolygon({{36, 46}, {62, 20}, {62, 108}, {36, 82}}, kIconWhite);
}

std::shared_ptr<engine::Sprite> Icon(void (*draw)(engine::ImagePainter&)) {
    // Transparent white, so the icon's filtered edges carry no dark fringe.
    engine::ImagePainter p(kIconSize, kIconSize, {1, 1, 1, 0});
    draw(p);
    return p.TakeSprite(glm::vec2(0.5f), static_cast<float>(kIconSize));
}

}  // namespace

std::shared_ptr<engine::Sprite> SoundOnIcon() {
    return Icon([](engine::ImagePainter& p) {
        Speaker(p);
        constexpr float kQuarter = 0.8f;  // radians either side of the speaker's axis
        p.Arc({62, 64}, 18, 8, -kQuarter, kQuarter, kIconWhite);
        p.Arc({62, 64}, 38, 8, -kQuarter, kQuarter, kIconWhite);
    });
}

std::shared_ptr<engine::Sprite> SoundOffIcon() {
    return Icon([](engine::ImagePainter& p) {
        Speaker(p);
        p.Line({76, 46}, {112, 82}, 9, kIconWhite);
        p.Line({76, 82}, {112, 46}, 9, kIconWhite);
    });
}

std::shared_ptr<engine::Mesh> ArrowSign(const engine::Color& color) {
    // Outline in the ground plane, tip at -X: a head and a shaft, as one flat prism.
    const glm::vec2 outline[7] = {{-0.6f, 0.0f}, {-0.1f, 0.4f}, {-0.1f, 0.16f}, {0.6f, 0.16f},
                                  {0.6f, -0.16f}, {-0.1f, -0.16f}, {-0.1f, -0.4f}};
    constexpr float kHalfThickness = 0.04f;
    auto mesh = std::make_shared<engine::Mesh>();
    for (float y : {kHalfThickness, -kHalfThickness}) {
        for (const glm::vec2& p : outline) mesh->vertices.push_back({p.x, y, p.y});
    }
    mesh->colors.assign(mesh->vertices.size(), color);
    // Top face (seen from above, clockwise), then the bottom one the other way round.
    const int top[] = {0, 1, 6, 2, 3, 4, 2, 4, 5};
    for (int i : top) mesh->triangles.push_back(i);
    for (int t = 0; t < 9; t += 3) {
        mesh->triangles.insert(mesh->triangles.end(), {top[t] + 7, top[t + 2] + 7, top[t + 1] + 7});
    }
    for (int i = 0; i < 7; ++i) {
        const int j = (i + 1) % 7;
        mesh->triangles.insert(mesh->triangles.end(), {i, i + 7, j, j, i + 7, j + 7});
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace colour_road::art
