// What the world cameras put into the frame's draw list: sprite quads, drawing order,
// material states and texture coordinates, the projection, painters and textures.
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

// Each test builds a small scene through the engine harness, runs a frame and checks the draw list
// that a recording device received in place of a real one. AddCamera and AddBox create the scene
// objects, and Frame advances the engine and hands back the recorded list. Helpers from rendertest
// then flatten that list into screen triangles or pick out its world batches, so one scene can be
// checked as pixels or as device state. Some tests skip the frame and question a camera, a
// material or the renderer directly.
class WorldDrawingTest : public ::testing::Test {
protected:
    WorldDrawingTest() : renderer(h.Engine().AddSubsystem<Renderer>(h.Engine(), &device)) {}

    // The object gets the MainCamera tag. With no rotation the camera looks along +z, so the usual
    // position (0, 0, -10) has the objects around z = 0 in front of it. The orthographic size is
    // set for perspective cameras too.
    Camera* AddCamera(bool orthographic, glm::vec3 position, glm::vec3 euler = {}) {
        Object* o = h.Engine().CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->transform.localPosition = position;
        o->transform.SetLocalEulerAngles(euler);
        auto* camera = o->AddComponent<Camera>();
        camera->orthographic = orthographic;
        // Half the visible height is 5 units, so 10 units cover 960 pixels: 960 / 10 = 96. World
        // (0, 0) lands on pixel (270, 480) when the camera is centred on it.
        camera->orthographicSize = 5.0f;  // 96 pixels per unit on the 540 x 960 screen
        return camera;
    }

    // Gives every box a material of its own, so colouring one box leaves the others as they are
    // until a test makes them share.
    MeshRenderer* AddBox(glm::vec3 position, Color color) {
        Object* o = h.Engine().CreateObject("Box");
        o->transform.localPosition = position;
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Mesh::CreateBox();
        r->material = Material::Create();
        r->material->SetColor("_Color", color);
        return r;
    }

    // Returns a reference to the device's own record, not a copy, so anything to be compared
    // across frames has to be copied out before the next call.
    const DrawList& Frame() {
        h.Run(1);
        return device.last;
    }

