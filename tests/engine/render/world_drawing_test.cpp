// What the world cameras put into the frame's draw list: sprite quads, painter's ordering,
// material colours and texture coordinates, near-plane clipping, painters and textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "tests/engine/render/render_test_support.h"
#include "tests/support/engine_harness.h"

namespace {

using namespace engine;
using rendertest::Triangles;

class WorldDrawingTest : public ::testing::Test {
protected:
    WorldDrawingTest() : renderer(h.Engine().AddSubsystem<Renderer>(h.Engine(), &device)) {}

    Camera* AddCamera(bool orthographic, glm::vec3 position, glm::vec3 euler = {}) {
        Object* o = h.Engine().CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->transform.localPosition = position;
        o->transform.SetLocalEulerAngles(euler);
        auto* camera = o->AddComponent<Camera>();
        camera->orthographic = orthographic;
        camera->orthographicSize = 5.0f;  // 96 pixels per unit on the 540 x 960 screen
        return camera;
    }

    MeshRenderer* AddBox(glm::vec3 position, Color color) {
        Object* o = h.Engine().CreateObject("Box");
        o->transform.localPosition = position;
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Mesh::CreateBox();
        r->material = Material::Create();
        r->material->SetColor("_Color", color);
        return r;
    }

    const DrawList& Frame() {
        h.Run(1);
        return device.last;
    }

    testsupport::EngineHarness h;
    rendertest::RecordingDevice device;
    Renderer& renderer;
};

TEST_F(WorldDrawingTest, SpriteBecomesATintedQuadWithItsTextureRegion) {
    AddCamera(true, {0, 0, -10});
    auto texture = Texture::Solid(64, 32, Color(1.0f));
    Object* o = h.Engine().CreateObject("Sprite");
    o->transform.localPosition = {1, 2, 0};
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Create(texture, Rect{16, 0, 32, 32}, {0.5f, 0.5f}, 32.0f);  // 1 x 1 unit
    sprite->color = {1, 0, 0, 0.5f};

    const auto tris = Triangles(Frame());
    ASSERT_EQ(tris.size(), 2u);
    ASSERT_EQ(device.sizes.size(), 1u);
    EXPECT_EQ(device.sizes[0], glm::ivec2(64, 32));
    // Centre (1, 2) is at pixel (270 + 96, 480 + 192); the quad spans 96 pixels.
    struct Corner {
        glm::vec2 position, uv;
    };
    const Corner expected[4] = {{{318, 624}, {0.25f, 1.0f}}, {{414, 624}, {0.75f, 1.0f}},
                                {{414, 720}, {0.75f, 0.0f}}, {{318, 720}, {0.25f, 0.0f}}};
    for (const Corner& c : expected) {
        bool found = false;
        for (const auto& t : tris) {
            EXPECT_EQ(t.texture, 1u);
            for (const DrawVertex& v : t.v) {
                EXPECT_EQ(v.color, Color(1, 0, 0, 0.5f));
                if (glm::distance(v.position, c.position) < 1e-3f) {
                    found = true;
                    EXPECT_NEAR(v.uv.x, c.uv.x, 1e-5f);
                    EXPECT_NEAR(v.uv.y, c.uv.y, 1e-5f);
                }
            }
        }
        EXPECT_TRUE(found) << "corner " << c.position.x << ", " << c.position.y;
    }

    sprite->flipX = true;
    for (const auto& t : Triangles(Frame())) {
        for (const DrawVertex& v : t.v) EXPECT_NEAR(v.uv.x, v.position.x < 366 ? 0.75f : 0.25f, 1e-5f);
    }
}

TEST_F(WorldDrawingTest, SortingOrderComesBeforeDistanceAndFarthestDrawsFirst) {
    AddCamera(true, {0, 0, -10});
    auto add = [&](const char* name, float z, int order, Color color) {
        Object* o = h.Engine().CreateObject(name);
        o->transform.localPosition = {0, 0, z};
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(nullptr);
        r->sortingOrder = order;
        r->color = color;
    };
    add("near, order 1", -5, 1, {1, 0, 0, 1});
    add("near, order 0", -5, 0, {0, 1, 0, 1});
    add("far, order 0", 5, 0, {0, 0, 1, 1});
    const auto tris = Triangles(Frame());
    ASSERT_EQ(tris.size(), 6u);
    EXPECT_EQ(tris[0].v[0].color, Color(0, 0, 1, 1));
    EXPECT_EQ(tris[2].v[0].color, Color(0, 1, 0, 1));
    EXPECT_EQ(tris[4].v[0].color, Color(1, 0, 0, 1));
}

// A road of boxes seen from above and behind: whatever the creation order, every triangle of
// the nearer box is painted after every triangle of the farther one.
class PainterOrderTest : public WorldDrawingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PainterOrderTest, NearerBoxIsPaintedLast) {
    AddCamera(false, {0, 6, -8}, {35, 0, 0});
    const Color nearColor{1, 0, 0, 1}, farColor{0, 0, 1, 1};
    if (GetParam()) {
        AddBox({0, 0, 0}, nearColor);
        AddBox({0, 0, 1.5f}, farColor);
    } else {
        AddBox({0, 0, 1.5f}, farColor);
        AddBox({0, 0, 0}, nearColor);
    }
    const auto tris = Triangles(Frame());
    ASSERT_FALSE(tris.empty());
    int lastFar = -1, firstNear = static_cast<int>(tris.size());
    int nearCount = 0;
    for (int i = 0; i < static_cast<int>(tris.size()); ++i) {
        if (tris[static_cast<size_t>(i)].v[0].color == farColor) lastFar = i;
        if (tris[static_cast<size_t>(i)].v[0].color == nearColor) {
            firstNear = std::min(firstNear, i);
            ++nearCount;
        }
    }
    EXPECT_LT(lastFar, firstNear);
    // Seen straight from behind, a closed box shows its top and front only: back faces are culled.
    EXPECT_EQ(nearCount, 4);
}

