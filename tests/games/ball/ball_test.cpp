// The ball game played headless on its real scene: difficulty steps, the end of a run,
// flippers, targets and their countdown, scores and sounds, the screens' lifecycle and the
// links; and one offscreen picture of a two-ball run.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/deployment_config.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_subsystem.h"
#include "engine/backend/offscreen/offscreen_backend.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/ball/ball_controller.h"
#include "games/ball/ball_scene.h"
#include "games/ball/game_manager.h"
#include "games/ball/template_lib/app_info.h"
#include "games/ball/template_lib/score_manager.h"
#include "games/ball/template_lib/sound_manager.h"
#include "games/ball/ui_manager.h"
#include "platform/android/java_bridge.h"
#include "platform/android/simulated_android.h"
#include "platform/url_opener/url_opener.h"
#include "tests/support/engine_harness.h"

namespace {

using ball::GameManager;
using ball::UIManager;
using ball::Tavmo::ScoreManager;
using ball::Tavmo::SoundManager;
using engine::Object;

// Length of one frame at 60 frames a second. RunSeconds divides by it, so it must match the step
// the harness takes; several tolerances are also written as a few of these frames.
constexpr float kFrame = 1.0f / 60.0f;
// Degrees a flipper may sit past its hinge's stop (the physics' angular slop).
constexpr float kRestSlop = 2.5f;

// One engine with the ball scene (and a stand-in start menu), statics as at program start.
class BallGame {
public:
    // With firstVisit true the scene waits at its menu for PlayButton; with false a run starts at
    // boot. The flag is set after the reset, so the requested value stands whatever the reset does
    // to it.
    explicit BallGame(bool firstVisit = true) {
        ball::ResetProgramState();
        UIManager::firstLoad = firstVisit;
        E().AddSubsystem<engine::PhysicsWorld2D>();
        ball::RegisterScenes(E().scenes);
        // The hub is a single empty object, enough for a test to leave the ball scene and come
        // back to it by name.
        E().scenes.Register(UIManager::kHubScene, [](engine::Engine& e) { e.CreateObject("Menu"); });
    }
    // The body of a destructor runs before members are destroyed, so the statics are reset while
    // the engine they may point into still exists.
    ~BallGame() { ball::ResetProgramState(); }

    engine::Engine& E() { return harness.Engine(); }
    // Kept apart from the constructor so a test can first add subsystems the scene should find at
    // boot, as MixOfCopies and the links test do. One frame runs before the test looks at
    // anything.
    void Boot() {
        E().Boot(ball::kGameScene);
        harness.Run(1);
    }
    void Run(int frames) { harness.Run(frames); }
    // Rounds to whole frames: 0.9 s is 54 and 0.15 s is 9. Truncating could lose a frame when the
    // float division lands just under a whole number.
    void RunSeconds(float seconds) { harness.Run(static_cast<int>(std::lround(seconds / kFrame))); }
    // Looked up on each call, because a scene reload makes a new GameManager. A reference taken
    // before a restart must not be used after it.
    GameManager& Game() { return *E().FindComponent<GameManager>(); }
    UIManager& Ui() { return *E().FindComponent<UIManager>(); }
    // Reached through the static Instance, not the scene, because this object outlives scene
    // loads.
    ScoreManager& Scores() { return *ScoreManager::Instance; }
    SoundManager& Sounds() { return *SoundManager::Instance; }
    // Clicks the component directly, with no pointer event and no frame run, so effects that need
    // time must be waited for by the caller. The assertion only returns from this helper; the test
    // itself goes on.
    void Press(const std::string& button) {
        Object* o = E().FindByPath("Canvas/Buttons/" + button);
        ASSERT_NE(o, nullptr) << button;
        o->GetComponent<engine::UiButton>()->Click();
    }
    // True only when the object exists and it and its parents are active. A path that finds
    // nothing gives false, just as a hidden object does.
    bool Shown(const std::string& path) {
        Object* o = E().FindByPath(path);
        return o && o->ActiveInHierarchy();
    }

