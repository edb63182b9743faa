/*
 * Checks how input state ages from frame to frame, by two routes. The first test injects mouse and
 * key events through the harness and runs whole engine frames; the others drive a bare InputState,
 * where Apply feeds an event in and BeginFrame ages what is there.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/engine_harness.h"

namespace {

TEST(InputTest, EdgesHoldForExactlyOneFrame) {
    testsupport::EngineHarness harness;
    harness.Boot("S", [](engine::Engine&) {});
    auto& input = harness.Engine().input;
    // Events injected before Run are seen by that frame, and their edges stay readable after it
    // until the next Run clears them.
    harness.MouseDown({10, 20});
    harness.Key(engine::Key::Back, true);
    harness.Run(1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Back));
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 20));
    harness.Run(1);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetKeyDown(engine::Key::Back));
    harness.MouseUp({10, 20});
    harness.Run(1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(InputTest, AConsumedKeyPressIsGoneForLaterReaders) {
    engine::InputState input;
    input.Apply(engine::KeyEvent{engine::Key::Back, true});
    EXPECT_TRUE(input.ConsumeKeyDown(engine::Key::Back));
    EXPECT_FALSE(input.GetKeyDown(engine::Key::Back));
    EXPECT_FALSE(input.ConsumeKeyDown(engine::Key::Back)) << "taken once";
    EXPECT_TRUE(input.GetKey(engine::Key::Back)) << "still held";
    EXPECT_FALSE(input.ConsumeKeyDown(engine::Key::Space));
}

TEST(InputTest, TouchPhasesAdvanceAndEndedTouchesGoAway) {
    engine::InputState input;
    input.Apply(engine::TouchEvent{3, engine::TouchPhase::Began, {5, 5}});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, engine::TouchPhase::Began);
    input.BeginFrame();
    // With no new event, BeginFrame alone turns Began into Stationary.
    EXPECT_EQ(input.Touches()[0].phase, engine::TouchPhase::Stationary);
    input.Apply(engine::TouchEvent{3, engine::TouchPhase::Moved, {8, 9}});
    EXPECT_EQ(input.Touches()[0].phase, engine::TouchPhase::Moved);
    // The delta runs from the last known place: (8, 9) - (5, 5) = (3, 4).
    EXPECT_EQ(input.Touches()[0].deltaPosition, glm::vec2(3, 4));
    input.BeginFrame();
    input.Apply(engine::TouchEvent{3, engine::TouchPhase::Ended, {8, 9}});
    EXPECT_EQ(input.Touches()[0].phase, engine::TouchPhase::Ended);
    // An ended touch stays readable for the rest of its frame; the next BeginFrame removes it.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace
