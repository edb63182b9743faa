// The overlays drawn over the app (banner, interstitial, rewarded video, the desktop browser)
// keep taps from the hub's UI beneath them while they are shown, and from each other in their
// drawing order: a full-window ad goes over the browser.
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "platform/ad_sdk/ad_sdk.h"
#include "platform/browser/desktop_browser.h"
#include "platform/rewarded_video/rewarded_video_service.h"
#include "tests/support/engine_harness.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ads = platform::ad_sdk;
using platform::browser::BrowserDisplayOptions;
using platform::browser::DesktopBrowser;

// The headless screen (540 x 960) with one button over all of it, the ad SDK loading at once
// and the desktop browser (no display: it starts nothing).
class OverlayInputTest : public ::testing::Test {
public:
    OverlayInputTest() {
        auto& e = harness.Engine();
        sdk = &ads::AdSdk::Ensure(e);
        sdk->settings.loadLatencySeconds = 0.0;
        platform::browser::DesktopBrowserSettings settings;
        settings.assetsRoot = dir.Path();
        settings.cacheFolder = dir / "cache";
        settings.hasDisplay = [] { return false; };
        browser = &e.AddSubsystem<DesktopBrowser>(e, settings);
        harness.Boot("Hub", [this](engine::Engine& en) {
            engine::Object* canvas = en.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::UiRect>();
            engine::Object* button = en.CreateObject("Button", canvas);
            button->AddComponent<engine::UiRect>()->Stretch();
            button->AddComponent<engine::UiImage>();
            button->AddComponent<engine::UiButton>()->onClick.AddListener([this] { ++clicks; });
        });
    }

    std::shared_ptr<ads::InterstitialAd> ShowInterstitial() {
        auto ad = ads::InterstitialAd::Create(harness.Engine(), "1/interstitial");
        ad->LoadAd(ads::AdRequest::Builder().Build());
        harness.Run(2);
        ad->Show();
        return ad;
    }

    // Clicks at `point` and says whether the hub's button got it.
    bool ButtonGetsClickAt(glm::vec2 point) {
        const int before = clicks;
        harness.Click(point);
        harness.Run(2);
        return clicks > before;
    }

    testsupport::TempDir dir;
    testsupport::EngineHarness harness;
    ads::AdSdk* sdk = nullptr;
    DesktopBrowser* browser = nullptr;
    int clicks = 0;
};

struct OverlayCase {
    const char* name;
    // Puts the overlay on screen and returns where to tap on it and how to take it away.
    std::function<std::pair<glm::vec2, std::function<void()>>(OverlayInputTest&)> show;
};

void PrintTo(const OverlayCase& c, std::ostream* out) { *out << c.name; }

class OverlayBlocksTest : public OverlayInputTest, public ::testing::WithParamInterface<OverlayCase> {};

const OverlayCase kOverlays[] = {
    {"Interstitial",
     [](OverlayInputTest& t) {
         auto ad = t.ShowInterstitial();
         EXPECT_TRUE(ad->IsShowing());
         const glm::vec2 close = t.sdk->InterstitialCloseArea().Center();
         // Closed with its own close button, which the hub's button beneath must not hear.
         return std::pair{glm::vec2(270, 480), std::function<void()>([&t, ad, close] {
                              EXPECT_FALSE(t.ButtonGetsClickAt(close));
                              EXPECT_FALSE(ad->IsShowing());
                          })};
     }},
    {"Banner",
     [](OverlayInputTest& t) {
         auto banner = ads::BannerView::Create(t.harness.Engine(), "1/banner", ads::AdSize::SmartBanner,
                                               ads::AdPosition::Bottom);
         banner->LoadAd(ads::AdRequest::Builder().Build());
         t.harness.Run(2);
         EXPECT_TRUE(banner->IsVisible());
         return std::pair{banner->Area().Center(), std::function<void()>([banner] { banner->Hide(); })};
     }},
    {"BrowserBar",
     [](OverlayInputTest& t) {
         BrowserDisplayOptions titled;
         titled.pageTitle = "Telegrafi";
         t.browser->OpenURL("https://telegrafi.test/", titled);
         const engine::Rect bar = t.browser->BarArea();
         // On the title, away from the bar's close button.
         return std::pair{glm::vec2(bar.x + bar.width * 0.7f, bar.Center().y),
                          std::function<void()>([&t] { t.browser->Close(); })};
     }},
    {"BrowserPageWithoutBar",
     [](OverlayInputTest& t) {
         BrowserDisplayOptions bare;
         bare.hidesTopBar = true;
         t.browser->OpenURL("https://tv.test/live.m3u8", bare);
         return std::pair{glm::vec2(270, 950), std::function<void()>([&t] { t.browser->Close(); })};
     }},
    {"RewardedVideo",
     [](OverlayInputTest& t) {
         auto& rewarded = platform::rewarded_video::RewardedVideoService::Ensure(t.harness.Engine());
         platform::rewarded_video::RewardedVideoSettings quick;
         quick.loadLatencySeconds = 0.0;
         rewarded.Configure(quick);
         t.harness.Run(1);
         rewarded.Show("rewardedVideo");
         EXPECT_TRUE(rewarded.IsShowing());
         return std::pair{glm::vec2(100, 100), std::function<void()>([&t, &rewarded] {
                              EXPECT_FALSE(t.ButtonGetsClickAt(rewarded.SkipArea().Center()));
                              EXPECT_FALSE(rewarded.IsShowing());
                          })};
     }},
};

