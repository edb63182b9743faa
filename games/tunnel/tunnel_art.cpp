/*
 * Paints the game's pictures in code: two textures made to repeat, and sprites for the balls and
 * the drop. Each function works on its own painter and hands over the finished picture at the end,
 * so calls share only constant colours. Later shapes cover earlier ones, so the order of painting
 * matters. The sprites start from a clear ground, while the textures are filled with an opaque
 * colour.
 */
#include "games/tunnel/tunnel_art.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image_painter.h"

namespace tunnel::art {
namespace {

using engine::Brush;
using engine::Color;
using engine::ImagePainter;

constexpr Color kClear{1, 1, 1, 0};
constexpr float kPi = 3.14159265f;
constexpr int kBallPixels = 96;

// Scales brightness and keeps alpha. Channels are capped at 1: a factor of 1.25 takes 0.36 to
// 0.45, but 0.97 only to 1.
Color Shade(const Color& c, float f) { return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a}; }

constexpr Color kBallColors[kBallCount] = {
    {0.97f, 0.97f, 0.97f, 1}, {0.98f, 0.36f, 0.30f, 1}, {0.30f, 0.72f, 0.98f, 1}, {0.99f, 0.80f, 0.20f, 1},
    {0.62f, 0.40f, 0.95f, 1},
};

}  // namespace

std::shared_ptr<engine::Texture> TunnelTexture() {
    // Four tiles a repeat, their grout on the picture's edges and middle, so repeats join.
    constexpr int kSize = 128, kTile = kSize / 2;
    ImagePainter p(kSize, kSize);
    const Color grout{0.62f, 0.70f, 0.78f, 1};
    p.Fill(grout);
    // Equal colours lie on the diagonals, which gives a checkerboard that carries on across
    // repeats.
    const Color tiles[4] = {{0.93f, 0.95f, 0.97f, 1}, {0.87f, 0.91f, 0.95f, 1}, {0.87f, 0.91f, 0.95f, 1},
                            {0.93f, 0.95f, 0.97f, 1}};
    for (int i = 0; i < 4; ++i) {
        // Each tile is inset by 3 pixels: tile 0 spans 3 to 61 and tile 1 spans 67 to 125. The
        // grout is thus 6 pixels wide between them and also across the seam, 3 from each side.
        const float x = static_cast<float>((i % 2) * kTile) + 3.0f, y = static_cast<float>((i / 2) * kTile) + 3.0f;
        const float w = kTile - 6.0f;
        p.FillRoundedRect(x, y, w, w, 6.0f,
                          Brush::Linear({x, y}, {x + w, y + w}, tiles[i], Shade(tiles[i], 0.95f)));
    }
    return p.TakeTexture(engine::TextureWrap::Repeat);
}

std::shared_ptr<engine::Texture> BackgroundTexture() {
    constexpr int kSize = 128;
    ImagePainter p(kSize, kSize);
    p.Fill(Color{0.09f, 0.11f, 0.22f, 1});
    // Rings on a lattice whose every shape lies wholly inside the picture, so repeats join.
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            // Centres fall at 32 and 96, so the spacing of 64 holds across the seam too. A ring of
            // radius 20 and width 5 stays clear of the edge, 32 pixels away.
            const glm::vec2 c{32.0f + 64.0f * static_cast<float>(col), 32.0f + 64.0f * static_cast<float>(row)};
            const bool even = (row + col) % 2 == 0;
            p.Ring(c, 20.0f, 5.0f, even ? Color{0.18f, 0.22f, 0.40f, 1} : Color{0.14f, 0.17f, 0.32f, 1}, 1.5f);
            p.FillEllipse(c, {4.0f, 4.0f}, Color{0.24f, 0.30f, 0.52f, 1}, 1.5f);
        }
    }
    return p.TakeTexture(engine::TextureWrap::Repeat);
}