    // Balls stay where they are put: no gravity, no speed.
    void FreezeBalls() {
        // Covers only the balls in the list at this moment. One created later still falls, so
        // callers freeze again after anything that may add a ball.
        for (const auto& b : Game().listBall) {
            if (!b) continue;
            auto* body = b->GetComponent<engine::Body2D>();
            body->SetGravityScale(0.0f);
            body->SetVelocity({0.0f, 0.0f});
        }
    }
    // Keeps the ball on the z = 0 plane whatever depth is passed in. Gravity is left alone, so a
    // ball that was not frozen starts falling again from here.
    void MoveTo(Object& ball, glm::vec3 at) {
        ball.transform.SetPosition({at.x, at.y, 0.0f});
        ball.GetComponent<engine::Body2D>()->SetVelocity({0.0f, 0.0f});
    }
    // The first ball is put on the live target until it scores.
    void Hit() {
        // All balls are stilled first, so that no other ball scores or drains while the chosen one
        // is tested.
        FreezeBalls();
        const int before = Scores().Score;
        Object* target = Game().currentTarget.Get();
        ASSERT_NE(target, nullptr);
        Object* ballObject = Game().listBall.front().Get();
        ASSERT_NE(ballObject, nullptr);
        MoveTo(*ballObject, target->transform.Position());
        // The contact is found by a physics step, so up to six frames are allowed. The loop stops
        // at the first change of score, and the assertion below then demands exactly one point.
        for (int i = 0; i < 6 && Scores().Score == before; ++i) Run(1);
        ASSERT_EQ(Scores().Score, before + 1);
        // The point may have brought in a new ball, as the fifteenth does, and that one is not
        // frozen yet.
        FreezeBalls();
    }
    // A failed assertion in Hit only returns from Hit, so without the check for a fatal failure a
    // target that cannot be hit would loop forever. Does nothing when the score is already
    // reached.
    void HitUntil(int score) {
        while (Scores().Score < score && !::testing::Test::HasFatalFailure()) Hit();
    }
    // `ball` is put in the drain until it is gone.
    void Drain(Object& ballObject) {
        // The handle turns empty when the ball is destroyed, which is what the loop waits for; the
        // reference itself must not be used after that.
        engine::Handle<Object> b(&ballObject);
        MoveTo(ballObject, glm::vec3(0.0f, -4.95f, 0.0f));
        for (int i = 0; i < 6 && b; ++i) Run(1);
        ASSERT_FALSE(b) << "the ball is still in play";
    }
    // Objects already marked for removal are left out, so the count does not depend on when in the
    // frame they are really deleted. Only root objects are searched.
    int CountNamed(const std::string& name) {
        return static_cast<int>(std::count_if(E().RootObjects().begin(), E().RootObjects().end(),
                                              [&](const Object* o) { return o->name == name && !o->IsGoingAway(); }));
    }
    float JointAngle(const engine::Handle<Object>& flipper) {
        return flipper->GetComponent<engine::HingeJoint2D>()->JointAngle();
    }

