#include "music/music_art.h"

#include <algorithm>
#include <functional>

#include "engine/render/image_painter.h"
#include "engine/render/texture.h"

namespace music::art {
namespace {

using engine::BlendMode;
using engine::Color;
using engine::ImagePainter;

constexpr int kIconSize = 128;
constexpr float kPi = 3.14159265f;

// The pictures are laid out on a unit square with y up; this places shapes on its pixels.
// Angles given here turn counter-clockwise as seen.
class UnitSquare {
public:
    UnitSquare(ImagePainter& painter, const Color& color) : p(painter), size(static_cast<float>(painter.Width())), color(color) {}

    void Box(float x0, float y0, float x1, float y1) { p.FillRect(x0 * size, (1.0f - y1) * size, (x1 - x0) * size, (y1 - y0) * size, color); }
    void Disc(glm::vec2 c, float r) { p.FillEllipse(At(c), glm::vec2(r * size), color); }
    void Ring(glm::vec2 c, float r, float width) { p.Ring(At(c), r * size, width * size, color); }
    void Arc(glm::vec2 c, float r, float width, float from, float to) {
        p.Arc(At(c), r * size, width * size, -to, -from, color);  // y flips, so angles turn the other way
    }
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) { p.FillPolygon({At(a), At(b), At(c)}, color); }
    void Line(glm::vec2 a, glm::vec2 b, float width) { p.Line(At(a), At(b), width * size, color); }

private:
    glm::vec2 At(glm::vec2 unit) const { return {unit.x * size, (1.0f - unit.y) * size}; }
    ImagePainter& p;
    float size;
    Color color;
};

using Drawing = std::function<void(UnitSquare&)>;

// Draws `drawing` in `color` on transparent ground of the same colour, so a filtered edge
// never darkens. Shapes replace rather than blend: where two overlap, the colour holds.
std::shared_ptr<engine::Sprite> Draw(const Drawing& drawing, Color color = {1, 1, 1, 1}, int size = kIconSize,
                                     float pixelsPerUnit = kIconSize) {
    ImagePainter painter(size, size, Color(glm::vec3(color), 0.0f));
    painter.blendMode = BlendMode::Replace;
    UnitSquare square(painter, color);
    drawing(square);
    return painter.TakeSprite(glm::vec2(0.5f), pixelsPerUnit);
}

void Speaker(UnitSquare& s) {
    s.Box(0.12f, 0.38f, 0.30f, 0.62f);
    s.Triangle({0.26f, 0.50f}, {0.50f, 0.20f}, {0.50f, 0.80f});
}

// A wave arc of the speaker icon, to the right of the cone.
void Wave(UnitSquare& s, float r) { s.Arc({0.45f, 0.5f}, r, 0.06f, -0.8f, 0.8f); }

void LoopArrows(UnitSquare& s) {
    // A ring with two gaps, each closed by an arrow head.
    s.Arc({0.5f, 0.5f}, 0.3f, 0.09f, 0.65f, kPi);
    s.Arc({0.5f, 0.5f}, 0.3f, 0.09f, kPi + 0.65f, 2.0f * kPi - 0.05f);
    s.Triangle({0.68f, 0.74f}, {0.92f, 0.74f}, {0.80f, 0.56f});
    s.Triangle({0.32f, 0.26f}, {0.08f, 0.26f}, {0.20f, 0.44f});
}

void ShuffleArrows(UnitSquare& s) {
    s.Line({0.12f, 0.28f}, {0.70f, 0.72f}, 0.08f);
    s.Line({0.12f, 0.72f}, {0.70f, 0.28f}, 0.08f);
    s.Triangle({0.68f, 0.84f}, {0.68f, 0.60f}, {0.90f, 0.72f});
    s.Triangle({0.68f, 0.40f}, {0.68f, 0.16f}, {0.90f, 0.28f});
}

// Off faces are the same shapes, dimmed.
constexpr Color kDim{1.0f, 1.0f, 1.0f, 0.35f};

}  // namespace

