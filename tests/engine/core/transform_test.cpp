/*
 * Verifies the transform arithmetic of objects in a parent tree: Euler conversion, world and local
 * places, matrix inverses, rotation and reparenting. Most tests build a small hierarchy in a
 * harness without booting a scene, set local values, and compare world results within a small
 * tolerance. Parents with a zero scale get special attention, since their matrix has no inverse
 * and world places can then be reached only approximately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/engine.h"
#include "tests/support/engine_harness.h"

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    // The tolerance is absolute and per component; a NaN fails it too, as comparisons with NaN are
    // false.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    // Written in the form QuatToEuler gives back: 270 and 350, not -90 and -10, which would be the
    // same rotations but fail the comparison.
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
    // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns to
    // (0, 2, 0) and moves to (10, 2, 0).
    ExpectNear(child->transform.Position(), {10, 2, 0});
    child->transform.SetPosition({0, 0, 0});
    ExpectNear(child->transform.Position(), {0, 0, 0});
    ExpectNear(child->transform.EulerAngles(), {0, 0, 90});

    child->SetParent(nullptr, /*keepWorldPosition=*/true);
    ExpectNear(child->transform.Position(), {0, 0, 0});
    // Under the parent this world place was local (0, 5, 0); detaching with the place kept has to
    // rewrite it, as without a parent local and world are the same.
    ExpectNear(child->transform.localPosition, {0, 0, 0});
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(TransformTest, WorldToLocalUndoesLocalToWorldThroughRotatedUnevenlyScaledParents) {
    testsupport::EngineHarness harness;
    auto& e = harness.Engine();
    engine::Object* root = e.CreateObject("Root");
    engine::Object* mid = e.CreateObject("Mid", root);
    engine::Object* leaf = e.CreateObject("Leaf", mid);
    root->transform.localPosition = {3, -2, 1};
    root->transform.SetLocalEulerAngles({10, 20, 30});
    root->transform.localScale = {2, 0.5f, 3};
    mid->transform.localPosition = {-1, 4, 2};
    mid->transform.SetLocalEulerAngles({0, 0, 75});
    // A negative scale mirrors, and uneven scales under rotated parents shear. Such a product
    // cannot be undone by inverting one position, rotation and scale, so the inverse has to follow
    // the whole chain.
    mid->transform.localScale = {-1, 2, 1};
    leaf->transform.localPosition = {0.5f, 0.5f, -1};
    leaf->transform.localScale = {4, 1, 0.25f};
    const glm::mat4 product = leaf->transform.WorldToLocal() * leaf->transform.LocalToWorld();
    for (int c = 0; c < 4; ++c) {
        // glm matrices are indexed by column first, then row; the product should be the identity.
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(product[c][r], c == r ? 1.0f : 0.0f, 1e-4f) << c << "," << r;
    }
    const glm::vec3 p{7, -3, 2};
    ExpectNear(leaf->transform.TransformPoint(leaf->transform.InverseTransformPoint(p)), p);
}

TEST(TransformTest, ChildOfAFlattenedParentGetsFinitePlacesOnThatPlane) {
    struct Case {
        const char* name;
        glm::vec3 parentScale;
        glm::vec3 parentEuler;
        glm::vec3 wanted;    // asked for with SetPosition
        glm::vec3 expected;  // where the child can be: the wanted point flattened onto the plane
    };
    const glm::vec3 at{1, 2, 5};
    // With z squashed the child is confined to the plane z = 5, so 7 becomes 5. In the second case
    // the quarter turn points the parent's x axis along world y, so it is y that is pinned, to 2.
    // With every axis squashed just the parent's own position is left.
    const std::vector<Case> cases{
        {"z squashed", {2, 3, 0}, {0, 0, 30}, {4, -1, 7}, {4, -1, 5}},
        {"x squashed, turned a quarter", {0, 1, 1}, {0, 0, 90}, {4, -1, 7}, {4, 2, 7}},
        {"all squashed", {0, 0, 0}, {0, 0, 0}, {4, -1, 7}, at},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::EngineHarness harness;
        auto& e = harness.Engine();
        engine::Object* parent = e.CreateObject("P");
        engine::Object* child = e.CreateObject("C", parent);
        engine::Object* grandchild = e.CreateObject("G", child);
        parent->transform.localPosition = at;
        parent->transform.SetLocalEulerAngles(c.parentEuler);
        parent->transform.localScale = c.parentScale;
        child->transform.SetPosition(c.wanted);
        EXPECT_TRUE(Finite(child->transform.localPosition));
        ExpectNear(child->transform.Position(), c.expected);
        // The parent here has a normal scale of its own but inherits the flattening, so the whole
        // chain must be considered, not just the direct parent.
        grandchild->transform.SetPosition(c.wanted);
        EXPECT_TRUE(Finite(grandchild->transform.localPosition));
        ExpectNear(grandchild->transform.Position(), c.expected);
        EXPECT_TRUE(Finite(grandchild->transform.InverseTransformPoint({9, 9, 9})));
        // Reparenting under the flat parent keeps what it can of the place.
        engine::Object* loose = e.CreateObject("L");
        // Still without a parent, so the local position is also the world one.
        loose->transform.localPosition = c.wanted;
        loose->SetParent(parent, /*keepWorldPosition=*/true);
        ExpectNear(loose->transform.Position(), c.expected);
    }
}

TEST(TransformTest, RotateAboutOwnZTurnsAnticlockwiseSeenFromTheCamera) {
    testsupport::EngineHarness harness;
    engine::Object* o = harness.Engine().CreateObject("O");
    o->transform.Rotate({0, 0, 90});
    ExpectNear(o->transform.Right(), {0, 1, 0});
    o->transform.Rotate({0, 0, 90});
    // Rotate adds to the current rotation, so two quarter turns make 180 degrees.
    ExpectNear(o->transform.LocalEulerAngles(), {0, 0, 180});
}

TEST(TransformTest, ReparentingUnderOwnChildIsRefused) {
    testsupport::EngineHarness harness;
    auto& e = harness.Engine();
    engine::Object* a = e.CreateObject("A");
    engine::Object* b = e.CreateObject("B", a);
    // Accepting this would close a loop between a and b. The refusal leaves both links as they
    // were, so a stays a root and paths still resolve.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(e.FindByPath("A/B"), b);
    EXPECT_EQ(b->Path(), "A/B");
}

}  // namespace
