/*
 * Covers switching between registered scenes. The fixture registers three builders and boots the
 * first; the tests then request loads and run frames to see when the switch lands, what survives
 * it and which request counts. A load is only noted when asked for and carried out at the end of a
 * frame, so the checks before and after Run differ on purpose.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/engine_harness.h"

using testsupport::EngineHarness;
using testsupport::Recorder;
using Events = std::vector<std::string>;

namespace {

struct SceneTest : ::testing::Test {
    Events events;  // outlives the harness, whose shutdown still calls hooks
    EngineHarness harness;

    void SetUp() override {
        auto& scenes = harness.Engine().scenes;
        // Registration order gives the index used by Load and ActiveIndex: First is 0, Second 1,
        // Third 2. Frame lines are muted so the list holds just creation and teardown hooks.
        scenes.Register("First", [&](engine::Engine& e) {
            e.CreateObject("Keeper")->AddComponent<Recorder>(events, "K")->recordFrames = false;
            e.CreateObject("Local")->AddComponent<Recorder>(events, "L")->recordFrames = false;
        });
        scenes.Register("Second", [&](engine::Engine& e) {
            e.CreateObject("Fresh")->AddComponent<Recorder>(events, "F")->recordFrames = false;
        });
        scenes.Register("Third", [&](engine::Engine& e) { e.CreateObject("Last"); });
        harness.Engine().Boot("First");
    }
};

TEST_F(SceneTest, LoadHappensAtEndOfFrameAndKeepsPersistentObjects) {
    auto& e = harness.Engine();
    e.MarkPersistent(e.Find("Keeper"));
    harness.Run(1);
    events.clear();
    e.scenes.Load("Second");
    EXPECT_EQ(e.scenes.ActiveName(), "First") << "nothing changes before the frame ends";
    EXPECT_NE(e.Find("Local"), nullptr);
    harness.Run(1);
    // The old scene is torn down before the new one is built. K is missing because its object is
    // persistent, and F has no first-frame line because the load came after this frame's hooks.
    EXPECT_EQ(events, (Events{"L.disable", "L.away", "F.create", "F.enable"}));
    EXPECT_EQ(e.scenes.ActiveName(), "Second");
    EXPECT_EQ(e.scenes.ActiveIndex(), 1);
    EXPECT_NE(e.Find("Keeper"), nullptr);
    EXPECT_EQ(e.Find("Local"), nullptr);
    EXPECT_TRUE(e.trace.Contains("scene: load Second"));
}

TEST_F(SceneTest, LastRequestOfAFrameWins) {
    auto& e = harness.Engine();
    e.scenes.Load("Second");
    e.scenes.Load(2);
    harness.Run(1);
    EXPECT_EQ(e.scenes.ActiveName(), "Third");
    // The overridden request never ran its builder, so no object of Second was made.
    EXPECT_EQ(e.Find("Fresh"), nullptr);
    EXPECT_NE(e.Find("Last"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    auto& e = harness.Engine();
    e.scenes.Load("Nowhere");
    e.scenes.Load(7);
    harness.Run(1);
    EXPECT_EQ(e.scenes.ActiveName(), "First");
    EXPECT_EQ(harness.Log().Count(engine::LogLevel::Error), 2u);
}

TEST_F(SceneTest, PersistentSequencesSurviveTheLoadOthersStop) {
    auto& e = harness.Engine();
    int kept = 0, dropped = 0;
    // The coroutine keeps the reference parameter, so the counted variable must outlive its last
    // resume.
    auto counter = [](int& n) -> engine::Sequence {
        for (;;) {
            ++n;
            co_await engine::NextFrame();
        }
    };
    e.MarkPersistent(e.Find("Keeper"));
    e.Find("Keeper")->GetComponent<Recorder>()->StartSequence(counter(kept));
    e.Find("Local")->GetComponent<Recorder>()->StartSequence(counter(dropped));
    e.scenes.Load("Second");
    harness.Run(4);
    // Both sequences count 1 on starting, before any frame. The persistent one adds 4 over four
    // frames; the other resumes once more in the first frame, ahead of the load at its end, which
    // makes 2.
    EXPECT_EQ(kept, 5);
    EXPECT_EQ(dropped, 2);
}

TEST_F(SceneTest, ALoadRequestedDuringCreationWaitsForTheNextFrameEnd) {
    struct Bootstrap : engine::Component {
        void OnCreate() override {
            // Marked persistent first, or the load requested next would remove this object along
            // with its scene.
            GetEngine().MarkPersistent(&GetObject());
            GetEngine().scenes.Load("Second");
        }
    };
    auto& e = harness.Engine();
    e.scenes.Register("Boot", [](engine::Engine& en) { en.CreateObject("Boot")->AddComponent<Bootstrap>(); });
    e.Boot("Boot");
    // Boot returns with its own scene still active although OnCreate has already asked for Second.
    EXPECT_EQ(e.scenes.ActiveName(), "Boot");
    harness.Run(1);
    EXPECT_EQ(e.scenes.ActiveName(), "Second");
    e.scenes.Load("First");
    harness.Run(1);
    EXPECT_EQ(e.scenes.ActiveName(), "First") << "the bootstrap does not run again";
    EXPECT_EQ(e.FindComponents<Bootstrap>().size(), 1u);
}

}  // namespace
