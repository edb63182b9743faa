/*
 * Checks SmoothDamp, which moves a value towards a target and keeps its velocity in a variable the
 * caller passes back in on each step. The float and glm::vec3 forms are run side by side and must
 * agree. The tests compare the motion with the exact spring formula, then cover the edges:
 * overshoot, tiny smooth times, time steps of zero or less, and a speed limit.
 */
#include "engine/core/smooth_damp.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using engine::SmoothDamp;

constexpr float kFrame = 1.0f / 60.0f;

TEST(SmoothDampTest, FollowsLikeACriticallyDampedSpringWithoutPassingTheTarget) {
    // Exact solution from rest: x(t) = target - d (1 + w t) e^(-w t), w = 2 / smoothTime.
    float x = 0.0f, velocity = 0.0f;
    glm::vec3 p{0.0f}, pv{0.0f};
    // Chosen so that y repeats the scalar run, z mirrors it and x has no distance to cover.
    const glm::vec3 goal{0.0f, 10.0f, -10.0f};
    for (int frame = 1; frame <= 120; ++frame) {
        const float before = x;
        x = SmoothDamp(x, 10.0f, velocity, 0.3f, kFrame);
        p = SmoothDamp(p, goal, pv, 0.3f, kFrame);
        ASSERT_GT(x, before) << "frame " << frame;
        ASSERT_LE(x, 10.0f) << "frame " << frame;
        ASSERT_LE(p.y, 10.0f);
        ASSERT_FLOAT_EQ(p.x, 0.0f) << "stays on the line to the target";
        ASSERT_NEAR(p.z, -p.y, 1e-4f);
        // Frame 18 is t = 0.3 s, so w t = 2 and the formula gives 10 - 30 e^-2, about 5.94; frame
        // 60 gives w t = 6.67 and about 9.90.
        if (frame == 18 || frame == 60) {
            const float wt = 2.0f / 0.3f * static_cast<float>(frame) * kFrame;
            const float expected = 10.0f - 10.0f * (1.0f + wt) * std::exp(-wt);
            EXPECT_NEAR(x, expected, 0.05f) << "frame " << frame;
            EXPECT_NEAR(p.y, expected, 0.05f);
        }
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(SmoothDampTest, AStepThatWouldPassTheTargetStopsOnIt) {
    float velocity = 1000.0f;
    // Exact comparison is intended: the result is set to the target itself and the velocity is
    // zeroed, so no leftover speed carries it past on the next step.
    EXPECT_EQ(SmoothDamp(0.0f, 1.0f, velocity, 0.3f, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = -1000.0f;
    EXPECT_EQ(SmoothDamp(0.0f, -1.0f, velocity, 0.3f, 0.1f), -1.0f);
    EXPECT_EQ(velocity, 0.0f);

    glm::vec3 v{0.0f, 0.0f, 1000.0f};
    EXPECT_EQ(SmoothDamp(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), v, 0.3f, 0.1f), glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(v, glm::vec3(0.0f));
}

TEST(SmoothDampTest, TinySmoothTimesCountAsTheSmallestAndStayFinite) {
    // Zero, negative and too-small values must match 1e-4 bit for bit. The smooth time is a
    // divisor in w = 2 / smoothTime, so without a floor zero would not stay finite.
    for (float tiny : {0.0f, -1.0f, 1e-6f}) {
        SCOPED_TRACE(tiny);
        for (float dt : {1e-6f, 1e-5f, kFrame}) {
            float a = 0.0f, b = 0.0f;
            const float got = SmoothDamp(0.0f, 5.0f, a, tiny, dt);
            EXPECT_EQ(got, SmoothDamp(0.0f, 5.0f, b, 1e-4f, dt));
            EXPECT_EQ(a, b);
            EXPECT_TRUE(std::isfinite(got) && std::isfinite(a));
            glm::vec3 va{0.0f}, vb{0.0f};
            EXPECT_EQ(SmoothDamp(glm::vec3(0.0f), glm::vec3(5.0f), va, tiny, dt),
                      SmoothDamp(glm::vec3(0.0f), glm::vec3(5.0f), vb, 1e-4f, dt));
            EXPECT_EQ(va, vb);
        }
    }
}

TEST(SmoothDampTest, AZeroTimeStepChangesNothing) {
    for (float dt : {0.0f, -kFrame}) {
        float velocity = 3.0f;
        EXPECT_EQ(SmoothDamp(2.0f, 7.0f, velocity, 0.3f, dt), 2.0f);
        EXPECT_EQ(velocity, 3.0f);
        // Being on the target must not trigger the stop that zeroes the velocity; the time step is
        // judged first.
        EXPECT_EQ(SmoothDamp(7.0f, 7.0f, velocity, 0.3f, dt), 7.0f) << "even at the target";
        EXPECT_EQ(velocity, 3.0f);
        glm::vec3 v{1.0f, 2.0f, 3.0f};
        EXPECT_EQ(SmoothDamp(glm::vec3(1.0f), glm::vec3(1.0f), v, 0.3f, dt), glm::vec3(1.0f));
        EXPECT_EQ(v, glm::vec3(1.0f, 2.0f, 3.0f));
    }
}

TEST(SmoothDampTest, MaxSpeedCapsTheSpeed) {
    float x = 0.0f, velocity = 0.0f;
    glm::vec3 p{0.0f}, pv{0.0f};
    for (int frame = 0; frame < 120; ++frame) {
        const float before = x;
        const glm::vec3 was = p;
        x = SmoothDamp(x, 100.0f, velocity, 0.3f, kFrame, 5.0f);
        p = SmoothDamp(p, glm::vec3(60.0f, 80.0f, 0.0f), pv, 0.3f, kFrame, 5.0f);
        ASSERT_LE(x - before, 5.0f * kFrame * 1.001f);
        // The limit applies to the length of the move, not to each axis. The factor 1.001 leaves
        // room for float rounding.
        ASSERT_LE(glm::length(p - was), 5.0f * kFrame * 1.001f);
    }
    // 120 frames are 2 s, so at most 10 units at speed 5; the value must have covered more than 8.
    EXPECT_GT(x, 5.0f * 2.0f * 0.8f) << "and still moves close to it";
}

}  // namespace
