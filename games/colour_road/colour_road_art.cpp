#include "games/colour_road/colour_road_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/image.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace colour_road::art {
namespace {

constexpr int kIconSize = 128;

// A white icon on a transparent ground: `coverage(x, y)` in 0..1 for x, y in -1..1 (y up),
// sampled 4 x 4 times per pixel for smooth edges.
std::shared_ptr<engine::Sprite> Icon(const std::function<bool(float, float)>& inside) {
    engine::Image image;
    image.width = image.height = kIconSize;
    image.rgba.assign(static_cast<size_t>(kIconSize * kIconSize * 4), 255);
    for (int py = 0; py < kIconSize; ++py) {
        for (int px = 0; px < kIconSize; ++px) {
            int hits = 0;
            for (int s = 0; s < 16; ++s) {
                const float x = (static_cast<float>(px) + (static_cast<float>(s % 4) + 0.5f) / 4.0f) / kIconSize * 2.0f - 1.0f;
                const float y = 1.0f - (static_cast<float>(py) + (static_cast<float>(s / 4) + 0.5f) / 4.0f) / kIconSize * 2.0f;
                if (inside(x, y)) ++hits;
            }
            image.rgba[static_cast<size_t>((py * kIconSize + px) * 4 + 3)] = static_cast<std::uint8_t>(hits * 255 / 16);
        }
    }
    auto texture = engine::Texture::FromImage(std::move(image));
    texture->wrap = engine::TextureWrap::Clamp;
    return engine::Sprite::Create(texture, static_cast<float>(kIconSize));
}

bool Speaker(float x, float y) {
    const bool box = x >= -0.75f && x <= -0.45f && std::fabs(y) <= 0.22f;
    // The cone widens from the box to the mouth at x = -0.05.
    const bool cone = x >= -0.45f && x <= -0.05f && std::fabs(y) <= 0.22f + (x + 0.45f) * 1.1f;
    return box || cone;
}

bool Wave(float x, float y, float radius) {
    const float r = std::sqrt((x + 0.1f) * (x + 0.1f) + y * y);
    return x > 0.0f && std::fabs(r - radius) <= 0.06f && std::fabs(y) < r * 0.75f;
}

bool Cross(float x, float y) {
    const float cx = x - 0.45f;
    return std::fabs(cx) <= 0.3f && std::fabs(y) <= 0.3f && (std::fabs(cx - y) <= 0.08f || std::fabs(cx + y) <= 0.08f);
}

}  // namespace

std::shared_ptr<engine::Sprite> SoundOnIcon() {
    return Icon([](float x, float y) { return Speaker(x, y) || Wave(x, y, 0.35f) || Wave(x, y, 0.6f); });
}

std::shared_ptr<engine::Sprite> SoundOffIcon() {
    return Icon([](float x, float y) { return Speaker(x, y) || Cross(x, y); });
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
