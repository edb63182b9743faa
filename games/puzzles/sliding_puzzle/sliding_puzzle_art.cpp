/*
 * Paints the level pictures and a tile border in code, so no image files are loaded here. Each
 * scene function layers shapes from back to front on a 600 × 600 canvas, with y growing downwards,
 * so the order of the calls decides what covers what. LevelPicture picks a function from a table
 * by index, runs it on the first request and keeps the texture. Frame is separate and paints a new
 * border sprite on each call.
 */
#include "games/puzzles/sliding_puzzle/sliding_puzzle_art.h"

#include <cmath>
#include <functional>

#include "engine/render/image_painter.h"

namespace puzzles::sliding_puzzle::art {
namespace {

using engine::Brush;
using engine::Color;
using engine::ImagePainter;

// Most shapes use fixed coordinates meant for 600 pixels, so changing this alone would crop the
// pictures or leave them partly empty, not scale them.
constexpr int kSide = 600;
constexpr float kS = static_cast<float>(kSide);
constexpr float kPi = 3.14159265f;

// Scenes with something different in every part of the picture, so each tile can be told apart.

void SunsetOverTheSea(ImagePainter& p) {
    p.Fill(Brush::Linear({0, 0}, {0, 360}, Color{0.36f, 0.20f, 0.52f, 1}, Color{1.0f, 0.62f, 0.32f, 1}));
    p.FillEllipse({300, 330}, {95, 95}, Brush::Radial({300, 330}, 95, Color{1.0f, 0.95f, 0.55f, 1}, Color{1.0f, 0.70f, 0.25f, 1}));
    p.FillEllipse({120, 110}, {90, 26}, Color{1.0f, 0.80f, 0.75f, 0.85f});
    p.FillEllipse({470, 170}, {110, 30}, Color{0.95f, 0.70f, 0.70f, 0.8f});
    // Painted after the sun, which reaches down to y = 425, so the water from 360 on hides its
    // lower part and the sun appears to be setting.
    p.FillRect(0, 360, kS, 240, Brush::Linear({0, 360}, {0, 600}, Color{0.15f, 0.35f, 0.60f, 1}, Color{0.05f, 0.12f, 0.30f, 1}));
    // Each strip starts 18 further left and is 36 wider, so all stay centred on x = 300 below the
    // sun: the first spans 220 to 380, the last 130 to 470.
    for (int i = 0; i < 6; ++i) {
        const float y = 380.0f + static_cast<float>(i) * 32.0f;
        p.FillRect(220.0f - static_cast<float>(i) * 18.0f, y, 160.0f + static_cast<float>(i) * 36.0f, 6, Color{1.0f, 0.80f, 0.45f, 0.7f});
    }
    // A sailing boat on the right and an island on the left.
    p.FillPolygon({{400, 470}, {520, 470}, {500, 500}, {420, 500}}, Color{0.30f, 0.18f, 0.12f, 1});
    p.FillPolygon({{455, 465}, {455, 330}, {520, 465}}, Color{0.98f, 0.96f, 0.90f, 1});
    p.FillEllipse({90, 560}, {150, 60}, Color{0.20f, 0.40f, 0.22f, 1});
    p.Line({80, 540}, {60, 420}, 10, Color{0.40f, 0.26f, 0.14f, 1});
    p.FillEllipse({60, 415}, {55, 18}, Color{0.18f, 0.55f, 0.25f, 1});
}

void Mountains(ImagePainter& p) {
    p.Fill(Brush::Linear({0, 0}, {0, 320}, Color{0.35f, 0.62f, 0.92f, 1}, Color{0.75f, 0.88f, 0.98f, 1}));
    p.FillEllipse({500, 90}, {45, 45}, Color{1.0f, 0.93f, 0.50f, 1});
    p.FillPolygon({{-40, 380}, {170, 120}, {380, 380}}, Color{0.42f, 0.40f, 0.52f, 1});
    // The snow cap shares its top point with the mountain; move both together.
    p.FillPolygon({{170, 120}, {125, 175}, {215, 175}}, Color{0.97f, 0.97f, 1.0f, 1});
    p.FillPolygon({{220, 400}, {430, 90}, {660, 400}}, Color{0.33f, 0.32f, 0.45f, 1});
    p.FillPolygon({{430, 90}, {380, 165}, {485, 170}}, Color{0.97f, 0.97f, 1.0f, 1});
    // Starts at y = 370, above the feet of both mountains at 380 and 400, and so hides their lower
    // edges.
    p.FillRect(0, 370, kS, 230, Brush::Linear({0, 370}, {0, 600}, Color{0.40f, 0.70f, 0.30f, 1}, Color{0.22f, 0.48f, 0.18f, 1}));
    p.FillEllipse({330, 500}, {170, 45}, Brush::Linear({0, 460}, {0, 545}, Color{0.35f, 0.65f, 0.90f, 1}, Color{0.20f, 0.45f, 0.75f, 1}));
    for (int i = 0; i < 5; ++i) {
        // Every second tree stands 25 lower. They are 48 wide but only 30 apart, so neighbours
        // overlap.
        const float x = 40.0f + static_cast<float>(i) * 30.0f, base = 480.0f + static_cast<float>(i % 2) * 25.0f;
        p.FillPolygon({{x, base - 90}, {x - 24, base}, {x + 24, base}}, Color{0.10f, 0.35f, 0.15f, 1});
        p.FillRect(x - 4, base, 8, 18, Color{0.35f, 0.22f, 0.12f, 1});
    }
    p.FillRect(520, 430, 50, 40, Color{0.85f, 0.30f, 0.25f, 1});
    p.FillPolygon({{510, 432}, {545, 400}, {580, 432}}, Color{0.45f, 0.20f, 0.15f, 1});
}

void Balloons(ImagePainter& p) {
    p.Fill(Brush::Linear({0, 0}, {0, 600}, Color{0.45f, 0.75f, 0.98f, 1}, Color{0.92f, 0.96f, 1.0f, 1}));
    // Each entry is a centre and a size. A cloud is a flat ellipse plus a smaller one moved up and
    // to the right.
    for (const auto& [c, r] : {std::pair{glm::vec2(110, 470), 60.0f}, std::pair{glm::vec2(470, 90), 50.0f},
                               std::pair{glm::vec2(300, 560), 70.0f}}) {
        p.FillEllipse(c, {r * 1.6f, r * 0.6f}, Color{1, 1, 1, 0.9f});
        p.FillEllipse(c + glm::vec2(r * 0.5f, -r * 0.3f), {r, r * 0.55f}, Color{1, 1, 1, 0.9f});
    }
    struct Balloon {
        glm::vec2 centre;
        float radius;
        Color a, b;
    };
    const Balloon balloons[] = {{{170, 200}, 95, Color{0.92f, 0.25f, 0.25f, 1}, Color{1.0f, 0.85f, 0.20f, 1}},
                                {{440, 300}, 75, Color{0.25f, 0.55f, 0.90f, 1}, Color{0.98f, 0.98f, 0.98f, 1}},
                                {{300, 430}, 50, Color{0.40f, 0.75f, 0.30f, 1}, Color{0.95f, 0.50f, 0.80f, 1}}};
    for (const Balloon& b : balloons) {
        p.FillEllipse(b.centre, {b.radius, b.radius * 1.15f}, b.a);
        // Stripes: narrow ellipses of the second colour.
        p.FillEllipse(b.centre, {b.radius * 0.55f, b.radius * 1.12f}, b.b);
        // The first colour again, in the middle of the second, which gives five stripes from only
        // three ellipses.
        p.FillEllipse(b.centre, {b.radius * 0.22f, b.radius * 1.1f}, b.a);
        // The lowest point of the envelope; ropes and basket hang from it. For the first balloon
        // it is 200 + 95 × 1.15 = 309.25. The ropes narrow from 0.45 to 0.2 of the radius, just
        // inside the basket's half width of 0.22.
        const float bottom = b.centre.y + b.radius * 1.15f;
        p.Line({b.centre.x - b.radius * 0.45f, bottom - 8}, {b.centre.x - b.radius * 0.2f, bottom + b.radius * 0.5f}, 3, Color{0.3f, 0.2f, 0.1f, 1});
        p.Line({b.centre.x + b.radius * 0.45f, bottom - 8}, {b.centre.x + b.radius * 0.2f, bottom + b.radius * 0.5f}, 3, Color{0.3f, 0.2f, 0.1f, 1});
        p.FillRect(b.centre.x - b.radius * 0.22f, bottom + b.radius * 0.5f, b.radius * 0.44f, b.radius * 0.3f, Color{0.55f, 0.35f, 0.18f, 1});
    }
}

void NightCity(ImagePainter& p) {
    p.Fill(Brush::Linear({0, 0}, {0, 600}, Color{0.04f, 0.05f, 0.18f, 1}, Color{0.25f, 0.15f, 0.40f, 1}));
    for (int i = 0; i < 40; ++i) {
        // The remainders scatter the stars without a random source, so the picture is the same on
        // every run. Star 5 lands at x = 687.5 - 600 = 87.5 and y = 306.5 - 300 = 6.5.
        const float x = std::fmod(static_cast<float>(i) * 137.5f, kS), y = std::fmod(static_cast<float>(i) * 61.3f, 300.0f);
        p.FillEllipse({x, y}, {2.2f, 2.2f}, Color{1, 1, 0.9f, 0.9f});
    }
    p.FillEllipse({450, 110}, {60, 60}, Color{0.98f, 0.95f, 0.80f, 1});
    // A second disc in the sky's top colour, moved right and up, covers part of the moon and
    // leaves a crescent.
    p.FillEllipse({475, 95}, {52, 52}, Color{0.04f, 0.05f, 0.18f, 1});
    const Color walls[] = {Color{0.15f, 0.18f, 0.30f, 1}, Color{0.22f, 0.20f, 0.35f, 1}, Color{0.12f, 0.22f, 0.28f, 1}};
    int w = 0;
    for (float x = 0; x < kS; x += 75.0f, ++w) {
        // Roofs lie between 260 and 420: for x = 150, 255 leaves a remainder of 95, so the top is
        // at 355.
        const float top = 260.0f + std::fmod(x * 1.7f, 160.0f);
        p.FillRect(x + 4, top, 68, kS - top, walls[w % 3]);
        for (float wy = top + 16; wy < kS - 30; wy += 34) {
            // Gives three windows per floor, at 14, 36 and 58 from x; the last ends at 70, inside
            // the wall's edge at 72.
            for (float wx = x + 14; wx < x + 62; wx += 22) {
                // A fixed pattern in place of chance, with roughly three windows in five lit.
                const bool lit = std::fmod(wx * 3.1f + wy * 1.3f, 5.0f) < 3.0f;
                p.FillRect(wx, wy, 12, 16, lit ? Color{1.0f, 0.85f, 0.40f, 1} : Color{0.08f, 0.08f, 0.15f, 1});
            }
        }
    }
    // Painted after the houses, so it covers window parts that reach below y = 570.
    p.FillRect(0, 570, kS, 30, Color{0.08f, 0.08f, 0.10f, 1});
    for (float x = 20; x < kS; x += 80) p.FillRect(x, 582, 40, 5, Color{0.95f, 0.90f, 0.60f, 1});
}

void Lighthouse(ImagePainter& p) {
    p.Fill(Brush::Linear({0, 0}, {0, 330}, Color{0.98f, 0.78f, 0.55f, 1}, Color{0.60f, 0.80f, 0.95f, 1}));
    // The two beams start on either side of the lamp room and are partly see-through; the sea and
    // the tower are painted over them later.
    p.FillPolygon({{335, 130}, {600, 40}, {600, 160}}, Color{1.0f, 0.98f, 0.75f, 0.45f});
    p.FillPolygon({{265, 130}, {0, 60}, {0, 180}}, Color{1.0f, 0.98f, 0.75f, 0.45f});
    p.FillRect(0, 330, kS, 270, Brush::Linear({0, 330}, {0, 600}, Color{0.20f, 0.55f, 0.70f, 1}, Color{0.06f, 0.22f, 0.42f, 1}));
    for (int i = 0; i < 8; ++i) {
        const float y = 350.0f + static_cast<float>(i) * 30.0f;
        p.Arc({60.0f + static_cast<float>(i % 3) * 190.0f, y}, 26, 4, kPi * 1.1f, kPi * 1.9f, Color{0.85f, 0.95f, 1.0f, 0.8f});
    }
    // The rock's top is at y = 470 and the tower's foot at 500, so the tower, painted later,
    // stands on it and not behind it.
    p.FillEllipse({300, 560}, {230, 90}, Color{0.35f, 0.30f, 0.28f, 1});
    p.FillEllipse({120, 585}, {140, 60}, Color{0.45f, 0.40f, 0.36f, 1});
    p.FillEllipse({520, 590}, {120, 50}, Color{0.30f, 0.26f, 0.25f, 1});
    // The tower: red and white bands narrowing upwards, then the lamp room.
    for (int band = 0; band < 6; ++band) {
        // Each band ends with the width at which the next begins, which makes the sides straight.
        // The half width falls from 60 at y = 500 to 30 at y = 170, where the platform below
        // covers the top edge.
        const float y0 = 500.0f - static_cast<float>(band) * 55.0f, y1 = y0 - 55.0f;
        const float half0 = 60.0f - static_cast<float>(band) * 5.0f, half1 = half0 - 5.0f;
        p.FillPolygon({{300 - half0, y0}, {300 + half0, y0}, {300 + half1, y1}, {300 - half1, y1}},
                      band % 2 == 0 ? Color{0.90f, 0.20f, 0.20f, 1} : Color{0.98f, 0.98f, 0.96f, 1});
    }
    p.FillRect(250, 160, 100, 12, Color{0.20f, 0.20f, 0.22f, 1});
    p.FillRect(268, 105, 64, 55, Color{1.0f, 0.92f, 0.45f, 1});
    p.FillPolygon({{260, 108}, {340, 108}, {300, 70}}, Color{0.20f, 0.20f, 0.22f, 1});
    p.FillPolygon({{80, 240}, {110, 225}, {140, 240}, {110, 232}}, Color{0.2f, 0.2f, 0.25f, 1});
    p.FillPolygon({{440, 210}, {465, 198}, {490, 210}, {465, 204}}, Color{0.2f, 0.2f, 0.25f, 1});
}

// The position in the table is the picture's index. Raising kLevelPictures without adding a
// painter would leave an empty function, and calling that throws.
const std::function<void(ImagePainter&)> kPictures[kLevelPictures] = {SunsetOverTheSea, Mountains, Balloons, NightCity,
                                                                     Lighthouse};

}  // namespace

// All callers with the same index share one texture, and the static array keeps it until the
// program ends. An index out of range gives null, which a caller has to check.
std::shared_ptr<engine::Texture> LevelPicture(int index) {
    // Painted once each: a reload replays a level without painting it again.
    static std::shared_ptr<engine::Texture> painted[kLevelPictures];
    if (index < 0 || index >= kLevelPictures) return nullptr;
    // A reference into the array, so the assignment below fills the stored entry.
    auto& picture = painted[index];
    if (!picture) {
        ImagePainter p(kSide, kSide, Color{0, 0, 0, 1});
        kPictures[index](p);
        picture = p.TakeTexture();
    }
    return picture;
}

// The thickness is a fraction of the side: 0.125 gives 16 of 128 pixels. It should stay between 0
// and 0.5, because above that the height of the side bars becomes negative.
std::shared_ptr<engine::Sprite> Frame(float thickness) {
    constexpr int kFrame = 128;
    const float t = thickness * kFrame;
    // Clear but white, so smoothing at the border's edge does not mix in a dark tint.
    ImagePainter p(kFrame, kFrame, Color{1, 1, 1, 0});
    const Color white{1, 1, 1, 1};
    p.FillRect(0, 0, kFrame, t, white);
    p.FillRect(0, kFrame - t, kFrame, t, white);
    // The side bars leave out the top and bottom strips, so no corner is painted twice.
    p.FillRect(0, t, t, kFrame - 2 * t, white);
    p.FillRect(kFrame - t, t, t, kFrame - 2 * t, white);
    return p.TakeSprite();
}

}  // namespace puzzles::sliding_puzzle::art
