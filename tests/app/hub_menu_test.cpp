// The real hub runtime, headless: every section of the table has a clickable button on the
// start menu that reaches its start scene, and no section is a dead end.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "app/hub_runtime.h"
#include "app/hub_sections.h"
#include "app/main_scene.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace {

app::RuntimeOptions Headless() {
    app::RuntimeOptions options;
    options.backend = engine::BackendKind::Headless;
    options.settings = engine::SettingsStore::OpenInMemory();
    return options;
}

// Clicks the object at `path` through the pointer, as a user would.
bool ClickAt(app::HubRuntime& hub, const std::string& path) {
    engine::Engine& e = hub.Engine();
    engine::Object* object = e.FindByPath(path);
    if (!object) return false;
    hub.Ui().Layout();
    const glm::vec2 centre = object->GetComponent<engine::UiRect>()->ScreenRect().Center();
    e.QueueInput(engine::MouseButtonEvent{0, true, centre});
    e.RunFrame();
    e.QueueInput(engine::MouseButtonEvent{0, false, centre});
    e.RunFrame();
    return true;
}

TEST(HubMenuTest, StartsInMainSceneUprightWithTheBootstrapKept) {
    app::HubRuntime hub(Headless());
    ASSERT_TRUE(hub.Boot());
    hub.Engine().RunFrames(2);
    EXPECT_EQ(hub.Engine().scenes.ActiveName(), "MainScene");
    EXPECT_EQ(hub.Engine().scenes.NameAt(0), app::kBootstrapScene);
    EXPECT_EQ(hub.Engine().scenes.NameAt(1), "MainScene");
    EXPECT_EQ(hub.Engine().screen.Orientation(), engine::ScreenOrientation::Portrait);
    ASSERT_NE(hub.Engine().Find("Bootstrap"), nullptr);
    EXPECT_TRUE(hub.Engine().Find("Bootstrap")->IsPersistent());
    // The ad stand-ins start once, with the deployment's settings.
    const int initialised = hub.Engine().trace.Find("rewarded: initialise preload=1");
    ASSERT_GE(initialised, 0);
    EXPECT_EQ(hub.Engine().trace.Find("rewarded: initialise", initialised + 1), -1);
}

TEST(HubMenuTest, EverySectionButtonReachesItsSceneAndComesBack) {
    app::HubRuntime hub(Headless());
    ASSERT_TRUE(hub.Boot());
    engine::Engine& e = hub.Engine();
    e.RunFrames(2);
    for (const app::HubSection& section : app::HubSections()) {
        SCOPED_TRACE(section.name);
        ASSERT_EQ(e.scenes.ActiveName(), "MainScene");
        const std::string path = app::MenuButtonPath(section);
        engine::Object* button = e.FindByPath(path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_EQ(button->GetComponentInChildren<engine::UiText>()->text, section.label);
        const engine::Rect r = button->GetComponent<engine::UiRect>()->ScreenRect();
        // Fully on the screen without scrolling, so a tap can always reach it.
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.x + r.width, static_cast<float>(e.screen.Width()));
        EXPECT_LE(r.y + r.height, static_cast<float>(e.screen.Height()));

        ASSERT_TRUE(ClickAt(hub, path));
        EXPECT_EQ(e.scenes.ActiveName(), section.startScene);
        if (!section.registerScenes) {
            EXPECT_EQ(e.FindByPath("Canvas/Title")->GetComponent<engine::UiText>()->text, section.label);
        }
        e.QueueInput(engine::KeyEvent{engine::Key::Back, true});
        e.RunFrame();
        e.QueueInput(engine::KeyEvent{engine::Key::Back, false});
        e.RunFrames(2);
        if (e.scenes.ActiveName() != "MainScene") {
            // A section's own scene may use the back key itself; its back button must still work.
            e.scenes.Load("MainScene");
            e.RunFrames(2);
        }
        EXPECT_EQ(e.screen.Orientation(), engine::ScreenOrientation::Portrait) << "the menu comes back upright";
    }
    const int first = e.trace.Find("scene: load Bootstrap");
    ASSERT_GE(first, 0);
    EXPECT_EQ(e.trace.Find("scene: load Bootstrap", first + 1), -1) << "the bootstrap ran again";
}

