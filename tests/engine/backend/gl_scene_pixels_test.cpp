// Whole scenes drawn offscreen and read back: depth hides what is behind or below, repeating
// and scrolled textures paint, a picture larger than the view keeps its stripes straight,
// turned text shrinks with its turn, and scroll views clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/offscreen/offscreen_backend.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/store/settings_store.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/vertical_layout.h"
#include "tests/engine/backend/png_reader.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace engine;
using backendtest::Near;
using backendtest::PixelAt;

// Builds small scenes from engine objects, renders them offscreen and judges the result by the
// colours at chosen pixels. Stripes and Tube supply textures and meshes whose look can be worked
// out by hand. The fixture owns the engine: AddCamera and AddMesh fill the scene, Shoot runs a
// frame and returns the picture, and At looks up a point in screen coordinates. The numbers assume
// a screen 540 pixels wide and 960 high. Tests that build several scenes call ClearScene between
// them, or the old objects would be drawn too.
const glm::ivec4 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255},
    kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kMagenta{255, 0, 255, 255};

// A picture of vertical stripes `stripe` pixels wide, alternating between two colours.
std::shared_ptr<Texture> Stripes(int width, int stripe, glm::u8vec4 a, glm::u8vec4 b) {
    Image image;
    image.width = width;
    image.height = 4;
    // Four rows of four bytes per pixel. The rows are identical, so a vertical texture offset
    // cannot change the expected colours.
    image.rgba.resize(static_cast<size_t>(width) * 4 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < width; ++x) {
            // With stripe 8, columns 0 to 7 take a, 8 to 15 take b, and 16 starts again with a. A
            // width that is a multiple of two stripes repeats without a visible seam.
            const glm::u8vec4 c = (x / stripe) % 2 == 0 ? a : b;
            std::copy_n(&c[0], 4, &image.rgba[static_cast<size_t>((y * width + x) * 4)]);
        }
    }
    return Texture::FromImage(std::move(image));
}

