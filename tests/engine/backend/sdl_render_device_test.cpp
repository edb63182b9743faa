// The SDL device on a software surface: clipping with the bottom-left origin, word wrapping,
// the same pixels from the rectangle shortcut as from SDL's triangles, and screenshots of
// exactly what was drawn.
#include "engine/backend/sdl/sdl_render_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/log.h"
#include "tests/engine/backend/png_reader.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace engine;
using backendtest::Near;
using backendtest::PixelAt;

class SdlRenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = SdlRenderDevice::Offscreen(200, 200);
        ASSERT_NE(device, nullptr);
    }
    Image Render(const DrawList& list, const char* name) {
        device->BeginFrame({0, 0, 0, 1});
        device->Draw(list);
        device->EndFrame();
        EXPECT_TRUE(device->SaveScreenshot(dir / name));
        return backendtest::ReadPng(dir / name);
    }
    // Runs of rows holding bright pixels, separated by empty rows: the lines of text.
    static int InkBands(const Image& image) {
        int bands = 0;
        bool inBand = false;
        for (int y = 0; y < image.height; ++y) {
            bool ink = false;
            for (int x = 0; x < image.width && !ink; ++x) ink = PixelAt(image, x, y).r > 128;
            if (ink && !inBand) ++bands;
            inBand = ink;
        }
        return bands;
    }

    testsupport::TempDir dir;
    std::unique_ptr<SdlRenderDevice> device;
};

TEST_F(SdlRenderDeviceTest, ClipRectanglesUseTheBottomLeftOrigin) {
    DrawList list;
    list.PushClip(Rect{0, 0, 100, 50});
    list.AddQuad(Rect{0, 0, 200, 200}, {1, 0, 0, 1});
    list.PopClip();
    list.PushClip(Rect{150, 150, 0, 0});  // empty: draws nothing
    list.AddQuad(Rect{0, 0, 200, 200}, {0, 1, 0, 1});
    list.PopClip();
    const Image shot = Render(list, "clip.png");
    ASSERT_EQ(shot.width, 200);
    EXPECT_TRUE(Near(PixelAt(shot, 50, 175), {255, 0, 0, 255}));  // inside: bottom-left strip
    EXPECT_TRUE(Near(PixelAt(shot, 50, 125), {0, 0, 0, 255}));    // above the strip
    EXPECT_TRUE(Near(PixelAt(shot, 150, 175), {0, 0, 0, 255}));   // right of it
    EXPECT_TRUE(Near(PixelAt(shot, 175, 25), {0, 0, 0, 255}));
}

TEST_F(SdlRenderDeviceTest, TextWrapsWithinItsRectangleWidth) {
    const glm::vec2 word = device->MeasureText("wwww", 12.0f, false);
    ASSERT_GT(word.x, 0.0f);
    EXPECT_GT(device->MeasureText("wwww", 12.0f, true).x, word.x * 0.9f);
    EXPECT_GT(device->MeasureText("wwww wwww", 12.0f, false).x, word.x * 2.0f);

    const std::string text = "wwww wwww wwww";
    ASSERT_LT(device->MeasureText(text, 12.0f, false).x, 190.0f);
    DrawList narrow;
    narrow.AddText({text, Rect{0, 0, word.x * 1.4f, 200}, 12.0f, {1, 1, 1, 1}, TextAlign::UpperLeft, false, {}});
    EXPECT_EQ(InkBands(Render(narrow, "narrow.png")), 3);
    DrawList wide;
    wide.AddText({text, Rect{0, 0, 200, 200}, 12.0f, {1, 1, 1, 1}, TextAlign::UpperLeft, false, {}});
    EXPECT_EQ(InkBands(Render(wide, "wide.png")), 1);
    DrawList lines;
    lines.AddText({"w\nw", Rect{0, 0, 200, 200}, 12.0f, {1, 1, 1, 1}, TextAlign::MiddleCenter, false, {}});
    EXPECT_EQ(InkBands(Render(lines, "lines.png")), 2);
}

TEST_F(SdlRenderDeviceTest, BadBatchesAndUnknownTexturesDoNotBreakTheFrame) {
    DrawList list;
    list.AddTriangles(kNoTexture, {{{0, 0}}, {{10, 0}}, {{0, 10}}}, {0, 1, 7});
    list.AddTriangles(kNoTexture, {{{std::nanf(""), 0}}, {{10, 0}}, {{0, 10}}}, {0, 1, 2});
    // Far beyond the surface on every side: still covers it.
    list.AddTriangles(999, {{{-1e9f, -1e9f}, {0, 1, 0, 1}}, {{1e9f, -1e9f}, {0, 1, 0, 1}}, {{0, 1e9f}, {0, 1, 0, 1}}}, {0, 1, 2});
    list.AddQuad(Rect{0, 0, 100, 200}, {0, 0, 1, 1}, 12345);  // never created: drawn untextured
    const Image shot = Render(list, "bad.png");
    EXPECT_TRUE(Near(PixelAt(shot, 50, 100), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(shot, 150, 100), {0, 255, 0, 255}));
    LogCapture log;
    EXPECT_FALSE(device->SaveScreenshot(dir / "missing-folder-is-made" / "x.png") == false);
    EXPECT_FALSE(device->SaveScreenshot("/proc/no/such/place.png"));
    EXPECT_TRUE(log.Contains("Cannot save a screenshot to /proc/no/such/place.png", LogLevel::Error));
}

