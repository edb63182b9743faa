#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/engine.h"
#include "tests/support/engine_harness.h"

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    const std::vector<glm::vec3> angles = {{0, 0, 0}, {0, 0, 90}, {30, 45, 60}, {0, 270, 0}, {10, 350, 5}};
    for (const auto& a : angles) ExpectNear(engine::Transform::QuatToEuler(engine::Transform::EulerToQuat(a)), a);
}

TEST(TransformTest, ChildFollowsParentPositionRotationAndScale) {
    testsupport::EngineHarness harness;
    auto& e = harness.Engine();
    engine::Object* parent = e.CreateObject("P");
    engine::Object* child = e.CreateObject("C", parent);
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.SetLocalEulerAngles({0, 0, 90});
    parent->transform.localScale = {2, 2, 2};
    child->transform.localPosition = {1, 0, 0};
    ExpectNear(child->transform.Position(), {10, 2, 0});
    child->transform.SetPosition({0, 0, 0});
    ExpectNear(child->transform.Position(), {0, 0, 0});
    ExpectNear(child->transform.EulerAngles(), {0, 0, 90});

    child->SetParent(nullptr, /*keepWorldPosition=*/true);
    ExpectNear(child->transform.Position(), {0, 0, 0});
    ExpectNear(child->transform.localPosition, {0, 0, 0});
}

TEST(TransformTest, RotateAboutOwnZTurnsAnticlockwiseSeenFromTheCamera) {
    testsupport::EngineHarness harness;
    engine::Object* o = harness.Engine().CreateObject("O");
    o->transform.Rotate({0, 0, 90});
    ExpectNear(o->transform.Right(), {0, 1, 0});
    o->transform.Rotate({0, 0, 90});
    ExpectNear(o->transform.LocalEulerAngles(), {0, 0, 180});
}

TEST(TransformTest, ReparentingUnderOwnChildIsRefused) {
    testsupport::EngineHarness harness;
    auto& e = harness.Engine();
    engine::Object* a = e.CreateObject("A");
    engine::Object* b = e.CreateObject("B", a);
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(e.FindByPath("A/B"), b);
    EXPECT_EQ(b->Path(), "A/B");
}

}  // namespace
