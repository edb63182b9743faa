// Script clicks on the real hub act as a user's would: a row below the visible part of a list
// is scrolled into view and opens, and a press that an ad or the edge of the screen would
// swallow fails its step, naming what is there.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/hub_runtime.h"
#include "engine/store/settings_store.h"
#include "engine/ui/press_check.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "platform/ad_sdk/ad_sdk.h"

namespace {

class HubClickTest : public ::testing::Test {
protected:
    HubClickTest() : hub(Options()) {
        hub.Engine().scenes.Register("EdgeProbe", [](engine::Engine& e) {
            engine::Object* canvas = engine::AddCanvasWithCamera(e, {0, 0, 0, 1});
            engine::AddButton(e, "Away", canvas, "Away", {1, 1, 1, 1}, [] {}).SetPosition({1400, 0}).SetSize({200, 100});
        });
        EXPECT_TRUE(hub.Boot());
    }
    static app::RuntimeOptions Options() {
        app::RuntimeOptions options;
        options.backend = engine::BackendKind::Headless;
        options.settings = engine::SettingsStore::OpenInMemory();
        return options;
    }
    // Plays the script to its end; returns the failure ("" when it passed).
    std::string Play(const std::string& source) {
        engine::Script script = engine::ParseScript(source);
        EXPECT_TRUE(script.Ok());
        auto& driver = hub.AttachDriver(std::move(script), out);
        for (int frame = 0; frame < 2000 && !driver.Finished(); ++frame) hub.Engine().RunFrame();
        EXPECT_TRUE(driver.Finished());
        return driver.Failure();
    }

    app::HubRuntime hub;
    std::ostringstream out;
};

TEST_F(HubClickTest, ARowBelowTheVisiblePartOfTheListIsScrolledIntoViewAndOpens) {
    EXPECT_EQ(Play("wait 2\n"
                   "click Canvas/Menu/Content/Grid_Catalogue/Button_radio\n"
                   "expect-scene RadioScene\n"
                   "click Canvas/List/Content/Button_Tirana\n"
                   "wait 1\n"
                   "expect-trace browser: open url=http://tirana.radio.example.com:8032/;stream.mp3\n"),
              "");
    const auto* list = hub.Engine().FindByPath("Canvas/List")->GetComponent<engine::ScrollView>();
    EXPECT_GT(list->ScrollOffset().y, 0.0f) << "the list scrolled to reach the row";
}

TEST_F(HubClickTest, AButtonUnderAShownInterstitialFailsNamingIt) {
    EXPECT_EQ(Play("wait 60\n"
                   "click Canvas/Menu/Content/Grid_Catalogue/Button_tv\n"
                   "expect-trace ads: interstitial#2 show\n"
                   "click Canvas/List/Content/Button_TvRtk1\n"),
              "line 4: click Canvas/List/Content/Button_TvRtk1: covered by \"AdInterstitial\"");
    EXPECT_EQ(hub.Engine().trace.Find("browser: open"), -1) << "nothing was pressed";
}

TEST_F(HubClickTest, AnElementOffTheScreenFails) {
    EXPECT_EQ(Play("load EdgeProbe\nclick Canvas/Away\n"),
              "line 2: click Canvas/Away: it is off screen, its centre at (970, 480)");
}

// With the deployment's banner on screen, every row of the menu and of every catalogue list
// can be scrolled clear of it and pressed; the menu shows the banner on every visit.
TEST_F(HubClickTest, EveryListRowCanBePressedClearOfTheBanner) {
    engine::Engine& e = hub.Engine();
    const auto& sdk = platform::ad_sdk::AdSdk::Ensure(e);
    struct Case {
        const char* scene;
        const char* content;
    };
    const Case cases[] = {
        {"MainScene", "Canvas/Menu/Content"}, {"NewsScene", "Canvas/List/Content"},
        {"RadioScene", "Canvas/List/Content"}, {"TvScene", "Canvas/List/Content"},
        {"MusicSearchScene", "Canvas/List/Content"}, {"ServicesScene", "Canvas/List/Content"},
        {"MainScene", "Canvas/Menu/Content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        e.scenes.Load(c.scene);
        e.RunFrames(45);  // the first banner loads in half a second
        ASSERT_EQ(e.scenes.ActiveName(), c.scene);
        ASSERT_NE(sdk.VisibleBanner(), nullptr) << "the scene shows the banner";
        engine::Object* content = e.FindByPath(c.content);
        ASSERT_NE(content, nullptr);
        int rows = 0;
        for (engine::UiButton* button : e.FindComponents<engine::UiButton>()) {
            engine::Object& row = button->GetObject();
            if (!row.IsChildOf(*content)) continue;
            const engine::PressCheck check = engine::CheckPress(e, row);
            EXPECT_TRUE(check.point) << row.Path() << ": " << check.problem;
            ++rows;
        }
        EXPECT_GE(rows, 5);
    }
}

// Scenes that keep no room for the banner show none: leaving the menu hides it.
TEST_F(HubClickTest, ScenesWithoutTheBannerHideItOnTheWayIn) {
    const auto& sdk = platform::ad_sdk::AdSdk::Ensure(hub.Engine());
    // The way into the music player shows an interstitial, so it comes last.
    for (const char* button : {"Grid_Games/Button_bird", "Grid_Music/Button_music"}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(Play(std::string("load MainScene\nwait 45\nclick Canvas/Menu/Content/") + button + "\nwait 2\n"), "");
        EXPECT_NE(hub.Engine().scenes.ActiveName(), "MainScene");
        EXPECT_EQ(sdk.VisibleBanner(), nullptr);
    }
}

}  // namespace
