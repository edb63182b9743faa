// The desktop browser's bar or corner close button, its back key, the orientation a page
// keeps, and what it hands to the system's handler; the recording browser's back key; the
// interstitial's close button. No process is ever started.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "platform/ad_sdk/ad_sdk.h"
#include "platform/browser/desktop_browser.h"
#include "platform/browser/recording_browser.h"
#include "platform/overlay/overlay_button.h"
#include "tests/support/engine_harness.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::browser::BrowserDisplayOptions;

// Collects the texts in the order they were drawn and passes over the other kinds of items, so a
// test can compare content and order at once.
std::vector<std::string> Texts(const engine::DrawList& list) {
    std::vector<std::string> texts;
    for (const auto& item : list.Items()) {
        if (const auto* t = std::get_if<engine::DrawText>(&item)) texts.push_back(t->text);
    }
    return texts;
}

// Gives the browser a display check and a launcher of its own. Opened addresses end up in launched
// as the argument lists that would have been run.
class DesktopBrowserTest : public ::testing::Test {
protected:
    // Called by each test and not from SetUp, because the test decides whether there is a display.
    void Make(bool display) {
        platform::browser::DesktopBrowserSettings settings;
        settings.assetsRoot = dir.Path();
        settings.cacheFolder = dir / "cache";
        // Takes display by value: the function is stored in the settings and called after Make has
        // returned.
        settings.hasDisplay = [display] { return display; };
        settings.launch = [this](const std::vector<std::string>& argv) -> std::optional<pid_t> {
            launched.push_back(argv);
            // Reports that no process was started. The browser still counts as open, which the
            // tests rely on.
            return std::nullopt;
        };
        auto& e = harness.Engine();
        browser = &e.AddSubsystem<platform::browser::DesktopBrowser>(e, settings);
        browser->OnClosed([this] { ++closedCount; });
        harness.Boot("Empty", [](engine::Engine& en) { en.CreateObject("x"); });
    }
    testsupport::TempDir dir;
    testsupport::EngineHarness harness;
    platform::browser::DesktopBrowser* browser = nullptr;
    std::vector<std::vector<std::string>> launched;
    int closedCount = 0;
};

TEST_F(DesktopBrowserTest, BarShowsTitleOrAddressAsTheOptionsSay) {
    Make(true);
    BrowserDisplayOptions titled;
    titled.pageTitle = "Telegrafi";
    titled.backButtonText = "Back";
    browser->OpenURL("https://t.test/", titled);
    engine::DrawList list;
    browser->Paint(list);
    // The address belongs to the page area and is drawn first; the close button's label and the
    // title follow with the bar.
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"https://t.test/", "Back", "Telegrafi"}));
    EXPECT_GT(browser->BarArea().height, 0.0f);

    BrowserDisplayOptions address = titled;
    address.displayURLAsPageTitle = true;
    browser->OpenURL("https://radio.test/", address);
    EXPECT_EQ(browser->BarTitle(), "https://radio.test/");

    BrowserDisplayOptions hidden;
    hidden.hidesTopBar = true;
    browser->OpenURL("https://tv.test/live.m3u8", hidden);
    EXPECT_EQ(browser->BarArea().height, 0.0f);
    // Each of the three opens reached the launcher, including those that replaced a page that was
    // still open.
    EXPECT_EQ(launched.size(), 3u);
    EXPECT_EQ(launched.back(), (std::vector<std::string>{"xdg-open", "https://tv.test/live.m3u8"}));
}

TEST_F(DesktopBrowserTest, CloseButtonAndBackKeyCloseAndNotify) {
    Make(false);
    // With no display nothing is launched, yet the page area opens and can be closed like any
    // other.
    browser->OpenURL("https://t.test/", {});
    harness.Run(1);
    harness.Click(browser->CloseButtonArea().Center());
    harness.Run(2);
    EXPECT_FALSE(browser->IsOpen());
    browser->OpenURL("https://t.test/", {});
    harness.Key(engine::Key::Back, true);
    harness.Run(1);
    EXPECT_FALSE(browser->IsOpen());
    // One notice for the click and one for the key.
    EXPECT_EQ(closedCount, 2);
}

