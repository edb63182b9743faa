/*
 * Runs an Animator in a small scene at 60 frames per second and checks what it writes to
 * transforms and active flags. Each test gives Make a function that adds clips, states and
 * transitions, then steps frames with the harness and compares the result with values worked out
 * from the frame count. The fixture's object, child and animator pointers are null until Make has
 * booted the scene, so Make must run before they are used.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::AnimationClip;
using engine::Animator;

// 60 frames per second in every test.
class AnimatorTest : public ::testing::Test {
protected:
    Animator* Make(std::function<void(Animator&)> build) {
        h.Boot("S", [&](engine::Engine& e) {
            object = e.CreateObject("Bird");
            child = e.CreateObject("Wing", object);
            animator = object->AddComponent<Animator>();
            build(*animator);
        });
        return animator;
    }

    testsupport::EngineHarness h;
    engine::Object* object = nullptr;
    engine::Object* child = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerStartsAStateThatReturnsAtItsEnd) {
    Make([](Animator& a) {
        a.AddState("Idle", AnimationClip(1.0f, true).Scale("", {{0, {1, 1, 1}}}));
        a.AddState("Flap", AnimationClip(0.5f).Scale("", {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}}));
        a.AddTrigger("Flap");
        a.AddTransition("Idle", "Flap").WhenTrigger("Flap");
        // The exit time counts clip lengths, not seconds: the flap lasts 0.5 s, and Idle is
        // expected 35 frames (0.58 s) after the trigger.
        a.AddTransition("Flap", "Idle").AfterExitTime(1.0f);
    });
    h.Run(3);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetTrigger("Flap");
    h.Run(1);
    EXPECT_EQ(animator->CurrentState(), "Flap");
    EXPECT_FALSE(animator->IsTriggerSet("Flap"));  // consumed
    // The frame that entered Flap counts too: 1 + 14 frames are 0.25 s, half the clip, so the
    // scale is 1.5. One frame changes it by 0.033, more than the tolerance, so being a frame off
    // fails.
    h.Run(14);                                     // 0.25 s into the flap
    EXPECT_NEAR(object->transform.localScale.x, 1.5f, 0.02f);
    h.Run(20);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(object->transform.localScale.x, 1.0f);
}

TEST_F(AnimatorTest, BoolTransitionsBothWaysAndAnimatesAChild) {
    Make([](Animator& a) {
        a.AddState("Shown", AnimationClip(0.0f).Position("Wing", {{0, {0, 0, 0}}}).Active("Wing", {{0, true}}));
        a.AddState("Hidden", AnimationClip(1.0f)
                                 .Position("Wing", {{0, {0, 0, 0}}, {1, {10, 0, 0}}})
                                 .Active("Wing", {{0, true}, {0.75f, false}}));
        a.AddBool("Toggle");
        a.AddTransition("Shown", "Hidden").WhenBool("Toggle", true);
        a.AddTransition("Hidden", "Shown").WhenBool("Toggle", false);
    });
    h.Run(2);
    animator->SetBool("Toggle", true);
    // 30 frames are 0.5 s: x is halfway to 10, and the active key at 0.75 s has not been reached.
    // The next 30 frames pass it.
    h.Run(30);
    EXPECT_EQ(animator->CurrentState(), "Hidden");
    EXPECT_NEAR(child->transform.localPosition.x, 5.0f, 0.2f);
    EXPECT_TRUE(child->ActiveSelf());
    h.Run(30);
    EXPECT_FALSE(child->ActiveSelf());
    animator->SetBool("Toggle", false);
    // One frame must both take the transition and write Shown's keys at time 0, which turns the
    // child on again and moves it back.
    h.Run(1);
    EXPECT_EQ(animator->CurrentState(), "Shown");
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FLOAT_EQ(child->transform.localPosition.x, 0.0f);
}

TEST_F(AnimatorTest, EventsFireOnceEachTimePlaybackPassesThem) {
    int once = 0, looped = 0;
    Make([&](Animator& a) {
        a.AddState("Out", AnimationClip(1.0f).Event(0.5f, [&] { ++once; }));
        a.AddState("Spin", AnimationClip(1.0f, true).Event(0.5f, [&] { ++looped; }));
    });
    h.Run(20);  // 0.33 s
    EXPECT_EQ(once, 0);
    h.Run(20);  // 0.67 s
    EXPECT_EQ(once, 1);
    // 160 frames, 2.67 s in all: a clip that does not loop stays at its end and must not pass 0.5
    // s again.
    h.Run(120);
    EXPECT_EQ(once, 1);
    animator->Play("Spin");
    h.Run(156);  // 2.6 s: passed 0.5, 1.5 and 2.5
    EXPECT_EQ(looped, 3);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTimeIsStopped) {
    Animator* scaled = nullptr;
    Make([](Animator& a) {
        a.updateMode = Animator::UpdateMode::UnscaledTime;
        a.AddState("Fade", AnimationClip(1.0f).Position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}));
    });
    // Keeps the default update mode and sits on the child, so the two animators move different
    // transforms and can be compared.
    scaled = child->AddComponent<Animator>();
    scaled->AddState("Fade", AnimationClip(1.0f).Position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}}));
    h.Engine().time.SetTimeScale(0.0f);
    h.Run(30);
    EXPECT_NEAR(object->transform.localPosition.x, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(child->transform.localPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(scaled->StateTime(), 0.0f);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndIgnored) {
    Make([](Animator& a) {
        a.AddState("Idle", AnimationClip(1.0f).Position("Missing/Part", {{0, {1, 1, 1}}}));
        a.AddBool("done");
    });
    animator->SetTrigger("done");  // a bool, not a trigger
    animator->SetBool("nope", true);
    animator->Play("Nowhere");
    h.Run(3);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(animator->GetBool("done"));
    EXPECT_TRUE(h.Log().Contains("has no trigger parameter \"done\"", engine::LogLevel::Warning));
    EXPECT_TRUE(h.Log().Contains("has no bool parameter \"nope\"", engine::LogLevel::Warning));
    EXPECT_TRUE(h.Log().Contains("has no state \"Nowhere\"", engine::LogLevel::Warning));
    // Three come from the calls above and one from the path Missing/Part.
    EXPECT_EQ(h.Log().Count(engine::LogLevel::Warning), 4u);  // the missing child is warned about once
}

}  // namespace
