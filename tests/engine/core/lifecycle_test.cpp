/*
 * Pins down when component hooks fire, and in what order, as objects are built, switched,
 * destroyed and stepped. Recorder components append "label.hook" lines to a shared list, and the
 * tests run frames and compare that list, often clearing it first so that only the hooks of the
 * step under test remain. Further tests cover handles that go empty after a destroy, the fixed
 * physics step, subsystems added while a frame is running, and the cap on long frames.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/engine_harness.h"

using engine::Object;
using testsupport::EngineHarness;
using testsupport::Recorder;
using Events = std::vector<std::string>;

namespace {

// A parent with two components and a child with one, built as a scene.
struct LifecycleTest : ::testing::Test {
    Events events;  // outlives the harness, whose shutdown still calls hooks
    EngineHarness harness;
    Object* parent = nullptr;
    Object* child = nullptr;

    void BootTree(bool childActive = true) {
        harness.Boot("Tree", [&](engine::Engine& e) {
            parent = e.CreateObject("Parent");
            parent->AddComponent<Recorder>(events, "A");
            parent->AddComponent<Recorder>(events, "B");
            child = e.CreateObject("Child", parent);
            child->AddComponent<Recorder>(events, "C");
            child->SetActive(childActive);
            // Pushed last in the builder yet expected first in the list: hooks of objects made in
            // a builder wait until it returns, so a builder can finish wiring and switching
            // objects before any hook sees them.
            events.push_back("built");
        });
    }
};

TEST_F(LifecycleTest, CreationThenFirstFrameThenFramesInOrder) {
    BootTree();
    harness.Run(2);
    // Create and enable come as a pair for one component before the next component gets either,
    // parent before child. First-frame hooks then run for the whole tree before the first frame
    // hook, and do not come again in the second frame.
    EXPECT_EQ(events, (Events{"built", "A.create", "A.enable", "B.create", "B.enable", "C.create", "C.enable",
                              "A.first", "B.first", "C.first", "A.frame", "B.frame", "C.frame",
                              "A.frame", "B.frame", "C.frame"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
    BootTree(/*childActive=*/false);
    harness.Run(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "C.create"), 0);
    events.clear();
    child->SetActive(true);
    EXPECT_EQ(events, (Events{"C.create", "C.enable"}));
    harness.Run(1);
    // C has its first-frame hook now although the tree already ran a frame. A and B had theirs
    // then, so they add just their frame lines.
    EXPECT_EQ(events, (Events{"C.create", "C.enable", "C.first", "A.frame", "B.frame", "C.frame"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivatingEnablesWithoutRecreating) {
    BootTree();
    harness.Run(1);
    events.clear();
    parent->SetActive(false);
    EXPECT_EQ(events, (Events{"A.disable", "B.disable", "C.disable"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own switch is untouched by the parent's. That is why reactivating the parent is
    // enough to enable C again, with no second create.
    EXPECT_TRUE(child->ActiveSelf());
    harness.Run(1);
    EXPECT_EQ(events.size(), 3u) << "inactive objects get no frame hooks";
    parent->SetActive(true);
    EXPECT_EQ(events, (Events{"A.disable", "B.disable", "C.disable", "A.enable", "B.enable", "C.enable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameChildrenFirst) {
    BootTree();
    harness.Run(1);
    // Handles are taken before the destroy because the raw parent and child pointers dangle once
    // the frame has ended.
    engine::Handle<Object> parentHandle(parent);
    engine::Handle<engine::Component> childRecorder(child->GetComponent<Recorder>());
    events.clear();
    harness.Engine().Destroy(parent);
    EXPECT_TRUE(parentHandle) << "still there until the end of the frame";
    harness.Run(1);
    // The doomed objects still get their frame hooks. Then the child goes before the parent, and
    // each component gets its disable directly followed by its away, rather than one pass of
    // disables and one of aways.
    EXPECT_EQ(events, (Events{"A.frame", "B.frame", "C.frame", "C.disable", "C.away", "A.disable", "A.away",
                              "B.disable", "B.away"}));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(harness.Engine().Find("Child"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    BootTree();
    engine::Handle<Object> handle(child);
    harness.Engine().Destroy(child, 0.5f);
    // The checks at 0.45 s and 0.55 s of game time bracket the 0.5 s delay, about three frames of
    // 1/60 s to either side, so frame rounding cannot tip them.
    harness.RunSeconds(0.45);
    EXPECT_TRUE(handle);
    harness.RunSeconds(0.1);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheOthers) {
    BootTree();
    harness.Run(1);
    // Components are listed in the order they were added, so index 1 is B. The pointer must not be
    // used after the next Run.
    auto* b = parent->GetComponents<Recorder>()[1];
    harness.Engine().Destroy(b);
    harness.Run(1);
    ASSERT_EQ(parent->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(parent->GetComponent<Recorder>()->label, "A");
}

TEST_F(LifecycleTest, ComponentAddedToLiveObjectIsCreatedAtOnceAndStartsNextFrame) {
    BootTree();
    harness.Run(1);
    events.clear();
    // Create and enable are recorded inside AddComponent, before recordFrames is set; the flag
    // just mutes the later frame lines.
    parent->AddComponent<Recorder>(events, "D")->recordFrames = false;
    EXPECT_EQ(events, (Events{"D.create", "D.enable"}));
    harness.Run(1);
    EXPECT_NE(std::find(events.begin(), events.end(), "D.first"), events.end());
}

TEST_F(LifecycleTest, DisabledComponentGetsCreationButNoEnableOrFrames) {
    harness.Boot("One", [&](engine::Engine& e) {
        auto* r = e.CreateObject("Solo")->AddComponent<Recorder>(events, "R");
        // Switched off inside the builder, so before any hook has run. Creation depends on the
        // object being active, while enable, first-frame and frame hooks also need the component
        // enabled.
        r->SetEnabled(false);
    });
    harness.Run(2);
    EXPECT_EQ(events, (Events{"R.create"}));
}

// Templates build a fresh tree whose hooks run only after the builder wired it up.
TEST_F(LifecycleTest, TemplateHooksRunAfterTheBuilderReturns) {
    BootTree();
    harness.Run(1);
    events.clear();
    engine::Template tmpl = [&](engine::Engine& e) {
        Object* root = e.CreateObject("Piece");
        root->AddComponent<Recorder>(events, "P");
        e.CreateObject("Part", root)->AddComponent<Recorder>(events, "Q");
        events.push_back("wired");
        return root;
    };
    // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
    Object* copy = harness.Engine().Instantiate(tmpl, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), parent);
    EXPECT_EQ(events, (Events{"wired", "P.create", "P.enable", "Q.create", "Q.enable"}));
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->transform.Position(), glm::vec3(1, 2, 3));
}

TEST(HandleTest, ReadsNoneAfterDestroyAndLookupsSkipInactive) {
    EngineHarness harness;
    Object* a = nullptr;
    harness.Boot("S", [&](engine::Engine& e) {
        a = e.CreateObject("Same");
        a->tag = "Player";
        Object* hidden = e.CreateObject("Same");
        hidden->tag = "Player";
        hidden->SetActive(false);
    });
    EXPECT_EQ(harness.Engine().Find("Same"), a);
    EXPECT_EQ(harness.Engine().FindAllWithTag("Player").size(), 1u);
    engine::Handle<Object> h(a);
    engine::Handle<Object> copy = h;
    harness.Engine().Destroy(a);
    harness.Run(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(copy.Get(), nullptr);
    // The hidden object still bears this name, but lookups pass over inactive objects, so nothing
    // is found once the active one is gone.
    EXPECT_EQ(harness.Engine().Find("Same"), nullptr);
}

TEST(FrameTest, PhysicsStepsFollowGameTimeAndStopAtTimeScaleZero) {
    EngineHarness harness;
    struct Stepper : engine::Component {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    Stepper* stepper = nullptr;
    harness.Boot("S", [&](engine::Engine& e) { stepper = e.CreateObject("S")->AddComponent<Stepper>(); });
    harness.Run(60);  // one second
    // 50 steps in one second of game time means a fixed step of 0.02 s, independent of the 60
    // frames. At scale 0.5 another 60 frames give half a second of game time, so 25 more steps and
    // 75 in total.
    EXPECT_EQ(stepper->steps, 50);
    harness.Engine().time.SetTimeScale(0.0f);
    harness.Run(60);
    EXPECT_EQ(stepper->steps, 50);
    harness.Engine().time.SetTimeScale(0.5f);
    harness.Run(60);
    EXPECT_EQ(stepper->steps, 75);
    EXPECT_TRUE(harness.Engine().trace.Contains("time: scale 0"));
}

// Modules add their subsystems on first use, which may be inside another subsystem's hook.
TEST(FrameTest, ASubsystemAddedDuringAHookRunsFromTheNextFrame) {
    struct Late : engine::Subsystem {
        int frames = 0;
        void OnFrameBegin(engine::Engine&) override { ++frames; }
    };
    struct Adder : engine::Subsystem {
        Late* late = nullptr;
        void OnFrameBegin(engine::Engine& e) override {
            // Enough additions to make the subsystem list reallocate under the running loop.
            if (!late) {
                for (int i = 0; i < 16; ++i) e.AddSubsystem<engine::Subsystem>();
                late = &e.AddSubsystem<Late>();
            }
        }
    };
    EngineHarness harness;
    harness.Boot("S", [](engine::Engine&) {});
    // This reference, like the late pointer, is used after further subsystems were added, so a
    // subsystem has to keep its address when the list holding it grows.
    auto& adder = harness.Engine().AddSubsystem<Adder>();
    harness.Run(1);
    ASSERT_NE(adder.late, nullptr);
    // The loop that was running when Late was added does not reach it; its count starts with the
    // following frame, so two more frames give 2.
    EXPECT_EQ(adder.late->frames, 0);
    harness.Run(2);
    EXPECT_EQ(adder.late->frames, 2);
}

TEST(FrameTest, LongFramesAreCappedAtAThirdOfASecond) {
    // Built with 2.0 instead of the default used elsewhere; the single frame then reports 1/3 s,
    // so the cap already shows in the unscaled delta.
    EngineHarness harness(2.0);
    harness.Boot("S", [](engine::Engine&) {});
    harness.Run(1);
    EXPECT_FLOAT_EQ(harness.Engine().time.UnscaledDeltaTime(), 1.0f / 3.0f);
}

}  // namespace
