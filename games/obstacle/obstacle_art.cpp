/*
 * Paints the obstacle game's shapes in code, white or nearly so on a transparent ground. Disc, Bar
 * and Diamond size their canvas through Px and leave as centred sprites at kPixelsPerUnit, so a
 * unit of size stays a unit in the world. Spark has a fixed pixel size and leaves as a bare
 * texture.
 */
#include "games/obstacle/obstacle_art.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image_painter.h"

namespace obstacle::art {
namespace {
using engine::Color;
using engine::ImagePainter;

constexpr Color kWhite{1, 1, 1, 1};
// Transparent white around the shapes, so filtered edges never darken.
constexpr Color kClear{1, 1, 1, 0};

// The floor of 4 pixels keeps a very thin or zero size from giving an empty canvas or a negative
// radius below.
int Px(float units) { return std::max(4, static_cast<int>(std::lround(units * kPixelsPerUnit))); }

std::shared_ptr<engine::Sprite> SpriteOf(ImagePainter& p) { return p.TakeSprite(glm::vec2(0.5f), kPixelsPerUnit); }
}  // namespace

std::shared_ptr<engine::Sprite> Disc() {
    const int size = Px(1.0f);
    ImagePainter p(size, size, kClear);
    const float r = static_cast<float>(size) / 2.0f;
    p.FillEllipse({r, r}, {r - 1.0f, r - 1.0f}, kWhite, 1.5f);
    return SpriteOf(p);
}

std::shared_ptr<engine::Sprite> Bar(glm::vec2 size) {
    const int w = Px(size.x), h = Px(size.y);
    ImagePainter p(w, h, kClear);
    const float thickness = static_cast<float>(std::min(w, h));
    // The radius is half the inset rectangle's shorter side, which makes the ends half circles: a
    // 64 x 16 bar is filled as 63 x 15 with radius 7.5.
    p.FillRoundedRect(0.5f, 0.5f, static_cast<float>(w) - 1.0f, static_cast<float>(h) - 1.0f, thickness / 2.0f - 0.5f,
                      kWhite, 1.5f);
    return SpriteOf(p);
}

std::shared_ptr<engine::Sprite> Diamond() {
    const int size = Px(1.0f);
    ImagePainter p(size, size, kClear);
    // The tips stop 1.5 pixels inside the picture, leaving room for the soft edge; 0.72 makes the
    // gem narrower than it is tall.
    const float c = static_cast<float>(size) / 2.0f, r = c - 1.5f;
    p.FillPolygon({{c, c - r}, {c + r * 0.72f, c}, {c, c + r}, {c - r * 0.72f, c}}, kWhite, 1.5f);
    // A darker heart, so the item reads as a gem on a light background too.
    p.FillPolygon({{c, c - r * 0.45f}, {c + r * 0.32f, c}, {c, c + r * 0.45f}, {c - r * 0.32f, c}},
                  Color(0.85f, 0.88f, 0.95f, 1.0f), 1.0f);
    return SpriteOf(p);
}

std::shared_ptr<engine::Texture> Spark() {
    constexpr int kSize = 32;
    ImagePainter p(kSize, kSize, kClear);
    const float c = kSize / 2.0f;
    // The gradient reaches clear at the ellipse's own radius, 15 of the 16 pixels to the border,
    // so the spark fades out without a visible rim.
    p.FillEllipse({c, c}, {c - 1.0f, c - 1.0f},
                  engine::Brush::Radial({c, c}, c - 1.0f, kWhite, kClear), 1.0f);
    return p.TakeTexture();
}

}  // namespace obstacle::art