// A tube along z, seen from inside: `around` x `along` quads, texture u once around, v once along.
std::shared_ptr<Mesh> Tube(float radius, float length, int around, int along) {
    auto mesh = std::make_shared<Mesh>();
    // Both loops include their end, so a ring has around + 1 vertices. The last lies where the
    // first does but has u = 1 instead of 0; sharing one vertex would run the texture backwards
    // across the closing quad.
    for (int j = 0; j <= along; ++j) {
        for (int i = 0; i <= around; ++i) {
            const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(around);
            mesh->vertices.push_back({radius * std::cos(a), radius * std::sin(a),
                                      length * (static_cast<float>(j) / static_cast<float>(along) - 0.5f)});
            mesh->uv.push_back({static_cast<float>(i) / static_cast<float>(around), static_cast<float>(j) / static_cast<float>(along)});
        }
    }
    for (int j = 0; j < along; ++j) {
        for (int i = 0; i < around; ++i) {
            // Rings are around + 1 indices apart: with 24 around, j = 1 and i = 0 give a = 25, b =
            // 26, c = 50, d = 51.
            const int a = j * (around + 1) + i, b = a + 1, c = a + around + 1, d = c + 1;
            // The order a, c, b turns the faces inward: at angle 0 the edges run along +z and +y,
            // whose cross product is -x, towards the axis.
            mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

class GlScenePixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = OffscreenBackend::Create();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use the
        // engine and renderer without checking them.
        ASSERT_NE(made, nullptr);
        e = std::make_unique<Engine>(SettingsStore::OpenInMemory(), std::move(made));
        renderer = &e->AddSubsystem<Renderer>(*e);
    }

    // The default background equals kMagenta, a colour none of the meshes here use, so uncovered
    // pixels stand out.
    Camera& AddCamera(bool orthographic, glm::vec3 position, glm::vec3 euler, Color background = {1, 0, 1, 1}) {
        Object* o = e->CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->transform.localPosition = position;
        o->transform.SetLocalEulerAngles(euler);
        auto* camera = o->AddComponent<Camera>();
        camera->orthographic = orthographic;
        camera->backgroundColor = background;
        return *camera;
    }

    // Creates a separate material per mesh, so a texture or offset set through the returned
    // renderer stays with that mesh.
    MeshRenderer& AddMesh(std::shared_ptr<Mesh> mesh, glm::vec3 position, glm::vec3 scale, Color color) {
        Object* o = e->CreateObject("Mesh");
        o->transform.localPosition = position;
        o->transform.localScale = scale;
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        r->material = Material::Create();
        r->material->SetColor("_Color", color);
        return *r;
    }

    // The request must come before the frame that fulfils it. The callback writes to a local by
    // reference, so it has to run before this method returns; if it has not, saved is still false
    // and the test fails. Each call replaces the previous shot.png.
    Image Shoot() {
        bool saved = false;
        renderer->RequestScreenshot(dir / "shot.png", [&](bool ok) { saved = ok; });
        e->RunFrame();
        EXPECT_TRUE(saved);
        // Setting HUB_KEEP_SHOT to a file path keeps a copy for viewing. Later shots overwrite it,
        // so the last one remains.
        if (const char* keep = std::getenv("HUB_KEEP_SHOT")) std::filesystem::copy_file(dir / "shot.png", keep, std::filesystem::copy_options::overwrite_existing);
        return backendtest::ReadPng(dir / "shot.png");
    }

    void ClearScene() {
        // Walks a copy of the root list, so that destroying a root cannot disturb the iteration.
        // Cameras and renderers obtained earlier must not be used after this.
        for (Object* root : std::vector<Object*>(e->RootObjects())) e->Destroy(root);
        e->RunFrame();
    }

    // The pixel at a screen point (origin bottom left).
    static glm::ivec4 At(const Image& shot, glm::vec2 screen) {
        const int x = std::clamp(static_cast<int>(screen.x), 0, shot.width - 1);
        // Image rows count from the top: with height 960, screen y 480 is row 479 and y 0 is row
        // 959. Clamping keeps points on or past the edge readable.
        const int y = std::clamp(shot.height - 1 - static_cast<int>(screen.y), 0, shot.height - 1);
        return PixelAt(shot, x, y);
    }

    // Members are destroyed in reverse order, so the engine goes before the folder its screenshots
    // are written to.
    testsupport::TempDir dir;
    std::unique_ptr<Engine> e;
    Renderer* renderer = nullptr;
};

// A ball rolling along the top of a 1.5 x 4 x 11 box stays in sight from end to end.
class BallOnLongBoxTest : public GlScenePixelsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BallOnLongBoxTest, BallIsVisibleAlongTheWholeBox) {
    Camera& camera = AddCamera(GetParam(), {0, 9, -14}, {30, 0, 0});
    camera.orthographicSize = 8.0f;
    AddMesh(Mesh::CreateBox(), {0, 0, 0}, {1.5f, 4, 11}, {0, 1, 0, 1});
    // The box's top is at y = 2, so a ball of radius 0.5 centred at 2.5 just rests on it.
    MeshRenderer& ball = AddMesh(Mesh::CreateSphere(), {0, 2.5f, 0}, {1, 1, 1}, {1, 0, 0, 1});
    for (float z : {-5.0f, -2.5f, 0.0f, 2.5f, 5.0f}) {
        ball.GetTransform().localPosition.z = z;
        const Image shot = Shoot();
        const glm::vec3 centre = camera.WorldToScreenPoint(ball.GetTransform().Position());
        EXPECT_TRUE(Near(At(shot, centre), kRed)) << "ball at z " << z;
        // The box's top just beside the ball.
        const glm::vec3 top = camera.WorldToScreenPoint({0.6f, 2.0f, z});
        EXPECT_TRUE(Near(At(shot, top), kGreen)) << "box beside the ball at z " << z;
    }
}

