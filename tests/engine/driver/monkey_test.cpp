// The monkey on a tiny app: a menu with a button per section: "Open" (the back key leads home)
// and "Trap" (it ignores the back key); section "Far" has no button. The walk reaches both, a trap is reported as
// stuck, and the same seed repeats the same events and the same visits.
#include "engine/driver/monkey.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Engine;

// A menu button at a fixed point: a press there loads `scene`.
class MenuButton : public engine::Component {
public:
    glm::vec2 at{0.0f};
    std::string scene;

protected:
    void OnFrame() override {
        const engine::InputState& in = GetEngine().input;
        if (in.GetMouseButtonDown(0) && in.MousePosition() == at) GetEngine().scenes.Load(scene);
        for (const engine::Touch& t : in.Touches()) {
            if (t.phase == engine::TouchPhase::Began && t.position == at) GetEngine().scenes.Load(scene);
        }
    }
};

class BackHome : public engine::Component {
protected:
    void OnFrame() override {
        if (GetEngine().input.GetKeyDown(engine::Key::Back)) GetEngine().scenes.Load("Home");
    }
};

glm::vec2 ButtonPoint(const engine::Object& o) { return o.name == "Button_Open" ? glm::vec2{10, 10} : glm::vec2{30, 30}; }

class MonkeyTest : public ::testing::Test {
protected:
    // Runs `events` monkey events with `seed` and `sections`; returns the monkey's report.
    std::string Run(std::uint32_t seed, long long events, std::vector<std::string> sections) {
        harness = std::make_unique<testsupport::EngineHarness>();
        Engine& e = harness->Engine();
        e.scenes.Register("Open", [](Engine& en) { en.CreateObject("open")->AddComponent<BackHome>(); });
        e.scenes.Register("Trap", [](Engine& en) { en.CreateObject("trap"); });
        e.scenes.Register("Far", [](Engine& en) { en.CreateObject("far")->AddComponent<BackHome>(); });
        harness->Boot("Home", [sections](Engine& en) {
            for (const std::string& name : sections) {
                if (name == "Far") continue;
                auto* button = en.CreateObject(std::string("Button_") + name)->AddComponent<MenuButton>();
                button->at = ButtonPoint(button->GetObject());
                button->scene = name;
            }
        });
        engine::MonkeyProbes probes;
        probes.pressTargets = [](Engine& en) {
            std::vector<engine::Object*> found;
            for (auto* b : en.FindComponents<MenuButton>()) found.push_back(&b->GetObject());
            return found;
        };
        probes.aimClick = [](engine::Object& o) { return engine::ClickAim{ButtonPoint(o), ""}; };
        probes.homeScene = "Home";
        probes.sectionScenes = sections;
        probes.sectionButton = [sections](std::size_t i) { return "Button_" + sections[i]; };
        engine::MonkeyOptions options{.events = events, .seed = seed, .eventsPerSection = 40, .sceneGuardEvents = 100};
        monkey = &e.AddSubsystem<engine::Monkey>(options, probes, out);
        monkey->KeepEventLog(true);
        for (int frame = 0; frame < 200000 && !monkey->Finished(); ++frame) harness->Run(1);
        return out.str();
    }

    std::unique_ptr<testsupport::EngineHarness> harness;
    engine::Monkey* monkey = nullptr;
    std::ostringstream out;
};

TEST_F(MonkeyTest, WalksEverySectionAndPassesWhenEachCanBeLeft) {
    const std::string report = Run(7, 400, {"Open"});
    ASSERT_TRUE(monkey->Finished());
    EXPECT_EQ(monkey->EventsSent(), 400);
    EXPECT_EQ(monkey->ExitCode(), 0) << report;
    EXPECT_NE(report.find("never reached: none"), std::string::npos) << report;
    EXPECT_NE(report.find("stuck: none"), std::string::npos) << report;
    EXPECT_TRUE(harness->Engine().QuitRequested());
}

TEST_F(MonkeyTest, ASceneThatIgnoresTheBackKeyFailsTheRunByName) {
    const std::string report = Run(7, 400, {"Open", "Trap"});
    ASSERT_TRUE(monkey->Finished());
    EXPECT_EQ(monkey->ExitCode(), 1);
    EXPECT_NE(report.find("stuck: Trap"), std::string::npos) << report;
    EXPECT_TRUE(harness->Log().Contains("monkey: scene \"Trap\" could not be left by the back key or its own way out"));
    const auto& visited = monkey->VisitedScenes();
    EXPECT_NE(std::find(visited.begin(), visited.end(), "Trap"), visited.end());
}

TEST_F(MonkeyTest, ASectionNeverReachedFailsTheRun) {
    // No menu button opens "Far", and 20 events end before the walk would load it.
    const std::string report = Run(3, 20, {"Open", "Far"});
    EXPECT_EQ(monkey->ExitCode(), 1);
    EXPECT_NE(report.find("never reached: Far"), std::string::npos) << report;
}

TEST_F(MonkeyTest, SameSeedSameRunOtherSeedOtherEvents) {
    Run(11, 300, {"Open"});
    const std::vector<std::string> first = monkey->EventLog();
    const std::vector<std::string> firstVisits = monkey->VisitedScenes();
    out.str("");
    Run(11, 300, {"Open"});
    EXPECT_EQ(monkey->EventLog(), first);
    EXPECT_EQ(monkey->VisitedScenes(), firstVisits);
    ASSERT_GT(first.size(), 250u);
    out.str("");
    Run(12, 300, {"Open"});
    EXPECT_NE(monkey->EventLog(), first);
}

}  // namespace
