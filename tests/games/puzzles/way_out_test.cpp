// The puzzle games' way out: the button at Canvas/Back above every panel, and the back key,
// both leaving for the start menu with the time scale back at 1.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "games/puzzles/way_out.h"
#include "tests/support/engine_harness.h"

namespace {

// Boots a scene with only a canvas and the way out, next to an empty menu scene to leave for, and
// checks both routes out and the button's place above later panels. The constructor registers the
// menu before booting and runs one frame, so tests start with the scene already running.
struct GameScene {
    testsupport::EngineHarness h;
    GameScene() {
        h.Engine().scenes.Register(puzzles::kMenuScene, [](engine::Engine&) {});
        h.Boot("Game", [](engine::Engine& e) {
            engine::Object* canvas = engine::AddCanvas(e);
            puzzles::AddWayOut(e, *canvas, {0.2f, 0.2f, 0.2f, 1});
        });
        h.Run(1);
    }
    engine::Engine& E() { return h.Engine(); }
};

TEST(PuzzleWayOut, ButtonAndBackKeyLeaveWithTimeRunningAgain) {
    // Each route needs its own scene, since leaving replaces the active one.
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        GameScene s;
        s.E().time.SetTimeScale(0.0f);  // a game paused on its start panel
        if (key) {
            s.h.Key(engine::Key::Back, true);
            s.h.Run(1);
        } else {
            engine::Object* back = s.E().FindByPath("Canvas/Back");
            ASSERT_NE(back, nullptr);
            s.h.Click(engine::RectOf(*back->GetComponent<engine::UiButton>()).ScreenRect().Center());
        }
        // One more frame lets the requested scene change finish before the active name is read.
        s.h.Run(1);
        EXPECT_EQ(s.E().scenes.ActiveName(), puzzles::kMenuScene);
        EXPECT_EQ(s.E().time.TimeScale(), 1.0f);
    }
}

TEST(PuzzleWayOut, StaysAbovePanelsMadeLater) {
    GameScene s;
    engine::Object* canvas = s.E().FindByPath("Canvas");
    // Stretched over the whole canvas and added after the button, so it would take the click if
    // creation order decided.
    engine::AddPanel(s.E(), "EndPanel", canvas, {0, 0, 0, 1}).Stretch();
    s.h.Run(1);
    engine::Object* back = s.E().FindByPath("Canvas/Back");
    const glm::vec2 centre = engine::RectOf(*back->GetComponent<engine::UiButton>()).ScreenRect().Center();
    engine::Object* hit = engine::UiSystem::Ensure(s.E()).RaycastAt(centre);
    ASSERT_NE(hit, nullptr);
    // The ray may meet a child of the button, which counts as well.
    EXPECT_TRUE(hit == back || hit->IsChildOf(*back)) << hit->Path();
}

}  // namespace