TEST_F(DesktopBrowserTest, WithoutTheBarACornerButtonCloses) {
    Make(false);
    BrowserDisplayOptions hidden;
    hidden.hidesTopBar = true;
    browser->OpenURL("https://tv.test/live.m3u8", hidden);
    // The button must sit where the shared overlay code puts its corner button on the 540 by 960
    // screen.
    const engine::Rect corner = platform::overlay::CornerCloseArea(540, 960);
    const engine::Rect button = browser->CloseButtonArea();
    EXPECT_EQ(button.x, corner.x);
    EXPECT_EQ(button.y, corner.y);
    EXPECT_EQ(button.width, corner.width);
    engine::DrawList list;
    browser->Paint(list);
    EXPECT_GE(list.Items().size(), 3u) << "page, address and the button";
    harness.Run(1);
    // This is the centre of the screen, well away from the corner.
    harness.Click({270, 480});  // the page takes it, nothing closes
    harness.Run(2);
    EXPECT_TRUE(browser->IsOpen());
    harness.Click(button.Center());
    harness.Run(2);
    EXPECT_FALSE(browser->IsOpen());
    EXPECT_EQ(closedCount, 1);
    EXPECT_EQ(browser->CloseButtonArea().width, 0.0f) << "no button while closed";
}

TEST_F(DesktopBrowserTest, APageThatSticksToAnOrientationTurnsTheAppUntilItCloses) {
    Make(false);
    engine::Screen& screen = harness.Engine().screen;
    using O = engine::ScreenOrientation;
    // A row holds the app's orientation before opening, the two options, and the orientation
    // expected while the page is open. After closing, the screen must be back at the first value.
    struct Case {
        O before;
        bool landscape, portrait;
        O whileOpen;
    };
    // In the third row an app in LandscapeLeft opens a portrait page: the screen goes to Portrait
    // and returns to LandscapeLeft on Close. In the last row neither option is set, so nothing
    // turns.
    const Case cases[] = {
        {O::Portrait, true, false, O::LandscapeLeft},
        {O::LandscapeLeft, true, false, O::LandscapeLeft},
        {O::LandscapeLeft, false, true, O::Portrait},
        {O::Portrait, false, false, O::Portrait},
    };
    for (const Case& c : cases) {
        // The row's index, taken as the distance from the start of the array, names the failing
        // case in the output.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        screen.SetOrientation(c.before);
        BrowserDisplayOptions options;
        options.shouldStickToLandscape = c.landscape;
        options.shouldStickToPortrait = c.portrait;
        browser->OpenURL("https://krm.test/", options);
        EXPECT_EQ(screen.Orientation(), c.whileOpen);
        // A second page while open keeps the way back to where the app was.
        browser->OpenURL("https://krm.test/2", options);
        browser->Close();
        EXPECT_EQ(screen.Orientation(), c.before);
    }
}