    testsupport::EngineHarness harness;
};

// A run under way from its first frame, as every visit after the first starts.
struct Running : BallGame {
    // Passing false skips the menu, so a ball and a target are already in play when the
    // constructor returns.
    Running() : BallGame(false) { Boot(); }
};

TEST(BallDifficulty, EveryTenPointsColourObstacleAndCountdownEveryFifteenABall) {
    Running game;
    GameManager& g = game.Game();
    Object* obstacles = g.obstacleManager.Get();
    const int obstacleCount = obstacles->ChildCount();
    // The table's highest obstacle count is 5, so the scene must have exactly that many for the
    // rows to hold.
    ASSERT_EQ(obstacleCount, 5);
    struct Step {
        int score;
        float countdown;
        int obstaclesActive;
        size_t balls;
        bool tinted;  // the playfield took a colour at this point
    };
    // Each ten points take 2 s off the countdown and add an obstacle, each fifteen add a ball. At
    // 50 that gives 20 - 10 = 10 s, five obstacles and 1 + 3 = 4 balls. Obstacles stop at five,
    // and at 90 the countdown would be 2 s but is held at 3. The row at 15 adds a ball without a
    // new colour.
    const Step steps[] = {
        {9, 20, 0, 1, false}, {10, 18, 1, 1, true}, {14, 18, 1, 1, false}, {15, 18, 1, 2, false},
        {20, 16, 2, 2, true}, {29, 16, 2, 2, false}, {30, 14, 3, 3, true}, {50, 10, 5, 4, true},
        {60, 8, 5, 5, true}, {80, 4, 5, 6, true}, {90, 3, 5, 7, true}, {100, 3, 5, 7, true},
    };
    const engine::Color sentinel{0.01f, 0.02f, 0.03f, 1};
    for (const Step& s : steps) {
        SCOPED_TRACE("score " + std::to_string(s.score));
        // Stops one point short, so the marker colour goes on just before the deciding hit. Tints
        // from milestones passed on the way, such as 40 between the rows for 30 and 50, are
        // thereby wiped out.
        game.HitUntil(s.score - 1);
        for (auto* r : {&g.ushapeSpriteRenderer, &g.backgroundSpriteRenderer, &g.fenceSpriteRenderer,
                        &g.leftFlipperSpriteRenderer, &g.rightFlipperSpriteRenderer}) {
            (*r)->color = sentinel;
        }
        game.Hit();
        ASSERT_FALSE(g.gameOver);
        EXPECT_FLOAT_EQ(g.targetAliveTime, s.countdown);
        EXPECT_GE(g.targetAliveTime, static_cast<float>(g.minTargetAliveTime));
        EXPECT_EQ(g.obstacleCounter, s.obstaclesActive);
        // Obstacles come on in child order: with two active, children 0 and 1 are on and the rest
        // are off.
        for (int i = 0; i < obstacleCount; ++i) EXPECT_EQ(obstacles->Child(i)->ActiveSelf(), i < s.obstaclesActive) << i;
        EXPECT_EQ(g.listBall.size(), s.balls);
        const engine::Color tint = g.ushapeSpriteRenderer->color;
        EXPECT_EQ(tint != sentinel, s.tinted);
        if (s.tinted) {
            // The new colour must come from the game's own palette, and the other four sprites
            // must have taken the same one.
            EXPECT_NE(std::find(g.backgroundColor.begin(), g.backgroundColor.end(), tint), g.backgroundColor.end());
            for (auto* r : {&g.backgroundSpriteRenderer, &g.fenceSpriteRenderer, &g.leftFlipperSpriteRenderer,
                            &g.rightFlipperSpriteRenderer}) {
                EXPECT_EQ((*r)->color, tint);
            }
        }
    }
}

TEST(BallRunEnd, TheLastBallLostEndsTheRunAndTheEndPanelFollowsASecondLater) {
    Running game;
    GameManager& g = game.Game();
    g.CreateBall();
    // One frame passes before the freeze, so nothing the new ball does on its first frame can undo
    // it.
    game.Run(1);
    game.FreezeBalls();
    std::vector<std::pair<GameManager::GameState, GameManager::GameState>> changes;
    // Subscribed once play is under way, so the list holds only the changes caused by the drains
    // below.
    GameManager::GameStateChanged.Subscribe([&](auto now, auto was) { changes.emplace_back(now, was); });
    ASSERT_EQ(g.listBall.size(), 2u);
    // Held separately so the point can still be checked after the run, whatever the game does with
    // its own handle.
    engine::Handle<Object> point = g.currentTargetPoint;

    // Losing one of two balls must leave the run, its countdown and its state as they were.
    game.Drain(*g.listBall.front());
    EXPECT_FALSE(g.gameOver);
    EXPECT_EQ(g.listBall.size(), 1u);
    EXPECT_TRUE(g.CountdownRunning());
    EXPECT_TRUE(changes.empty());

    game.Drain(*g.listBall.front());
    EXPECT_TRUE(g.gameOver);
    EXPECT_EQ(g.GetGameState(), GameManager::GameState::GameOver);
    // Each pair is the new state, then the old one. Comparing the whole list also shows that the
    // event was raised just once.
    EXPECT_EQ(changes, (decltype(changes){{GameManager::GameState::GameOver, GameManager::GameState::Playing}}));
    EXPECT_FALSE(point->ActiveSelf());
    EXPECT_FALSE(g.currentTarget);
    EXPECT_EQ(game.E().FindAllWithTag("Gold").size(), 0u);
    EXPECT_EQ(game.CountNamed("Die"), 2);
    // Nothing was hit in this run, so this one effect belongs to the target that was still live
    // when the run ended.
    EXPECT_EQ(game.CountNamed("HitGold"), 1);

    // 54 frames stay short of the one-second delay and nine more pass it, so the panel is caught
    // on both sides of the moment it appears.
    game.RunSeconds(0.9f);
    EXPECT_FALSE(game.Shown("Canvas/Buttons"));
    game.RunSeconds(0.15f);
    EXPECT_TRUE(game.Shown("Canvas/Buttons"));
    EXPECT_FALSE(game.Shown("Canvas/Score"));
}

TEST(BallRunEnd, ACountdownEndBurstsEveryBallAndLaterContactsChangeNothing) {
    Running game;
    GameManager& g = game.Game();
    g.CreateBall();
    game.Run(1);
    game.FreezeBalls();
    // The end of the run empties listBall, so the handles are copied first to show that each ball
    // was really destroyed.
    std::vector<engine::Handle<Object>> balls(g.listBall.begin(), g.listBall.end());
    // With the two frames already run this is about 19.93 s, still inside the first countdown of
    // 20 s. The next 0.2 s carries it over.
    game.RunSeconds(19.9f);
    EXPECT_FALSE(g.gameOver);
    game.RunSeconds(0.2f);
    EXPECT_TRUE(g.gameOver);
    for (const auto& b : balls) EXPECT_FALSE(b);
    EXPECT_TRUE(g.listBall.empty());
    EXPECT_EQ(game.CountNamed("Die"), 2);
    EXPECT_FALSE(g.currentTargetPoint->ActiveSelf());

    // A ball and a target made after the end: entering it and the drain change nothing.
    int raised = 0;
    GameManager::GameStateChanged.Subscribe([&](auto, auto) { ++raised; });
    g.CreateBall();
    game.Run(1);
    game.FreezeBalls();
    // The finished run has no live target, so one is made straight from the template to give the
    // late ball something to enter.
    Object* target = game.E().Instantiate(g.targetTemplate, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0));
    game.MoveTo(*g.listBall.back(), target->transform.Position());
    game.Run(3);
    EXPECT_EQ(game.Scores().Score, 0);
    EXPECT_TRUE(target->IsAlive());
    game.MoveTo(*g.listBall.back(), {0.0f, -4.95f, 0.0f});
    game.Run(3);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(game.CountNamed("Die"), 2);
    EXPECT_EQ(game.Sounds().eploring.simultaneousPlayCount, 0);
}