    // Members are initialised in declaration order: the harness and the device must stay above the
    // renderer, whose initialiser uses both.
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
    // The region covers columns 16 to 48 of 64, so u runs from 16 / 64 = 0.25 to 48 / 64 = 0.75.
    // It takes the full height of 32 rows, so v runs from 0 to 1.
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
    // The centre is pixel (366, 672) and half the quad is 48 pixels, which gives 318 to 414 across
    // and 624 to 720 up. Screen y grows upwards while v grows downwards, so the lower corners
    // carry v = 1.
    const Corner expected[4] = {{{318, 624}, {0.25f, 1.0f}}, {{414, 624}, {0.75f, 1.0f}},
                                {{414, 720}, {0.75f, 0.0f}}, {{318, 720}, {0.25f, 0.0f}}};
    for (const Corner& c : expected) {
        // Corners are looked up by position, so the test does not depend on the order in which the
        // quad's vertices are emitted.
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

    // Flipping swaps u between the sides: the left corners now read 0.75 and the right ones 0.25.
    // The quad's centre, x = 366, tells the two sides apart.
    sprite->flipX = true;
    for (const auto& t : Triangles(Frame())) {
        for (const DrawVertex& v : t.v) EXPECT_NEAR(v.uv.x, v.position.x < 366 ? 0.75f : 0.25f, 1e-5f);
    }
}

TEST_F(WorldDrawingTest, SortingOrderComesBeforeDistanceAndFarthestDrawsFirst) {
    AddCamera(true, {0, 0, -10});
    // The sprites share x and y and differ only in depth, sorting order and colour, so the colour
    // identifies each one in the draw list.
    auto add = [&](const char* name, float z, int order, Color color) {
        Object* o = h.Engine().CreateObject(name);
        o->transform.localPosition = {0, 0, z};
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(nullptr);
        r->sortingOrder = order;
        r->color = color;
    };
    // Added in exactly the reverse of the expected drawing order, so a renderer that kept creation
    // order would fail. The camera at z = -10 is 5 units from the first two sprites and 15 from
    // the last.
    add("near, order 1", -5, 1, {1, 0, 0, 1});
    add("near, order 0", -5, 0, {0, 1, 0, 1});
    add("far, order 0", 5, 0, {0, 0, 1, 1});
    const auto tris = Triangles(Frame());
    ASSERT_EQ(tris.size(), 6u);
    // A sprite is two triangles, so triangles 0, 2 and 4 each start a new one. Red comes last
    // although green is just as near, because its order of 1 outranks depth.
    EXPECT_EQ(tris[0].v[0].color, Color(0, 0, 1, 1));
    EXPECT_EQ(tris[2].v[0].color, Color(0, 1, 0, 1));
    EXPECT_EQ(tris[4].v[0].color, Color(1, 0, 0, 1));
}

// A road of boxes seen from above and behind: whatever the creation order, the opaque boxes
// come first with their back faces culled (depth sorts them out), then the see-through ones,
// the farther before the nearer.
class DrawOrderTest : public WorldDrawingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DrawOrderTest, OpaqueFirstThenTransparentFarToNear) {
    AddCamera(false, {0, 6, -8}, {35, 0, 0});
    const Color opaque{0, 1, 0, 1}, nearColor{1, 0, 0, 0.5f}, farColor{0, 0, 1, 0.5f};
    // The first branch creates the boxes in the reverse of the expected order, and the second
    // creates them already in order. Both must give the same draws.
    if (GetParam()) {
        AddBox({0, 0, 0}, nearColor);
        AddBox({0, 0, 1.5f}, farColor);
        AddBox({0, 0, 3}, opaque);
    } else {
        AddBox({0, 0, 3}, opaque);
        AddBox({0, 0, 1.5f}, farColor);
        AddBox({0, 0, 0}, nearColor);
    }
    const auto batches = rendertest::WorldBatches(Frame());
    ASSERT_EQ(batches.size(), 1u);
    const std::vector<WorldDraw>& draws = batches[0]->draws;
    ASSERT_EQ(draws.size(), 3u);
    const Color expected[3] = {opaque, farColor, nearColor};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(draws[i].state.color, expected[i]) << i;
        // Only the first draw is opaque: its colour has alpha 1, while the other two have 0.5.
        EXPECT_EQ(draws[i].state.transparent, i > 0) << i;
        EXPECT_TRUE(draws[i].state.cullBackFaces);
        // Six faces of two triangles with three indices each make 36.
        EXPECT_EQ(draws[i].indexCount, 36u);  // the whole box: the device culls
    }
}

// Bool() supplies false and true, so the test runs once for each creation order.
INSTANTIATE_TEST_SUITE_P(CreationOrder, DrawOrderTest, ::testing::Bool());

TEST_F(WorldDrawingTest, FaceColorMaterialHandsItsColoursAndTheFaceNormalsToTheDevice) {
    AddCamera(false, {-6, 6, -8}, {30, 35, 0});
    MeshRenderer* box = AddBox({0, 0, 0}, Color(1.0f));
    box->GetTransform().localScale = {1, 0.5f, 3};  // normals stay unit length across a stretched box
    // The face colours are set through this reference, and the checks at the end read them back
    // from the same material.
    Material& m = box->UniqueMaterial();
    m.shading = MaterialShading::FaceColors;
    const Color top{1, 0, 0, 1}, left{0, 1, 0, 1}, front{0, 0, 1, 1};
    m.SetColor("_TopColor", top);
    m.SetColor("_LeftColor", left);
    m.SetColor("_FrontColor", front);

    const auto batches = rendertest::WorldBatches(Frame());
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0]->draws.size(), 1u);
    const WorldDrawState& state = batches[0]->draws[0].state;
    EXPECT_EQ(state.shading, MaterialShading::FaceColors);
    EXPECT_EQ(state.topColor, top);
    EXPECT_EQ(state.leftColor, left);
    EXPECT_EQ(state.frontColor, front);
    EXPECT_FALSE(state.transparent);
    int axes[3] = {0, 0, 0};
    for (const WorldDrawVertex& v : batches[0]->vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        // The comparison adds 0 or 1. A unit normal can have only one component of size 1, so each
        // vertex of an axis-aligned face is counted under a single axis, and the three counts add
        // up to the box's 24 vertices.
        for (int a = 0; a < 3; ++a) axes[a] += std::abs(std::abs(v.normal[a]) - 1.0f) < 1e-5f;
    }
    EXPECT_EQ(axes[0], 8);  // four vertices on each of the two faces along each axis
    EXPECT_EQ(axes[1], 8);
    EXPECT_EQ(axes[2], 8);
    EXPECT_EQ(m.GetColor("_TopColor"), top);
    // A colour that was never set reads as white.
    EXPECT_EQ(m.GetColor("_Missing"), Color(1.0f));
}

