/*
 * Each function here sizes a canvas, paints shapes onto it and hands the result over as a sprite
 * or texture; nothing is kept between calls. World measurements from the playfield become pixels
 * through Px() for canvas sizes and ViewPixel() for positions, so walls and guides line up with
 * the playfield when the picture is centred on the view. Ring() and Spark() use fixed pixel sizes
 * instead. Later shapes cover earlier ones, so the order of the painting calls matters.
 */
#include "games/ball/ball_art.h"

#include <cmath>

#include "engine/render/image_painter.h"
#include "games/ball/playfield.h"

namespace ball::art {
namespace {

using engine::Brush;
using engine::Color;
using engine::ImagePainter;
namespace pf = playfield;

constexpr Color kWhite{1, 1, 1, 1};

int Px(float units) { return static_cast<int>(std::lround(units * kPixelsPerUnit)); }

// World point to pixel of a picture covering the view (rows top to bottom).
glm::vec2 ViewPixel(glm::vec2 world) {
    // The world origin lands in the middle of the picture, and y is subtracted because pixel rows
    // grow downwards: a point one unit above the origin ends up 96 pixels above the middle.
    return {(world.x + pf::kViewWidth / 2) * kPixelsPerUnit, (pf::kViewHeight / 2 - world.y) * kPixelsPerUnit};
}

std::shared_ptr<engine::Sprite> Take(ImagePainter& p, glm::vec2 pivot = glm::vec2(0.5f)) {
    return p.TakeSprite(pivot, kPixelsPerUnit);
}

void Polyline(ImagePainter& p, const std::vector<glm::vec2>& world, float width, const Brush& brush) {
    // Starting at the second point means a list of no points or one draws nothing.
    for (size_t i = 1; i < world.size(); ++i) p.Line(ViewPixel(world[i - 1]), ViewPixel(world[i]), width, brush);
}

}  // namespace

std::shared_ptr<engine::Sprite> Background() {
    // Drawn at a quarter of the resolution: it has no fine detail.
    constexpr float kScale = 4.0f;
    const int w = Px(pf::kViewWidth / kScale), h = Px(pf::kViewHeight / kScale);
    ImagePainter p(w, h);
    p.Fill(Brush::Linear({0, 0}, {0, static_cast<float>(h)}, Color(0.42f, 0.42f, 0.46f, 1), Color(0.22f, 0.22f, 0.26f, 1)));
    // A faint diamond pattern.
    for (int y = 0; y < h; y += 12) {
        // Odd rows start 6 pixels in, half the spacing: y = 12 gives x = 6, 18, 30, while y = 24
        // starts at 0 again.
        for (int x = (y / 12 % 2) * 6; x < w; x += 12) p.FillEllipse({x + 0.5f, y + 0.5f}, {1.2f, 1.2f}, Color(1, 1, 1, 0.08f));
    }
    // A quarter of the pixels at a quarter of the density (96 / 4 = 24 per unit) still spans the
    // whole view.
    auto sprite = p.TakeSprite(glm::vec2(0.5f), kPixelsPerUnit / kScale);
    return sprite;
}

std::shared_ptr<engine::Sprite> Walls() {
    ImagePainter p(Px(pf::kViewWidth), Px(pf::kViewHeight));
    const float thick = pf::kWallThickness * kPixelsPerUnit;
    const auto line = pf::WallLine();
    // The wider grey line must go first: the white one over it leaves 0.3 of the thickness showing
    // on either side as an edge.
    Polyline(p, line, thick * 1.6f, Color(0.55f, 0.55f, 0.58f, 1));
    Polyline(p, line, thick, kWhite);
    const float peg = pf::kPegRadius * kPixelsPerUnit;
    p.FillEllipse(ViewPixel(pf::kPeg), {peg + 2, peg + 2}, Color(0.55f, 0.55f, 0.58f, 1));
    p.FillEllipse(ViewPixel(pf::kPeg), {peg, peg}, kWhite);
    return Take(p);
}

std::shared_ptr<engine::Sprite> Fence() {
    ImagePainter p(Px(pf::kViewWidth), Px(pf::kViewHeight));
    const float thick = pf::kWallThickness * kPixelsPerUnit;
    for (const auto& guide : {pf::LeftGuide(), pf::RightGuide()}) {
        const glm::vec2 a = ViewPixel(guide[0]), b = ViewPixel(guide[1]);
        p.Line(a, b, thick, Color(0.85f, 0.85f, 0.88f, 1));
        // Posts along the rail.
        for (int i = 0; i <= 4; ++i) {
            // The fraction runs from 0 to 1 in quarters, so the five posts include both ends of
            // the rail.
            const glm::vec2 at = a + (b - a) * (static_cast<float>(i) / 4.0f);
            p.FillEllipse(at, {thick * 0.8f, thick * 0.8f}, kWhite);
        }
    }
    return Take(p);
}

std::shared_ptr<engine::Sprite> Flipper(bool pointingLeft) {
    const float r = pf::kFlipperWidth / 2;
    const int w = Px(pf::kFlipperLength + 2 * r), h = Px(pf::kFlipperWidth);
    ImagePainter p(w, h);
    const float fr = r * kPixelsPerUnit, fw = static_cast<float>(w);
    // Drawn pointing right, mirrored when asked: x from the pivot's end.
    const auto x = [&](float fromPivot) { return pointingLeft ? fw - fromPivot : fromPivot; };
    // Thick at the pivot, tapering to the tip.
    p.FillEllipse({x(fr), fr}, {fr, fr}, kWhite);
    // The narrow end spans 0.4 to 1.6 of fr, exactly the height of the tip circle drawn next
    // (radius 0.6 fr), so the outline joins without a step.
    p.FillPolygon({{x(fr), 0}, {x(fw - fr * 0.6f), fr * 0.4f}, {x(fw - fr * 0.6f), fr * 1.6f}, {x(fr), 2 * fr}}, kWhite);
    p.FillEllipse({x(fw - fr * 0.6f), fr}, {fr * 0.6f, fr * 0.6f}, kWhite);
    p.FillEllipse({x(fr), fr}, {fr * 0.35f, fr * 0.35f}, Color(0.3f, 0.3f, 0.3f, 1));
    // The pivot is the centre of the thick end, r in from the edge, as a fraction of the width.
    // With length 1.5 and width 0.5, r is 0.25 and the pivot 0.25 / 2 = 0.125, or 0.875 when
    // mirrored.
    const float pivot = r / (pf::kFlipperLength + 2 * r);
    return Take(p, {pointingLeft ? 1.0f - pivot : pivot, 0.5f});
}

std::shared_ptr<engine::Sprite> Ball() {
    const int s = Px(pf::kBallRadius * 2);
    // Taken from the rounded canvas size rather than the radius, so the disc reaches the edges
    // even when the size is odd.
    const float c = static_cast<float>(s) / 2;
    ImagePainter p(s, s);
    p.FillEllipse({c, c}, {c, c}, Brush::Radial({c * 0.7f, c * 0.7f}, c * 1.3f, kWhite, Color(0.45f, 0.48f, 0.55f, 1)));
    return Take(p);
}

std::shared_ptr<engine::Sprite> Target() {
    const int s = Px(pf::kTargetRadius * 2);
    const float c = static_cast<float>(s) / 2;
    ImagePainter p(s, s);
    p.FillEllipse({c, c}, {c, c}, Color(0.75f, 0.52f, 0.08f, 1));
    p.FillEllipse({c, c}, {c * 0.82f, c * 0.82f}, Brush::Radial({c * 0.7f, c * 0.7f}, c, Color(1, 0.93f, 0.5f, 1), Color(0.95f, 0.72f, 0.12f, 1)));
    // A five-pointed star, as a fan of triangles from the centre.
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < 5; ++i) {
        // The first tip is at -90 degrees, which points up because y grows downwards; the others
        // follow 72 degrees apart.
        const float a = -kPi / 2 + 2 * kPi * static_cast<float>(i) / 5;
        const glm::vec2 tip{c + std::cos(a) * c * 0.55f, c + std::sin(a) * c * 0.55f};
        // 0.63 radians is about 36 degrees, half the step between tips, so neighbouring arms meet
        // at their inner corners.
        const glm::vec2 l{c + std::cos(a - 0.63f) * c * 0.22f, c + std::sin(a - 0.63f) * c * 0.22f};
        const glm::vec2 rr{c + std::cos(a + 0.63f) * c * 0.22f, c + std::sin(a + 0.63f) * c * 0.22f};
        p.FillPolygon({{c, c}, l, tip, rr}, Color(0.85f, 0.55f, 0.05f, 1));
    }
    return Take(p);
}