TEST(BallRunEnd, TwoBallsEnteringOneTargetInOneStepScoreOnce) {
    Running game;
    GameManager& g = game.Game();
    g.CreateBall();
    game.Run(1);
    game.FreezeBalls();
    // The position is copied before any frame runs, because the first hit replaces the target.
    // Both balls are then placed with no frame between them, so the same step can find both
    // contacts.
    const glm::vec3 at = g.currentTarget->transform.Position();
    for (const auto& b : g.listBall) game.MoveTo(*b, at);
    game.Run(4);
    EXPECT_EQ(game.Scores().Score, 1);
    EXPECT_EQ(game.E().FindAllWithTag("Gold").size(), 1u);
    ASSERT_TRUE(g.currentTarget);
    // Scoring twice could leave a second target in the scene. The only one tagged Gold must be the
    // one the game tracks, with one ring shown for it.
    EXPECT_EQ(g.currentTarget.Get(), game.E().FindWithTag("Gold"));
    EXPECT_TRUE(g.CountdownRunning());
    int pointsShown = 0;
    for (Object* point : g.targetPointManager->Children()) pointsShown += point->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(pointsShown, 1);
}

TEST(BallRunEnd, ABallHandlesItsLossOnceWhateverContactsFollow) {
    Running game;
    GameManager& g = game.Game();
    g.CreateBall();
    game.Run(1);
    game.FreezeBalls();
    // The raw pointer outlives the ball's place in listBall. It stays usable for the calls below
    // because no frame runs until they are done.
    ball::BallController* lost = g.listBall.front()->GetComponent<ball::BallController>();
    // The contacts are built by hand and passed straight to the controller, since real physics
    // would not reliably deliver this sequence.
    engine::Collision2D drain;
    drain.other = game.E().FindWithTag("Dead");
    drain.otherTag = "Dead";
    // Two contacts before the frame's end, as two steps of one frame could deliver them.
    lost->OnCollisionEnter(drain);
    lost->OnCollisionEnter(drain);
    engine::Collision2D gold;
    gold.other = g.currentTarget;
    gold.otherTag = "Gold";
    lost->OnTriggerEnter(gold);
    EXPECT_EQ(g.listBall.size(), 1u);
    EXPECT_FALSE(g.gameOver);
    // One sound, one removal and one burst for two drain contacts. The target contact that follows
    // them gives no point, because the ball is already lost.
    EXPECT_EQ(game.Sounds().eploring.simultaneousPlayCount, 1);
    EXPECT_EQ(game.Scores().Score, 0);
    game.Run(1);
    EXPECT_EQ(game.CountNamed("Die"), 1);
}

TEST(BallFlippers, AHoldTurnsTheFlipperOfItsHalfFromThePressFrame) {
    struct Case {
        const char* name;
        float x;  // fraction of the screen's width
        bool right;
    };
    // The exact middle belongs to the right half: 0.5 turns the right flipper, 0.499 the left one.
    const Case cases[] = {{"exact middle", 0.5f, true}, {"right edge", 0.98f, true}, {"just left of the middle", 0.499f, false},
                          {"left edge", 0.02f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running game;
        GameManager& g = game.Game();
        game.FreezeBalls();
        game.Run(5);
        const float x = c.x * static_cast<float>(game.E().screen.Width());
        game.harness.MouseDown({x, 100.0f});
        game.Run(1);
        // Checked after a single frame, so the press has to be acted on in the frame it arrives.
        EXPECT_EQ(game.Sounds().flipping.simultaneousPlayCount, 1);
        int mostCopies = 0;
        // The button stays down for these eight frames. Playing the sound again on each would push
        // the count above one or keep it from returning to zero, which is checked below.
        for (int i = 0; i < 8; ++i) {
            game.Run(1);
            mostCopies = std::max(mostCopies, game.Sounds().flipping.simultaneousPlayCount);
        }
        EXPECT_LE(mostCopies, 1) << "the sound plays on the press frame only";
        EXPECT_EQ(game.Sounds().flipping.simultaneousPlayCount, 0);
        const float left = game.JointAngle(g.leftFlipper), right = game.JointAngle(g.rightFlipper);
        if (c.right) {
            // The flippers mirror each other, so the right one turns to negative angles and the
            // left one to positive. The flipper that was not pressed must stay at its stop.
            EXPECT_LT(right, -30.0f);
            EXPECT_NEAR(left, 0.0f, kRestSlop);
        } else {
            EXPECT_GT(left, 30.0f);
            EXPECT_NEAR(right, 0.0f, kRestSlop);
        }
        game.harness.MouseUp({x, 100.0f});
        game.Run(30);
        EXPECT_NEAR(game.JointAngle(g.leftFlipper), 0.0f, kRestSlop);
        EXPECT_NEAR(game.JointAngle(g.rightFlipper), 0.0f, kRestSlop);
    }
}

TEST(BallFlippers, NothingMovesOnTheMenuOrAfterTheRun) {
    for (const bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "menu" : "after the run");
        // True leaves the scene waiting at its menu; false starts a run, which draining its only
        // ball then ends.
        BallGame game(menu);
        game.Boot();
        GameManager& g = game.Game();
        if (!menu) game.Drain(*g.listBall.front());
        ASSERT_TRUE(menu ? UIManager::firstLoad : g.gameOver);
        // One press in each half of the screen, so both flippers get their chance to move.
        for (const float x : {0.8f, 0.2f}) {
            const glm::vec2 at{x * static_cast<float>(game.E().screen.Width()), 100.0f};
            game.harness.MouseDown(at);
            game.Run(10);
            game.harness.MouseUp(at);
            game.Run(1);
        }
        EXPECT_NEAR(game.JointAngle(g.leftFlipper), 0.0f, kRestSlop);
        EXPECT_NEAR(game.JointAngle(g.rightFlipper), 0.0f, kRestSlop);
        EXPECT_EQ(game.Sounds().flipping.simultaneousPlayCount, 0);
    }
}