std::shared_ptr<engine::Sprite> IconSprite(Icon icon) {
    switch (icon) {
        case Icon::Play:
            return Draw([](UnitSquare& s) { s.Triangle({0.28f, 0.18f}, {0.28f, 0.82f}, {0.82f, 0.5f}); });
        case Icon::Pause:
            return Draw([](UnitSquare& s) {
                s.Box(0.24f, 0.18f, 0.42f, 0.82f);
                s.Box(0.58f, 0.18f, 0.76f, 0.82f);
            });
        case Icon::Loading:
            // Three quarters of a ring: turning, it reads as "busy".
            return Draw([](UnitSquare& s) { s.Arc({0.5f, 0.5f}, 0.3f, 0.1f, -0.5f * kPi, kPi); });
        case Icon::Stop:
            return Draw([](UnitSquare& s) { s.Box(0.24f, 0.24f, 0.76f, 0.76f); });
        case Icon::Next:
            return Draw([](UnitSquare& s) {
                s.Triangle({0.2f, 0.2f}, {0.2f, 0.8f}, {0.66f, 0.5f});
                s.Box(0.66f, 0.2f, 0.8f, 0.8f);
            });
        case Icon::Previous:
            return Draw([](UnitSquare& s) {
                s.Triangle({0.8f, 0.2f}, {0.8f, 0.8f}, {0.34f, 0.5f});
                s.Box(0.2f, 0.2f, 0.34f, 0.8f);
            });
        case Icon::LoopOff: return Draw(LoopArrows, kDim);
        case Icon::LoopOn: return Draw(LoopArrows);
        case Icon::ShuffleOff: return Draw(ShuffleArrows, kDim);
        case Icon::ShuffleOn: return Draw(ShuffleArrows);
    }
    return nullptr;
}

std::array<std::shared_ptr<engine::Sprite>, 4> SpeakerIcons() {
    const auto withWaves = [](int waves) {
        return [waves](UnitSquare& s) {
            Speaker(s);
            for (int i = 0; i < waves; ++i) Wave(s, 0.16f + 0.12f * static_cast<float>(i));
        };
    };
    return {
        Draw(withWaves(3)),
        Draw(withWaves(2)),
        Draw(withWaves(1)),
        Draw([](UnitSquare& s) {
            Speaker(s);
            s.Line({0.62f, 0.36f}, {0.88f, 0.64f}, 0.07f);
            s.Line({0.62f, 0.64f}, {0.88f, 0.36f}, 0.07f);
        }),
    };
}

std::shared_ptr<engine::Sprite> ClipPicture(Color color) {
    const Color light{std::min(1.0f, color.r + 0.35f), std::min(1.0f, color.g + 0.35f), std::min(1.0f, color.b + 0.35f), 1.0f};
    constexpr int kSize = 256;
    constexpr float kHalf = kSize / 2.0f;
    const Color opaque(glm::vec3(color), 1.0f);
    // The ground outside takes the rim's colour, so filtering at the edge stays in tone.
    ImagePainter painter(kSize, kSize, Color(glm::vec3(color) * 0.76f, 0.0f));
    // A disc shaded from the centre (half as bright one picture-width out), a note on it
    // (head and stem) in the light colour.
    painter.FillEllipse({kHalf, kHalf}, glm::vec2(0.48f * kSize),
                        engine::Brush::Radial({kHalf, kHalf}, kSize, opaque, Color(glm::vec3(color) * 0.5f, 1.0f)));
    UnitSquare note(painter, light);
    note.Disc({0.44f, 0.36f}, 0.09f);
    note.Box(0.50f, 0.36f, 0.545f, 0.72f);
    note.Line({0.52f, 0.72f}, {0.66f, 0.62f}, 0.05f);
    return painter.TakeSprite(glm::vec2(0.5f), 100.0f);
}

std::shared_ptr<engine::Sprite> Loudspeaker() {
    // Rim, cone rings and the dust cap, in steps of grey through the alpha.
    const auto shade = [](float alpha) { return Color{1.0f, 1.0f, 1.0f, alpha}; };
    ImagePainter painter(256, 256, shade(0.0f));
    painter.blendMode = BlendMode::Replace;
    UnitSquare cone(painter, shade(0.55f));
    cone.Disc({0.5f, 0.5f}, 0.49f);
    UnitSquare rings(painter, shade(0.85f));
    for (float r = 0.17f; r < 0.44f; r += 0.08f) rings.Ring({0.5f, 0.5f}, r, 0.02f);
    UnitSquare(painter, shade(1.0f)).Ring({0.5f, 0.5f}, 0.465f, 0.05f);
    UnitSquare(painter, shade(0.95f)).Disc({0.5f, 0.5f}, 0.12f);
    return painter.TakeSprite(glm::vec2(0.5f), 256.0f);
}

std::shared_ptr<engine::Sprite> Bar() {
    auto texture = engine::Texture::Solid(4, 4, {1, 1, 1, 1});
    return engine::Sprite::Create(texture, {0, 0, 4, 4}, glm::vec2(0.5f, 0.0f), 4.0f);
}

}  // namespace music::art
