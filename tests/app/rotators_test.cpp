// Turning rates of the decorative rotators, measured over whole seconds of game time.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "app/rotators.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Engine;

// Angle in degrees between two rotations (0 when they are the same).
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    // Both q and -q describe the same rotation, so the sign of the dot product is dropped.
    // Rounding can push the value just above 1, where acos returns NaN and the EXPECT_LT checks
    // would fail for equal rotations.
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    // The dot product of two unit quaternions is the cosine of half the angle between them: a
    // quarter turn gives about 0.7071, acos gives 45 degrees, doubled to 90.
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat Turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

class RotatorTest : public ::testing::Test {
protected:
    engine::Object* Spawn() {
        harness.Boot("Spin", [](Engine& e) { e.CreateObject("spinner"); });
        return harness.Engine().Find("spinner");
    }
    // Exactly one second of game time at 50 frames per second.
    void RunOneSecond() { harness.Run(50); }
    // The step and the frame count in RunOneSecond belong together: 50 frames of 1/50 s. Changing
    // one alone changes the angles all these tests expect.
    testsupport::EngineHarness harness{1.0 / 50.0};
};

TEST_F(RotatorTest, Rot4TurnsNinetyDegreesPerSecondAboutZ) {
    engine::Object* o = Spawn();
    o->AddComponent<app::Rot4>();
    RunOneSecond();
    EXPECT_LT(DegreesBetween(o->transform.localRotation, Turn(90.0f, {0, 0, 1})), 0.05f);
}

TEST_F(RotatorTest, RotateFollowsDirectionAndSpeed) {
    struct Case {
        glm::vec3 direction;
        float speed;
        glm::quat expected;
    };
    // The length of the direction scales the speed: {0, 2, 0} at 10 is 20 degrees about Y, and
    // {-1, 0, 0} at 45 is -45 degrees about X.
    const Case cases[] = {
        {{0, 0, 1}, 10.0f, Turn(10.0f, {0, 0, 1})},
        {{0, 2, 0}, 10.0f, Turn(20.0f, {0, 1, 0})},
        {{-1, 0, 0}, 45.0f, Turn(-45.0f, {1, 0, 0})},
    };
    for (const Case& c : cases) {
        // A new harness for each case starts the object unrotated, so the turns do not add up.
        testsupport::EngineHarness h{1.0 / 50.0};
        h.Boot("Spin", [](Engine& e) { e.CreateObject("spinner"); });
        engine::Object* o = h.Engine().Find("spinner");
        auto* rotate = o->AddComponent<app::Rotate>();
        rotate->direction = c.direction;
        rotate->speed = c.speed;
        h.Run(50);
        EXPECT_LT(DegreesBetween(o->transform.localRotation, c.expected), 0.05f) << c.speed;
    }
}

TEST_F(RotatorTest, RotateSwitchedOffStopsWhereItIs) {
    engine::Object* o = Spawn();
    auto* rotate = o->AddComponent<app::Rotate>();
    RunOneSecond();
    rotate->interactable = false;
    const glm::quat stopped = o->transform.localRotation;
    RunOneSecond();
    // Exact equality is meant here: a component switched off must not touch the rotation, not even
    // by a rounding error.
    EXPECT_EQ(o->transform.localRotation, stopped);
    EXPECT_LT(DegreesBetween(stopped, Turn(10.0f, {0, 0, 1})), 0.05f);
}

TEST_F(RotatorTest, RotateYTurnsAgainstItsDirectionFactor) {
    engine::Object* o = Spawn();
    auto* rotateY = o->AddComponent<app::RotateY>();
    rotateY->speed = 30.0f;
    RunOneSecond();
    EXPECT_LT(DegreesBetween(o->transform.localRotation, Turn(-30.0f, {0, 1, 0})), 0.05f);
    // The second run turns 30 degrees the other way, which cancels the first -30 and ends at the
    // identity.
    rotateY->rotateRight = -1;
    RunOneSecond();
    EXPECT_LT(DegreesBetween(o->transform.localRotation, glm::quat(1, 0, 0, 0)), 0.05f);
}

TEST_F(RotatorTest, RotateYWithRandomDirectRechoosesOnEveryEnable) {
    constexpr std::uint32_t kSeed = 1234;
    harness.Engine().random.Seed(kSeed);
    // Both generators stay in step as long as each enable takes one draw and nothing else draws
    // from the engine's generator in between.
    engine::Random mirror(kSeed);  // the same draws the component should make
    engine::Object* o = Spawn();
    auto* rotateY = o->AddComponent<app::RotateY>();
    rotateY->randomDirect = true;  // after its first enable, which therefore drew nothing
    int seen[2] = {0, 0};
    for (int enable = 0; enable < 40; ++enable) {
        rotateY->SetEnabled(false);
        rotateY->SetEnabled(true);
        const int expected = mirror.Value() > 0.5f ? -1 : 1;
        EXPECT_EQ(rotateY->rotateRight, expected) << "enable " << enable;
        ++seen[rotateY->rotateRight > 0 ? 1 : 0];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

}  // namespace