// The target sits under its point's ring on the screen.
void ExpectTargetUnderItsPoint(BallGame& game) {
    GameManager& g = game.Game();
    ASSERT_TRUE(g.currentTarget);
    ASSERT_TRUE(g.currentTargetPoint);
    const engine::Camera* camera = engine::Camera::Main(game.E());
    // The target lives in the world and the ring in the UI, so both are compared in screen
    // coordinates, within half a unit on each axis.
    const glm::vec3 onScreen = camera->WorldToScreenPoint(g.currentTarget->transform.Position());
    const glm::vec2 ring = g.currentTargetPoint->GetComponent<engine::UiRect>()->ScreenRect().Center();
    EXPECT_NEAR(onScreen.x, ring.x, 0.5f);
    EXPECT_NEAR(onScreen.y, ring.y, 0.5f);
    EXPECT_FLOAT_EQ(g.currentTarget->transform.Position().z, 0.0f);
}

TEST(BallTargets, UnderThePointOnTheFirstVisitAndOnARestartNeverTheSamePointTwice) {
    BallGame game;
    game.Boot();
    EXPECT_FALSE(game.Game().currentTarget);
    game.Press("PlayButton");
    ExpectTargetUnderItsPoint(game);
    game.Drain(*game.Game().listBall.front());
    game.RunSeconds(1.1f);
    game.Press("PlayButton");
    // The restart reloads the scene after 0.2 s, so 0.25 s is enough for the new run to have
    // placed its target.
    game.RunSeconds(0.25f);
    ExpectTargetUnderItsPoint(game);

    // Taken only now, because the reload above replaced the GameManager.
    GameManager& g = game.Game();
    std::set<Object*> visited;
    for (int i = 0; i < 40; ++i) {
        Object* before = g.currentTargetPoint.Get();
        // Recorded before the hit moves the target on. Forty hits must between them have used each
        // point at least once.
        visited.insert(before);
        game.Hit();
        ASSERT_NE(g.currentTargetPoint.Get(), before) << "hit " << i;
        ExpectTargetUnderItsPoint(game);
        int shown = 0;
        for (Object* point : g.targetPointManager->Children()) shown += point->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
    EXPECT_EQ(visited.size(), static_cast<size_t>(g.targetPointManager->ChildCount()));
}

TEST(BallTargets, OnePointIsUsedAgainAndWithoutPointsNoTargetOrCountdown) {
    for (const int keep : {1, 0}) {
        SCOPED_TRACE(std::to_string(keep) + " target points");
        BallGame game;
        game.Boot();
        GameManager& g = game.Game();
        while (g.targetPointManager->ChildCount() > keep) g.targetPointManager->Child(keep)->SetParent(nullptr);
        // Clears what boot logged, so the error looked for below can only come from starting the
        // run.
        game.harness.Log().Clear();
        game.Press("PlayButton");
        game.Run(1);
        if (keep == 1) {
            Object* only = g.targetPointManager->Child(0);
            EXPECT_EQ(g.currentTargetPoint.Get(), only);
            // With a single point the rule against repeating the last one has to give way, or the
            // second target would have nowhere to go.
            game.Hit();
            game.Hit();
            EXPECT_EQ(g.currentTargetPoint.Get(), only);
            EXPECT_TRUE(only->ActiveSelf());
            EXPECT_TRUE(g.CountdownRunning());
        } else {
            EXPECT_FALSE(g.currentTarget);
            EXPECT_FALSE(g.CountdownRunning());
            EXPECT_TRUE(game.harness.Log().Contains("targetPointManager has no target points", engine::LogLevel::Error));
            EXPECT_EQ(g.GetGameState(), GameManager::GameState::Playing);
        }
    }
}

TEST(BallTargets, TheRingFillsWithTheCountdownAndAHitStartsAFreshOne) {
    Running game;
    GameManager& g = game.Game();
    game.FreezeBalls();
    // Reads through the current point on each call, because a hit moves the countdown to another
    // ring.
    auto fill = [&] { return g.currentTargetPoint->GetComponent<engine::UiImage>()->fillAmount; };
    game.RunSeconds(5.0f);
    // The time may be off by two frames, but the fill must match it closely: at 5 s of 20 the ring
    // stands at 0.25.
    EXPECT_NEAR(g.CountdownTime(), 5.0f, 2 * kFrame);
    EXPECT_NEAR(fill(), g.CountdownTime() / 20.0f, 1e-5f);
    // This brings the first countdown to about 19 s, so the hit lands just before it would have
    // ended the run.
    game.RunSeconds(14.0f);
    game.Hit();
    EXPECT_LT(fill(), 4 * kFrame / 20.0f);
    EXPECT_LT(g.CountdownTime(), 4 * kFrame);
    game.RunSeconds(2.0f);  // past the 20 s of the first countdown
    EXPECT_FALSE(g.gameOver);
    EXPECT_NEAR(fill(), g.CountdownTime() / 20.0f, 1e-5f);

    game.HitUntil(10);
    // Ten points shortened the countdown to 18 s: 17.8 s is still inside it, and 0.4 s more is
    // past it.
    game.RunSeconds(17.8f);
    EXPECT_FALSE(g.gameOver);
    EXPECT_NEAR(fill(), g.CountdownTime() / 18.0f, 1e-5f);
    game.RunSeconds(0.4f);
    EXPECT_TRUE(g.gameOver);
}

TEST(BallScores, TheBestIsStoredOnlyWhenBeatenAndTheFlagFollows) {
    Running game;
    // The best is written before Reset, so the run is measured against 2 and not against an empty
    // store.
    game.E().Settings().SetInt("HIGHSCORE", 2);
    ScoreManager& s = game.Scores();
    s.Reset();
    std::vector<int> bests;
    ScoreManager::HighscoreUpdated.Subscribe([&](int best) { bests.push_back(best); });
    struct Step {
        int score, stored;
        bool newBest;
    };
    // Equalling the stored 2 is not a new best; 3 is the first score that beats it. The event then
    // fires for 3 and again for 4.
    const Step steps[] = {{1, 2, false}, {2, 2, false}, {3, 3, true}, {4, 4, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.score);
        s.AddScore(1);
        EXPECT_EQ(s.Score, step.score);
        EXPECT_EQ(game.E().Settings().GetInt("HIGHSCORE", -1), step.stored);
        EXPECT_EQ(s.HasNewHighScore, step.newBest);
    }
    EXPECT_EQ(bests, (std::vector<int>{3, 4}));
    // The same best handed in again must not raise the event a second time.
    s.UpdateHighScore(4);
    EXPECT_EQ(bests.size(), 2u);
}

TEST(BallSounds, ToggleTwiceReturnsAndRaisesTwice) {
    BallGame game;
    game.Boot();
    SoundManager& sounds = game.Sounds();
    std::vector<bool> raised;
    SoundManager::MuteStatusChanged.Subscribe([&](bool muted) { raised.push_back(muted); });
    struct Step {
        const char* press;
        bool muted;
    };
    // The button on show names the present state: UnMuteButton is visible while sound is on and
    // pressing it mutes, after which MuteButton takes its place.
    const Step steps[] = {{"UnMuteButton", true}, {"MuteButton", false}};
    EXPECT_FALSE(sounds.IsMuted());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        game.Press(step.press);
        game.Run(1);
        EXPECT_EQ(sounds.IsMuted(), step.muted);
        // The fallback of -1 tells a preference that was not stored from a stored 0.
        EXPECT_EQ(game.E().Settings().GetInt("MutePreference", -1), step.muted ? 1 : 0);
        EXPECT_EQ(sounds.audioSource->Mute(), step.muted);
        EXPECT_EQ(game.Shown("Canvas/Buttons/MuteButton"), step.muted);
        EXPECT_EQ(game.Shown("Canvas/Buttons/UnMuteButton"), !step.muted);
    }
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_FALSE(sounds.IsMusicOff());
}

