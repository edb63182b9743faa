// The desktop browser's bar, its close button and back key, and what it hands to the
// system's handler; the interstitial's close button. No process is ever started.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "platform/ad_sdk/ad_sdk.h"
#include "platform/browser/desktop_browser.h"
#include "tests/support/engine_harness.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::browser::BrowserDisplayOptions;

std::vector<std::string> Texts(const engine::DrawList& list) {
    std::vector<std::string> texts;
    for (const auto& item : list.Items()) {
        if (const auto* t = std::get_if<engine::DrawText>(&item)) texts.push_back(t->text);
    }
    return texts;
}

class DesktopBrowserTest : public ::testing::Test {
protected:
    void Make(bool display) {
        platform::browser::DesktopBrowserSettings settings;
        settings.assetsRoot = dir.Path();
        settings.cacheFolder = dir / "cache";
        settings.hasDisplay = [display] { return display; };
        settings.launch = [this](const std::vector<std::string>& argv) -> std::optional<pid_t> {
            launched.push_back(argv);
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
    EXPECT_EQ(launched.size(), 3u);
    EXPECT_EQ(launched.back(), (std::vector<std::string>{"xdg-open", "https://tv.test/live.m3u8"}));
}

TEST_F(DesktopBrowserTest, CloseButtonAndBackKeyCloseAndNotify) {
    Make(false);
    browser->OpenURL("https://t.test/", {});
    harness.Run(1);
    harness.Click(browser->CloseButtonArea().Center());
    harness.Run(2);
    EXPECT_FALSE(browser->IsOpen());
    browser->OpenURL("https://t.test/", {});
    harness.Key(engine::Key::Back, true);
    harness.Run(1);
    EXPECT_FALSE(browser->IsOpen());
    EXPECT_EQ(closedCount, 2);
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
    ad->OnAdClosed([&](platform::ad_sdk::InterstitialAd&, const platform::ad_sdk::AdEventArgs&) { ++closed; });
    ad->LoadAd(platform::ad_sdk::AdRequest::Builder().Build());
    harness.Run(2);
    ad->Show();
    ASSERT_TRUE(ad->IsShowing());
    harness.Click({10.0f, 10.0f});
    harness.Run(2);
    EXPECT_TRUE(ad->IsShowing());
    harness.Click(sdk.InterstitialCloseArea().Center());
    harness.Run(2);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ad->IsLoaded());
}

}  // namespace
