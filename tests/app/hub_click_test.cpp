// Script clicks on the real hub act as a user's would: a row below the visible part of a list
// is scrolled into view and opens, and a press that an ad or the edge of the screen would
// swallow fails its step, naming what is there.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/hub_runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "engine/ui/press_check.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/world_pointer.h"
#include "platform/ad_sdk/ad_sdk.h"

namespace {

// Counts the clicks its scene object receives.
class ClickCount : public engine::Component, public engine::PointerClickHandler {
public:
    void OnPointerClick(const engine::PointerEvent&) override { ++clicks; }
    int clicks = 0;
};

// A scene object at (x, y) that takes the pointer through a 2D collider, or a hit area.
engine::Object* AddTarget(engine::Engine& e, const std::string& name, glm::vec2 at, bool collider) {
    engine::Object* o = e.CreateObject(name);
    o->transform.localPosition = {at.x, at.y, 0.0f};
    if (collider) {
        o->AddComponent<engine::BoxCollider2D>()->size = {1.0f, 1.0f};
    } else {
        o->AddComponent<engine::HitArea>()->box = engine::Bounds{{0, 0, 0}, {1, 1, 1}};
    }
    o->AddComponent<ClickCount>();
    return o;
}

class HubClickTest : public ::testing::Test {
protected:
    HubClickTest() : hub(Options()) {
        hub.Engine().scenes.Register("EdgeProbe", [](engine::Engine& e) {
            engine::Object* canvas = engine::AddCanvasWithCamera(e, {0, 0, 0, 1});
            engine::AddButton(e, "Away", canvas, "Away", {1, 1, 1, 1}, [] {}).SetPosition({1400, 0}).SetSize({200, 100});
        });
        // An orthographic view 10 units high over 960 pixels: 96 pixels a unit, (0, 0) mid-screen.
        hub.Engine().scenes.Register("WorldProbe", [](engine::Engine& e) {
            engine::Camera& camera = engine::AddMainCamera(e, {0, 0, 0, 1});
            camera.orthographic = true;
            camera.orthographicSize = 5.0f;
            camera.GetObject().transform.localPosition = {0.0f, 0.0f, -10.0f};
            AddTarget(e, "Crate", {1, 2}, true);      // screen (366, 672)
            AddTarget(e, "Marker", {-1, 2}, false);   // screen (174, 672)
            AddTarget(e, "Buried", {-1, -2}, true);   // screen (174, 288), under the panel
            AddTarget(e, "Faraway", {20, 0}, true);
            engine::Object* canvas = engine::AddCanvas(e);
            engine::AddPanel(e, "Cover", canvas, {0, 0, 1, 1}).SetPosition({-192, -384}).SetSize({300, 300});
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

// Scene objects are pressed at their collider's or hit area's centre, with the same check
// that the press reaches them.
TEST_F(HubClickTest, SceneObjectsArePressedAtTheirCentreWhenNothingCoversThem) {
    EXPECT_EQ(Play("load WorldProbe\nclick Crate\nclick Marker\nclick Marker\n"), "");
    engine::Engine& e = hub.Engine();
    EXPECT_EQ(e.Find("Crate")->GetComponent<ClickCount>()->clicks, 1);
    EXPECT_EQ(e.Find("Marker")->GetComponent<ClickCount>()->clicks, 2);
    struct Case {
        const char* step;
        const char* failure;
    };
    const Case cases[] = {
        {"click Buried", "line 2: click Buried: covered by \"Canvas/Cover\""},
        {"click Faraway", "line 2: click Faraway: it is off screen, its centre at (2190, 480)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(Play(std::string("load WorldProbe\n") + c.step + "\n"), c.failure);
    }
    EXPECT_EQ(e.Find("Buried")->GetComponent<ClickCount>()->clicks, 0);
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
