// The offscreen backend draws a real scene into a PNG without any display.
#include "engine/backend/offscreen/offscreen_backend.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/store/settings_store.h"
#include "tests/engine/backend/png_reader.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace engine;
using backendtest::Near;
using backendtest::PixelAt;

// Builds one small scene in an engine running on the offscreen backend, saves frames as PNG files
// and checks single pixels read back from them. The fixture sets up backend, engine, renderer and
// objects, and both tests go through Shoot, which requests a screenshot and then runs a frame to
// get it written. The sample points follow from the camera's scale, so changing a position, a size
// or the screen shape moves them too. Screen y counts up from the bottom while PNG rows count down
// from the top.
const glm::ivec4 kBlue{0, 0, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kYellow{255, 255, 0, 255},
    kMagenta{255, 0, 255, 255}, kWhite{255, 255, 255, 255};

class CornerPainter : public Painter {
public:
    int Layer() const override { return 100; }
    void Paint(DrawList& list) override { list.AddQuad(Rect{0, 0, 20, 20}, {1, 0, 1, 1}); }
};

class OffscreenBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = OffscreenBackend::Create();
        ASSERT_NE(made, nullptr);
        // The raw pointer is taken before the move: the engine receives the backend, and the
        // landscape test still needs to ask it for the device size.
        backend = made.get();
        e = std::make_unique<Engine>(SettingsStore::OpenInMemory(), std::move(made));
        renderer = &e->AddSubsystem<Renderer>(*e);
        renderer->AddPainter(&painter);
        BuildScene();
    }
    void TearDown() override {
        // The painter is declared after the engine and so destroyed before it; it has to be
        // unregistered while both exist. The null check covers a SetUp that stopped at its
        // assertion.
        if (renderer) renderer->RemovePainter(&painter);
    }

    void BuildScene() {
        Object* cam = e->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = {0, 0, -10};
        auto* camera = cam->AddComponent<Camera>();
        // The view is twice this size in height, so 960 / (2 * 5) = 96, and the world origin lands
        // at pixel (270, 480).
        camera->orthographicSize = 5.0f;  // 96 pixels per unit in portrait
        camera->backgroundColor = {0, 0, 1, 1};

        auto sprite = [&](glm::vec3 at, glm::vec3 scale, Color color, std::shared_ptr<Texture> texture) {
            Object* o = e->CreateObject("Sprite");
            o->transform.localPosition = at;
            o->transform.localScale = scale;
            auto* r = o->AddComponent<SpriteRenderer>();
            // At 100 pixels per unit the 100-pixel texture is one unit wide, or 96 screen pixels
            // in portrait.
            r->sprite = Sprite::Create(std::move(texture), 100.0f);
            r->color = color;
        };
        sprite({0, -2, 0}, {2, 2, 1}, {1, 0, 0, 1}, nullptr);  // red square, 192 px, around pixel (270, 288)
        // Centre in portrait: 270 - 1.5 * 96 = 126 and 480 + 0.5 * 96 = 528.
        sprite({-1.5f, 0.5f, 0}, {1, 1, 1}, {1, 1, 1, 1}, TwoRowTexture());
        sprite({1.5f, 0.5f, 0}, {1, 1, 1}, {1, 1, 1, 0.5f}, nullptr);  // half-transparent white over blue

        Object* label = e->CreateObject("Title");
        label->transform.localPosition = {0, 3, 0};
        auto* text = label->AddComponent<TextLabel>();
        text->text = "HUB";
        text->fontSize = 1.0f;
        text->bold = true;
        text->boxSize = {4, 1.5f};
    }

    // 100 x 100 pixels: the top half green, the bottom half yellow.
    static std::shared_ptr<Texture> TwoRowTexture() {
        Image image;
        image.width = image.height = 100;
        image.rgba.resize(100 * 100 * 4);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                // Four bytes per pixel, rows packed without padding: y = 50, x = 0 starts at byte
                // 20000, the first yellow pixel.
                std::uint8_t* p = &image.rgba[static_cast<size_t>((y * 100 + x) * 4)];
                p[0] = y < 50 ? 0 : 255;
                p[1] = 255;
                p[2] = 0;
                p[3] = 255;
            }
        }
        return Texture::FromImage(std::move(image));
    }

    Image Shoot(const char* name) {
        bool saved = false;
        // The callback writes to a local by reference, so it must run within the RunFrame below,
        // before this method returns.
        renderer->RequestScreenshot(dir / name, [&](bool ok) { saved = ok; });
        e->RunFrame();
        EXPECT_TRUE(saved);
        return backendtest::ReadPng(dir / name);
    }

    testsupport::TempDir dir;
    OffscreenBackend* backend = nullptr;
    std::unique_ptr<Engine> e;
    Renderer* renderer = nullptr;
    CornerPainter painter;
};

