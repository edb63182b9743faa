// The ad controller's interstitial cycle, banner handling, duplicates and the rewarded-video
// managers, on scenes built here against the ad stand-ins.
#include <string>

#include <gtest/gtest.h>

#include "ads/ads_ctrl.h"
#include "ads/monetizer.h"
#include "ads/video_ad_manager.h"
#include "engine/core/engine.h"
#include "platform/ad_sdk/ad_sdk.h"
#include "platform/rewarded_video/rewarded_video_service.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Engine;
using platform::ad_sdk::AdSdk;

// Counts trace entries that contain `fragment`, not occurrences: an entry holding it twice adds
// one.
int Count(const Engine& e, const std::string& fragment) {
    int n = 0;
    for (const auto& entry : e.trace.Entries()) n += entry.Line().find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

// The fields are written after AddComponent has returned, so the tests rely on the controller
// reading them later than its creation. Test and real identifiers differ in their prefix, 0000
// against 1234, which lets a trace line show which pair was used.
ads::AdsCtrl* AddController(Engine& e, bool banner = true, bool interstitials = true, bool test = false) {
    auto* ctrl = e.CreateObject("AdsCtrl")->AddComponent<ads::AdsCtrl>();
    ctrl->Android_Admob_Test_Banner_ID = "0000/test-banner";
    ctrl->Android_Admob_Test_Interstitial_ID = "0000/test-interstitial";
    ctrl->Android_Admob_Banner_ID = "1234/banner";
    ctrl->Android_Admob_Interstitial_ID = "1234/interstitial";
    ctrl->showBanner = banner;
    ctrl->showInterstitial = interstitials;
    ctrl->testMode = test;
    return ctrl;
}

class AdsCtrlTest : public ::testing::Test {
protected:
    // Loads take 0.1 s; scene "Menu" holds the controller, "Other" a second copy.
    void Boot(bool failLoads = false, bool test = false) {
        Engine& e = harness.Engine();
        // The settings go in before the scene is booted, so the controller's first loads already
        // use them.
        AdSdk::Ensure(e).settings.loadLatencySeconds = 0.1;
        AdSdk::Ensure(e).settings.failLoads = failLoads;
        e.scenes.Register("Other", [](Engine& en) { AddController(en); });
        e.scenes.Register("Plain", [](Engine& en) { en.CreateObject("nothing"); });
        harness.Boot("Menu", [test](Engine& en) { AddController(en, true, true, test); });
    }
    // Dereferences the static instance unchecked, so a scene with a controller must have been
    // booted first.
    ads::AdsCtrl& Ctrl() { return *ads::AdsCtrl::instance.Get(); }
    AdSdk& Sdk() { return AdSdk::Ensure(harness.Engine()); }
    void CloseShownInterstitial() {
        harness.Click(Sdk().InterstitialCloseArea().Center());
        // The frames after the click give the controller time to react to the close.
        harness.Run(2);
    }
    testsupport::EngineHarness harness;
};

TEST_F(AdsCtrlTest, FirstControllerStaysAndBecomesPersistent) {
    Boot();
    harness.Run(1);
    // Asserted rather than expected, because Ctrl() on the next line dereferences the instance.
    ASSERT_TRUE(ads::AdsCtrl::instance);
    EXPECT_TRUE(Ctrl().GetObject().IsPersistent());
}

TEST_F(AdsCtrlTest, SecondCopyDestroysItselfAndLeavesTheFirstBanner) {
    Boot();
    harness.Run(10);
    ads::AdsCtrl* first = ads::AdsCtrl::instance.Get();
    // The pointer is kept from before the scene change, so the later comparison proves that the
    // same banner object is on screen, not an equal one.
    const platform::ad_sdk::BannerView* banner = Sdk().VisibleBanner();
    ASSERT_NE(banner, nullptr);
    harness.Engine().scenes.Load("Other");
    harness.Run(15);
    EXPECT_EQ(ads::AdsCtrl::instance.Get(), first);
    // All banner lines less those of banner#1 leave the lines of the second copy's banner. This
    // works while serials stay below 10, as "banner#1" is also found in "banner#10".
    EXPECT_EQ(harness.Engine().FindComponents<ads::AdsCtrl>().size(), 1u);
    // The copy made and destroyed its own pair; the first banner is still the one on screen.
    EXPECT_EQ(Count(harness.Engine(), "banner#") - Count(harness.Engine(), "banner#1"), 3);  // create, load, destroy
    EXPECT_EQ(Sdk().VisibleBanner(), banner);
    EXPECT_TRUE(first->interstitial->IsLoaded());
}

TEST_F(AdsCtrlTest, QuickSuccessionShowsOnceUntilTheReplacementLoads) {
    Boot();
    harness.Run(10);
    Ctrl().ShowInterstitial();
    ASSERT_NE(Sdk().ShowingInterstitial(), nullptr);
    // The serial is read before the close because closing destroys this interstitial; a pointer
    // kept instead could not be read afterwards.
    const int firstSerial = Sdk().ShowingInterstitial()->Serial();
    CloseShownInterstitial();
    EXPECT_EQ(Sdk().ShowingInterstitial(), nullptr);
    // Closing replaced the interstitial at once; it is still loading.
    ASSERT_NE(Ctrl().interstitial->Serial(), firstSerial);
    EXPECT_EQ(Ctrl().interstitial->State(), platform::ad_sdk::LoadState::Loading);
    // Asks while the replacement is still loading; this request must be dropped, not queued.
    Ctrl().ShowInterstitial();
    harness.Run(1);
    EXPECT_EQ(Sdk().ShowingInterstitial(), nullptr);
    // Not remembered: once loaded, nothing shows until someone asks again.
    harness.Run(10);
    EXPECT_EQ(Sdk().ShowingInterstitial(), nullptr);
    Ctrl().ShowInterstitial();
    EXPECT_NE(Sdk().ShowingInterstitial(), nullptr);
}

// Banners and interstitials draw from one run of serials: the banner is 1, the first interstitial
// 2 and its replacement 3.
TEST_F(AdsCtrlTest, ClosedEventDestroysTheShownOneAndRequestsTheNext) {
    Boot();
    harness.Run(10);
    Ctrl().ShowInterstitial();
    CloseShownInterstitial();
    const Engine& e = harness.Engine();
    const int closed = e.trace.Find("interstitial#2 closed");
    // A missing line gives a negative position. With `closed` known to be at least 0, the two
    // comparisons below therefore fail for a line that is missing as well as for one that comes
    // too early. The order of destroy and load between themselves is left open.
    ASSERT_GE(closed, 0);
    EXPECT_GT(e.trace.Find("interstitial#2 destroy", closed), closed);
    EXPECT_GT(e.trace.Find("interstitial#3 load", closed), closed);
}

TEST_F(AdsCtrlTest, FailedLoadIsNotRetriedAndNothingShows) {
    Boot(/*failLoads=*/true);
    // Sixty frames are meant to outlast the 0.1 s latency by far, so the failure has arrived
    // before the first request to show. The second wait leaves room for a retry, and the counts of
    // exactly one load request and one failure show that neither time nor asking again caused it.
    harness.Run(60);
    Ctrl().ShowInterstitial();
    harness.Run(60);
    Ctrl().ShowInterstitial();
    EXPECT_EQ(Sdk().ShowingInterstitial(), nullptr);
    EXPECT_EQ(Count(harness.Engine(), "interstitial#2 load request"), 1);
    EXPECT_EQ(Count(harness.Engine(), "interstitial#2 failed to load"), 1);
    // The failure setting covers the banner's load too, so no banner may appear.
    EXPECT_EQ(Sdk().VisibleBanner(), nullptr);
}

TEST_F(AdsCtrlTest, TestModeUsesBothTestIdentifiers) {
    for (bool test : {false, true}) {
        SCOPED_TRACE(test);
        // A fresh harness for each mode restarts the serials, so both passes can expect banner#1
        // and interstitial#2. The fixture's own harness is not booted here.
        testsupport::EngineHarness h;
        h.Boot("Menu", [test](Engine& en) { AddController(en, true, true, test); });
        const std::string banner = test ? "0000/test-banner" : "1234/banner";
        const std::string inter = test ? "0000/test-interstitial" : "1234/interstitial";
        // Checked before the first Run, so both ads have to be created while the scene boots.
        EXPECT_TRUE(h.Engine().trace.Contains("banner#1 create unit=" + banner + " size=SmartBanner position=Bottom"));
        EXPECT_TRUE(h.Engine().trace.Contains("interstitial#2 create unit=" + inter));
        h.Run(1);
    }
}

TEST_F(AdsCtrlTest, SwitchedOffMakesNoAdsAndIgnoresCalls) {
    harness.Boot("Menu", [](Engine& en) { AddController(en, false, false); });
    harness.Run(60);
    Ctrl().ShowBanner();
    Ctrl().ShowInterstitial();
    Ctrl().HideBanner(0.1f);
    harness.Run(30);
    // The count covers the whole trace, from the boot through the three calls, so it also catches
    // an ad made early and removed again.
    EXPECT_EQ(Count(harness.Engine(), "ads: "), 0);
}

// A Monetizer with timedBanner in scene "Game": leaving it hides the banner 5 s of game
// time later, in whatever scene is up by then, and not while the time scale is 0.
class MonetizerTest : public AdsCtrlTest {
protected:
    void SetUp() override {
        Engine& e = harness.Engine();
        // With no latency the banner can be up within the two frames run below.
        AdSdk::Ensure(e).settings.loadLatencySeconds = 0.0;
        e.scenes.Register("Game", [](Engine& en) {
            auto* m = en.CreateObject("Monetizer")->AddComponent<ads::Monetizer>();
            m->timedBanner = true;
            m->bannerDuration = 5.0f;
        });
        e.scenes.Register("Plain", [](Engine& en) { en.CreateObject("nothing"); });
        harness.Boot("Menu", [](Engine& en) { AddController(en); });
        harness.Run(2);
        // Hidden before "Game" loads, so a banner seen at the start of a test was brought back by
        // the Monetizer.
        Ctrl().HideBanner();
        e.scenes.Load("Game");
        harness.Run(2);
    }
};

TEST_F(MonetizerTest, ShowsAtStartAndHidesFiveGameSecondsAfterLeaving) {
    ASSERT_NE(Sdk().VisibleBanner(), nullptr);
    harness.Engine().scenes.Load("Plain");
    // 4.9 s stops just short of the 5 s duration; the 0.2 s run later brings the total to 5.1 s
    // and past it.
    harness.RunSeconds(4.9);
    EXPECT_EQ(harness.Engine().scenes.ActiveName(), "Plain");
    EXPECT_NE(Sdk().VisibleBanner(), nullptr);
    // A show during the wait does not cancel the hide.
    Ctrl().ShowBanner();
    harness.RunSeconds(0.2);
    EXPECT_EQ(Sdk().VisibleBanner(), nullptr);
}

TEST_F(MonetizerTest, HideWaitsWhileGameTimeIsStopped) {
    harness.Engine().scenes.Load("Plain");
    // One frame at normal speed carries out the scene change, so the wait is under way before time
    // stops. The 10 s that follow are twice the duration, yet count for nothing.
    harness.Run(1);
    harness.Engine().time.SetTimeScale(0.0f);
    harness.RunSeconds(10.0);
    EXPECT_NE(Sdk().VisibleBanner(), nullptr);
    harness.Engine().time.SetTimeScale(1.0f);
    // A full 5.1 s is run again, enough even if hardly any of the wait had passed before the stop.
    harness.RunSeconds(5.1);
    EXPECT_EQ(Sdk().VisibleBanner(), nullptr);
}

TEST(VideoAdManagerTest, ChangeSceneWithNoVideoReadyLoadsAndShowsNothing) {
    testsupport::EngineHarness h;
    platform::rewarded_video::RewardedVideoSettings none;
    // Failing at once, instead of loading slowly, makes "not ready" the settled answer and not a
    // matter of timing.
    none.failLoads = true;
    none.loadLatencySeconds = 0.0;
    platform::rewarded_video::RewardedVideoService::Ensure(h.Engine()).Configure(none);
    h.Engine().scenes.Register("Next", [](Engine& en) { en.CreateObject("next"); });
    ads::VideoAdManager* manager = nullptr;
    // The builder hands the component out through a captured reference, so `manager` is null until
    // Boot has built the scene.
    h.Boot("Start", [&](Engine& en) { manager = en.CreateObject("Video")->AddComponent<ads::VideoAdManager>(); });
    h.Run(2);
    manager->ChangeScene("Next");
    h.Run(2);
    EXPECT_EQ(h.Engine().scenes.ActiveName(), "Next");
    // This line proves that the manager did ask for a video; without it, the absence of a show
    // could also mean that it never tried.
    EXPECT_TRUE(h.Engine().trace.Contains("rewarded: isReady placement=rewardedVideo -> false"));
    EXPECT_FALSE(h.Engine().trace.Contains("rewarded: show"));
    EXPECT_FALSE(platform::rewarded_video::RewardedVideoService::Ensure(h.Engine()).IsShowing());
}

TEST(VideoAdManagerTest, ReadyVideoIsShown) {
    testsupport::EngineHarness h;
    platform::rewarded_video::RewardedVideoSettings ready;
    // The fill rate keeps its default of 1.0, so the preloaded placement receives a video, and two
    // frames are enough for it to be ready.
    ready.loadLatencySeconds = 0.0;
    platform::rewarded_video::RewardedVideoService::Ensure(h.Engine()).Configure(ready);
    ads::VideoAdManager* manager = nullptr;
    h.Boot("Start", [&](Engine& en) { manager = en.CreateObject("Video")->AddComponent<ads::VideoAdManager>(); });
    h.Run(2);
    manager->ShowAd();
    EXPECT_TRUE(platform::rewarded_video::RewardedVideoService::Ensure(h.Engine()).IsShowing());
}

TEST(VideoAdManagerHoppelTest, KeepsTheFirstCopyAcrossLoads) {
    testsupport::EngineHarness h;
    auto build = [](Engine& en) { en.CreateObject("Hoppel")->AddComponent<ads::VideoAdManagerHoppel>(); };
    // The same builder serves both scenes, so loading "Again" creates a second copy. An unchanged
    // instance together with a count of 1 shows that the newcomer went and the first one outlived
    // its scene.
    h.Engine().scenes.Register("Again", build);
    h.Boot("Start", build);
    h.Run(1);
    ads::VideoAdManagerHoppel* first = ads::VideoAdManagerHoppel::instance.Get();
    ASSERT_NE(first, nullptr);
    h.Engine().scenes.Load("Again");
    h.Run(2);
    EXPECT_EQ(ads::VideoAdManagerHoppel::instance.Get(), first);
    EXPECT_EQ(h.Engine().FindComponents<ads::VideoAdManagerHoppel>().size(), 1u);
}

}  // namespace
