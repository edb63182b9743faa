// The image painter: what each shape covers (areas, edges, angles), how colours blend, the
// gradients, and the sprite made from the result.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"

namespace {

using engine::Brush;
using engine::Color;
using engine::ImagePainter;

constexpr float kPi = 3.14159265f;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Sum of the alpha of every pixel: the covered area in pixels.
float CoveredArea(const ImagePainter& p) {
    // A partly covered pixel adds its fraction, so the sum equals an area only for opaque paint on
    // a transparent picture.
    float sum = 0.0f;
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) sum += p.PixelAt(x, y).a;
    }
    return sum;
}

// The default tolerance is one and a half steps of an 8-bit channel, which leaves room for
// rounding in stored pixels.
void ExpectColor(const Color& found, const Color& expected, const std::string& where, float tolerance = 1.5f / 255.0f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(found[i], expected[i], tolerance) << where << " channel " << i;
}

TEST(ImagePainterTest, EachShapeCoversItsGeometricArea) {
    struct Case {
        const char* name;
        std::function<void(ImagePainter&)> draw;
        float area;
    };
    // The ring's width is centred on its radius: it runs from 17 to 23, and 23² - 17² = 240 = 2 *
    // 20 * 6, hence the area 2 * pi * r * w. The quarter arc expects exactly a fourth of that, so
    // its ends are cut straight, unlike the line's round ones.
    const float r = 20.0f, w = 6.0f;
    // Each rounded corner loses a 12 x 12 square less a quarter circle, (4 - pi) * 144 for the
    // four together. The triangle's area is half the cross product of its edges (70, 10) and (20,
    // 60), which is 2000.
    const Case cases[] = {
        {"rectangle with fractional edges", [](ImagePainter& p) { p.FillRect(10.25f, 20.5f, 30.5f, 11.75f, kRed); },
         30.5f * 11.75f},
        {"rounded rectangle", [](ImagePainter& p) { p.FillRoundedRect(10, 10, 60, 40, 12, kRed); },
         60.0f * 40.0f - (4.0f - kPi) * 144.0f},
        {"circle", [&](ImagePainter& p) { p.FillEllipse({50, 50}, {r, r}, kRed); }, kPi * r * r},
        {"ellipse", [](ImagePainter& p) { p.FillEllipse({50, 50}, {35, 12}, kRed); }, kPi * 35.0f * 12.0f},
        {"ring", [&](ImagePainter& p) { p.Ring({50, 50}, r, w, kRed); }, 2.0f * kPi * r * w},
        {"quarter arc", [&](ImagePainter& p) { p.Arc({50, 50}, r, w, 0.0f, kPi / 2.0f, kRed); }, 0.5f * kPi * r * w},
        {"slanted thick line", [](ImagePainter& p) { p.Line({10, 15}, {70, 60}, 8, kRed); },
         75.0f * 8.0f + kPi * 16.0f},  // a 75 pixel segment with round ends
        {"triangle", [](ImagePainter& p) { p.FillPolygon({{10, 10}, {80, 20}, {30, 70}}, kRed); },
         0.5f * std::fabs(70.0f * 60.0f - 20.0f * 10.0f)},
        {"hexagon, other winding",
         [](ImagePainter& p) {
             std::vector<glm::vec2> points;
             for (int i = 0; i < 6; ++i) {
                 // The negative angle lists the corners in the opposite direction to the triangle
                 // above, so filling must not depend on winding.
                 const float a = -static_cast<float>(i) * kPi / 3.0f;
                 points.push_back(glm::vec2(50, 50) + 30.0f * glm::vec2(std::cos(a), std::sin(a)));
             }
             p.FillPolygon(points, kRed);
         },
         1.5f * std::sqrt(3.0f) * 900.0f},
    };
    for (const Case& c : cases) {
        ImagePainter p(100, 100);
        c.draw(p);
        // One percent allows for the approximation along the outline, and the fixed 2 pixels keep
        // small shapes from getting too tight a limit.
        EXPECT_NEAR(CoveredArea(p), c.area, c.area * 0.01f + 2.0f) << c.name;
    }
}

