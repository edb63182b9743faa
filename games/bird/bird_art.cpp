/*
 * Paints the bird game's sprites in code from rectangles, ellipses and a gradient. Later shapes
 * cover earlier ones, so the order of the calls is part of each picture, and y grows downwards
 * from the top row. World sizes become pixels through Px, colours come from a Look or a fixed
 * table and are varied with Shade, and SpriteOf turns the finished picture into a sprite.
 */
#include "games/bird/bird_art.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"

namespace bird::art {
namespace {

using engine::Color;

using engine::ImagePainter;

std::shared_ptr<engine::Sprite> SpriteOf(ImagePainter& p) { return p.TakeSprite(glm::vec2(0.5f), kPixelsPerUnit); }

// These pictures were designed with each soft edge lying just inside its outline: half a
// pixel less than the radius, centred, gives the same ramp.
void Ellipse(ImagePainter& p, glm::vec2 centre, glm::vec2 radii, const Color& color) {
    p.FillEllipse(centre, radii - 0.5f, color);
}

// Rounds to the nearest pixel instead of cutting off, so a product of 127.99 gives 128 and not
// 127.
int Px(float units) { return static_cast<int>(std::lround(units * kPixelsPerUnit)); }

// Alpha is left alone, and nothing is clamped here: 0.98 at a factor of 1.15 is passed on as
// 1.127.
Color Shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

constexpr Color kOutline{0.15f, 0.10f, 0.08f, 1.0f};
constexpr Color kWhite{1, 1, 1, 1};

}  // namespace

const Look& Day() {
    // Built on the first call and kept, so the returned reference stays valid while the program
    // runs; the other two looks work the same way.
    static const Look look{{0.33f, 0.72f, 0.93f, 1}, {0.70f, 0.90f, 0.97f, 1}, {0.45f, 0.78f, 0.42f, 1},
                           {0.42f, 0.75f, 0.18f, 1}, {0.25f, 0.50f, 0.10f, 1}, {0.87f, 0.80f, 0.52f, 1},
                           {0.55f, 0.80f, 0.25f, 1}, false};
    return look;
}
const Look& Dusk() {
    static const Look look{{0.55f, 0.32f, 0.60f, 1}, {0.98f, 0.62f, 0.35f, 1}, {0.45f, 0.25f, 0.35f, 1},
                           {0.80f, 0.38f, 0.20f, 1}, {0.52f, 0.20f, 0.10f, 1}, {0.72f, 0.55f, 0.40f, 1},
                           {0.85f, 0.45f, 0.25f, 1}, false};
    return look;
}
const Look& Night() {
    static const Look look{{0.03f, 0.05f, 0.18f, 1}, {0.12f, 0.20f, 0.40f, 1}, {0.08f, 0.14f, 0.25f, 1},
                           {0.55f, 0.60f, 0.68f, 1}, {0.30f, 0.34f, 0.42f, 1}, {0.30f, 0.32f, 0.38f, 1},
                           {0.45f, 0.50f, 0.62f, 1}, true};
    return look;
}

std::array<std::shared_ptr<engine::Sprite>, 3> BirdFrames(int bird) {
    static constexpr Color kBodies[3] = {{0.98f, 0.80f, 0.15f, 1}, {0.35f, 0.80f, 0.30f, 1}, {0.90f, 0.22f, 0.18f, 1}};
    // A number outside the table takes the nearest end: -1 gives the yellow body, 7 the red one.
    const Color body = kBodies[std::clamp(bird, 0, 2)];
    std::array<std::shared_ptr<engine::Sprite>, 3> frames;
    const int size = Px(kBirdSize);  // square picture, the bird faces right
    const float s = static_cast<float>(size);
    // Height of the wing's centre in each frame, as a share of the picture. As y grows downwards,
    // 0.38 is the raised wing and 0.66 the lowered one; nothing else differs between the frames.
    const float wingY[3] = {0.38f, 0.52f, 0.66f};
    for (int f = 0; f < 3; ++f) {
        ImagePainter p(size, size);
        // A larger dark ellipse goes under the coloured one: radii of 0.42 and 0.38 leave a rim of
        // 4% of the picture's size. The wing gets its rim the same way.
        Ellipse(p, {s * 0.48f, s * 0.55f}, {s * 0.42f, s * 0.36f}, kOutline);
        Ellipse(p, {s * 0.48f, s * 0.55f}, {s * 0.38f, s * 0.32f}, body);
        Ellipse(p, {s * 0.45f, s * 0.68f}, {s * 0.26f, s * 0.14f}, Shade(body, 1.15f));  // belly
        Ellipse(p, {s * 0.30f, s * wingY[f]}, {s * 0.20f, s * 0.11f}, kOutline);
        Ellipse(p, {s * 0.30f, s * wingY[f]}, {s * 0.17f, s * 0.08f}, Shade(body, 0.8f));
        Ellipse(p, {s * 0.66f, s * 0.40f}, {s * 0.12f, s * 0.12f}, kWhite);  // eye
        Ellipse(p, {s * 0.70f, s * 0.40f}, {s * 0.05f, s * 0.06f}, kOutline);
        Ellipse(p, {s * 0.86f, s * 0.60f}, {s * 0.13f, s * 0.07f}, Color{0.95f, 0.45f, 0.15f, 1});  // beak
        frames[static_cast<size_t>(f)] = SpriteOf(p);
    }
    return frames;
}

std::shared_ptr<engine::Sprite> Pipe(const Look& look) {
    const int w = Px(kPipeWidth), h = Px(kPipeLength);
    ImagePainter p(w, h);
    // The tube is narrower than the cap by a tenth on each side: at a width of 100 it covers
    // columns 10 to 89, the cap 0 to 99.
    const int inset = w / 10;
    for (int x = inset; x < w - inset; ++x) {
        // Light from the left: a rounded tube.
        const float t = static_cast<float>(x - inset) / static_cast<float>(w - 2 * inset);
        // Brightest at 0.3 of the width: the factor is 1.07 at the left edge, 1.25 at the peak and
        // falls towards 0.83 at the right.
        const float light = 1.25f - 0.6f * std::fabs(t - 0.3f);
        p.FillRect(x, 0, 1, h, Shade(look.pipe, light));
    }
    p.FillRect(inset, 0, 2, h, look.pipeShade);
    p.FillRect(w - inset - 2, 0, 2, h, look.pipeShade);
    // The cap is half as high as the picture is wide and is painted after the tube, to cover its
    // upper end across the full width.
    const int cap = w / 2;
    for (int x = 0; x < w; ++x) {
        const float t = static_cast<float>(x) / static_cast<float>(w);
        p.FillRect(x, 0, 1, cap, Shade(look.pipe, 1.3f - 0.6f * std::fabs(t - 0.3f)));
    }
    p.FillRect(0, cap - 3, w, 3, look.pipeShade);
    p.FillRect(0, 0, w, 2, look.pipeShade);
    return SpriteOf(p);
}

std::shared_ptr<engine::Sprite> Ground(const Look& look) {
    const int w = Px(kTileWidth), h = Px(kGroundHeight);
    ImagePainter p(w, h);
    p.FillRect(0, 0, w, h, look.ground);
    const int band = h / 8;
    p.FillRect(0, 0, w, band, look.groundStripe);
    for (int x = 0; x < w; x += 24) {
        // One slanted tooth for every 24 pixels: 12 columns, each pair a pixel lower than the
        // last, as i / 2 runs from 0 to 5.
        for (int i = 0; i < 12; ++i) p.FillRect(x + i, band + i / 2, 1, 4, Shade(look.groundStripe, 0.85f));
    }
    // Painted after the teeth, so the dark line covers their top rows and gives them a straight
    // upper edge.
    p.FillRect(0, band, w, 3, Shade(look.ground, 0.7f));
    for (int y = band * 3; y < h; y += 18) {
        // y grows by 18 a row, so y / 18 alternates between odd and even, and every other row
        // starts 20 pixels in, half the 40 pixel spacing.
        for (int x = (y / 18 % 2) * 20; x < w; x += 40) p.FillRect(x, y, 8, 3, Shade(look.ground, 0.9f));
    }
    return SpriteOf(p);
}

std::shared_ptr<engine::Sprite> Background(const Look& look) {
    // Drawn at half resolution and shown at twice the size: a sky needs no fine detail.
    const int w = Px(kTileWidth) / 2, h = Px(kBackgroundHeight) / 2;
    ImagePainter p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // From the first row's centre to the last one's: each end row takes its colour exactly.
    p.Fill(engine::Brush::Linear({0.0f, 0.5f}, {0.0f, fh - 0.5f}, look.skyTop, look.skyBottom));
    if (look.stars) {
        for (int i = 0; i < 40; ++i) {
            // Fixed multipliers scatter the stars the same way each time, and the remainder by h /
            // 2 keeps them in the upper half. Before the remainders star 0 is at (11, 5) and star
            // 1 at (84, 42); odd ones are 2 pixels wide.
            const int x = (i * 73 + 11) % w, y = (i * 37 + 5) % (h / 2);
            p.FillRect(x, y, 1 + i % 2, 1 + i % 2, Color{1, 1, 0.9f, 0.8f});
        }
        Ellipse(p, {fw * 0.75f, fh * 0.15f}, {10, 10}, Color{0.95f, 0.95f, 0.85f, 1});
    } else {
        for (int i = 0; i < 3; ++i) {
            const float cx = fw * (0.2f + 0.33f * static_cast<float>(i)), cy = fh * (0.15f + 0.1f * static_cast<float>(i % 2));
            // Each cloud is three overlapping puffs 9 pixels apart, the middle one 4 pixels
            // higher.
            for (int k = 0; k < 3; ++k) Ellipse(p, {cx + static_cast<float>(k - 1) * 9.0f, cy - (k == 1 ? 4.0f : 0.0f)}, {10, 7}, Color{1, 1, 1, 0.85f});
        }
    }
    // Two rows of hills whose ends meet, so tiles join without a seam.
    for (int row = 0; row < 2; ++row) {
        // The darker row is painted first and sits higher, so the brighter one in front overlaps
        // it.
        const Color c = Shade(look.hills, row == 0 ? 0.8f : 1.0f);
        const float base = fh * (row == 0 ? 0.74f : 0.82f);
        for (int x = 0; x < w; ++x) {
            // A whole number of waves, 2 or 3, fits the width, so the phase at x = w equals the
            // one at x = 0; a fraction would leave a step between tiles.
            const float phase = static_cast<float>(x) / fw * 6.2831853f * (row == 0 ? 2.0f : 3.0f);
            // The sine is brought into 0 to 1, so the hills rise between 0 and 14 pixels (9 in
            // front) above their base line.
            const float top = base - (row == 0 ? 14.0f : 9.0f) * (0.5f + 0.5f * std::sin(phase));
            p.FillRect(x, static_cast<int>(top), 1, h - static_cast<int>(top), c);
        }
    }
    auto sprite = SpriteOf(p);
    // Half the pixels need half the density to keep the tile's world size: 200 pixels at 50 per
    // unit span 4 units, just as 400 at 100 do.
    sprite->pixelsPerUnit = kPixelsPerUnit / 2.0f;
    return sprite;
}

std::array<std::shared_ptr<engine::Sprite>, 3> Medals() {
    static constexpr Color kMetals[3] = {{0.80f, 0.50f, 0.25f, 1}, {0.80f, 0.82f, 0.86f, 1}, {1.00f, 0.82f, 0.20f, 1}};
    std::array<std::shared_ptr<engine::Sprite>, 3> medals;
    for (size_t i = 0; i < 3; ++i) {
        ImagePainter p(128, 128);
        Ellipse(p, {64, 64}, {60, 60}, Shade(kMetals[i], 0.6f));
        Ellipse(p, {64, 64}, {52, 52}, kMetals[i]);
        Ellipse(p, {54, 52}, {22, 16}, Shade(kMetals[i], 1.25f));
        // One, two or three stars' worth of dots: the rank at a glance.
        for (size_t k = 0; k <= i; ++k) {
            // Centres the row of dots on 64 with 26 pixels between them: one at 64, two at 51 and
            // 77, three at 38, 64 and 90.
            const float x = 64.0f + (static_cast<float>(k) - static_cast<float>(i) / 2.0f) * 26.0f;
            Ellipse(p, {x, 80}, {9, 9}, Shade(kMetals[i], 0.7f));
        }
        medals[i] = SpriteOf(p);
    }
    return medals;
}

}  // namespace bird::art
