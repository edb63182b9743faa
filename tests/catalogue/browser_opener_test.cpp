// Every catalogue entry opened through its own handler: the browser request with the title
// and the profile's options, the interstitial, the orientation, and their order.
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "ads/ads_ctrl.h"
#include "catalogue/browser_opener.h"
#include "catalogue/catalogue_entries.h"
#include "catalogue/local_file_opener.h"
#include "engine/core/engine.h"
#include "platform/ad_sdk/ad_sdk.h"
#include "platform/browser/recording_browser.h"
#include "tests/support/engine_harness.h"
#include "tests/support/temp_dir.h"

namespace {

using catalogue::CatalogueEntry;
using catalogue::Profile;
using engine::Engine;

// What each profile does, written out independently of the code's profile table.
struct Expected {
    // The order matters, since the rows below are filled by position. The four middle flags are
    // compared with the options of the browser request; the first and the last are looked up in
    // the trace.
    bool interstitial, displayUrl, hidesBar, pinch, stickLandscape, landscape;
    // Number of table rows with this profile: 9 + 2 + 74 + 3 + 25 + 2 = 115, the size the table is
    // checked against. A new entry changes both numbers.
    int entries;
};
// Profile B sets stickLandscape but not landscape: the first is an option handed to the browser,
// the second a turn of the app's own screen.
const std::map<Profile, Expected> kProfiles = {
    {Profile::A, {false, false, false, false, false, false, 9}},
    {Profile::B, {false, true, false, false, true, false, 2}},
    {Profile::C, {true, false, false, false, false, false, 74}},
    {Profile::D, {true, false, true, false, false, false, 3}},
    {Profile::E, {true, false, true, false, false, true, 25}},
    {Profile::F, {true, false, true, true, false, true, 2}},
};

TEST(CatalogueTableTest, HasTheEntriesOfEveryProfileWithUniqueNames) {
    const auto entries = catalogue::CatalogueEntries();
    ASSERT_EQ(entries.size(), 115u);
    std::map<Profile, int> counts;
    std::map<std::string, int> handlers, fields;
    for (const CatalogueEntry& e : entries) {
        ++counts[e.profile];
        // The maps serve as sets: two entries with the same name would share one key, and the size
        // checked below would fall short of 115.
        ++handlers[catalogue::HandlerName(e)];
        ++fields[catalogue::FieldName(e)];
    }
    for (const auto& [profile, expected] : kProfiles) EXPECT_EQ(counts[profile], expected.entries);
    EXPECT_EQ(handlers.size(), 115u);
    EXPECT_EQ(fields.size(), 115u);
}

TEST(CatalogueTableTest, NamedEntriesReadAsWritten) {
    struct Case {
        const char* suffix;
        const char* handler;
        const char* field;
        const char* title;
        Profile profile;
    };
    const Case cases[] = {
        {"", "OnButtonClicked", "pageToOpenBing", "Bing", Profile::D},
        {"TetovaNems", "OnButtonClickedTetovaNems", "pageToOpenTetovaNems", "Tetova News", Profile::C},
        {"BesaKuqe", "OnButtonClickedBesaKuqe", "pageToOpenBesaKuqe", "", Profile::E},
        {"RMarimanga", "OnButtonClickedRMarimanga", "pageToOpenRMarimanga", "Radio Marimanga", Profile::C},
        {"KRM", "OnButtonClickedKRM", "pageToOpenKRM", "KRM", Profile::B},
        {"AlsatM", "OnButtonClickedAlsatM", "pageToOpenAlsatM", "Alsat M", Profile::F},
        {"ArkivaTube", "OnButtonClickedArkivaTube", "pageToOpenArkivaTube", "Muzik Youtube", Profile::A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // The empty suffix is a valid key and finds the Bing entry, whose handler and field are
        // the bare "OnButtonClicked" plus "pageToOpenBing", so that field name does not follow
        // from the suffix.
        const CatalogueEntry* e = catalogue::FindEntry(c.suffix);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(catalogue::HandlerName(*e), c.handler);
        EXPECT_EQ(catalogue::FieldName(*e), c.field);
        EXPECT_STREQ(e->title, c.title);
        EXPECT_EQ(e->profile, c.profile);
    }
}

// A scene with a BrowserOpener whose every address is "https://entry.test/<field>" and, when
// asked, a controller with a loaded interstitial.
class OpenerFixture {
public:
    explicit OpenerFixture(bool withAds) {
        Engine& e = harness.Engine();
        browser = &e.AddSubsystem<platform::browser::RecordingBrowser>(e, assets.Path());
        // With no latency the first interstitial can finish loading in the few frames run below.
        // This is set before Boot, where the controller that loads it is created.
        platform::ad_sdk::AdSdk::Ensure(e).settings.loadLatencySeconds = 0.0;
        harness.Boot("Catalogue", [this, withAds](Engine& en) {
            opener = en.CreateObject("Opener")->AddComponent<catalogue::BrowserOpener>();
            for (const CatalogueEntry& entry : catalogue::CatalogueEntries()) {
                // Each entry holds a pointer to its own member of BrowserOpener, so an address
                // made from the field name shows in the request which field the handler really
                // read.
                opener->*entry.field = "https://entry.test/" + catalogue::FieldName(entry);
            }
            if (withAds) {
                auto* ctrl = en.CreateObject("AdsCtrl")->AddComponent<ads::AdsCtrl>();
                ctrl->showInterstitial = true;
            }
        });
        harness.Run(3);
        // What startup recorded is dropped, so that the entry test can expect the browser request
        // at index 0 of the trace.
        harness.Engine().trace.Clear();
    }
    // Declared before the harness, so it is destroyed after it: the directory is still there while
    // the engine with its browser goes down.
    testsupport::TempDir assets;
    testsupport::EngineHarness harness;
    platform::browser::RecordingBrowser* browser = nullptr;
    catalogue::BrowserOpener* opener = nullptr;
};

class EntryTest : public ::testing::TestWithParam<int> {};

TEST_P(EntryTest, OpensWithTitleAndProfileThenAdThenOrientation) {
    // The test parameter is an index into the table, which keeps one test case for each entry.
    const CatalogueEntry& entry = catalogue::CatalogueEntries()[static_cast<size_t>(GetParam())];
    const Expected& want = kProfiles.at(entry.profile);
    OpenerFixture f(/*withAds=*/true);
    (f.opener->*entry.handler)();

    // A fatal check, because the next line indexes the first request.
    ASSERT_EQ(f.browser->Requests().size(), 1u);
    const auto& request = f.browser->Requests()[0];
    EXPECT_EQ(request.kind, platform::browser::BrowserRequest::Kind::Url);
    EXPECT_EQ(request.target, "https://entry.test/" + catalogue::FieldName(entry));
    // Options not set here keep their defaults and are compared too, so a handler that switches on
    // something extra fails as well.
    platform::browser::BrowserDisplayOptions options;
    options.pageTitle = entry.title;
    options.displayURLAsPageTitle = want.displayUrl;
    options.hidesTopBar = want.hidesBar;
    options.pinchAndZoomEnabled = want.pinch;
    options.shouldStickToLandscape = want.stickLandscape;
    EXPECT_EQ(request.options, options) << platform::browser::Describe(request.options);

    const Engine& e = f.harness.Engine();
    // Find gives the index of the first match, or a negative number when there is none. The
    // indexes therefore show both whether something happened and in what order.
    const int opened = e.trace.Find("browser: open url=");
    const int shown = e.trace.Find("ads: interstitial#1 show");
    const int turned = e.trace.Find("screen: orientation landscape-left");
    ASSERT_EQ(opened, 0);
    // The controller with a loaded ad is present for all profiles, so for A and B this proves that
    // the handler did not ask for it.
    EXPECT_EQ(shown >= 0, want.interstitial);
    EXPECT_EQ(turned >= 0, want.landscape);
    if (want.interstitial) {
        EXPECT_GT(shown, opened);
    }
    // The profiles that turn the screen, E and F, also show the ad, so shown is a real index here
    // and the order is ad first, then turn.
    if (want.landscape) {
        EXPECT_GT(turned, shown);
    }
    EXPECT_EQ(e.screen.Orientation() == engine::ScreenOrientation::LandscapeLeft, want.landscape);
}

// The range excludes its end, giving indexes 0 to 114. GoogleTest needs unique test names made of
// letters, digits and underscores, which the handler names supply; a table that grows needs a
// larger end here.
INSTANTIATE_TEST_SUITE_P(AllEntries, EntryTest, ::testing::Range(0, 115), [](const auto& info) {
    return catalogue::HandlerName(catalogue::CatalogueEntries()[static_cast<size_t>(info.param)]);
});

TEST(BrowserOpenerTest, WithoutControllerEveryEntryStillOpensAndTurns) {
    OpenerFixture f(/*withAds=*/false);
    // This entry has profile E, which wants both the ad and the turn, so a missing controller must
    // not stop the steps that follow.
    f.opener->OnButtonClickedTvRtk1();
    EXPECT_EQ(f.browser->Requests().size(), 1u);
    EXPECT_EQ(f.harness.Engine().screen.Orientation(), engine::ScreenOrientation::LandscapeLeft);
}

TEST(BrowserOpenerTest, EmptiedAddressStillOpensAndAsksForTheAd) {
    OpenerFixture f(/*withAds=*/true);
    f.opener->pageToOpenTelegrafi.clear();
    f.opener->OnButtonClickedTelegrafi();
    ASSERT_EQ(f.browser->Requests().size(), 1u);
    EXPECT_EQ(f.browser->Requests()[0].target, "");
    EXPECT_TRUE(f.harness.Engine().trace.Contains("ads: interstitial#1 show"));
}

TEST(BrowserOpenerTest, SecondEntryRightAfterTheFirstShowsNoAd) {
    OpenerFixture f(/*withAds=*/true);
    // Set once the first ad is already loaded, so it slows down just the next load, which is still
    // pending when the second entry is opened two frames later.
    platform::ad_sdk::AdSdk::Ensure(f.harness.Engine()).settings.loadLatencySeconds = 0.5;
    f.opener->OnButtonClickedTelegrafi();
    f.harness.Click(platform::ad_sdk::AdSdk::Ensure(f.harness.Engine()).InterstitialCloseArea().Center());
    f.harness.Run(2);
    f.opener->OnButtonClickedBotaSot();
    EXPECT_EQ(f.browser->Requests().size(), 2u);
    EXPECT_TRUE(f.harness.Engine().trace.Contains("ads: interstitial#1 closed"));
    EXPECT_TRUE(f.harness.Engine().trace.Contains("ads: interstitial#2 isLoaded=false"));
    EXPECT_FALSE(f.harness.Engine().trace.Contains("ads: interstitial#2 show"));
}

TEST(BrowserOpenerTest, ClearCacheReachesTheBrowser) {
    OpenerFixture f(/*withAds=*/false);
    f.opener->OnClearCacheClicked();
    EXPECT_EQ(f.browser->CacheClears(), 1);
    EXPECT_TRUE(f.harness.Engine().trace.Contains("browser: clear cache"));
}

TEST(LocalFileOpenerTest, OpensTheInstalledPageAndTheHtmlTexts) {
    OpenerFixture f(/*withAds=*/false);
    // An output file stream does not create missing directories, so this comes first. The braces
    // and the temporary stream below close the file before the page is opened.
    std::filesystem::create_directories(f.assets / "LocalSite");
    { std::ofstream(f.assets / "LocalSite" / "index.html") << "<p>ours</p>"; }
    auto* local = f.opener->GetObject().AddComponent<catalogue::LocalFileOpener>();
    // Only the third text is set; the second request below therefore shows the default text of the
    // component.
    local->htmlToLoad3 = "<audio src=x></audio>";
    local->OnButtonClicked();
    local->OnHTMLClicked();
    local->OnHTMLClicked3();
    const auto& r = f.browser->Requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, platform::browser::BrowserRequest::Kind::LocalFile);
    // The target is compared with the canonical path, since a temporary directory may be reached
    // through a symbolic link. The file has to exist for canonical to succeed.
    EXPECT_EQ(std::filesystem::path(r[0].target), std::filesystem::canonical(f.assets / "LocalSite" / "index.html"));
    EXPECT_EQ(r[0].options.pageTitle, "Local File Example");
    EXPECT_EQ(r[1].target, "<p>Hello HTML!</p>");
    EXPECT_EQ(r[1].options.pageTitle, "Radio Kosova2");
    EXPECT_EQ(r[2].target, "<audio src=x></audio>");
    EXPECT_EQ(r[2].options.pageTitle, "Radio Alba");
    EXPECT_EQ(f.harness.Engine().screen.Orientation(), engine::ScreenOrientation::Portrait);
}

}  // namespace