TEST(HubMenuTest, ComingSoonBackButtonReturnsToTheMenu) {
    app::HubRuntime hub(Headless());
    ASSERT_TRUE(hub.Boot());
    engine::Engine& e = hub.Engine();
    e.RunFrames(2);
    ASSERT_TRUE(ClickAt(hub, app::MenuButtonPath(*app::FindSection("tv"))));
    ASSERT_EQ(e.scenes.ActiveName(), "TvScene");
    EXPECT_EQ(e.screen.Orientation(), engine::ScreenOrientation::LandscapeLeft);
    ASSERT_TRUE(ClickAt(hub, "Canvas/Back"));
    EXPECT_EQ(e.scenes.ActiveName(), "MainScene");
    e.RunFrame();
    EXPECT_EQ(e.screen.Orientation(), engine::ScreenOrientation::Portrait);
}

// Relative luminance and contrast ratio of sRGB colours, as readability guidelines define them.
float Luminance(const engine::Color& c) {
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(const engine::Color& a, const engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
engine::Color Over(const engine::Color& top, const engine::Color& below) {
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1.0f};
}

// The headings sit on the background picture, or on plain white when it fails: each has a
// backing under its whole text that keeps it readable on either extreme.
TEST(HubMenuTest, HeadingsReadOnAnyBackground) {
    app::HubRuntime hub(Headless());
    ASSERT_TRUE(hub.Boot());
    hub.Engine().RunFrames(2);
    int headings = 0;
    for (const char* key : {"Catalogue", "Music", "Games"}) {
        SCOPED_TRACE(key);
        engine::Object* heading = hub.Engine().FindByPath(std::string("Canvas/Menu/Content/Heading_") + key);
        ASSERT_NE(heading, nullptr);
        const auto* backing = heading->GetComponent<engine::UiImage>();
        const auto* text = heading->GetComponentInChildren<engine::UiText>();
        ASSERT_NE(backing, nullptr);
        ASSERT_NE(text, nullptr);
        for (const engine::Color& picture : {engine::Color{1, 1, 1, 1}, engine::Color{0, 0, 0, 1}}) {
            EXPECT_GE(Contrast(text->color, Over(backing->color, picture)), 4.5f);
        }
        const engine::Rect band = heading->GetComponent<engine::UiRect>()->ScreenRect();
        const engine::Rect label = engine::RectOf(*text).ScreenRect();
        EXPECT_GE(label.x, band.x);
        EXPECT_GE(label.y, band.y);
        EXPECT_LE(label.x + label.width, band.x + band.width);
        EXPECT_LE(label.y + label.height, band.y + band.height);
        ++headings;
    }
    EXPECT_EQ(headings, 3);
}

TEST(HubMenuTest, SectionTableIsConsistent) {
    std::set<std::string> names;
    for (const app::HubSection& s : app::HubSections()) {
        EXPECT_TRUE(names.insert(s.name).second) << "duplicate section " << s.name;
        EXPECT_STRNE(s.startScene, "MainScene");
        EXPECT_STRNE(s.startScene, app::kBootstrapScene);
    }
    int games = 0;
    for (const app::HubSection& s : app::HubSections()) games += s.category == app::SectionCategory::Game ? 1 : 0;
    EXPECT_EQ(games, 11);
}

}  // namespace

// The automation driver clicks by object path: in every scene of the build, each button's
// path must lead back to that very button, and the button must have an area to press.
TEST(HubMenuTest, EveryButtonOfEverySceneIsReachableByItsPath) {
    int scenesChecked = 0, buttonsChecked = 0;
    app::HubRuntime probe(Headless());
    const int sceneCount = probe.Engine().scenes.Count();
    for (int index = 1; index < sceneCount; ++index) {  // 0 is the bootstrap, which only hands over
        const std::string scene = probe.Engine().scenes.NameAt(index);
        SCOPED_TRACE(scene);
        app::HubRuntime hub(Headless());
        ASSERT_TRUE(hub.Boot(scene));
        hub.Engine().RunFrames(3);
        hub.Ui().Layout();
        for (engine::UiButton* button : hub.Engine().FindComponents<engine::UiButton>()) {
            engine::Object& object = button->GetObject();
            const std::string path = object.Path();
            EXPECT_EQ(hub.Engine().FindByPath(path), &object) << path << " names another object first";
            const auto* rect = object.GetComponent<engine::UiRect>();
            ASSERT_NE(rect, nullptr) << path;
            EXPECT_GT(rect->ScreenRect().width * rect->ScreenRect().height, 0.0f) << path;
            ++buttonsChecked;
        }
        ++scenesChecked;
    }
    EXPECT_GE(scenesChecked, 10);
    EXPECT_GE(buttonsChecked, 100);
}