// A zero scale on one axis leaves the transform without an inverse, and normals derived from that
// inverse would turn into infinities or NaN. The colours must stay finite and match those of the
// unsquashed box.
TEST_F(WorldDrawingTest, LitBoxSquashedFlatKeepsFiniteColoursOfItsFaces) {
    AddCamera(false, {-6, 6, -8}, {30, 35, 0});
    MeshRenderer* box = AddBox({0, 0, 0}, Color(1.0f));
    box->UniqueMaterial().shading = MaterialShading::Lit;
    // Runs a new frame at each call and collects the distinct vertex colours, so it reflects the
    // box's scale at that moment.
    const auto colours = [&] {
        std::vector<Color> seen;
        for (const auto& t : Triangles(Frame())) {
            for (const auto& v : t.v) {
                if (std::find(seen.begin(), seen.end(), v.color) == seen.end()) seen.push_back(v.color);
            }
        }
        return seen;
    };
    // Taken while the scale is still 1 on each axis; it is the reference for all the squashed
    // shapes below.
    const std::vector<Color> whole = colours();
    // Flattens along z, then along y with x stretched, then along z again with x mirrored, which
    // also turns the box inside out.
    for (const glm::vec3 scale : {glm::vec3(1, 1, 0), glm::vec3(2, 0, 1), glm::vec3(-1, 1, 0)}) {
        SCOPED_TRACE(testing::Message() << scale.x << " " << scale.y << " " << scale.z);
        box->GetTransform().localScale = scale;
        const std::vector<Color> flat = colours();
        // Without this an empty frame would pass, since the loop below would have nothing to
        // check.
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
    // Replaces the materials AddBox made, so both boxes now point at the same one. The next line
    // must then give box a its own copy before changing the colour.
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
    // The scale is applied before the offset: u = 1 becomes 1 * 0.5 + 0.25 = 0.75. The other way
    // round it would be (1 + 0.25) * 0.5 = 0.625.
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

// The device repeats or clamps the texture itself: the quad stays two triangles whose
// coordinates run over several repeats.
TEST_F(WorldDrawingTest, RepeatingTextureReachesTheDeviceUncut) {
    AddCamera(true, {0, 0, -10});
    Object* o = h.Engine().CreateObject("Background");
    o->transform.localScale = {4, 4, 1};
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Mesh::CreateQuad();
    r->material = Material::Create();
    r->material->mainTexture = Texture::Solid(8, 8, Color(1.0f));
    // Three repeats across from 0.3 end at u = 3.3, and two repeats up from 0.6 end at v = 2.6,
    // well outside the 0 to 1 range.
    r->material->mainTextureScale = {3.0f, 2.0f};
    r->material->mainTextureOffset = {0.3f, 0.6f};

    const auto tris = Triangles(Frame());
    ASSERT_EQ(tris.size(), 2u);
    float area = 0.0f;
    for (const auto& t : tris) {
        area += rendertest::Area(t);
        for (const DrawVertex& v : t.v) {
            // Read rows run from the top: v = 1 - (0.6 + 2 y), so 0.4 at the bottom, -1.6 at the top.
            EXPECT_NEAR(v.uv.x, v.position.x < 270 ? 0.3f : 3.3f, 1e-5f);
            EXPECT_NEAR(v.uv.y, v.position.y < 480 ? 0.4f : -1.6f, 1e-5f);
        }
    }
    // Four units at 96 pixels make 384 a side. The total area shows that the two triangles cover
    // the whole quad.
    EXPECT_NEAR(area, 384.0f * 384.0f, 1.0f);
    EXPECT_FALSE(rendertest::WorldBatches(device.last)[0]->draws[0].state.clampTexture);

    // Changes the wrap mode on a texture that has already been drawn, so the next frame must pick
    // up the new mode. The geometry must still be two triangles.
    r->material->mainTexture->wrap = TextureWrap::Clamp;
    EXPECT_EQ(Triangles(Frame()).size(), 2u);
    EXPECT_TRUE(rendertest::WorldBatches(device.last)[0]->draws[0].state.clampTexture);
}

// The GPU clips at the camera's planes: points on them land on the clip volume's faces, and a
// point behind a perspective camera has a negative w.
TEST_F(WorldDrawingTest, ProjectionPutsTheClipPlanesOnTheClipVolume) {
    struct Case {
        bool orthographic;
        float nearPlane, farPlane;
    };
    // The last case has a near plane of 0. A perspective projection built from that would give
    // every point the same depth, so the expected value uses a small positive distance.
    for (const Case& c : {Case{true, 0.3f, 1000.0f}, Case{false, 0.3f, 1000.0f}, Case{false, 0.0f, 50.0f}}) {
        Camera* camera = AddCamera(c.orthographic, {1, 2, -3}, {20, 30, 0});
        camera->nearClipPlane = c.nearPlane;
        camera->farClipPlane = c.farPlane;
        const glm::mat4 vp = camera->ViewProjection();
        // Repeats the camera's lower limit of 0.001 for a perspective near plane; an orthographic
        // camera uses its near plane as given.
        const float nearUsed = c.orthographic ? c.nearPlane : std::max(c.nearPlane, 1e-3f);
        // View space has z as the distance ahead of the camera. The sideways offset checks a point
        // of the plane away from the view axis.
        const glm::vec4 nearPoint = vp * glm::vec4(camera->ViewToWorld({0.5f, -0.25f, nearUsed}), 1.0f);
        const glm::vec4 farPoint = vp * glm::vec4(camera->ViewToWorld({0.5f, -0.25f, c.farPlane}), 1.0f);
        // After division by w, depth runs from -1 at the near plane to 1 at the far plane.
        EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-3f);
        EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-3f);
        // Where a point lands agrees with the camera's own screen mapping.
        const glm::vec3 world = camera->ViewToWorld({1.5f, 0.75f, 7.0f});
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        const glm::vec2 projected = rendertest::ToScreen(vp, world);
        EXPECT_NEAR(projected.x, screen.x, 1e-2f);
        EXPECT_NEAR(projected.y, screen.y, 1e-2f);
        // The point lies one unit behind the camera. An orthographic projection keeps w at 1, so
        // the check applies to perspective only.
        if (!c.orthographic) EXPECT_LT((vp * glm::vec4(camera->ViewToWorld({0, 0, -1}), 1.0f)).w, 0.0f);
        // Switches this camera off before the next case adds another with the same tag.
        camera->GetObject().SetActive(false);
    }
}