TEST(ImagePainterTest, ShapesAreSolidInsideUntouchedOutsideAndSoftOnlyAtTheirOutline) {
    ImagePainter p(100, 100);
    // Pixel centres sit at half coordinates. Pixel 69 has its centre at 69.5, which is 19.5 from
    // 50, so this radius puts the outline right through the centres probed below.
    p.FillEllipse({50.0f, 50.0f}, {19.5f, 19.5f}, kRed);
    ExpectColor(p.PixelAt(50, 50), kRed, "centre");
    ExpectColor(p.PixelAt(50, 31), kRed, "a pixel inside the edge");  // its centre 18.5 px away
    ExpectColor(p.PixelAt(50, 28), Color(0.0f), "a pixel past the edge");  // 21.5 px away
    // The pixels whose centres lie on the circle are half covered.
    EXPECT_NEAR(p.PixelAt(69, 50).a, 0.5f, 0.01f);
    EXPECT_NEAR(p.PixelAt(30, 50).a, 0.5f, 0.01f);
    EXPECT_NEAR(p.PixelAt(50, 69).a, 0.5f, 0.01f);

    // Wider softness spreads the same edge over more pixels, centred on the outline.
    ImagePainter soft(100, 100);
    // A softness of 4 makes alpha fall from 1 to 0 between 2 px inside and 2 px outside the
    // outline, as 0.5 + inside distance / 4.
    soft.FillEllipse({50.0f, 50.0f}, {20.0f, 20.0f}, kRed, 4.0f);
    EXPECT_NEAR(soft.PixelAt(50, 30).a, 0.5f + 0.5f / 4.0f, 0.02f);  // 0.5 px inside
    EXPECT_NEAR(soft.PixelAt(50, 28).a, 0.5f - 1.5f / 4.0f, 0.02f);  // 1.5 px outside
    // The area stays close to that of the sharp circle because the ramp is symmetric; the outer
    // half gains slightly more than the inner half loses, as it lies on a larger circumference.
    EXPECT_NEAR(CoveredArea(soft), kPi * 400.0f, kPi * 4.0f);
}

TEST(ImagePainterTest, AnArcSpansItsAnglesTowardsPlusY) {
    ImagePainter p(100, 100);
    p.Arc({50, 50}, 30, 8, 0.0f, kPi / 2.0f, kRed);  // from +x round to +y (down the picture)
    struct Probe {
        int x, y;
        float alpha;
    };
    // Apart from the centre, the probes lie within the band from 26 to 34 px, so the angle alone
    // decides whether they are painted.
    const Probe probes[] = {
        {79, 55, 1.0f},  // just past 0, towards +y
        {58, 79, 1.0f},  // just before 90°
        {70, 70, 1.0f},  // 45°
        {79, 44, 0.0f},  // just before 0
        {42, 79, 0.0f},  // just past 90°
        {50, 20, 0.0f},  // 270°
        {30, 30, 0.0f},  // 225°
        {50, 50, 0.0f},  // the centre
    };
    for (const Probe& probe : probes) {
        EXPECT_NEAR(p.PixelAt(probe.x, probe.y).a, probe.alpha, 0.01f) << probe.x << "," << probe.y;
    }
}