// Rectangles of every kind (fractional, flipped, off the surface, clipped, clear to opaque,
// mixed with other triangles in one batch) over a background of translucent triangles.
DrawList RectangleMix() {
    std::mt19937 random(11);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto color = [&] {
        const float alphas[] = {0.0f, 0.3f, 0.5f, 0.8f, 1.0f, real(0.0f, 1.0f)};
        return Color{real(0, 1), real(0, 1), real(0, 1), alphas[random() % 6]};
    };
    DrawList list;
    for (int i = 0; i < 40; ++i) {
        const glm::vec2 a{real(-50, 250), real(-50, 250)};
        list.AddTriangles(kNoTexture, {{a, color()}, {a + glm::vec2(real(-80, 80), real(-80, 80)), color()},
                                       {a + glm::vec2(real(-80, 80), real(-80, 80)), color()}}, {0, 1, 2});
    }
    for (int i = 0; i < 300; ++i) {
        const bool clipped = random() % 3 == 0;
        if (clipped) list.PushClip(Rect{real(-20, 180), real(-20, 180), real(0, 120), real(0, 120)});
        Rect r{real(-60, 230), real(-60, 230), real(-40, 120), real(-40, 120)};
        if (i % 7 == 0) r = {std::round(r.x), std::round(r.y), std::round(r.width), std::round(r.height)};
        if (i % 11 == 0) r.width = real(0, 1.5f);
        list.AddQuad(r, color());
        if (i % 5 == 0) {
            // A quad drawn from its other diagonal, and a triangle in the same batch.
            const float x = real(0, 180), y = real(0, 180), w = real(1, 40), h = real(1, 40);
            const Color c = color();
            list.AddTriangles(kNoTexture, {{{x, y}, c}, {{x + w, y}, c}, {{x + w, y + h}, c}, {{x, y + h}, c}}, {1, 2, 3, 1, 3, 0});
            list.AddTriangles(kNoTexture, {{{x, y}, c}, {{x + w, y + h}, c}, {{x, y + h * 2}, c}}, {0, 1, 2});
        }
        if (i % 13 == 0) {
            // Two halves that overlap instead of meeting on a diagonal, and one colour off.
            const float x = real(0, 180), y = real(0, 180);
            const Color c = color();
            list.AddTriangles(kNoTexture, {{{x, y}, c}, {{x + 20, y}, c}, {{x + 20, y + 20}, c}, {{x, y + 20}, c}}, {0, 1, 2, 0, 1, 3});
            list.AddTriangles(kNoTexture, {{{x, y}, c}, {{x + 20, y}, c}, {{x + 20, y + 20}, color()}, {{x, y + 20}, c}}, {0, 1, 2, 0, 2, 3});
        }
        if (clipped) list.PopClip();
    }
    return list;
}

TEST_F(SdlRenderDeviceTest, RectangleShortcutDrawsTheSamePixelsAsSdlTriangles) {
    const DrawList list = RectangleMix();
    device->SetQuadShortcut(false);
    const Image general = Render(list, "triangles.png");
    device->SetQuadShortcut(true);
    const Image shortcut = Render(list, "shortcut.png");
    ASSERT_EQ(general.rgba.size(), 200u * 200u * 4u);
    ASSERT_EQ(shortcut.rgba.size(), general.rgba.size());
    int differing = 0;
    for (size_t i = 0; i < general.rgba.size(); i += 4) {
        differing += !std::equal(&general.rgba[i], &general.rgba[i] + 4, &shortcut.rgba[i]);
    }
    EXPECT_EQ(differing, 0);
    // Not a blank picture both ways: the rectangles were drawn.
    int lit = 0;
    for (int y = 0; y < 200; y += 4) {
        for (int x = 0; x < 200; x += 4) lit += !Near(PixelAt(shortcut, x, y), {0, 0, 0, 255}, 0);
    }
    EXPECT_GT(lit, 1000);
}

TEST_F(SdlRenderDeviceTest, ClippedTranslucentRectangleBlendsOnlyInsideTheClip) {
    DrawList list;
    list.AddQuad(Rect{0, 0, 200, 200}, {0, 0, 1, 1});
    list.PushClip(Rect{50, 50, 100, 100});
    list.AddQuad(Rect{0, 0, 200, 200}, {1, 0, 0, 0.5f});
    list.PopClip();
    list.AddTriangles(kNoTexture, {{{0, 0}, {0, 1, 0, 1}}, {{20, 0}, {0, 1, 0, 1}}, {{0, 20}, {0, 1, 0, 1}}}, {0, 1, 2});
    const Image shot = Render(list, "clipped.png");
    EXPECT_TRUE(Near(PixelAt(shot, 100, 100), {128, 0, 127, 255}, 2));  // half red over blue
    EXPECT_TRUE(Near(PixelAt(shot, 49, 100), {0, 0, 255, 255}, 0));    // just outside the clip
    EXPECT_TRUE(Near(PixelAt(shot, 150, 100), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 100, 49), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 100, 150), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 50, 50), {128, 0, 127, 255}, 2));
    // The triangle after the clipped rectangle is not clipped.
    EXPECT_TRUE(Near(PixelAt(shot, 2, 197), {0, 255, 0, 255}, 0));
}

}  // namespace