TEST_F(WorldDrawingTest, BadMeshIndicesAreSkippedAndLoggedOnce) {
    AddCamera(true, {0, 0, -10});
    Object* o = h.Engine().CreateObject("Broken");
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::make_shared<Mesh>();
    r->mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    // Of the seven indices, 0 1 2 form a usable triangle, 0 7 2 names a vertex beyond the three
    // that exist, and the last index is left without partners. Only the first triangle may be
    // drawn.
    r->mesh->triangles = {0, 1, 2, 0, 7, 2, 1};
    EXPECT_EQ(Triangles(Frame()).size(), 1u);
    // A second frame meets the same bad mesh again, which is what makes the count of one log entry
    // below meaningful.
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
    const auto batches = rendertest::WorldBatches(device.last);
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0]->texts.size(), 1u);
    ASSERT_EQ(batches[0]->draws.size(), 1u);
    // The draw refers to its text by position in the batch's list of texts.
    EXPECT_EQ(batches[0]->draws[0].text, 0);
    const DrawText& text = batches[0]->texts[0];
    EXPECT_EQ(text.text, "12");
    EXPECT_FLOAT_EQ(text.fontSize, 48.0f);  // 96 pixels per unit
    EXPECT_EQ(text.align, TextAlign::UpperLeft);
    // The box's corners land 2 x 1 units around the label, on the screen.
    auto corner = [&](float x, float y) {
        return rendertest::ToScreen(batches[0]->viewProjection, glm::vec3(text.transform * glm::vec4(x, y, 0, 1)));
    };
    const glm::vec2 lowLeft = corner(text.rect.x, text.rect.y);
    const glm::vec2 highRight = corner(text.rect.x + text.rect.width, text.rect.y + text.rect.height);
    // The label at (0, 1) sits on pixel (270, 480 + 96 = 576). Its box of 2 by 1 units is 192 by
    // 96 pixels, so the corners lie 96 and 48 pixels from that centre.
    EXPECT_NEAR(lowLeft.x, 270.0f - 96.0f, 1e-3f);
    EXPECT_NEAR(lowLeft.y, 576.0f - 48.0f, 1e-3f);
    EXPECT_NEAR(highRight.x, 270.0f + 96.0f, 1e-3f);
    EXPECT_NEAR(highRight.y, 576.0f + 48.0f, 1e-3f);
    EXPECT_NEAR(text.rect.width, 192.0f, 1e-3f);  // text space is the pixels it covers
}