INSTANTIATE_TEST_SUITE_P(Projections, BallOnLongBoxTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST_F(GlScenePixelsTest, BlockBelowARaisedPieceIsHidden) {
    for (const bool orthographic : {true, false}) {
        Camera& camera = AddCamera(orthographic, {0, 10, 0}, {90, 0, 0});
        MeshRenderer& piece = AddMesh(Mesh::CreateBox(), {0, 1, 0}, {2, 0.5f, 2}, {0, 0, 1, 1});
        // The piece spans y 0.75 to 1.25 and the block ends at 0.5. Drawn in creation order
        // without a depth test, the block would wrongly show.
        AddMesh(Mesh::CreateBox(), {0, 0, 0}, {1, 1, 1}, {1, 1, 0, 1});  // made last, nearer the ground
        const glm::vec2 middle = glm::vec2(camera.WorldToScreenPoint({0, 0.5f, 0}));
        EXPECT_TRUE(Near(At(Shoot(), middle), kBlue)) << (orthographic ? "orthographic" : "perspective");
        piece.GetObject().SetActive(false);
        EXPECT_TRUE(Near(At(Shoot(), middle), kYellow)) << "the block is there when nothing covers it";
        ClearScene();
    }
}

// Flat scenes lay opaque quads in one plane: there the higher sorting order shows, whatever
// the creation order.
TEST_F(GlScenePixelsTest, AtOneDepthTheHigherSortingOrderShows) {
    for (const bool higherFirst : {true, false}) {
        AddCamera(true, {0, 0, -10}, {0, 0, 0});
        auto add = [&](int order, Color color) { AddMesh(Mesh::CreateQuad(), {0, 0, 0}, {4, 4, 1}, color).sortingOrder = order; };
        if (higherFirst) add(2, {1, 0, 0, 1});
        add(1, {0, 0, 1, 1});
        if (!higherFirst) add(2, {1, 0, 0, 1});
        EXPECT_TRUE(Near(At(Shoot(), {270, 480}), kRed)) << (higherFirst ? "higher made first" : "higher made last");
        ClearScene();
    }
}

TEST_F(GlScenePixelsTest, TurnedRepeatingTextureCoversTheTunnelWalls) {
    AddCamera(false, {0, 0, -19}, {0, 0, 0});
    // The tube runs from z -20 to 20, so the camera at -19 stands just inside its near end and
    // sees background only through the far one.
    MeshRenderer& tunnel = AddMesh(Tube(2.0f, 40.0f, 24, 40), {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    tunnel.GetTransform().SetLocalEulerAngles({0, 0, 30});
    tunnel.material->mainTexture = Stripes(16, 8, {0, 0, 0, 255}, {255, 255, 255, 255});
    tunnel.material->mainTextureScale = {6.0f, 20.0f};
    tunnel.material->mainTextureOffset = {0.37f, 0.61f};
    const Image shot = Shoot();
    int dark = 0, light = 0, background = 0, total = 0;
    for (int y = 0; y < shot.height; y += 3) {
        for (int x = 0; x < shot.width; x += 3) {
            const glm::ivec4 p = PixelAt(shot, x, y);
            // Blended pixels between stripes may match none of the three colours, so the counts
            // need not add up to total.
            dark += Near(p, kBlack, 40);
            light += Near(p, kWhite, 40);
            background += Near(p, kMagenta, 40);
            ++total;
        }
    }
    EXPECT_GT(dark, total / 10);
    EXPECT_GT(light, total / 10);
    EXPECT_LT(background, total / 20);  // only the far opening
}

TEST_F(GlScenePixelsTest, QuadWithAFractionalScrolledOffsetPaintsItsTexture) {
    Camera& camera = AddCamera(true, {0, 0, -10}, {0, 0, 0});
    camera.orthographicSize = 5.0f;
    // The view is 10 units high and 10 x 540 / 960 = 5.625 wide, so the quad fills it exactly and
    // screen fractions equal texture coordinates before the offset.
    MeshRenderer& quad = AddMesh(Mesh::CreateQuad(), {0, 0, 0}, {10.0f * 540.0f / 960.0f, 10, 1}, {1, 1, 1, 1});
    quad.material->mainTexture = Stripes(64, 32, {255, 0, 0, 255}, {0, 0, 255, 255});
    quad.material->mainTextureOffset = {0.37f, 0.61f};
    const Image shot = Shoot();
    // u = across + 0.37: red below 0.5, blue above, repeating.
    struct Case {
        float across;
        glm::ivec4 expected;
    };
    // The sums are 0.42 (red), 0.67 and 0.87 (blue), and 1.17, which wraps to 0.17 (red).
    for (const Case& c : {Case{0.05f, kRed}, Case{0.3f, kBlue}, Case{0.5f, kBlue}, Case{0.8f, kRed}}) {
        for (float up : {0.1f, 0.5f, 0.9f}) {
            EXPECT_TRUE(Near(At(shot, {c.across * 540.0f, up * 960.0f}), c.expected, 6)) << c.across << ", " << up;
        }
    }
}

TEST_F(GlScenePixelsTest, PictureWiderThanTheViewKeepsItsStripesStraight) {
    Camera& camera = AddCamera(true, {0, 0, -10}, {0, 0, 0});
    camera.orthographicSize = 5.0f;
    const float viewWidth = 10.0f * 540.0f / 960.0f;
    // The picture is about 10.01 units wide, so its 16 stripes are about 0.626 each and the 5.625
    // unit view holds nearly nine of them.
    MeshRenderer& picture = AddMesh(Mesh::CreateQuad(), {0.3f, 0, 0}, {1.78f * viewWidth, 10.5f, 1}, {1, 1, 1, 1});
    picture.material->mainTexture = Stripes(256, 16, {0, 0, 0, 255}, {255, 255, 255, 255});
    picture.material->mainTexture->wrap = TextureWrap::Clamp;
    const Image shot = Shoot();
    // Every row shows the same stripes at the same columns: a sheared half would move them.
    int edges = 0;
    for (int x = 0; x < shot.width; ++x) {
        const glm::ivec4 top = PixelAt(shot, x, 5);
        // The rows are spread over the full height, so they cross both triangles of the quad.
        for (int y : {240, 480, 720, 954}) {
            ASSERT_TRUE(Near(PixelAt(shot, x, y), top, 6)) << "column " << x << " row " << y;
        }
        edges += x > 0 && (top.r < 128) != (PixelAt(shot, x - 1, 5).r < 128);
    }
    EXPECT_GE(edges, 8);  // at least four dark stripes in view
}

class TurnedTextTest : public GlScenePixelsTest {
protected:
    // The ink's bounding box of a large text turned `degrees` about x: width and height.
    glm::ivec2 InkSize(float degrees) {
        ClearScene();
        Object* canvas = AddCanvasWithCamera(*e, {0, 0, 0, 1});
        UiText& text = AddText(*e, "Turn", canvas, "HUB", {200.0f, {1, 1, 1, 1}, TextAlign::MiddleCenter, true});
        RectOf(text).SetSize({800, 400});
        text.GetTransform().SetLocalEulerAngles({degrees, 0, 0});
        const Image shot = Shoot();
        // The box starts inverted, so a picture without ink leaves x1 below x0 and yields a zero
        // size.
        int x0 = shot.width, x1 = -1, y0 = shot.height, y1 = -1;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                if (PixelAt(shot, x, y).r < 128) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        return x1 < x0 ? glm::ivec2(0) : glm::ivec2(x1 - x0 + 1, y1 - y0 + 1);
    }
};

TEST_F(TurnedTextTest, TextTurnedAboutXIsFlattenedByItsTurn) {
    const glm::ivec2 upright = InkSize(0);
    ASSERT_GT(upright.y, 40);
    const glm::ivec2 turned = InkSize(60);
    EXPECT_NEAR(turned.x, upright.x, 2);
    // The cosine of 60 degrees is 0.5, so 100 pixels of height would become 50; the tolerance
    // allows for rounding at the edges.
    EXPECT_NEAR(turned.y, upright.y / 2.0, 2);
    EXPECT_EQ(InkSize(90), glm::ivec2(0));
    EXPECT_NEAR(InkSize(180).y, upright.y, 2);  // upside down, full height again
}

TEST_F(GlScenePixelsTest, ScrollViewClipsItsRows) {
    Object* canvas = AddCanvasWithCamera(*e, {0, 0, 0, 1});
    UiRect& view = AddRect(*e, "View", canvas);
    view.SetSize({600, 600});  // 300 x 300 pixels around the middle of the screen
    VerticalLayout& list = AddScrollList(*e, view, 20.0f, {});
    // Twelve rows of 300 units far exceed the 600 unit view, so rows that were not clipped would
    // paint outside it.
    for (int i = 0; i < 12; ++i) {
        UiRect& row = AddPanel(*e, "Row", &list.GetObject(), {1, 0, 0, 1});
        row.SetSize({0, 300});
        row.SetAnchors({0, 1}, {1, 1});
        AddText(*e, "Label", &row.GetObject(), "Row", {120.0f});
    }
    for (float position : {1.0f, 0.5f, 0.0f}) {
        view.GetObject().GetComponent<ScrollView>()->SetNormalizedPosition({0, position});
        e->RunFrame();
        const Image shot = Shoot();
        int inside = 0, outside = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const bool drawn = !Near(PixelAt(shot, x, y), kBlack, 0);
                // The view is centred: (540 - 300) / 2 = 120 and (960 - 300) / 2 = 330.
                const bool inView = x >= 120 && x < 420 && y >= 330 && y < 630;
                (inView ? inside : outside) += drawn;
            }
        }
        EXPECT_EQ(outside, 0) << "scrolled to " << position;
        // More than half the view must be painted, so a view that clips everything away fails as
        // well.
        EXPECT_GT(inside, 300 * 300 / 2) << "scrolled to " << position;
    }
}

}  // namespace