std::shared_ptr<engine::Sprite> Ball(int index, float diameter) {
    // An index out of range draws the nearest ball, so -1 gives the first.
    index = std::clamp(index, 0, kBallCount - 1);
    const Color body = kBallColors[index];
    ImagePainter p(kBallPixels, kBallPixels, kClear);
    const float c = kBallPixels / 2.0f, r = c - 2.0f;
    p.FillEllipse({c, c}, {r, r}, Color{0.10f, 0.10f, 0.16f, 1}, 1.5f);
    // Drawn 4 pixels smaller than the dark disc beneath, which leaves a dark rim. The gradient's
    // centre sits up and to the left, on the same side as the shine.
    p.FillEllipse({c, c}, {r - 4, r - 4}, Brush::Radial({c - r * 0.35f, c - r * 0.35f}, r * 1.4f, Shade(body, 1.25f), Shade(body, 0.62f)), 1.5f);
    // Each ball its own mark: plain, a band, dots, a ring, a pentagon.
    const Color mark = Shade(body, 0.55f);
    if (index == 1) {
        // Half the width of a circle of radius r - 5 at 7 pixels from its middle, 49 being 7
        // squared. With r = 46 that is about 40.4, so the corners of the 14-pixel band stay inside
        // the body's radius of 42.
        const float half = std::sqrt((r - 5.0f) * (r - 5.0f) - 49.0f);
        p.FillRect(c - half, c - 7.0f, 2.0f * half, 14.0f, mark);
    }
    if (index == 2) {
        for (int k = 0; k < 5; ++k) {
            const float a = 2.0f * kPi * static_cast<float>(k) / 5.0f;
            p.FillEllipse({c + std::cos(a) * r * 0.5f, c + std::sin(a) * r * 0.5f}, {6, 6}, mark, 1.5f);
        }
    }
    if (index == 3) p.Ring({c, c}, r * 0.5f, 7.0f, mark, 1.5f);
    if (index == 4) {
        std::vector<glm::vec2> star;
        for (int k = 0; k < 5; ++k) {
            // Starts at -90 degrees, which is straight up because y grows downwards, so the
            // pentagon stands on a flat side.
            const float a = -kPi / 2 + 2.0f * kPi * static_cast<float>(k) / 5.0f;
            star.push_back({c + std::cos(a) * r * 0.45f, c + std::sin(a) * r * 0.45f});
        }
        p.FillPolygon(star, mark, 1.5f);
    }
    p.FillEllipse({c - r * 0.35f, c - r * 0.4f}, {r * 0.22f, r * 0.14f}, Color{1, 1, 1, 0.7f}, 2.0f);  // shine
    // The whole 96-pixel picture spans the diameter: 0.5 gives 192 pixels per world unit. The
    // diameter is a divisor, so it must not be 0.
    return p.TakeSprite(glm::vec2(0.5f), static_cast<float>(kBallPixels) / diameter);
}

std::shared_ptr<engine::Sprite> Drop(float diameter) {
    constexpr int kSize = 64;
    ImagePainter p(kSize, kSize, kClear);
    const float c = kSize / 2.0f;
    const Color water{0.20f, 0.62f, 0.98f, 1};
    // A round belly below a pointed top (y grows downwards in the picture).
    p.FillPolygon({{c, 3.0f}, {c + 17.0f, c + 2.0f}, {c - 17.0f, c + 2.0f}}, water, 1.5f);
    p.FillEllipse({c, c + 10.0f}, {19.0f, 19.0f}, Brush::Radial({c - 6.0f, c + 4.0f}, 26.0f, Shade(water, 1.3f), Shade(water, 0.7f)), 1.5f);
    p.FillEllipse({c - 7.0f, c + 4.0f}, {4.0f, 6.0f}, Color{1, 1, 1, 0.8f}, 1.5f);
    return p.TakeSprite(glm::vec2(0.5f), static_cast<float>(kSize) / diameter);
}

}  // namespace tunnel::art
