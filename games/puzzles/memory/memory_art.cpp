/*
 * Paints the card pictures as 256 x 256 sprites from simple filled shapes. FaceList pairs a main
 * colour with a paint function, and Faces runs each pair on a fresh transparent canvas and keeps
 * the sprites for later calls. Within a picture later shapes cover earlier ones, so the order of
 * the paint calls matters, above all around Erase.
 */
#include "games/puzzles/memory/memory_art.h"

#include <cmath>
#include <functional>

#include "engine/render/image_painter.h"

namespace puzzles::memory::art {
namespace {

using engine::Brush;
using engine::Color;
using engine::ImagePainter;

constexpr int kSize = 256;
constexpr float kPi = 3.14159265f;
constexpr glm::vec2 kMid{128.0f, 128.0f};

// Points of a regular polygon around the middle, the first one straight up.
std::vector<glm::vec2> Regular(int corners, float radius, glm::vec2 centre = kMid, float turn = 0.0f) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < corners; ++i) {
        // The angle starts at -90 degrees and y grows downwards, so with no turn the first corner
        // lies at centre.y - radius: Regular(4, 104) begins at (128, 24). A turn in radians shifts
        // every corner by the same angle.
        const float a = -kPi / 2 + turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

// Cuts `shape` out of the picture again: painted with a transparent colour that replaces.
void Erase(ImagePainter& p, const std::function<void(const Color&)>& shape) {
    // Blending a fully transparent colour over the picture would change nothing, hence Replace.
    // The mode goes back to Over afterwards, because shapes painted later in the same picture rely
    // on normal blending.
    p.blendMode = engine::BlendMode::Replace;
    shape(Color{1, 1, 1, 0});
    p.blendMode = engine::BlendMode::Over;
}

// A five-pointed star: a pentagon with a triangle on each side (the painter fills convex shapes).
void Star(ImagePainter& p, const Color& c) {
    const auto outer = Regular(5, 100.0f);
    // The turn of pi / 5 (36 degrees) puts each inner corner halfway between two outer points.
    const auto inner = Regular(5, 40.0f, kMid, kPi / 5);
    p.FillPolygon(inner, c);
    // Point i stands between inner corners i - 1 and i; adding 4 modulo 5 steps back without going
    // negative, so point 0 uses inner corners 4 and 0.
    for (int i = 0; i < 5; ++i) p.FillPolygon({inner[static_cast<size_t>((i + 4) % 5)], outer[static_cast<size_t>(i)], inner[static_cast<size_t>(i)]}, c);
}

void Heart(ImagePainter& p, const Color& c) {
    p.FillEllipse({92, 100}, {44, 44}, c);
    p.FillEllipse({164, 100}, {44, 44}, c);
    // The triangle's top edge at y = 118 lies inside both circles, which reach down to y = 144, so
    // the three shapes join without a seam.
    p.FillPolygon({{52, 118}, {204, 118}, {128, 214}}, c);
}

void Sun(ImagePainter& p, const Color& c) {
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 12.0f;
        const glm::vec2 d(std::cos(a), std::sin(a));
        // Rays run from 62 to 104 out from the middle while the disc has radius 52, which leaves a
        // gap between disc and rays.
        p.Line(kMid + 62.0f * d, kMid + 104.0f * d, 14, c);
    }
    p.FillEllipse(kMid, {52, 52}, c);
}

void Flower(ImagePainter& p, const Color& c) {
    for (int i = 0; i < 6; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 6.0f;
        p.FillEllipse(kMid + 56.0f * glm::vec2(std::cos(a), std::sin(a)), {36, 36}, c);
    }
    // Painted last to cover the petals' inner ends: they reach in to 56 - 36 = 20 from the middle,
    // and this disc has radius 34.
    p.FillEllipse(kMid, {34, 34}, Color{1.0f, 0.85f, 0.20f, 1});
}

void Moon(ImagePainter& p, const Color& c) {
    p.FillEllipse(kMid, {92, 92}, c);
    // Cutting a second, offset disc out leaves the crescent. It is erased rather than painted
    // over, so the card behind shows through the gap.
    Erase(p, [&](const Color& clear) { p.FillEllipse({170, 100}, {80, 80}, clear); });
}

void Bolt(ImagePainter& p, const Color& c) {
    p.FillPolygon({{150, 20}, {70, 140}, {130, 140}}, c);
    // Overlaps the upper triangle between y = 118 and y = 140, which makes the two read as one
    // zigzag.
    p.FillPolygon({{120, 118}, {186, 118}, {100, 236}}, c);
}

void Tree(ImagePainter& p, const Color& c) {
    // The trunk comes first so that the lower crown, which reaches down to y = 185, hides its top
    // at y = 170.
    p.FillRect(112, 170, 32, 64, Color{0.50f, 0.30f, 0.15f, 1});
    p.FillPolygon({{128, 20}, {50, 120}, {206, 120}}, c);
    p.FillPolygon({{128, 70}, {36, 185}, {220, 185}}, c);
}

void House(ImagePainter& p, const Color& c) {
    p.FillRect(56, 120, 144, 110, c);
    // The roof's base at y = 126 dips below the wall's top at y = 120, so no gap shows between
    // them.
    p.FillPolygon({{36, 126}, {128, 34}, {220, 126}}, Color{0.70f, 0.20f, 0.15f, 1});
    p.FillRect(110, 160, 36, 70, Color{0.40f, 0.25f, 0.12f, 1});
    p.FillRect(72, 140, 26, 26, Color{0.70f, 0.88f, 1.0f, 1});
    p.FillRect(158, 140, 26, 26, Color{0.70f, 0.88f, 1.0f, 1});
}

void Fish(ImagePainter& p, const Color& c) {
    p.FillEllipse({112, 128}, {78, 50}, c);
    // The tail's tip at x = 176 sits inside the body, whose right end is at 112 + 78 = 190.
    p.FillPolygon({{176, 128}, {232, 76}, {232, 180}}, c);
    p.FillEllipse({72, 116}, {10, 10}, Color{0.1f, 0.1f, 0.1f, 1});
}

void Mushroom(ImagePainter& p, const Color& c) {
    p.FillEllipse({128, 126}, {100, 76}, c);
    // Flattens the ellipse into a cap by clearing from y = 128 past its lower end at 126 + 76 =
    // 202. This has to come before the stem, which occupies the same area and would be cut away
    // too.
    Erase(p, [&](const Color& clear) { p.FillRect(20, 128, 216, 80, clear); });
    p.FillRoundedRect(100, 126, 56, 96, 18, Color{0.95f, 0.90f, 0.80f, 1});
    for (const glm::vec2 spot : {glm::vec2(90, 90), glm::vec2(150, 76), glm::vec2(180, 108)}) p.FillEllipse(spot, {14, 14}, Color{1, 1, 1, 1});
}

void Apple(ImagePainter& p, const Color& c) {
    p.FillEllipse({100, 144}, {64, 74}, c);
    // The two ellipses' centres are 56 apart with a half width of 64, so they merge into one body
    // with a dip at the top, where the stalk starts.
    p.FillEllipse({156, 144}, {64, 74}, c);
    p.Line({128, 76}, {140, 36}, 10, Color{0.45f, 0.28f, 0.12f, 1});
    p.FillEllipse({166, 52}, {30, 14}, Color{0.30f, 0.70f, 0.25f, 1});
}

void Umbrella(ImagePainter& p, const Color& c) {
    p.FillEllipse({128, 128}, {108, 90}, c);
    // Keeps the upper half of the ellipse as the canopy. The shaft and hook lie mostly below y =
    // 128, so they are painted after the cut.
    Erase(p, [&](const Color& clear) { p.FillRect(0, 128, 256, 128, clear); });
    p.Line({128, 120}, {128, 214}, 10, Color{0.30f, 0.30f, 0.30f, 1});
    // The hook's right end, 108 + 20 = 128, meets the lower end of the shaft at y = 214.
    p.Arc({108, 214}, 20, 10, 0.0f, kPi, Color{0.30f, 0.30f, 0.30f, 1});
}

// A picture to paint: the main colour is passed to paint, which may add fixed colours of its own
// for details such as a door or an eye.
struct Face {
    Color color;
    std::function<void(ImagePainter&, const Color&)> paint;
};

// The order here is the order of the sprites that Faces returns.
std::vector<Face> FaceList() {
    return {
        {{0.90f, 0.20f, 0.25f, 1}, Heart},
        {{1.00f, 0.75f, 0.10f, 1}, Star},
        {{0.20f, 0.45f, 0.90f, 1}, [](ImagePainter& p, const Color& c) { p.FillEllipse(kMid, {92, 92}, c); }},
        {{0.20f, 0.70f, 0.30f, 1}, [](ImagePainter& p, const Color& c) { p.FillPolygon(Regular(3, 108.0f, {128, 142}), c); }},
        {{0.55f, 0.25f, 0.75f, 1}, [](ImagePainter& p, const Color& c) { p.FillPolygon(Regular(4, 104.0f), c); }},
        {{0.95f, 0.50f, 0.15f, 1}, [](ImagePainter& p, const Color& c) { p.FillRoundedRect(40, 40, 176, 176, 30, c); }},
        {{0.10f, 0.65f, 0.65f, 1}, [](ImagePainter& p, const Color& c) { p.Ring(kMid, 74, 34, c); }},
        {{0.95f, 0.40f, 0.65f, 1},
         [](ImagePainter& p, const Color& c) {
             p.FillRect(100, 30, 56, 196, c);
             p.FillRect(30, 100, 196, 56, c);
         }},
        {{0.85f, 0.75f, 0.20f, 1}, Moon},
        {{1.00f, 0.60f, 0.05f, 1}, Sun},
        {{0.85f, 0.30f, 0.55f, 1}, Flower},
        {{0.25f, 0.75f, 0.90f, 1}, [](ImagePainter& p, const Color& c) { p.FillPolygon(Regular(6, 100.0f), c); }},
        {{0.98f, 0.85f, 0.15f, 1}, Bolt},
        {{0.15f, 0.55f, 0.25f, 1}, Tree},
        {{0.95f, 0.80f, 0.55f, 1}, House},
        {{0.30f, 0.60f, 0.95f, 1}, Fish},
        {{0.85f, 0.15f, 0.15f, 1}, Mushroom},
        {{0.45f, 0.80f, 0.20f, 1}, Apple},
        {{0.40f, 0.30f, 0.85f, 1}, Umbrella},
    };
}

}  // namespace

