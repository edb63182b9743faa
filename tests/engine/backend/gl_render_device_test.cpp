// The GL device on an offscreen framebuffer: clipping with the bottom-left origin, word
// wrapping, bad batches, blending, and screenshots of exactly what was drawn.
#include "engine/backend/gl/gl_render_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/offscreen/egl_context.h"
#include "engine/core/log.h"
#include "tests/engine/backend/png_reader.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace engine;
using backendtest::Near;
using backendtest::PixelAt;

class GlRenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = GlRenderDevice::Offscreen(EglSurfacelessContext::Create(), 200, 200);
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
    std::unique_ptr<GlRenderDevice> device;
};

TEST_F(GlRenderDeviceTest, ClipRectanglesUseTheBottomLeftOrigin) {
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

TEST_F(GlRenderDeviceTest, TextWrapsWithinItsRectangleWidth) {
    const glm::vec2 word = device->MeasureText("wwww", 12.0f, false);
    ASSERT_GT(word.x, 0.0f);
    EXPECT_GT(device->MeasureText("wwww", 12.0f, true).x, word.x * 0.9f);
    EXPECT_GT(device->MeasureText("wwww wwww", 12.0f, false).x, word.x * 2.0f);

    const std::string text = "wwww wwww wwww";
    ASSERT_LT(device->MeasureText(text, 12.0f, false).x, 190.0f);
    DrawList narrow;
    narrow.AddText({text, Rect{0, 0, word.x * 1.4f, 200}, 12.0f, {1, 1, 1, 1}, TextAlign::UpperLeft, false, {}, glm::mat4(1.0f)});
    EXPECT_EQ(InkBands(Render(narrow, "narrow.png")), 3);
    DrawList wide;
    wide.AddText({text, Rect{0, 0, 200, 200}, 12.0f, {1, 1, 1, 1}, TextAlign::UpperLeft, false, {}, glm::mat4(1.0f)});
    EXPECT_EQ(InkBands(Render(wide, "wide.png")), 1);
    DrawList lines;
    lines.AddText({"w\nw", Rect{0, 0, 200, 200}, 12.0f, {1, 1, 1, 1}, TextAlign::MiddleCenter, false, {}, glm::mat4(1.0f)});
    EXPECT_EQ(InkBands(Render(lines, "lines.png")), 2);
}

// A line exactly as wide as the wrap stays whole; one pixel less breaks it after its space.
TEST_F(GlRenderDeviceTest, ALineAsWideAsTheWrapStaysOneLine) {
    const std::string text = "wwww wwww";
    const float width = device->MeasureText(text, 12.0f, false).x;
    ASSERT_GT(width, 0.0f);
    for (const auto& [wrap, bands] : {std::pair{width, 1}, std::pair{width - 1.0f, 2}}) {
        DrawList list;
        list.AddText({text, Rect{0, 0, wrap, 200}, 12.0f, {1, 1, 1, 1}, TextAlign::UpperLeft, false, {}, glm::mat4(1.0f)});
        EXPECT_EQ(InkBands(Render(list, "wrap.png")), bands) << "wrap " << wrap;
    }
}

TEST(DecodeUtf8Test, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"A\xc3\xab", {'A', 0xEB}},                     // ë
        {"\xe2\x82\xac!", {0x20AC, '!'}},              // euro sign
        {"\xf0\x9f\x98\x80", {0x1F600}},              // four bytes
        {"\xc3", {0xFFFD}},                              // cut short at the end
        {"\xe2\x28\xa1", {0xFFFD, '(', 0xFFFD}},       // a continuation byte missing
        {"\xff\xfe", {0xFFFD, 0xFFFD}},                 // never valid
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

TEST_F(GlRenderDeviceTest, BadBatchesAndUnknownTexturesDoNotBreakTheFrame) {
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

TEST_F(GlRenderDeviceTest, ClippedTranslucentRectangleBlendsOnlyInsideTheClip) {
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

TEST_F(GlRenderDeviceTest, AlikeDrawsJoinOnlyWhereNothingBetweenCoversThem) {
    // A menu: buttons and their labels alternate; each label lies on its own button only.
    DrawList menu;
    for (int row = 0; row < 4; ++row) {
        const float y = 10.0f + 45.0f * static_cast<float>(row);
        menu.AddQuad(Rect{10, y, 180, 40}, {0, 0, 1, 1});
        DrawText label;
        label.text = "Row " + std::to_string(row);
        label.rect = Rect{10, y, 180, 40};
        label.fontSize = 20;
        label.color = {1, 1, 1, 1};
        menu.AddText(label);
    }
    const Image menuShot = Render(menu, "menu.png");
    EXPECT_EQ(device->DrawCalls(), 2);  // the buttons, then the labels
    EXPECT_TRUE(Near(PixelAt(menuShot, 12, 199 - 12), {0, 0, 255, 255}, 0));
    int ink = 0;
    for (int x = 10; x < 190; ++x) ink += PixelAt(menuShot, x, 199 - 30).r > 128;
    EXPECT_GT(ink, 0);  // the top button's label is drawn over it

    // Red, a translucent green square over it (another texture), red over the green, a blue
    // corner, red clear of all: the red over the green must stay above it, the last red may
    // join it, and nothing joins across what it covers.
    Image white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    const TextureId plain = device->CreateTexture(white);
    DrawList layered;
    layered.AddQuad(Rect{0, 0, 60, 60}, {1, 0, 0, 1});
    layered.AddQuad(Rect{40, 40, 60, 60}, {0, 1, 0, 0.5f}, plain);
    layered.AddQuad(Rect{80, 80, 40, 40}, {1, 0, 0, 1});
    layered.AddQuad(Rect{180, 0, 20, 20}, {0, 0, 1, 1}, plain);
    layered.AddQuad(Rect{140, 140, 40, 40}, {1, 0, 0, 1});
    const Image shot = Render(layered, "layered.png");
    EXPECT_EQ(device->DrawCalls(), 4);
    EXPECT_TRUE(Near(PixelAt(shot, 90, 199 - 90), {255, 0, 0, 255}, 0));    // red over green
    EXPECT_TRUE(Near(PixelAt(shot, 50, 199 - 50), {128, 127, 0, 255}, 2));  // green over red
    EXPECT_TRUE(Near(PixelAt(shot, 150, 199 - 150), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 190, 199 - 10), {0, 0, 255, 255}, 0));
}

}  // namespace
