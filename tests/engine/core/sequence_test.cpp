/*
 * Exercises coroutines that a component starts and the engine resumes frame by frame. The fixture
 * boots a single Host; a test starts lambdas returning Sequence on it, runs frames, and reads the
 * event list or counters to see when each wait ended. A sequence runs at once up to its first
 * wait, later resumes come after the frame hooks, and its life is tied to the Host: stopping,
 * deactivating or destroying ends it for good. Delayed calls by name follow the same ownership.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/sequence_scheduler.h"
#include "tests/support/engine_harness.h"

using engine::Sequence;
using testsupport::EngineHarness;
using Events = std::vector<std::string>;

namespace {

struct Host : engine::Component {
    // Must be set before the first frame, since OnFrame uses it unchecked; SetUp does so within
    // the builder, before hooks run.
    Events* events = nullptr;
    bool recordFrames = true;
    void OnFrame() override {
        if (recordFrames) events->push_back("frame");
    }
};

struct SequenceTest : ::testing::Test {
    Events events;  // outlives the harness, whose shutdown still calls hooks
    EngineHarness harness;
    Host* host = nullptr;

    void SetUp() override {
        harness.Boot("S", [&](engine::Engine& e) {
            host = e.CreateObject("Host")->AddComponent<Host>();
            host->events = &events;
        });
    }
    engine::Engine& E() { return harness.Engine(); }
};

TEST_F(SequenceTest, RunsSynchronouslyToFirstWaitThenResumesAfterFrameHooks) {
    // A lambda coroutine reaches its captures through the closure object, which is not copied into
    // the coroutine's frame. The closures here are therefore named locals that live through the
    // runs; a temporary lambda called in place would leave the captures dangling at the first
    // resume.
    auto body = [&]() -> Sequence {
        events.push_back("a");
        co_await engine::NextFrame();
        events.push_back("b");
    };
    host->StartSequence(body());
    EXPECT_EQ(events, (Events{"a"}));
    harness.Run(1);
    EXPECT_EQ(events, (Events{"a", "frame", "b"}));
}

TEST_F(SequenceTest, GameTimeWaitFreezesAtTimeScaleZeroRealTimeWaitDoesNot) {
    bool gameDone = false, realDone = false;
    auto game = [&]() -> Sequence {
        co_await engine::WaitSeconds(0.5f);
        gameDone = true;
    };
    auto real = [&]() -> Sequence {
        co_await engine::WaitRealSeconds(0.5f);
        realDone = true;
    };
    E().time.SetTimeScale(0.0f);
    host->StartSequence(game());
    host->StartSequence(real());
    harness.RunSeconds(1.0);
    EXPECT_FALSE(gameDone);
    EXPECT_TRUE(realDone);
    E().time.SetTimeScale(1.0f);
    // The second spent at scale 0 counted for nothing towards the game-time wait, so its full 0.5
    // s has to pass now.
    harness.RunSeconds(0.5);
    EXPECT_TRUE(gameDone);
}

TEST_F(SequenceTest, GameTimeWaitResumesAtTheFirstFrameReachingTheDuration) {
    std::int64_t resumedAt = -1;
    auto body = [&]() -> Sequence {
        co_await engine::WaitSeconds(1.0f);
        resumedAt = E().time.FrameCount();
    };
    const auto start = E().time.FrameCount();
    host->StartSequence(body());
    // 60 frames of 1/60 s reach the 1.0 s duration. The 61st is slack: a resume one frame late
    // would show up as 61 instead of leaving resumedAt at -1.
    harness.Run(61);
    EXPECT_EQ(resumedAt - start, 60);
}

TEST_F(SequenceTest, EndOfFrameResumesAfterRenderInTheSameFrame) {
    struct Late : engine::Component {
        Events* events;
        void OnAfterFrame() override { events->push_back("after"); }
    };
    // Set right after AddComponent returns, before a frame can call OnAfterFrame with the pointer
    // still unset.
    host->GetObject().AddComponent<Late>()->events = &events;
    auto body = [&]() -> Sequence {
        co_await engine::NextFrame();
        events.push_back("resumed");
        co_await engine::EndOfFrame();
        events.push_back("end");
    };
    host->StartSequence(body());
    harness.Run(2);  // the frame that starts Late, then the one that resumes
    // The first Run yields "frame", "resumed", "after", "end": both waits end within one frame,
    // the second after the after-frame hooks. The next Run adds just the two hooks, as the body
    // has finished.
    EXPECT_EQ(events, (Events{"frame", "resumed", "after", "end", "frame", "after"}));
}

TEST_F(SequenceTest, NestedSequenceIsAwaitedToItsEnd) {
    auto inner = [&]() -> Sequence {
        events.push_back("inner start");
        co_await engine::WaitSeconds(0.1f);
        events.push_back("inner end");
    };
    auto outer = [&]() -> Sequence {
        events.push_back("outer start");
        co_await inner();
        events.push_back("outer end");
        // Here inner is started as a sequence of its own and awaited through its handle, whereas
        // above it was awaited directly. It has already run to its first wait before the co_await
        // begins; the order of events is the same either way.
        co_await host->StartSequence(inner());
        events.push_back("outer again");
    };
    host->recordFrames = false;
    host->StartSequence(outer());
    harness.RunSeconds(1.0);
    EXPECT_EQ(events, (Events{"outer start", "inner start", "inner end", "outer end", "inner start", "inner end",
                              "outer again"}));
}

TEST_F(SequenceTest, StoppingASequenceStopsTheChainItAwaits) {
    // Notes when a sequence's frame goes, so the order of the unwinding shows.
    struct Gone {
        Events* events;
        const char* name;
        ~Gone() { events->push_back(std::string(name) + " gone"); }
    };
    auto inner = [&]() -> Sequence {
        // Lives in the coroutine's frame, so it is destroyed even when the sequence is dropped
        // while suspended at its wait. That gives "inner gone" without an "inner end".
        Gone gone{&events, "inner"};
        events.push_back("inner start");
        co_await engine::WaitSeconds(0.5f);
        events.push_back("inner end");
    };
    auto middle = [&]() -> Sequence {
        Gone gone{&events, "middle"};
        events.push_back("middle start");
        co_await inner();
        events.push_back("middle end");
    };
    auto outer = [&]() -> Sequence {
        events.push_back("outer start");
        co_await middle();
        events.push_back("outer end");
    };
    host->recordFrames = false;
    engine::SequenceHandle handle = host->StartSequence(outer());
    harness.Run(5);
    // Each nested sequence counts for itself: outer, middle and inner.
    EXPECT_EQ(E().Sequences().RunningCount(), 3u);
    host->StopSequence(handle);
    // Stopping the outermost one unwinds from the inside out, and does so before StopSequence
    // returns.
    EXPECT_EQ(events, (Events{"outer start", "middle start", "inner start", "inner gone", "middle gone"}));
    EXPECT_EQ(E().Sequences().RunningCount(), 0u);
    harness.RunSeconds(1.0);
    EXPECT_EQ(events.size(), 5u) << "nothing of the chain ran after the stop";
}

TEST_F(SequenceTest, AWaitOnAnotherSequencesHandleEndsWhenThatOneIsStoppedAndNeverStopsIt) {
    auto forever = [&]() -> Sequence {
        for (;;) co_await engine::NextFrame();
    };
    // The handle is taken by value so that the coroutine's frame holds its own copy across the
    // wait.
    auto waiter = [&](engine::SequenceHandle other, const char* name) -> Sequence {
        co_await other;
        events.push_back(std::string(name) + " resumed");
    };
    host->recordFrames = false;
    // Awaiting a handle got from StartSequence does not take ownership, unlike awaiting a nested
    // Sequence directly: the two can be stopped independently of each other.
    engine::SequenceHandle first = host->StartSequence(forever());
    engine::SequenceHandle second = host->StartSequence(forever());
    host->StartSequence(waiter(first, "first's waiter"));
    engine::SequenceHandle secondsWaiter = host->StartSequence(waiter(second, "second's waiter"));
    harness.Run(3);
    EXPECT_TRUE(events.empty());

    host->StopSequence(first);  // the awaited one alone: its waiter goes on
    harness.Run(1);
    EXPECT_EQ(events, (Events{"first's waiter resumed"}));

    host->StopSequence(secondsWaiter);  // the waiter alone: what it waited on goes on
    harness.Run(3);
    EXPECT_TRUE(second.IsRunning());
    EXPECT_EQ(events, (Events{"first's waiter resumed"}));
}

TEST_F(SequenceTest, StoppedSequencesNeverResume) {
    int progress = 0;
    auto body = [&]() -> Sequence {
        for (;;) {
            ++progress;
            co_await engine::NextFrame();
        }
    };
    struct Case {
        const char* name;
        // These lambdas read the host member when called, so they act on whatever Host the loop
        // has at that moment.
        std::function<void(engine::SequenceHandle&)> stop;
        int progressAfter;  // a destroy lands at the end of the frame, after one more step
    };
    const std::vector<Case> cases = {
        {"by handle", [&](engine::SequenceHandle& h) { host->StopSequence(h); }, 3},
        {"all", [&](engine::SequenceHandle&) { host->StopAllSequences(); }, 3},
        {"deactivate", [&](engine::SequenceHandle&) { host->GetObject().SetActive(false); }, 3},
        {"destroy", [&](engine::SequenceHandle&) { E().Destroy(&host->GetObject()); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!host) {
            host = E().CreateObject("Host")->AddComponent<Host>();
            host->events = &events;
        }
        // Undoes the "deactivate" case; a start on an inactive object would be refused.
        host->GetObject().SetActive(true);
        progress = 0;
        auto handle = host->StartSequence(body());
        harness.Run(2);
        // One step on starting plus one for each of the two frames.
        EXPECT_EQ(progress, 3);
        c.stop(handle);
        harness.Run(3);
        EXPECT_EQ(progress, c.progressAfter);
        EXPECT_FALSE(handle.IsRunning());
        // The component is gone by now, so the pointer is cleared; a case placed after this one
        // would then get a new Host at the top of the loop.
        if (std::string(c.name) == "destroy") host = nullptr;
    }
}

TEST_F(SequenceTest, SequenceThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
    int after = 0;
    auto body = [&]() -> Sequence {
        // The sequence is stopped while its own body is executing. A coroutine may be destroyed
        // only while suspended, so the body goes on to its next wait and ends there; reactivating
        // the object does not bring it back.
        host->GetObject().SetActive(false);
        co_await engine::NextFrame();
        ++after;
    };
    auto handle = host->StartSequence(body());
    EXPECT_FALSE(handle.IsRunning());
    host->GetObject().SetActive(true);
    harness.Run(2);
    EXPECT_EQ(after, 0);
}

TEST_F(SequenceTest, StartOnInactiveObjectIsRefusedWithAWarning) {
    host->GetObject().SetActive(false);
    bool ran = false;
    auto body = [&]() -> Sequence {
        ran = true;
        co_return;
    };
    auto handle = host->StartSequence(body());
    // Calling body() merely creates the coroutine. Its code begins when StartSequence accepts it,
    // so a refused one leaves no side effects.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(harness.Log().Contains("inactive", engine::LogLevel::Warning));
}

TEST_F(SequenceTest, DelayedCallsRunOnceCanBeCancelledAndDieWithTheirComponent) {
    int fired = 0;
    host->CallLater("Fire", 0.5f, [&] { ++fired; });
    EXPECT_TRUE(host->IsCallPending("Fire"));
    harness.RunSeconds(0.45);
    EXPECT_EQ(fired, 0);
    harness.RunSeconds(0.1);
    EXPECT_EQ(fired, 1);
    harness.RunSeconds(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(host->IsCallPending("Fire"));

    // The name is free again once the call has fired or been cancelled, so the same one is reused
    // for each part.
    host->CallLater("Fire", 0.2f, [&] { ++fired; });
    host->CancelCall("Fire");
    harness.RunSeconds(0.5);
    EXPECT_EQ(fired, 1);

    host->CallLater("Fire", 0.2f, [&] { ++fired; });
    // Takes effect at the end of the next frame, well before the 0.2 s are up, and the pending
    // call goes with the component.
    E().Destroy(&host->GetObject());
    harness.RunSeconds(0.5);
    EXPECT_EQ(fired, 1);
}

}  // namespace