std::vector<std::shared_ptr<engine::Sprite>> Faces() {
    // Painted once: every deal and reload shares them.
    static const std::vector<std::shared_ptr<engine::Sprite>> painted = [] {
        std::vector<std::shared_ptr<engine::Sprite>> faces;
        for (const Face& f : FaceList()) {
            // Transparent white keeps the edges free of dark fringes on the light card.
            ImagePainter p(kSize, kSize, Color{1, 1, 1, 0});
            f.paint(p, f.color);
            faces.push_back(p.TakeSprite());
        }
        return faces;
    }();
    // The caller gets its own copy of the list, so it may remove entries freely, but the sprites
    // behind the pointers are shared.
    return painted;
}

// Unlike Faces, this paints a new sprite on each call, so a caller that wants one shared back has
// to keep the result.
std::shared_ptr<engine::Sprite> CardBack() {
    ImagePainter p(kSize, kSize, Color{0.16f, 0.33f, 0.55f, 1});
    p.Fill(Brush::Linear({0, 0}, {256, 256}, Color{0.20f, 0.40f, 0.65f, 1}, Color{0.10f, 0.22f, 0.42f, 1}));
    for (int i = -4; i <= 4; ++i) {
        // Offsets run from -256 to 256 in steps of 64, so the slanted lines in both directions
        // cover the whole square, corners included; the parts beyond the canvas do not matter.
        const float o = static_cast<float>(i) * 64.0f;
        p.Line({o, 0}, {o + 256, 256}, 6, Color{1, 1, 1, 0.18f});
        p.Line({o + 256, 0}, {o, 256}, 6, Color{1, 1, 1, 0.18f});
    }
    // Painted over the stripes; the diamond's corners reach 56 from the middle and so stay inside
    // the ring around it.
    p.FillPolygon(Regular(4, 56.0f), Color{1.0f, 0.84f, 0.32f, 1});
    p.Ring(kMid, 80, 8, Color{1, 1, 1, 0.7f});
    return p.TakeSprite();
}

}  // namespace puzzles::memory::art