TEST(BallSounds, TheEighthCopyIsDroppedAndCopiesCountFor70PercentOfTheClip) {
    Running game;
    SoundManager& sounds = game.Sounds();
    ball::Tavmo::Sound& hit = sounds.hitGold;
    const float length = hit.clip->Length();
    // At most seven copies count at once, so the eighth call changes nothing.
    for (int i = 0; i < 8; ++i) sounds.PlaySound(hit);
    EXPECT_EQ(hit.simultaneousPlayCount, 7);
    // Two frames short of 70 percent of the clip all seven still count, and another play is
    // dropped. Three frames later they are all released together, since they started together.
    game.RunSeconds(0.7f * length - 2 * kFrame);
    EXPECT_EQ(hit.simultaneousPlayCount, 7);
    sounds.PlaySound(hit);
    EXPECT_EQ(hit.simultaneousPlayCount, 7);
    game.RunSeconds(3 * kFrame);
    // Exactly zero also shows that the dropped calls did not schedule a release of their own,
    // which would take the count below it.
    EXPECT_EQ(hit.simultaneousPlayCount, 0);
    sounds.PlaySound(hit);
    EXPECT_EQ(hit.simultaneousPlayCount, 1);
}

// The mix of `copies` copies started at once, as a multiple of one copy's mix.
float MixOfCopies(int copies, bool autoScaleVolume) {
    BallGame game(false);
    // Added before boot, so the scene's sources have a mixer to play into when the copies start.
    auto& audio = game.E().AddSubsystem<engine::AudioSubsystem>();
    game.Boot();
    SoundManager& sounds = game.Sounds();
    for (int i = 0; i < copies; ++i) sounds.PlaySound(sounds.gameOver, autoScaleVolume);
    std::vector<float> out(2 * 4096);
    audio.GetMixer().Render(out);
    float sum = 0.0f;
    // Absolute values keep positive and negative samples from cancelling. Identical copies started
    // together line up, so the sum grows in step with their total volume.
    for (const float v : out) sum += std::fabs(v);
    return sum;
}