INSTANTIATE_TEST_SUITE_P(CreationOrder, PainterOrderTest, ::testing::Bool());

TEST_F(WorldDrawingTest, FaceColorMaterialColoursBoxFacesByTheirNormals) {
    AddCamera(false, {-6, 6, -8}, {30, 35, 0});  // sees the top, the left and the front faces
    MeshRenderer* box = AddBox({0, 0, 0}, Color(1.0f));
    Material& m = box->UniqueMaterial();
    m.shading = MaterialShading::FaceColors;
    const Color top{1, 0, 0, 1}, left{0, 1, 0, 1}, front{0, 0, 1, 1};
    m.SetColor("_TopColor", top);
    m.SetColor("_LeftColor", left);
    m.SetColor("_FrontColor", front);

    std::vector<Color> seen;
    for (const auto& t : Triangles(Frame())) {
        EXPECT_EQ(t.v[0].color, t.v[1].color);
        EXPECT_EQ(t.v[0].color, t.v[2].color);
        if (std::find(seen.begin(), seen.end(), t.v[0].color) == seen.end()) seen.push_back(t.v[0].color);
    }
    ASSERT_EQ(seen.size(), 3u);
    for (const Color& c : {top, left, front}) EXPECT_NE(std::find(seen.begin(), seen.end(), c), seen.end());
    EXPECT_EQ(m.GetColor("_TopColor"), top);
    EXPECT_EQ(m.GetColor("_Missing"), Color(1.0f));
}

TEST_F(WorldDrawingTest, LitBoxSquashedFlatKeepsFiniteColoursOfItsFaces) {
    AddCamera(false, {-6, 6, -8}, {30, 35, 0});
    MeshRenderer* box = AddBox({0, 0, 0}, Color(1.0f));
    box->UniqueMaterial().shading = MaterialShading::Lit;
    const auto colours = [&] {
        std::vector<Color> seen;
        for (const auto& t : Triangles(Frame())) {
            for (const auto& v : t.v) {
                if (std::find(seen.begin(), seen.end(), v.color) == seen.end()) seen.push_back(v.color);
            }
        }
        return seen;
    };
    const std::vector<Color> whole = colours();
    for (const glm::vec3 scale : {glm::vec3(1, 1, 0), glm::vec3(2, 0, 1), glm::vec3(-1, 1, 0)}) {
        SCOPED_TRACE(testing::Message() << scale.x << " " << scale.y << " " << scale.z);
        box->GetTransform().localScale = scale;
        const std::vector<Color> flat = colours();
        ASSERT_FALSE(flat.empty());
        for (const Color& c : flat) {
            EXPECT_TRUE(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b));
            EXPECT_NE(std::find(whole.begin(), whole.end(), c), whole.end()) << "lit as one of the box's own faces";
        }
    }
}