TEST_F(DesktopBrowserTest, OnlyAddressesThatPassTheCheckReachTheHandler) {
    Make(true);
    struct Case {
        const char* address;
        bool handed;
    };
    // Only the first address is handed over. The others have no host, a port without a host, a
    // space, a line break followed by something that reads like a program option, and a scheme
    // other than http or https.
    const Case cases[] = {
        {"https://t.test/page?q=1", true},
        {"http://", false},
        {"https://:80/", false},
        {"https://a.test/two words", false},
        {"https://a.test/\n--help", false},
        {"ftp://a.test/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The list grows over the whole test, so it is emptied to count this address alone.
        launched.clear();
        browser->OpenURL(c.address, {});
        EXPECT_EQ(launched.size(), c.handed ? 1u : 0u);
        EXPECT_TRUE(browser->IsOpen()) << "the page area still covers the app and can be closed";
    }
    EXPECT_TRUE(harness.Engine().trace.Contains("browser: system handler skipped (no host in address)"));
}

TEST(RecordingBrowserTest, BackClosesItUnlessAnAdOrThePageTakesIt) {
    testsupport::EngineHarness harness;
    auto& e = harness.Engine();
    auto& browser = e.AddSubsystem<platform::browser::RecordingBrowser>(e, std::filesystem::path("."));
    auto& sdk = platform::ad_sdk::AdSdk::Ensure(e);
    // With no delay, the ad is ready after the few frames run below.
    sdk.settings.loadLatencySeconds = 0.0;
    harness.Boot("Empty", [](engine::Engine& en) { en.CreateObject("x"); });
    // Presses and releases the key with a frame after each, so the next call is seen as a new
    // press and not as a key still held.
    auto back = [&] {
        harness.Key(engine::Key::Back, true);
        harness.Run(1);
        harness.Key(engine::Key::Back, false);
        harness.Run(1);
    };

    BrowserDisplayOptions custom;
    custom.androidBackButtonCustomBehaviour = true;
    browser.OpenURL("https://t.test/", custom);
    back();
    EXPECT_TRUE(browser.IsOpen()) << "the page handles back itself";

    browser.OpenURL("https://t.test/", {});
    auto ad = platform::ad_sdk::InterstitialAd::Create(e, "1/2");
    ad->LoadAd(platform::ad_sdk::AdRequest::Builder().Build());
    harness.Run(2);
    ad->Show();
    // One press closes one thing: this one goes to the ad, and the page stays open until the next.
    back();
    EXPECT_FALSE(ad->IsShowing()) << "the ad over the page closes first";
    EXPECT_TRUE(browser.IsOpen());
    back();
    EXPECT_FALSE(browser.IsOpen());
    EXPECT_TRUE(e.trace.Contains("browser: closed"));
}

TEST_F(DesktopBrowserTest, WithoutDisplayOrWebAddressNothingIsStarted) {
    Make(false);
    browser->OpenURL("https://t.test/", {});
    browser->OpenURL("", {});
    Make(true);
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(harness.Engine().trace.Contains("browser: system handler skipped (no display)"));
}

TEST_F(DesktopBrowserTest, HtmlGoesThroughTheCacheWhichClearCacheEmpties) {
    Make(true);
    browser->LoadHTML("<p>radio</p>", {});
    ASSERT_EQ(launched.size(), 1u);
    // The first argument after the program is the file the HTML was written to, since the system
    // handler opens an address or a file and not a text.
    const std::filesystem::path page = launched[0][1];
    EXPECT_TRUE(std::filesystem::exists(page));
    EXPECT_EQ(page.parent_path(), dir / "cache");
    browser->ClearCache();
    EXPECT_FALSE(std::filesystem::exists(page));
}

TEST(InterstitialCloseTest, ClickOnCloseButtonFiresClosedOnlyThere) {
    testsupport::EngineHarness harness;
    auto& e = harness.Engine();
    auto& sdk = platform::ad_sdk::AdSdk::Ensure(e);
    sdk.settings.loadLatencySeconds = 0.0;
    harness.Boot("Empty", [](engine::Engine& en) { en.CreateObject("x"); });
    auto ad = platform::ad_sdk::InterstitialAd::Create(e, "1/2");
    int closed = 0;
    // Counts the notices, so a second one for the same close would fail the test.
    ad->OnAdClosed([&](platform::ad_sdk::InterstitialAd&, const platform::ad_sdk::AdEventArgs&) { ++closed; });
    ad->LoadAd(platform::ad_sdk::AdRequest::Builder().Build());
    harness.Run(2);
    ad->Show();
    ASSERT_TRUE(ad->IsShowing());
    // A point near the top left corner, outside the close button; the ad must ignore it.
    harness.Click({10.0f, 10.0f});
    harness.Run(2);
    EXPECT_TRUE(ad->IsShowing());
    harness.Click(sdk.InterstitialCloseArea().Center());
    harness.Run(2);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_EQ(closed, 1);
    // A shown ad is used up and has to be loaded again before it can be shown once more.
    EXPECT_FALSE(ad->IsLoaded());
}

TEST(RecordingBrowserTest, KeepsOnlyItsNewestRequests) {
    testsupport::EngineHarness harness;
    auto& e = harness.Engine();
    auto& browser = e.AddSubsystem<platform::browser::RecordingBrowser>(e, std::filesystem::path("."));
    const std::size_t kept = platform::browser::RecordingBrowser::kKeptRequests;
    // Opens five more pages than are kept, numbered from 0. Pages 0 to 4 drop out, so the oldest
    // one left is 5 and the newest is kept + 4.
    for (std::size_t i = 0; i < kept + 5; ++i) browser.OpenURL("https://t.test/" + std::to_string(i), {});
    ASSERT_EQ(browser.Requests().size(), kept);
    EXPECT_EQ(browser.Requests().front().target, "https://t.test/5");
    EXPECT_EQ(browser.Requests().back().target, "https://t.test/" + std::to_string(kept + 4));
}

}  // namespace