TEST(BallSounds, EachCopyPlaysAtTheVolumeDividedByTheCopiesPlaying) {
    const float one = MixOfCopies(1, true);
    // The ratios below divide by this, and a silent mix would make them meaningless.
    ASSERT_GT(one, 0.0f);
    struct Case {
        int copies;
        bool autoScale;
        float mix;  // in single copies: 1 + 1/2 + ... when scaled
    };
    // The first copy plays at full volume, the second at a half and the third at a third, so three
    // give about 1.83 times one copy. Without scaling they give 3.
    const Case cases[] = {{2, true, 1.5f}, {3, true, 1.0f + 0.5f + 1.0f / 3.0f}, {3, false, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.copies) + (c.autoScale ? " scaled" : " unscaled"));
        EXPECT_NEAR(MixOfCopies(c.copies, c.autoScale) / one, c.mix, 0.01f);
    }
}

TEST(BallLifecycle, FirstVisitWaitsForPlayLaterEntriesStartAtOnce) {
    BallGame game;
    game.Boot();
    EXPECT_EQ(game.Game().GetGameState(), GameManager::GameState::Prepare);
    EXPECT_TRUE(game.Game().listBall.empty());
    EXPECT_TRUE(game.Shown("Canvas/Buttons"));
    EXPECT_FALSE(game.Shown("Canvas/Score"));
    EXPECT_EQ(game.E().time.TargetFrameRate(), 100);
    game.RunSeconds(1.0f);
    EXPECT_EQ(game.Game().GetGameState(), GameManager::GameState::Prepare);

    game.Press("PlayButton");
    EXPECT_FALSE(UIManager::firstLoad);
    EXPECT_EQ(game.Game().GetGameState(), GameManager::GameState::Playing);
    EXPECT_EQ(game.Game().listBall.size(), 1u);
    EXPECT_EQ(GameManager::GameCount, 1);
    EXPECT_FALSE(game.Shown("Canvas/Buttons"));
    EXPECT_TRUE(game.Shown("Canvas/Score"));
    game.Run(2);
    const float x = game.Game().listBall.front()->transform.Position().x;
    // The ball may start on either side of the middle, so only the distance is checked.
    EXPECT_NEAR(std::fabs(x), ball::BallController::kStartShift, 0.01f);

    // Kept to compare addresses after a restart and a trip to the hub: the same pointers mean the
    // same objects survived.
    ScoreManager* scores = ScoreManager::Instance.Get();
    SoundManager* sounds = SoundManager::Instance.Get();
    ball::AppInfo* info = ball::AppInfo::Instance.Get();
    const std::string storeLink = info->PLAYSTORE_LINK;
    EXPECT_EQ(storeLink, "https://store.example/apps/details?id=[YOUR_BUNDLE_ID]");

    // The end panel's play reloads the scene 0.2 s later, and the run starts at once.
    game.Drain(*game.Game().listBall.front());
    game.RunSeconds(1.1f);
    // Used only as an address to compare, since the object behind it goes away with the reload.
    GameManager* before = &game.Game();
    game.Press("PlayButton");
    game.RunSeconds(0.15f);
    EXPECT_EQ(&game.Game(), before);
    game.RunSeconds(0.1f);
    EXPECT_NE(&game.Game(), before);
    EXPECT_EQ(game.Game().GetGameState(), GameManager::GameState::Playing);
    EXPECT_EQ(game.Game().listBall.size(), 1u);
    EXPECT_FALSE(game.Shown("Canvas/Buttons"));
    EXPECT_EQ(GameManager::GameCount, 2);

    // The hub and back: still no menu.
    game.harness.Key(engine::Key::Back, true);
    game.Run(1);
    game.harness.Key(engine::Key::Back, false);
    game.Run(1);
    EXPECT_EQ(game.E().scenes.ActiveName(), UIManager::kHubScene);
    game.E().scenes.Load(ball::kGameScene);
    game.Run(2);
    EXPECT_EQ(game.Game().GetGameState(), GameManager::GameState::Playing);
    EXPECT_EQ(GameManager::GameCount, 3);

    // The long-lived three kept their first copies, and the links were completed once.
    EXPECT_EQ(ScoreManager::Instance.Get(), scores);
    EXPECT_EQ(SoundManager::Instance.Get(), sounds);
    EXPECT_EQ(ball::AppInfo::Instance.Get(), info);
    EXPECT_EQ(game.E().FindComponents<ScoreManager>().size(), 1u);
    EXPECT_EQ(game.E().FindComponents<SoundManager>().size(), 1u);
    EXPECT_EQ(game.E().FindComponents<ball::AppInfo>().size(), 1u);
    // The bundle id is appended to the link. Doing that again on a later visit would repeat it and
    // change the text.
    EXPECT_EQ(info->PLAYSTORE_LINK, storeLink);
}