TEST_P(OverlayBlocksTest, AButtonUnderAShownOverlayGetsNoClickUntilItIsGone) {
    const glm::vec2 free(270, 480);
    ASSERT_TRUE(ButtonGetsClickAt(free));
    auto [point, takeAway] = GetParam().show(*this);
    EXPECT_FALSE(ButtonGetsClickAt(point));
    EXPECT_TRUE(engine::IsPointerOverUi(harness.Engine()));
    takeAway();
    EXPECT_TRUE(ButtonGetsClickAt(point));
}

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayBlocksTest, ::testing::ValuesIn(kOverlays),
                         [](const ::testing::TestParamInfo<OverlayCase>& info) { return info.param.name; });

TEST_F(OverlayInputTest, AnInterstitialOverTheBrowserIsDrawnAboveItAndTakesItsTaps) {
    EXPECT_LT(sdk->BannerPainter().Layer(), browser->Layer());
    EXPECT_GT(sdk->InterstitialPainter().Layer(), browser->Layer());

    BrowserDisplayOptions titled;
    titled.pageTitle = "Rtk1";
    browser->OpenURL("https://tv.test/", titled);
    auto ad = ShowInterstitial();
    ASSERT_TRUE(ad->IsShowing());
    // The browser's close button lies under the ad: the tap is the ad's, and it closes nothing.
    harness.Click(browser->CloseButtonArea().Center());
    harness.Run(2);
    EXPECT_TRUE(browser->IsOpen());
    EXPECT_TRUE(ad->IsShowing());

    harness.Click(sdk->InterstitialCloseArea().Center());
    harness.Run(2);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_TRUE(browser->IsOpen());
    harness.Click(browser->CloseButtonArea().Center());
    harness.Run(2);
    EXPECT_FALSE(browser->IsOpen());
    EXPECT_EQ(clicks, 0);
}

// The back key goes to the topmost overlay only: the ad, then the browser, then the screen.
TEST_F(OverlayInputTest, BackClosesTheAdOverTheBrowserThenTheBrowserAndReachesTheScreenLast) {
    bool screenSawBack = false;
    struct BackWatcher : engine::Component {
        bool* saw = nullptr;
        void OnFrame() override {
            if (GetEngine().input.GetKeyDown(engine::Key::Back)) *saw = true;
        }
    };
    harness.Engine().CreateObject("Watcher")->AddComponent<BackWatcher>()->saw = &screenSawBack;
    auto pressBack = [&] {
        harness.Key(engine::Key::Back, true);
        harness.Run(1);
        harness.Key(engine::Key::Back, false);
        harness.Run(1);
    };

    browser->OpenURL("https://tv.test/", BrowserDisplayOptions{});
    auto ad = ShowInterstitial();
    pressBack();
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_TRUE(browser->IsOpen());
    EXPECT_FALSE(screenSawBack);
    pressBack();
    EXPECT_FALSE(browser->IsOpen());
    EXPECT_FALSE(screenSawBack);
    pressBack();
    EXPECT_TRUE(screenSawBack);
}

}  // namespace