TEST_F(WorldDrawingTest, UniqueMaterialLeavesTheSharedOneAlone) {
    AddCamera(true, {0, 0, -10});
    auto shared = Material::Create();
    shared->SetColor("_Color", {0, 1, 0, 1});
    MeshRenderer* a = AddBox({-2, 0, 0}, Color(1.0f));
    MeshRenderer* b = AddBox({2, 0, 0}, Color(1.0f));
    a->material = b->material = shared;
    a->UniqueMaterial().SetColor("_Color", {1, 0, 0, 1});
    EXPECT_EQ(shared->MainColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(b->material->MainColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(a->material->MainColor(), Color(1, 0, 0, 1));
}

TEST_F(WorldDrawingTest, TextureOffsetAndScaleMoveTheEmittedCoordinates) {
    AddCamera(true, {0, 0, -10});
    Object* o = h.Engine().CreateObject("Quad");
    o->transform.localScale = {4, 4, 1};
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Mesh::CreateQuad();
    r->material = Material::Create();
    r->material->mainTexture = Texture::Solid(8, 8, Color(1.0f));
    r->material->mainTextureScale = {0.5f, 0.5f};
    r->material->mainTextureOffset = {0.25f, 0.125f};

    // Left edge u 0.25, right 0.75; bottom v 0.125, top 0.625 (drawn rows run top down: 1 - v).
    for (const auto& t : Triangles(Frame())) {
        for (const DrawVertex& v : t.v) {
            EXPECT_NEAR(v.uv.x, v.position.x < 270 ? 0.25f : 0.75f, 1e-5f);
            EXPECT_NEAR(v.uv.y, v.position.y < 480 ? 0.875f : 0.375f, 1e-5f);
        }
    }
}

TEST_F(WorldDrawingTest, TiledTextureIsCutIntoCellsThatCoverTheSameArea) {
    AddCamera(true, {0, 0, -10});
    Object* o = h.Engine().CreateObject("Background");
    o->transform.localScale = {4, 4, 1};
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Mesh::CreateQuad();
    r->material = Material::Create();
    r->material->mainTexture = Texture::Solid(8, 8, Color(1.0f));
    r->material->mainTextureScale = {3.0f, 2.0f};
    r->material->mainTextureOffset = {0.3f, 0.6f};

    const auto tris = Triangles(Frame());
    float area = 0.0f;
    for (const auto& t : tris) {
        area += rendertest::Area(t);
        for (const DrawVertex& v : t.v) {
            EXPECT_GE(v.uv.x, -1e-4f);
            EXPECT_LE(v.uv.x, 1.0f + 1e-4f);
            EXPECT_GE(v.uv.y, -1e-4f);
            EXPECT_LE(v.uv.y, 1.0f + 1e-4f);
        }
    }
    EXPECT_GT(tris.size(), 2u);
    EXPECT_NEAR(area, 384.0f * 384.0f, 1.0f);

    r->material->mainTexture->wrap = TextureWrap::Clamp;
    EXPECT_EQ(Triangles(Frame()).size(), 2u);
}

TEST_F(WorldDrawingTest, GroundReachingBehindThePerspectiveCameraIsCutAtTheNearPlane) {
    AddCamera(false, {0, 2, 0}, {20, 0, 0});
    Object* o = h.Engine().CreateObject("Ground");
    o->transform.SetLocalEulerAngles({90, 0, 0});  // the quad lies flat
    o->transform.localScale = {40, 40, 1};
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Mesh::CreateQuad();

    // The flat ground's horizon, 20 degrees above the view's axis (half the view is 30 degrees).
    const float horizon = 480.0f + 480.0f * std::tan(glm::radians(20.0f)) / std::tan(glm::radians(30.0f));
    const auto tris = Triangles(Frame());
    ASSERT_FALSE(tris.empty());
    float lowest = 1e9f;
    for (const auto& t : tris) {
        for (const DrawVertex& v : t.v) {
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
            // Without the cut, points behind the camera would project mirrored above the horizon.
            EXPECT_LT(v.position.y, horizon);
            // Near the camera the ground projects far off the screen; it is cut to a guard band.
            EXPECT_GE(v.position.x, -1024.5f);
            EXPECT_LE(v.position.x, 540.0f + 1024.5f);
            EXPECT_GE(v.position.y, -1024.5f);
            lowest = std::min(lowest, v.position.y);
        }
    }
    EXPECT_LT(lowest, 0.0f);  // the ground still reaches the bottom of the screen
}

TEST_F(WorldDrawingTest, BadMeshIndicesAreSkippedAndLoggedOnce) {
    AddCamera(true, {0, 0, -10});
    Object* o = h.Engine().CreateObject("Broken");
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::make_shared<Mesh>();
    r->mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    r->mesh->triangles = {0, 1, 2, 0, 7, 2, 1};
    EXPECT_EQ(Triangles(Frame()).size(), 1u);
    Frame();
    EXPECT_EQ(std::count_if(h.Log().Entries().begin(), h.Log().Entries().end(),
                            [](const LogEntry& e) { return e.message.find("out of range") != std::string::npos; }),
              1);
}

TEST_F(WorldDrawingTest, WorldTextIsPlacedAndSizedInWorldUnits) {
    AddCamera(true, {0, 0, -10});
    Object* o = h.Engine().CreateObject("Score");
    o->transform.localPosition = {0, 1, 0};
    auto* label = o->AddComponent<TextLabel>();
    label->text = "12";
    label->fontSize = 0.5f;
    label->boxSize = {2, 1};
    label->alignment = TextAlign::UpperLeft;
    h.Run(1);
    ASSERT_EQ(device.last.Items().size(), 1u);
    const auto& text = std::get<DrawText>(device.last.Items()[0]);
    EXPECT_EQ(text.text, "12");
    EXPECT_FLOAT_EQ(text.fontSize, 48.0f);
    EXPECT_FLOAT_EQ(text.rect.x, 270.0f - 96.0f);
    EXPECT_FLOAT_EQ(text.rect.y, 576.0f - 48.0f);
    EXPECT_FLOAT_EQ(text.rect.width, 192.0f);
    EXPECT_EQ(text.align, TextAlign::UpperLeft);
}

class LayerPainter : public Painter {
public:
    LayerPainter(int layer, std::vector<int>& order) : layer(layer), order(order) {}
    int Layer() const override { return layer; }
    void Paint(DrawList& list) override {
        order.push_back(layer);
        list.AddQuad(Rect{0, 0, 10, 10}, Color(static_cast<float>(layer) / 1000.0f));
    }
    int layer;
    std::vector<int>& order;
};

TEST_F(WorldDrawingTest, PaintersFollowTheWorldInLayerOrder) {
    Camera* camera = AddCamera(true, {0, 0, -10});
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    Object* o = h.Engine().CreateObject("Sprite");
    o->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(nullptr);
    std::vector<int> order;
    LayerPainter ad(kFullWindowAdLayer, order), browser(kBrowserLayer, order), ui(kUiLayer, order),
        banner(kBannerLayer, order);
    renderer.AddPainter(&ad);
    renderer.AddPainter(&browser);
    renderer.AddPainter(&ui);
    renderer.AddPainter(&banner);
    renderer.AddPainter(&ui);  // registered once only
    const auto tris = Triangles(Frame());
    EXPECT_EQ(order, (std::vector<int>{kUiLayer, kBannerLayer, kBrowserLayer, kFullWindowAdLayer}));
    ASSERT_EQ(tris.size(), 10u);
    EXPECT_EQ(tris[0].v[0].color, Color(1.0f));  // the world's sprite first
    EXPECT_EQ(tris[9].v[0].color, Color(kFullWindowAdLayer / 1000.0f));
    EXPECT_EQ(device.clear, camera->backgroundColor);

    renderer.RemovePainter(&banner);
    order.clear();
    Frame();
    EXPECT_EQ(order, (std::vector<int>{kUiLayer, kBrowserLayer, kFullWindowAdLayer}));
    renderer.RemovePainter(&ad);
    renderer.RemovePainter(&browser);
    renderer.RemovePainter(&ui);
}

TEST_F(WorldDrawingTest, TexturesUploadOnceFollowChangesAndAreReleasedWhenGone) {
    auto texture = Texture::Solid(4, 4, Color(1.0f));
    const TextureId id = renderer.TextureIdFor(*texture);
    EXPECT_NE(id, kNoTexture);
    EXPECT_EQ(renderer.TextureIdFor(*texture), id);
    EXPECT_EQ(device.sizes.size(), 1u);
    texture->SetImage(Texture::Solid(4, 4, Color(0.5f))->GetImage());
    EXPECT_EQ(renderer.TextureIdFor(*texture), id);
    EXPECT_EQ(device.updates, 1);
    texture.reset();
    h.Run(1);
    EXPECT_EQ(device.destroyed, std::vector<TextureId>{id});
}

TEST(RendererWithoutDeviceTest, DrawsNothingAndRefusesScreenshots) {
    testsupport::EngineHarness h;
    Renderer& renderer = h.Engine().AddSubsystem<Renderer>(h.Engine());
    EXPECT_EQ(renderer.Device(), nullptr);
    h.Engine().CreateObject("Camera")->AddComponent<Camera>();
    h.Engine().CreateObject("Sprite")->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(nullptr);
    h.Run(2);
    EXPECT_TRUE(renderer.LastFrame().Empty());
    EXPECT_EQ(renderer.TextureIdFor(*Texture::Solid(2, 2, Color(1.0f))), kNoTexture);
    bool result = true;
    renderer.RequestScreenshot("shot.png", [&](bool saved) { result = saved; });
    EXPECT_FALSE(result);
    EXPECT_TRUE(h.Log().Contains("Cannot save a screenshot to shot.png", LogLevel::Error));
}

}  // namespace