TEST(ImagePainterTest, OverBlendsByAlphaAndReplaceSetsColourAndTransparency) {
    struct Case {
        const char* name;
        engine::BlendMode mode;
        Color background, paint;
        Color expected;
    };
    // Over a half-transparent pixel, alpha becomes 0.5 + 0.5 * 0.5 = 0.75. Red contributes 0.5 of
    // that and blue 0.25, giving 2/3 and 1/3 once divided by the alpha: stored colours are not
    // premultiplied.
    const Case cases[] = {
        {"over an opaque pixel", engine::BlendMode::Over, kBlue, {1, 0, 0, 0.5f}, {0.5f, 0, 0.5f, 1}},
        // On transparent ground the colour stays itself rather than darkening towards black.
        {"over a transparent pixel", engine::BlendMode::Over, Color(0.0f), {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}},
        {"over a half-transparent pixel", engine::BlendMode::Over, {0, 0, 1, 0.5f}, {1, 0, 0, 0.5f},
         {2.0f / 3.0f, 0, 1.0f / 3.0f, 0.75f}},
        {"fully transparent paint over", engine::BlendMode::Over, kBlue, {1, 0, 0, 0}, kBlue},
        {"replace", engine::BlendMode::Replace, kBlue, {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}},
        {"replace with a clear colour", engine::BlendMode::Replace, kBlue, {1, 1, 1, 0}, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        ImagePainter p(4, 4, c.background);
        p.blendMode = c.mode;
        // The rectangle covers pixels 1 and 2 both ways, so (1, 2) is painted in full and (0, 0)
        // keeps the background.
        p.FillRect(1, 1, 2, 2, c.paint);
        ExpectColor(p.PixelAt(1, 2), c.expected, c.name);
        ExpectColor(p.PixelAt(0, 0), c.background, std::string(c.name) + ", untouched");
    }

    // Half coverage of a pixel mixes halfway in either mode.
    ImagePainter over(4, 1, kBlue);
    // The span from 0.5 to 1.5 covers the right half of pixel 0 and the left half of pixel 1.
    over.FillRect(0.5f, 0.0f, 1.0f, 1.0f, kRed);
    ExpectColor(over.PixelAt(0, 0), {0.5f, 0, 0.5f, 1}, "half-covered pixel, over");
    ImagePainter replace(4, 1, kBlue);
    replace.blendMode = engine::BlendMode::Replace;
    replace.FillRect(0.5f, 0.0f, 1.0f, 1.0f, {1, 1, 1, 0});
    // Replace mixes the four channels directly, alpha included. Paint of zero alpha therefore
    // still shows here, where Over would leave the pixel blue.
    ExpectColor(replace.PixelAt(1, 0), {0.5f, 0.5f, 1, 0.5f}, "half-covered pixel, replace");

    // Overlapping shapes of one see-through colour: over adds up, replace holds.
    const Color dim{1, 1, 1, 0.4f};
    // The two squares overlap from 2 to 6, and pixel (4, 4) lies in both.
    ImagePainter twiceOver(8, 8), twiceReplace(8, 8);
    twiceReplace.blendMode = engine::BlendMode::Replace;
    for (ImagePainter* p : {&twiceOver, &twiceReplace}) {
        p->FillRect(0, 0, 6, 6, dim);
        p->FillRect(2, 2, 6, 6, dim);
    }
    // The second layer covers 0.4 of what the first let through: 0.4 + 0.6 * 0.4 = 0.64.
    EXPECT_NEAR(twiceOver.PixelAt(4, 4).a, 0.64f, 0.01f);
    EXPECT_NEAR(twiceReplace.PixelAt(4, 4).a, 0.4f, 0.01f);
}

TEST(ImagePainterTest, GradientsRunBetweenTheirEndsAndHoldBeyondThem) {
    ImagePainter linear(11, 3);
    // The ends are the centres of pixels 2 and 8, so those pixels show the pure end colours and
    // pixel 5, centred at 5.5, is exactly halfway.
    linear.Fill(Brush::Linear({2.5f, 0.0f}, {8.5f, 0.0f}, kRed, kBlue));
    ExpectColor(linear.PixelAt(0, 1), kRed, "before the start");
    ExpectColor(linear.PixelAt(2, 1), kRed, "at the start");
    ExpectColor(linear.PixelAt(5, 1), {0.5f, 0, 0.5f, 1}, "halfway");
    ExpectColor(linear.PixelAt(8, 1), kBlue, "at the end");
    ExpectColor(linear.PixelAt(10, 1), kBlue, "past the end");

    ImagePainter radial(21, 21);
    // The ellipse reaches past the gradient's radius of 8. Pixel (14, 10) is 4 px out, half the
    // radius, while (10, 1) is 9 px out: still painted, but with the end colour held.
    radial.FillEllipse({10.5f, 10.5f}, {10.0f, 10.0f}, Brush::Radial({10.5f, 10.5f}, 8.0f, kRed, {0, 0, 0, 1}));
    ExpectColor(radial.PixelAt(10, 10), kRed, "centre");
    ExpectColor(radial.PixelAt(14, 10), {0.5f, 0, 0, 1}, "half the radius out");
    ExpectColor(radial.PixelAt(10, 1), {0, 0, 0, 1}, "beyond the radius");
}

TEST(ImagePainterTest, ShapesWithoutAreaOrOutsideThePictureChangeNothing) {
    // Covers zero and negative sizes, zero stroke widths, an arc of no angle, polygons that
    // enclose nothing, and shapes wholly off the 10 x 10 picture.
    const std::function<void(ImagePainter&)> draws[] = {
        [](ImagePainter& p) { p.FillRect(2, 2, 0, 5, kRed); },
        [](ImagePainter& p) { p.FillRect(2, 2, 5, -1, kRed); },
        [](ImagePainter& p) { p.FillRoundedRect(2, 2, -3, 3, 1, kRed); },
        [](ImagePainter& p) { p.FillEllipse({5, 5}, {0, 4}, kRed); },
        [](ImagePainter& p) { p.Ring({5, 5}, 3, 0, kRed); },
        [](ImagePainter& p) { p.Arc({5, 5}, 3, 1, 1.0f, 1.0f, kRed); },
        [](ImagePainter& p) { p.Line({1, 1}, {8, 8}, 0, kRed); },
        [](ImagePainter& p) { p.FillPolygon({{1, 1}, {5, 5}, {9, 9}}, kRed); },  // on one line
        [](ImagePainter& p) { p.FillPolygon({{1, 1}, {5, 5}}, kRed); },
        [](ImagePainter& p) { p.FillEllipse({-50, -50}, {10, 10}, kRed); },
        [](ImagePainter& p) { p.FillRect(20, 0, 5, 5, kRed); },
    };
    for (size_t i = 0; i < std::size(draws); ++i) {
        ImagePainter p(10, 10, kBlue);
        draws[i](p);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                // Equality is exact, so even a faint soft edge would count as a change. The first
                // differing pixel ends the test.
                ASSERT_EQ(p.PixelAt(x, y), kBlue) << "draw " << i << " at " << x << "," << y;
            }
        }
    }
}

TEST(ImagePainterTest, TheResultBecomesASpriteOfTheWholePicture) {
    ImagePainter p(16, 8);
    p.FillRect(0, 0, 16, 4, kRed);  // the top half
    const auto sprite = p.TakeSprite({0.5f, 0.0f}, 32.0f);
    // The checks below dereference both pointers, so the test must stop here if either is null.
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(sprite->texture->Width(), 16);
    EXPECT_EQ(sprite->texture->Height(), 8);
    EXPECT_EQ(sprite->texture->wrap, engine::TextureWrap::Clamp);
    EXPECT_FLOAT_EQ(sprite->rect.width, 16.0f);
    EXPECT_FLOAT_EQ(sprite->rect.height, 8.0f);
    EXPECT_EQ(sprite->pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 32.0f);
    EXPECT_EQ(sprite->texture->GetImage().rgba[0], 255);  // row 0 is the picture's top
    // Row 7, column 0, alpha byte: the bottom row was never painted and stays transparent.
    EXPECT_EQ(sprite->texture->GetImage().rgba[(7 * 16) * 4 + 3], 0);
    EXPECT_EQ(p.Width(), 0);  // the pixels moved into the texture
}

}  // namespace