TEST_F(OffscreenBackendTest, SceneWithQuadsTextureAndTextBecomesAPortraitPng) {
    e->RunFrames(2);
    const Image shot = Shoot("portrait.png");
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    // Rows in the PNG run from the top: screen y becomes 960 - y.
    EXPECT_TRUE(Near(PixelAt(shot, 20, 20), kBlue));
    EXPECT_TRUE(Near(PixelAt(shot, 270, 960 - 288), kRed));
    // The square is 192 pixels wide and reaches 96 to each side of x = 270, so 90 to the left is
    // still red and 100 is already background.
    EXPECT_TRUE(Near(PixelAt(shot, 270 - 90, 960 - 288), kRed));
    EXPECT_TRUE(Near(PixelAt(shot, 270 - 100, 960 - 288), kBlue));
    // The texture's top rows land at the top of its sprite (centre at pixel (126, 528)).
    EXPECT_TRUE(Near(PixelAt(shot, 126, 960 - 528 - 30), kGreen, 8));
    EXPECT_TRUE(Near(PixelAt(shot, 126, 960 - 528 + 30), kYellow, 8));
    // Half white over blue: red and green become 0.5 * 255, about 128, and blue stays 255.
    EXPECT_TRUE(Near(PixelAt(shot, 414, 960 - 528), {128, 128, 255, 255}, 4));
    // The painter's quad sits at the bottom-left corner, over the world.
    EXPECT_TRUE(Near(PixelAt(shot, 5, 955), kMagenta));
    // The text: some white ink in its box, and background between the letters.
    int white = 0, blue = 0;
    // The label's centre is at 480 + 3 * 96 = 768 from the bottom, so this scans PNG rows 144 to
    // 239, inside the label's box.
    for (int y = 960 - 768 - 48; y < 960 - 768 + 48; ++y) {
        for (int x = 120; x < 420; ++x) {
            const glm::ivec4 p = PixelAt(shot, x, y);
            white += Near(p, kWhite, 10);
            blue += Near(p, kBlue, 10);
        }
    }
    EXPECT_GT(white, 500);
    EXPECT_GT(blue, 500);
}

TEST_F(OffscreenBackendTest, LandscapeResizesTheSurfaceAndKeepsTextures) {
    // Draws once in portrait first, so the texture has been in use before the surface changes
    // size.
    e->RunFrame();
    e->screen.SetOrientation(ScreenOrientation::LandscapeLeft);
    const Image shot = Shoot("landscape.png");
    EXPECT_EQ(backend->Device().Width(), 960);
    EXPECT_EQ(backend->Device().Height(), 540);
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 540);
    // 54 pixels per unit now; the textured sprite is centred at pixel (399, 297).
    EXPECT_TRUE(Near(PixelAt(shot, 399, 540 - 297 - 15), kGreen, 8));
    EXPECT_TRUE(Near(PixelAt(shot, 399, 540 - 297 + 15), kYellow, 8));

    e->screen.SetOrientation(ScreenOrientation::Portrait);
    const Image back = Shoot("portrait-again.png");
    EXPECT_EQ(back.width, 540);
    EXPECT_EQ(back.height, 960);
}

}  // namespace
