// Start-up, timed switches, scene changers and orientation starters, on scenes built here.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ads_ctrl.h"
#include "app/dont_destroy.h"
#include "app/orientation_starters.h"
#include "app/scene_changers.h"
#include "app/scene_loader.h"
#include "platform/ad_sdk/ad_sdk.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Engine;
using engine::ScreenOrientation;

// Compares whole lines, so "scene: request B" does not count a longer line that merely starts with
// it.
int CountTrace(const Engine& e, const std::string& line) {
    int n = 0;
    for (const auto& entry : e.trace.Entries()) n += entry.Line() == line ? 1 : 0;
    return n;
}

// Copies the trace as plain lines, so a test can compare content, order and absence of extra lines
// in one expectation.
std::vector<std::string> TraceLines(const Engine& e) {
    std::vector<std::string> lines;
    for (const auto& entry : e.trace.Entries()) lines.push_back(entry.Line());
    return lines;
}

// The marker object gives the scene some content and a name that e.Find can look up.
void EmptyScene(Engine& e, const char* marker) { e.CreateObject(marker); }

// Scenes "A" (holding a SceneLoader), "B" and "C".
class SceneLoaderTest : public ::testing::Test {
protected:
    void Boot(const std::string& target, float sleep) {
        Engine& e = harness.Engine();
        e.scenes.Register("B", [](Engine& en) { EmptyScene(en, "b"); });
        e.scenes.Register("C", [](Engine& en) { EmptyScene(en, "c"); });
        // Target and sleep are captured by value, so the builder does not depend on this call's
        // parameters staying alive.
        harness.Boot("A", [=](Engine& en) {
            auto* loader = en.CreateObject("loader")->AddComponent<app::SceneLoader>();
            loader->sceneName = target;
            loader->sleepTime = sleep;
        });
    }
    testsupport::EngineHarness harness;
};

TEST_F(SceneLoaderTest, LoadsOnceAfterSleepTime) {
    Boot("B", 0.5f);
    // 0.45 s is short of the 0.5 s sleep and 0.55 s is past it. The further second is twice the
    // sleep time, so a loader that repeated itself would leave a second request in the trace.
    harness.RunSeconds(0.45);
    EXPECT_EQ(harness.Engine().scenes.ActiveName(), "A");
    harness.RunSeconds(0.1);
    EXPECT_EQ(harness.Engine().scenes.ActiveName(), "B");
    harness.RunSeconds(1.0);
    EXPECT_EQ(CountTrace(harness.Engine(), "scene: request B"), 1);
}

TEST_F(SceneLoaderTest, EmptyNameStaysAndReportsNothing) {
    Boot("", 0.1f);
    // Two seconds are twenty times the sleep time, so the wait is surely over and the empty name
    // is what keeps the scene. The log is checked as well, since a complaint about the missing
    // name would land there.
    harness.RunSeconds(2.0);
    EXPECT_EQ(harness.Engine().scenes.ActiveName(), "A");
    EXPECT_FALSE(harness.Engine().trace.Contains("scene: request"));
    EXPECT_TRUE(harness.Log().Entries().empty());
}

TEST_F(SceneLoaderTest, SceneLeftEarlyNeverLoadsTarget) {
    Boot("B", 1.0f);
    // Leaves at 0.2 s of the 1 s sleep, then runs to 2.2 s, well past the moment the load was due.
    // The trace check rules out a request for B that the scene name alone might not reveal.
    harness.RunSeconds(0.2);
    harness.Engine().scenes.Load("C");
    harness.RunSeconds(2.0);
    EXPECT_EQ(harness.Engine().scenes.ActiveName(), "C");
    EXPECT_FALSE(harness.Engine().trace.Contains("scene: request B"));
}

// One scene changer and what it is expected to do besides changing scene: show the interstitial,
// turn to landscape, or both. `change` hides the component type, so a single test body can serve
// all the changers.
struct ChangerCase {
    const char* name;
    std::function<void(engine::Object&, const std::string&)> change;
    bool interstitial;
    bool landscape;
};

// The component is added when the returned function is called, not when the case is built.
// Whatever it traces on creation therefore falls into the compared part of the trace. T needs a
// ChangeScene that accepts the scene's name.
template <class T>
std::function<void(engine::Object&, const std::string&)> Changer() {
    return [](engine::Object& o, const std::string& scene) { o.AddComponent<T>()->ChangeScene(scene); };
}

class SceneChangerTest : public ::testing::TestWithParam<ChangerCase> {};