std::shared_ptr<engine::Sprite> Bumper(float radius) {
    const int s = Px(radius * 2);
    const float c = static_cast<float>(s) / 2;
    ImagePainter p(s, s);
    p.FillEllipse({c, c}, {c, c}, Color(0.85f, 0.2f, 0.3f, 1));
    p.FillEllipse({c, c}, {c * 0.7f, c * 0.7f}, Brush::Radial({c * 0.8f, c * 0.8f}, c * 0.8f, Color(1, 0.7f, 0.7f, 1), Color(0.9f, 0.3f, 0.35f, 1)));
    // 0.85 is midway between the inner disc's edge at 0.7 and the rim at 1.
    p.Ring({c, c}, c * 0.85f, c * 0.1f, Color(1, 1, 1, 0.8f));
    return Take(p);
}

std::shared_ptr<engine::Sprite> Ring() {
    constexpr int kSize = 128;
    // Clear pixels are white with zero alpha, so blending across the ring's edge changes only the
    // alpha and brings in no dark fringe.
    ImagePainter p(kSize, kSize, Color(1, 1, 1, 0));
    p.Ring({64, 64}, 56, 12, Color(1, 1, 1, 0.95f));
    return p.TakeSprite();
}

std::shared_ptr<engine::Texture> Spark() {
    constexpr int kSize = 32;
    ImagePainter p(kSize, kSize, Color(1, 1, 1, 0));
    // Alpha reaches zero at radius 15, where the ellipse ends, so the spark has no hard rim.
    p.FillEllipse({16, 16}, {15, 15}, Brush::Radial({16, 16}, 15, kWhite, Color(1, 1, 1, 0)));
    return p.TakeTexture();
}

}  // namespace ball::art