TEST(BallLifecycle, APointPulsesTheCurrentScoreTextOnlyAfterRestartsAndVisits) {
    BallGame game;
    game.Boot();
    game.Press("PlayButton");
    auto expectOneListener = [&](const char* when) {
        SCOPED_TRACE(when);
        // The event is static and outlives scenes, so a UI that failed to unsubscribe would show
        // up here as a second listener.
        EXPECT_EQ(ScoreManager::ScoreUpdated.Count(), 1);
        engine::Animator* pulse = game.Ui().scoreAnimator.Get();
        ASSERT_NE(pulse, nullptr);
        // The pulse must be idle before the hit, or finding it in NewScore afterwards would prove
        // nothing.
        EXPECT_FALSE(pulse->IsInState("NewScore"));
        game.Hit();
        EXPECT_TRUE(pulse->IsInState("NewScore"));
    };
    expectOneListener("first run");
    game.Drain(*game.Game().listBall.front());
    game.RunSeconds(1.1f);
    game.Press("PlayButton");
    game.RunSeconds(0.25f);
    expectOneListener("after a restart");
    game.E().scenes.Load(UIManager::kHubScene);
    game.Run(1);
    // With the ball scene unloaded nobody should still be listening.
    EXPECT_EQ(ScoreManager::ScoreUpdated.Count(), 0);
    game.E().scenes.Load(ball::kGameScene);
    game.Run(2);
    expectOneListener("after a visit to the hub");
}

// Each page address is a link with its id or name joined to the end, so the store link stops right
// after "id=".
constexpr const char* kLinks = R"({"links": {"ballGame": {"BUNDLE_ID": "com.example.ballgame",
    "PLAYSTORE_LINK": "https://store.example/apps/details?id=", "FACEBOOK_ID": "makers",
    "FACEBOOK_LINK": "https://social-one.example/", "TWITTER_NAME": "news", "TWITTER_LINK": "https://social-two.example/"}}})";

TEST(BallLinks, RateOpensTheStorePageOnAndroidOnlyAndTheSocialPagesAnywhere) {
    for (const bool android : {true, false}) {
        SCOPED_TRACE(android ? "Android" : "desktop");
        BallGame game;
        // The configuration goes in before boot, so it is there when the scene completes its
        // links.
        game.E().AddSubsystem<app::DeploymentConfig>(app::DeploymentConfig::Parse(kLinks, "test"));
        if (android) platform::android::AndroidPlatform::Install(game.E(), std::make_unique<platform::android::SimulatedAndroid>());
        auto& opener = platform::url_opener::UrlOpener::Ensure(game.E());
        game.Boot();
        game.Press("RateButton");
        const std::vector<std::string> rated = android ? std::vector<std::string>{"https://store.example/apps/details?id=com.example.ballgame"}
                                                       : std::vector<std::string>{};
        EXPECT_EQ(opener.Opened(), rated);
        game.Press("FacebookButton");
        game.Press("TwitterButton");
        // The opener's list keeps growing, so the social pages are expected after whatever the
        // rate button opened: one address on Android, none on the desktop.
        std::vector<std::string> all = rated;
        all.push_back("https://social-one.example/makers");
        all.push_back("https://social-two.example/news");
        EXPECT_EQ(opener.Opened(), all);
    }
}

// A run to 15 points with the targets brought to the ball, drawn offscreen: two balls.
TEST(BallPicture, TwoBallsAfterFifteenPoints) {
    // This test builds its own engine to pass in the offscreen backend, so it sets and resets the
    // statics itself, as BallGame does for the others.
    ball::ResetProgramState();
    UIManager::firstLoad = false;
    auto backend = engine::OffscreenBackend::Create();
    // A machine that cannot make the context skips the test, as that says nothing about the game.
    if (!backend) GTEST_SKIP() << "no offscreen GL context";
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::move(backend));
    e.AddSubsystem<engine::PhysicsWorld2D>();
    auto& renderer = e.AddSubsystem<engine::Renderer>(e);
    ball::RegisterScenes(e.scenes);
    e.Boot(ball::kGameScene);
    e.RunFrame();
    GameManager& g = *e.FindComponent<GameManager>();
    // Remembers which target has been moved, so each is placed once and then waits for the ball to
    // fall onto it.
    engine::Handle<Object> placed;
    // The frame limit ends the loop even if the balls are lost early; the assertion after it then
    // reports the missing points.
    for (int frame = 0; frame < 900 && ScoreManager::Instance->Score < 15; ++frame) {
        // Each new target waits a little below the first ball, in its path; a ball that got
        // low goes back to the top.
        Object* first = g.listBall.empty() ? nullptr : g.listBall.front().Get();
        if (first && g.currentTarget && !(placed == g.currentTarget)) {
            if (first->transform.Position().y < -2.0f) {
                first->transform.SetPosition({0.0f, 3.0f, 0.0f});
                first->GetComponent<engine::Body2D>()->SetVelocity({0.0f, 0.0f});
            }
            const glm::vec3 at = first->transform.Position();
            g.currentTarget->transform.SetPosition({at.x, at.y - 0.7f, 0.0f});
            placed = g.currentTarget;
        }
        e.RunFrame();
    }
    ASSERT_EQ(ScoreManager::Instance->Score, 15);
    EXPECT_EQ(g.listBall.size(), 2u);
    for (int i = 0; i < 25; ++i) e.RunFrame();
    std::filesystem::create_directories("screenshots");
    bool saved = false;
    // The request is answered during the next frame, so the result is read only after RunFrame has
    // returned.
    renderer.RequestScreenshot("screenshots/ball_two_balls.png", [&](bool ok) { saved = ok; });
    e.RunFrame();
    EXPECT_TRUE(saved);
    ball::ResetProgramState();
}

}  // namespace