// The start scene holds an ad controller whose interstitial has loaded; the changers that
// advertise must really show it, between the load request and the turn.
TEST_P(SceneChangerTest, StepsRunInOrder) {
    const ChangerCase& c = GetParam();
    testsupport::EngineHarness harness;
    Engine& e = harness.Engine();
    platform::ad_sdk::AdSdk::Ensure(e).settings.loadLatencySeconds = 0.0;
    e.scenes.Register("Target", [](Engine& en) { EmptyScene(en, "target"); });
    harness.Boot("Start", [](Engine& en) {
        EmptyScene(en, "button");
        engine::Object* ads = en.CreateObject("AdsCtrl");
        // The object is inactive while the component is added and its fields are written, so the
        // controller cannot start with default values. The expected lines name interstitial#1,
        // which relies on no banner having taken the first serial.
        ads->SetActive(false);
        auto* ctrl = ads->AddComponent<ads::AdsCtrl>();
        ctrl->showInterstitial = true;
        ctrl->Android_Admob_Interstitial_ID = "1234/interstitial";
        ads->SetActive(true);
    });
    harness.Run(2);
    const auto& sdk = platform::ad_sdk::AdSdk::Ensure(e);
    ASSERT_TRUE(ads::AdsCtrl::instance && ads::AdsCtrl::instance->interstitial->IsLoaded());
    // Drops the lines from boot and loading, so that the comparison below sees just what the
    // changer causes.
    e.trace.Clear();

    c.change(*e.Find("button"), "Target");

    // Built up in the required order: StartIlahi expects this one line, StartRadio four, and
    // StartLandscape five, with the orientation last.
    std::vector<std::string> expected{"scene: request Target"};
    if (c.interstitial) {
        expected.insert(expected.end(), {"app: interstitial requested", "ads: interstitial#1 isLoaded=true",
                                         "ads: interstitial#1 show"});
    }
    if (c.landscape) expected.push_back("screen: orientation landscape-left");
    EXPECT_EQ(TraceLines(e), expected);
    // Compared before another frame runs: the interstitial has to be up by the time the changer
    // returns, while the new scene is checked one frame later.
    EXPECT_EQ(sdk.ShowingInterstitial() != nullptr, c.interstitial);
    harness.Run(1);
    EXPECT_EQ(e.scenes.ActiveName(), "Target");
    EXPECT_EQ(e.screen.Orientation(), c.landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);
}

INSTANTIATE_TEST_SUITE_P(
    AllChangers, SceneChangerTest,
    ::testing::Values(ChangerCase{"HyrjaMeRekllam", Changer<app::HyrjaMeRekllam>(), false, false},
                      ChangerCase{"StartIlahi", Changer<app::StartIlahi>(), false, false},
                      ChangerCase{"StartRadio", Changer<app::StartRadio>(), true, false},
                      ChangerCase{"StartLandscape", Changer<app::StartLandscape>(), true, true},
                      ChangerCase{"RotationLandscape", Changer<app::RotationLandscape>(), false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BootstrapTest, ReturningToMainSceneDoesNotRunBootstrapAgain) {
    testsupport::EngineHarness harness;
    Engine& e = harness.Engine();
    e.scenes.Register(app::kMainScene, [](Engine& en) { EmptyScene(en, "menu"); });
    e.scenes.Register("Other", [](Engine& en) { EmptyScene(en, "other"); });
    harness.Boot("Bootstrap", [](Engine& en) { en.CreateObject("boot")->AddComponent<app::DontDestroy>(); });
    // The bootstrap component has to reach the main scene by itself within this one frame.
    harness.Run(1);
    ASSERT_EQ(e.scenes.ActiveName(), app::kMainScene);

    // Three round trips make six further scene loads. The single "load Bootstrap" line and the
    // single DontDestroy component show that none of them built the bootstrap again, while its
    // object has to survive them all.
    for (int visit = 0; visit < 3; ++visit) {
        e.scenes.Load("Other");
        harness.Run(1);
        e.scenes.Load(app::kMainScene);
        harness.Run(1);
    }
    EXPECT_EQ(e.scenes.ActiveName(), app::kMainScene);
    EXPECT_EQ(CountTrace(e, "scene: load Bootstrap"), 1);
    EXPECT_EQ(e.FindComponents<app::DontDestroy>().size(), 1u);
    ASSERT_NE(e.Find("boot"), nullptr);
    EXPECT_TRUE(e.Find("boot")->IsPersistent());
    // Extra frames give a delayed load the chance to show itself.
    harness.Run(10);
    EXPECT_EQ(e.scenes.ActiveName(), app::kMainScene) << "a stray load followed the last visit";
}

TEST(OrientationStarterTest, PortraitStartersUndoLandscape) {
    for (const bool sample : {false, true}) {
        testsupport::EngineHarness harness;
        Engine& e = harness.Engine();
        // Starts in landscape, so finding portrait afterwards is the starter's doing and not the
        // initial state.
        e.screen.SetOrientation(ScreenOrientation::LandscapeLeft);
        harness.Boot("Upright", [sample](Engine& en) {
            engine::Object* o = en.CreateObject("orientation");
            if (sample) {
                o->AddComponent<app::RotationSampleScene>();
            } else {
                o->AddComponent<app::RotationPortrait>();
            }
        });
        harness.Run(1);
        EXPECT_EQ(e.screen.Orientation(), ScreenOrientation::Portrait) << (sample ? "RotationSampleScene" : "RotationPortrait");
    }
}

TEST(OrientationStarterTest, Rot3ForbidsPortraitOnlyAndKeepsOrientation) {
    testsupport::EngineHarness harness;
    Engine& e = harness.Engine();
    e.screen.SetOrientation(ScreenOrientation::LandscapeLeft);
    // Switched off beforehand to show that Rot3 leaves the landscape flags as it finds them: left
    // stays on, right stays off. A version that turned on both landscape directions would fail
    // here.
    e.screen.SetAutorotateToLandscapeRight(false);
    harness.Boot("Wide", [](Engine& en) { en.CreateObject("rot")->AddComponent<app::Rot3>(); });
    harness.Run(1);
    EXPECT_FALSE(e.screen.AutorotateToPortrait());
    EXPECT_FALSE(e.screen.AutorotateToPortraitUpsideDown());
    EXPECT_TRUE(e.screen.AutorotateToLandscapeLeft());
    EXPECT_FALSE(e.screen.AutorotateToLandscapeRight());
    EXPECT_EQ(e.screen.Orientation(), ScreenOrientation::LandscapeLeft);
}

}  // namespace