// Leaves two traces per paint: its layer number in a list shared by all the painters, and a quad
// whose grey level is layer / 1000. The first shows the calling order, the second the place in the
// draw list.
class LayerPainter : public Painter {
public:
    LayerPainter(int layer, std::vector<int>& order) : layer(layer), order(order) {}
    int Layer() const override { return layer; }
    void Paint(DrawList& list) override {
        order.push_back(layer);
        list.AddQuad(Rect{0, 0, 10, 10}, Color(static_cast<float>(layer) / 1000.0f));
    }
    int layer;
    // Refers to the test's own vector, which has to outlive the painter.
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
    // Registered in an order that differs from the layers, so the expected sequence can only come
    // from sorting.
    renderer.AddPainter(&ad);
    renderer.AddPainter(&browser);
    renderer.AddPainter(&ui);
    renderer.AddPainter(&banner);
    renderer.AddPainter(&ui);  // registered once only
    const auto tris = Triangles(Frame());
    EXPECT_EQ(order, (std::vector<int>{kUiLayer, kBannerLayer, kBrowserLayer, kFullWindowAdLayer}));
    // Five quads of two triangles: the sprite and four painters. Painting the twice-added one
    // twice would give 12.
    ASSERT_EQ(tris.size(), 10u);
    EXPECT_EQ(tris[0].v[0].color, Color(1.0f));  // the world's sprite first
    EXPECT_EQ(tris[9].v[0].color, Color(kFullWindowAdLayer / 1000.0f));
    EXPECT_EQ(device.clear, camera->backgroundColor);

    renderer.RemovePainter(&banner);
    // Painters append to the list, so it must be emptied before the next frame is checked.
    order.clear();
    Frame();
    EXPECT_EQ(order, (std::vector<int>{kUiLayer, kBrowserLayer, kFullWindowAdLayer}));
    // The renderer was given the addresses of local painters and outlives this test body, so they
    // have to be removed before they go out of scope.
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
    // New pixels of the same size must reuse the existing id and reach the device as one update,
    // not as a second texture.
    texture->SetImage(Texture::Solid(4, 4, Color(0.5f))->GetImage());
    EXPECT_EQ(renderer.TextureIdFor(*texture), id);
    EXPECT_EQ(device.updates, 1);
    // Drops the test's own hold on the texture; the release is checked after the following frame.
    texture.reset();
    h.Run(1);
    EXPECT_EQ(device.destroyed, std::vector<TextureId>{id});
}

TEST(RendererWithoutDeviceTest, DrawsNothingAndRefusesScreenshots) {
    testsupport::EngineHarness h;
    // No device is passed here, so the renderer has to get through whole frames, texture requests
    // and screenshot requests without one.
    Renderer& renderer = h.Engine().AddSubsystem<Renderer>(h.Engine());
    EXPECT_EQ(renderer.Device(), nullptr);
    h.Engine().CreateObject("Camera")->AddComponent<Camera>();
    h.Engine().CreateObject("Sprite")->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(nullptr);
    h.Run(2);
    EXPECT_TRUE(renderer.LastFrame().Empty());
    EXPECT_EQ(renderer.TextureIdFor(*Texture::Solid(2, 2, Color(1.0f))), kNoTexture);
    // Starts as true so that the check below fails unless the callback really runs. No frame
    // follows the request, so the refusal has to arrive before the call returns.
    bool result = true;
    renderer.RequestScreenshot("shot.png", [&](bool saved) { result = saved; });
    EXPECT_FALSE(result);
    EXPECT_TRUE(h.Log().Contains("Cannot save a screenshot to shot.png", LogLevel::Error));
}

}  // namespace
