/*
 * Checks that camera conversions between world, screen and viewport points undo each other, that
 * known points land on known pixels, and which camera counts as the main one. Tests build their
 * own engine through the harness, place a camera by its object's transform, then call the
 * conversions directly without running a frame. Screen points carry the distance along the view
 * direction in z, and the way back depends on it.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Camera;

struct CameraCase {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
};

class CameraRoundTripTest : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraRoundTripTest, WorldToScreenThenBackGivesThePoint) {
    testsupport::EngineHarness h;
    const CameraCase& c = GetParam();
    engine::Object* o = h.Engine().CreateObject("Camera");
    o->transform.localPosition = c.position;
    o->transform.SetLocalEulerAngles(c.euler);
    auto* camera = o->AddComponent<Camera>();
    camera->orthographic = c.orthographic;
    // Both lens settings are set in each case; the orthographic flag decides which one matters.
    camera->orthographicSize = 4.0f;
    camera->fieldOfView = 50.0f;

    const glm::vec3 forward = o->transform.Forward();
    // Offsets are in the camera's own axes, so the points lie 12, 12.5 and 16 units ahead however
    // it is turned. The last is 3 units to the side, while the orthographic half width is 4 * 540
    // / 960 = 2.25, so the round trip must also hold off screen.
    for (const glm::vec3 offset : {glm::vec3(0, 0, 0), glm::vec3(1.5f, -2.0f, 0.5f), glm::vec3(-3.0f, 2.5f, 4.0f)}) {
        const glm::vec3 world = c.position + forward * 12.0f + o->transform.Rotation() * offset;
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        const glm::vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
        EXPECT_NEAR(back.z, world.z, 1e-3f);
        const glm::vec3 viewport = camera->WorldToViewportPoint(world);
        const glm::vec3 again = camera->ViewportToWorldPoint(viewport);
        EXPECT_NEAR(glm::distance(again, world), 0.0f, 1e-3f);
    }
}

// The lambda turns each case name into a test name suffix, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTripTest,
                         ::testing::Values(CameraCase{"OrthoDefault", true, {0, 0, -10}, {0, 0, 0}},
                                           CameraCase{"OrthoTurned", true, {3, 1, -5}, {20, 35, 10}},
                                           CameraCase{"PerspectiveDefault", false, {0, 0, -10}, {0, 0, 0}},
                                           CameraCase{"PerspectiveLookingDown", false, {0, 10, -10}, {45, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, ProjectionsPlaceKnownPointsOnScreen) {
    testsupport::EngineHarness h;  // 540 x 960 screen
    engine::Object* o = h.Engine().CreateObject("Camera");
    o->transform.localPosition = {0, 0, -10};
    auto* camera = o->AddComponent<Camera>();
    // The projection flag is left alone here, so this half also relies on a new camera being
    // orthographic.
    camera->orthographicSize = 5.0f;

    // Orthographic: the half height spans half the screen, whatever the distance.
    EXPECT_EQ(camera->WorldToScreenPoint({0, 0, 0}), glm::vec3(270, 480, 10));
    // Half the width is 5 * 540 / 960 = 2.8125 units, which lands on the right edge. Depth is 30 -
    // (-10) = 40.
    const glm::vec3 corner = camera->WorldToScreenPoint({5.0f * 540.0f / 960.0f, 5.0f, 30.0f});
    EXPECT_NEAR(corner.x, 540.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 960.0f, 1e-3f);
    EXPECT_NEAR(corner.z, 40.0f, 1e-4f);

    // Perspective, 90 degrees: a point as high above the axis as it is far sits on the top edge.
    camera->orthographic = false;
    camera->fieldOfView = 90.0f;
    const glm::vec3 top = camera->WorldToScreenPoint({0, 10, 0});
    EXPECT_NEAR(top.x, 270.0f, 1e-3f);
    EXPECT_NEAR(top.y, 960.0f, 1e-2f);
    // At distance 10 the view is 2 * 10 * tan(45°) = 20 units high, shared by 960 pixels.
    EXPECT_NEAR(camera->WorldUnitsPerPixel(10.0f), 20.0f / 960.0f, 1e-6f);
}

TEST(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    testsupport::EngineHarness h;
    engine::Engine& e = h.Engine();
    EXPECT_EQ(Camera::Main(e), nullptr);

    e.CreateObject("Untagged")->AddComponent<Camera>();
    // The two earlier cameras each miss one condition, the tag or being enabled, so only the last
    // can be found.
    engine::Object* off = e.CreateObject("Disabled");
    off->tag = "MainCamera";
    off->AddComponent<Camera>()->SetEnabled(false);
    engine::Object* on = e.CreateObject("Main");
    on->tag = "MainCamera";
    auto* main = on->AddComponent<Camera>();

    EXPECT_EQ(Camera::Main(e), main);
    // The component itself stays enabled; switching off its object is enough to rule it out.
    on->SetActive(false);
    EXPECT_EQ(Camera::Main(e), nullptr);
}

}  // namespace
