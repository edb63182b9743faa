// The bird game played headless on its real scenes: stored progress, flapping, tilt, scoring
// and death, medals and unlocks, recycling, the menu's bird choice, pause and the fades.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "games/bird/bird_scenes.h"
#include "games/bird/bird_script.h"
#include "games/bird/game_controller.h"
#include "games/bird/gameplay_controller.h"
#include "games/bird/menu_controller.h"
#include "games/bird/pipe_collector.h"
#include "games/bird/scene_fader.h"
#include "tests/support/engine_harness.h"
#include "tests/support/temp_dir.h"

namespace {

using bird::BirdScript;
using bird::GameController;
using bird::GameplayController;
using engine::Object;

// One engine with the bird scenes; frames of one physics step each, so a frame is a step.
class BirdGame {
public:
    // The default null store leaves the choice of settings to the harness; tests that care about
    // stored progress across starts pass an opened file instead. With a step of 0.02 s, 50 frames
    // make one second, which is how the frame counts below turn into time.
    explicit BirdGame(std::shared_ptr<engine::SettingsStore> store = nullptr) : harness(0.02, std::move(store)) {
        harness.Engine().AddSubsystem<engine::PhysicsWorld2D>();
        // Scenes are registered here, before any test can call Boot, because Boot looks its scene
        // up by name.
        bird::RegisterScenes(harness.Engine().scenes);
    }
    engine::Engine& E() { return harness.Engine(); }
    engine::SettingsStore& Store() { return E().Settings(); }
    // Runs one frame after the boot, so tests look at a scene that has already had its first
    // update.
    void Boot(const std::string& scene) {
        E().Boot(scene);
        harness.Run(1);
    }
    void Run(int frames) { harness.Run(frames); }
    // Looks the instance up on every call instead of keeping a reference, so the same call reaches
    // the new controller after a scene has been reloaded. It needs a play scene to be up.
    GameplayController& Play() { return *GameplayController::instance; }
    // Valid only after StartPlay: until the instructions are dismissed there is no bird instance
    // to dereference, and Body depends on it too.
    BirdScript& Bird() { return *BirdScript::instance; }
    engine::Body2D& Body() { return *Bird().myRigidBody; }
    // Goes through the real button, which also lifts the time scale from 0 to 1. Until this has
    // run, physics and the bird stand still.
    void StartPlay() {
        Play().instructionsButton->Click();
        harness.Run(1);
    }
    // The bird keeps its height: gravity off, nothing moving it up or down.
    void HoldHeight() {
        // Turning gravity off alone would keep whatever vertical speed the bird already has, so
        // the velocity is cleared as well. The bird still flies forward, since its forward motion
        // does not come from the body's velocity.
        Body().SetGravityScale(0.0f);
        Body().SetVelocity({0.0f, 0.0f});
    }

    testsupport::EngineHarness harness;
};

// Must run before Boot. It makes the store look like one from an earlier start, so that booting
// keeps the given choice and unlocks instead of writing the first-start values over them. The high
// score is left unset for the caller.
void MarkStarted(engine::SettingsStore& store, int selected, int green, int red) {
    // Zero is also what a real first start leaves under this key.
    store.SetInt(GameController::kFirstStartMarker, 0);
    store.SetInt(GameController::SELECTED_BIRD, selected);
    store.SetInt(GameController::GREEN_BIRD, green);
    store.SetInt(GameController::RED_BIRD, red);
}

TEST(BirdProgress, FirstStartWritesTheFiveValuesAndLaterStartsWriteNone) {
    testsupport::TempDir dir;
    const auto file = dir / "settings.sqlite";
    {
        // The inner block ends the first engine and its store before the same file is opened
        // again, so the second half sees only what reached the file.
        BirdGame game(engine::SettingsStore::Open(file));
        // Left over from a start cut short before the marker was written: written again.
        game.Store().SetInt("High Score", 57);
        game.Boot(bird::kMenuScene);
        // Comparing the complete key list, in sorted order, also catches a sixth key that should
        // not be there.
        std::vector<std::string> keys = game.Store().Keys();
        EXPECT_EQ(keys, (std::vector<std::string>{"Green Bird", "High Score", "IsTheGameStartedForTheFirstTime", "Red Bird",
                                                  "Selected Bird"}));
        // The fallback of -1 matters: a missing key would otherwise read as 0 and pass for a
        // written zero.
        EXPECT_EQ(game.Store().GetInt("High Score", -1), 0);
        EXPECT_EQ(game.Store().GetInt("Selected Bird", -1), 0);
        EXPECT_EQ(game.Store().GetInt("Green Bird", -1), 1);
        EXPECT_EQ(game.Store().GetInt("Red Bird", -1), GameController::kRedBirdAtFirstStart);
        EXPECT_EQ(game.Store().GetInt("IsTheGameStartedForTheFirstTime", -1), 0);
        // One value is removed and one changed, so a second start that wrote its defaults again
        // would show up twice: High Score would be back, and Selected Bird would be 0 instead of
        // 2.
        game.Store().DeleteKey("High Score");
        game.Store().SetInt("Selected Bird", 2);
    }
    BirdGame again(engine::SettingsStore::Open(file));
    again.Boot(bird::kMenuScene);
    EXPECT_FALSE(again.Store().HasKey("High Score"));
    // With the key gone the controller still has to answer, and it answers 0.
    EXPECT_EQ(GameController::instance->GetHighscore(), 0);
    EXPECT_EQ(again.Store().GetInt("Selected Bird"), 2);
}

TEST(BirdProgress, ALaterCopyOfTheLongLivedObjectsRemovesItself) {
    BirdGame game;
    game.Boot(bird::kMenuScene);
    // Raw pointers are kept to compare identity after the load: the survivor must be the first
    // object, not merely one object of the right type.
    GameController* first = GameController::instance.Get();
    bird::SceneFader* fader = bird::SceneFader::instance.Get();
    game.E().scenes.Load(bird::kPlayScenes[0]);
    // Leaves time for the load and for any second copy to remove itself before the components are
    // counted.
    game.Run(2);
    EXPECT_EQ(GameController::instance.Get(), first);
    EXPECT_EQ(bird::SceneFader::instance.Get(), fader);
    EXPECT_EQ(game.E().FindComponents<GameController>().size(), 1u);
    EXPECT_EQ(game.E().FindComponents<bird::SceneFader>().size(), 1u);
}

TEST(BirdMenu, ChangeBirdFollowsTheTable) {
    struct Case {
        int choice, green, red, expected;
    };
    // One press per row. From 0 the choice moves to 1 if green is unlocked, else stays 0; from 1
    // it moves to 2 if red is unlocked, else wraps to 0; from 2 it wraps to 0. A value outside the
    // range, such as 7, is left as it is.
    const Case cases[] = {
        {0, 1, 0, 1}, {0, 0, 1, 0},  // locked green stops the cycle even with red unlocked
        {1, 1, 1, 2}, {1, 1, 0, 0}, {2, 1, 1, 0}, {7, 1, 1, 7},
    };
    static constexpr const char* kNames[3] = {"Bird", "Green Bird", "Red Bird"};
    for (const Case& c : cases) {
        SCOPED_TRACE("choice " + std::to_string(c.choice) + " green " + std::to_string(c.green) + " red " +
                     std::to_string(c.red));
        BirdGame game;
        MarkStarted(game.Store(), c.choice, c.green, c.red);
        game.Boot(bird::kMenuScene);
        bird::MenuController& menu = *bird::MenuController::instance;
        menu.ChangeBird();
        EXPECT_EQ(game.Store().GetInt("Selected Bird"), c.expected);
        for (int i = 0; i < 3; ++i) {
            // For the choice 7 no index matches, so all three birds are expected to be hidden.
            EXPECT_EQ(menu.birds[static_cast<size_t>(i)]->ActiveSelf(), i == c.expected) << kNames[i];
        }
    }
}

TEST(BirdFlight, PressesWithinOneStepGiveOneFlapAtExactlyTheBounceSpeed) {
    BirdGame game;
    game.Boot(bird::kPlayScenes[0]);
    game.StartPlay();
    // The acceleration the bird really feels: world gravity times the body's own scale. One step
    // changes the vertical speed by this value times dt.
    const float gravity = game.E().GetSubsystem<engine::PhysicsWorld2D>()->Gravity().y * game.Body().GravityScale();
    const float dt = game.E().time.FixedDeltaTime();
    std::vector<float> afterFlap;
    for (float before : {-5.0f, 2.5f}) {  // falling and rising
        // The sideways speed of 1 is there to be wiped out: the step has to bring it back to 0.
        game.Body().SetVelocity({1.0f, before});
        game.Bird().flapButton->Click();
        // Both clicks land before the next step. If they were queued rather than merged, the
        // second would fire in the following step, where the check expects nothing but gravity.
        game.Bird().flapButton->Click();
        game.Run(1);
        afterFlap.push_back(game.Body().Velocity().y);
        EXPECT_FLOAT_EQ(game.Body().Velocity().x, 0.0f);
        game.Run(1);
        EXPECT_NEAR(game.Body().Velocity().y, afterFlap.back() + gravity * dt, 1e-5f) << "a second flap happened";
    }
    // The flap is applied before the world moves, so one step of gravity is already included in
    // the measured speed.
    EXPECT_NEAR(afterFlap[0], game.Bird().bounceSpeed + gravity * dt, 1e-5f);
    // Equal results from -5 and 2.5 show that a flap sets the speed. If it added to it, the two
    // would differ by 7.5.
    EXPECT_EQ(afterFlap[0], afterFlap[1]);
}

TEST(BirdFlight, TiltFollowsTheVerticalSpeed) {
    struct Case {
        float vy, degrees;
    };
    // Rising or level flight gives no tilt. Falling tilts in proportion up to a speed of 7: -3.5
    // is half of that, so half of -90 degrees. Faster falls stay at -90.
    for (const Case& c : {Case{3.0f, 0.0f}, Case{0.0f, 0.0f}, Case{-3.5f, -45.0f}, Case{-7.0f, -90.0f}, Case{-10.0f, -90.0f}}) {
        EXPECT_FLOAT_EQ(BirdScript::TiltFor(c.vy), c.degrees) << "vy " << c.vy;
    }
    BirdGame game;
    game.Boot(bird::kPlayScenes[0]);
    game.StartPlay();
    game.Body().SetVelocity({0.0f, -3.5f});
    game.Run(1);
    const float z = game.Bird().GetTransform().EulerAngles().z;
    // The angle is read back as a positive value near 315, hence the subtraction. Had the tilt
    // been taken after gravity acted, it would be steeper than -45.
    EXPECT_NEAR(z - 360.0f, -45.0f, 1e-3f) << "the step reads the speed before the world moves";
}

TEST(BirdFlight, CameraFollowsOneUnitFurtherLeftThanPlaced) {
    BirdGame game;
    game.Boot(bird::kPlayScenes[0]);
    Object* camera = game.E().FindWithTag("MainCamera");
    // Measured from the bird object in the controller's list, because the bird instance does not
    // exist before play starts.
    const float placed = camera->transform.Position().x - game.Play().birds[0]->transform.Position().x;
    game.StartPlay();
    game.Run(20);
    EXPECT_NEAR(camera->transform.Position().x - game.Bird().GetPositionX(), placed - 1.0f, 1e-4f);
    EXPECT_GT(game.Bird().GetPositionX(), -1.0f);
}

// Lines the first two pipe pairs up with the bird: through the first gap, into the second's pipe.
void LineUpPipes(BirdGame& game, float secondOffset) {
    // Sorted by x so that index 0 is the pair the bird reaches first; the order of the tag search
    // is not relied on. The caller must have started play, and the scene must hold at least two
    // pairs.
    std::vector<Object*> pairs = game.E().FindAllWithTag("PipeHolder");
    std::sort(pairs.begin(), pairs.end(), [](Object* a, Object* b) { return a->transform.Position().x < b->transform.Position().x; });
    const float y = game.Bird().GetTransform().Position().y;
    pairs[0]->transform.SetPosition({pairs[0]->transform.Position().x, y, 1.0f});
    // Raising the second pair by the offset shifts its gap above the bird's line of flight, which
    // leaves the lower pipe in the way.
    pairs[1]->transform.SetPosition({pairs[1]->transform.Position().x, y + secondOffset, 1.0f});
}

TEST(BirdRun, ScoresThroughAGapAndDiesOnThePipeOrTheGround) {
    struct Case {
        const char* name;
        bool holdHeight;
        int score;
        float diedBeforeX;
    };
    // The pipe case holds its height, clears one gap for a score of 1 and hits the second pair.
    // The ground case keeps gravity and falls before reaching a gap, so it scores 0 and must die
    // earlier.
    for (const Case& c : {Case{"pipe", true, 1, 6.5f}, Case{"ground", false, 0, 4.0f}}) {
        SCOPED_TRACE(c.name);
        BirdGame game;
        game.Boot(bird::kPlayScenes[1]);
        game.StartPlay();
        if (c.holdHeight) game.HoldHeight();
        LineUpPipes(game, 2.6f);  // the bird meets the second pair's lower pipe
        // The limit of 300 frames is 6 s, so a bird that never dies fails the assertion below
        // instead of hanging the test.
        for (int i = 0; i < 300 && game.Bird().isAlive; ++i) game.Run(1);
        ASSERT_FALSE(game.Bird().isAlive);
        EXPECT_EQ(game.Bird().score, c.score);
        EXPECT_LT(game.Bird().GetPositionX(), c.diedBeforeX);
        EXPECT_EQ(game.Play().endScore->text, std::to_string(c.score));
        // Death shows the same panel as a pause; the game over text is what tells the two apart.
        EXPECT_TRUE(game.Play().pausePanel->ActiveSelf());
        EXPECT_TRUE(game.Play().gameOverText->GetObject().ActiveSelf());
        EXPECT_FALSE(game.Play().scoreText->GetObject().ActiveSelf());
        EXPECT_EQ(game.Store().GetInt("High Score"), c.score);
        // Dead: no more forward motion, and the camera stops.
        const float x = game.Bird().GetPositionX();
        const float cameraX = game.E().FindWithTag("MainCamera")->transform.Position().x;
        // These 30 frames are 0.6 s, in which a living bird would cover about 1.8 units. The small
        // tolerance only leaves room for physics settling after the hit.
        game.Run(30);
        EXPECT_NEAR(game.Bird().GetPositionX(), x, 0.05f);
        EXPECT_FLOAT_EQ(game.E().FindWithTag("MainCamera")->transform.Position().x, cameraX);
    }
}

TEST(BirdRun, MedalsAndUnlocksByFinalScore) {
    struct Case {
        int score;
        size_t medal;
        int green, red;
    };
    // The scores sit on both sides of each threshold: 40 and 41 for the second medal and green, 99
    // and 100 for the third medal and red.
    for (const Case& c : {Case{40, 0, 0, 0}, Case{41, 1, 1, 0}, Case{99, 1, 1, 0}, Case{100, 2, 1, 1}}) {
        SCOPED_TRACE("score " + std::to_string(c.score));
        BirdGame game;
        MarkStarted(game.Store(), 0, 0, 0);
        // A best of 70 lies between the cases: 40 and 41 must leave it alone, while 99 and 100
        // must replace it.
        game.Store().SetInt("High Score", 70);
        game.Boot(bird::kPlayScenes[2]);
        game.StartPlay();
        // Called directly, as reaching 100 points by flying would take a long run; only the
        // scoring path is under test.
        game.Play().PlayerDiedShowScore(c.score);
        EXPECT_EQ(game.Play().medalImage->sprite, game.Play().medals[c.medal]);
        EXPECT_EQ(game.Store().GetInt("Green Bird"), c.green);
        EXPECT_EQ(game.Store().GetInt("Red Bird"), c.red);
        EXPECT_EQ(game.Store().GetInt("High Score"), std::max(70, c.score));
        EXPECT_EQ(game.Play().bestScore->text, std::to_string(std::max(70, c.score)));
    }
}

TEST(BirdRun, TilesAndPipesAreRecycledAheadAndNeverLeaveAGap) {
    BirdGame game;
    game.Boot(bird::kPlayScenes[0]);
    game.StartPlay();
    game.Body().SetSimulated(false);  // a ghost bird: it flies on through everything
    Object* camera = game.E().FindWithTag("MainCamera");
    // The orthographic size is half the view's height, so times 9/16 it gives half the width of a
    // portrait screen.
    const float half = camera->GetComponent<engine::Camera>()->orthographicSize * 9.0f / 16.0f;
    auto* pipes = game.E().FindComponent<bird::PipeCollector>();
    const float firstLastPipe = pipes->lastPipesX;
    for (int frame = 0; frame < 500; ++frame) {  // 10 s, 30 units
        game.Run(1);
        const float cx = camera->transform.Position().x;
        for (const char* tag : {"Ground", "Background"}) {
            std::vector<float> xs;
            for (Object* o : game.E().FindAllWithTag(tag)) xs.push_back(o->transform.Position().x);
            std::sort(xs.begin(), xs.end());
            // Tiles are 6 units wide, so centres exactly 6 apart touch without a gap or an
            // overlap. This is checked in every frame, because a late recycle might open a gap for
            // only a moment.
            for (size_t i = 1; i < xs.size(); ++i) ASSERT_NEAR(xs[i] - xs[i - 1], 6.0f, 1e-3f) << tag << " frame " << frame;
            // Half a tile is 3 units: the leftmost tile's left edge must reach the left side of
            // the view, and the next check does the same on the right.
            ASSERT_LE(xs.front() - 3.0f, cx - half) << tag << " frame " << frame;
            ASSERT_GE(xs.back() + 3.0f, cx + half) << tag << " frame " << frame;
        }
    }
    std::vector<Object*> pairs = game.E().FindAllWithTag("PipeHolder");
    std::sort(pairs.begin(), pairs.end(), [](Object* a, Object* b) { return a->transform.Position().x < b->transform.Position().x; });
    for (size_t i = 0; i < pairs.size(); ++i) {
        const glm::vec3 p = pairs[i]->transform.Position();
        // Recycled pairs get a new height, which has to stay between -1.5 and 2.4.
        EXPECT_GE(p.y, -1.5f);
        EXPECT_LE(p.y, 2.4f);
        if (i > 0) {
            EXPECT_NEAR(p.x - pairs[i - 1]->transform.Position().x, 2.5f, 1e-3f);
        }
    }
    // The collector places the next pair from this remembered position, so it has to match the
    // real last pair or the 2.5 spacing would drift.
    EXPECT_FLOAT_EQ(pairs.back()->transform.Position().x, pipes->lastPipesX);
    // Shows that recycling really took place; without it the spacing checks would pass on pipes
    // that never moved.
    EXPECT_GT(pipes->lastPipesX, firstLastPipe + 20.0f);
}

TEST(BirdScreens, PauseOnlyWhileTheBirdLivesAndTheRestartButtonResumes) {
    BirdGame game;
    game.Boot(bird::kPlayScenes[0]);
    game.Play().PauseGame();  // before play: no bird yet
    EXPECT_FALSE(game.Play().pausePanel->ActiveSelf());
    // The scale is 0 because the scene is waiting on its instructions, not because of the pause
    // call, which did nothing.
    EXPECT_EQ(game.E().time.TimeScale(), 0.0f);

    game.StartPlay();
    EXPECT_EQ(game.E().time.TimeScale(), 1.0f);
    game.Play().PauseGame();
    EXPECT_TRUE(game.Play().pausePanel->ActiveSelf());
    EXPECT_FALSE(game.Play().gameOverText->GetObject().ActiveSelf());
    EXPECT_EQ(game.E().time.TimeScale(), 0.0f);
    // One button with two meanings: while the bird lives it resumes, and after death it reloads
    // the scene, as tested further down.
    game.Play().restartGameButton->Click();
    EXPECT_FALSE(game.Play().pausePanel->ActiveSelf());
    EXPECT_EQ(game.E().time.TimeScale(), 1.0f);

    game.Play().PlayerDiedShowScore(3);
    // The score call was made without a collision, so the test marks the bird dead itself.
    game.Bird().isAlive = false;
    game.Play().PauseGame();  // after death: nothing changes
    EXPECT_TRUE(game.Play().gameOverText->GetObject().ActiveSelf());
    EXPECT_EQ(game.E().time.TimeScale(), 1.0f);
    game.Play().restartGameButton->Click();  // now it restarts the scene
    game.harness.RunSeconds(0.8);
    EXPECT_EQ(game.E().scenes.ActiveName(), bird::kPlayScenes[0]);
    // The panel was open before the restart, so finding it closed shows that the scene was rebuilt
    // and not just uncovered.
    EXPECT_FALSE(game.Play().pausePanel->ActiveSelf());
    EXPECT_EQ(game.E().time.TimeScale(), 0.0f) << "a fresh play scene waits for the instructions button";
}

TEST(BirdScreens, MenuFromThePauseFadesCompletelyAtTimeScaleZero) {
    BirdGame game;
    game.Boot(bird::kPlayScenes[0]);
    game.StartPlay();
    game.Play().PauseGame();
    game.E().Find("MenuButton")->GetComponent<engine::UiButton>()->Click();
    Object* canvas = bird::SceneFader::instance->fadeCanvas.Get();
    EXPECT_TRUE(canvas->ActiveSelf());
    // Together with the next wait this brackets the load: 0.66 s is just short of 0.7, and 0.76 s
    // is just past it.
    game.harness.RunSeconds(0.66);
    EXPECT_EQ(game.E().scenes.ActiveName(), bird::kPlayScenes[0]) << "covered for 0.7 s before the load";
    game.harness.RunSeconds(0.1);
    EXPECT_EQ(game.E().scenes.ActiveName(), bird::kMenuScene);
    // The pause's scale of 0 carries over into the menu, so the fade can finish only by running on
    // real time.
    EXPECT_EQ(game.E().time.TimeScale(), 0.0f);
    EXPECT_TRUE(canvas->ActiveSelf());
    game.harness.RunSeconds(1.05);
    EXPECT_FALSE(canvas->ActiveSelf());

    bird::MenuController::instance->PlayGame3();
    game.harness.RunSeconds(0.8);
    EXPECT_EQ(game.E().scenes.ActiveName(), bird::kPlayScenes[2]);
}

// Space does what a tap in the middle of the screen would: start play from the instructions,
// flap while playing, nothing under the pause panel (so no flap waits for the resume).
TEST(BirdScreens, SpaceFollowsWhatIsOnScreen) {
    BirdGame game;
    game.Boot(bird::kPlayScenes[0]);
    // Holds the key for one frame; the release is seen by whichever frame runs next.
    auto space = [&] {
        game.harness.Key(engine::Key::Space, true);
        game.Run(1);
        game.harness.Key(engine::Key::Space, false);
    };
    space();
    EXPECT_EQ(game.E().time.TimeScale(), 1.0f) << "Get Ready gives way to play";
    EXPECT_FALSE(game.Play().instructionsButton->GetObject().ActiveSelf());
    // Stops here if play did not start, since the following lines dereference the bird.
    ASSERT_TRUE(BirdScript::instance);
    // Without gravity the flap's speed stays unchanged, so it can be compared with the bounce
    // speed directly.
    game.HoldHeight();
    game.Run(1);

    space();
    game.Run(1);
    EXPECT_NEAR(game.Body().Velocity().y, game.Bird().bounceSpeed, 1e-4f) << "space flaps while playing";

    // Clears the speed left by the flap above; otherwise the final check for 0 would fail even
    // without a new flap.
    game.HoldHeight();
    game.Play().PauseGame();
    space();
    EXPECT_FALSE(game.Bird().didFlap) << "the pause panel covers the flap area";
    EXPECT_TRUE(game.Play().pausePanel->ActiveSelf());
    game.Play().restartGameButton->Click();  // resume
    // Enough steps for a flap kept from the pause to be applied and show up as upward speed.
    game.Run(2);
    EXPECT_NEAR(game.Body().Velocity().y, 0.0f, 1e-4f) << "no flap was kept for the resume";
}

// The menu's birds flap in real time, so a menu reached from the pause panel (time scale 0)
// is not frozen.
TEST(BirdMenu, BirdsFlapWithTheTimeScaleAtZero) {
    BirdGame game;
    game.E().time.SetTimeScale(0.0f);
    game.Boot(bird::kMenuScene);
    const auto* image = game.E().Find("Bird")->GetComponent<engine::UiImage>();
    std::vector<const engine::Sprite*> seen;
    // Thirty frames are 0.6 s of real time. Each sprite is noted once, so the count is of
    // different wing frames, not of changes.
    for (int frame = 0; frame < 30; ++frame) {
        game.Run(1);
        if (std::find(seen.begin(), seen.end(), image->sprite.get()) == seen.end()) seen.push_back(image->sprite.get());
    }
    EXPECT_EQ(seen.size(), 3u) << "all three wing frames show";
}

// Leaving the game for the hub calls off a fade, whether the back key comes while the fade
// covers (its load still pending), in the frame the fade starts, or while it uncovers after
// its load: the hub stays, uncovered.
TEST(BirdScreens, LeavingDuringAFadeCallsItOff) {
    struct Case {
        const char* name;
        bool fromPause;      // fade from the pause panel to the menu, else from the menu's Play
        double backAfter;    // seconds after the fade started
    };
    // With the load 0.7 s after the start, 0.3 falls before it and 0.9 after it. At 0.0 no time
    // passes, so the click and the back key meet in the same frame.
    const Case cases[] = {
        {"while covering", false, 0.3},
        {"in the same frame", false, 0.0},
        {"while uncovering", true, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BirdGame game;
        // A bare hub with one object is enough: the back key only needs a registered scene to go
        // to.
        game.E().scenes.Register(bird::kHubScene, [](engine::Engine& e) { e.CreateObject("Hub"); });
        game.Boot(c.fromPause ? bird::kPlayScenes[0] : bird::kMenuScene);
        if (c.fromPause) {
            game.StartPlay();
            game.Play().PauseGame();
            game.E().Find("MenuButton")->GetComponent<engine::UiButton>()->Click();
        } else {
            game.E().Find("PlayButton")->GetComponent<engine::UiButton>()->Click();
        }
        game.harness.RunSeconds(c.backAfter);
        // The menu's back key; from the play scene's pause the menu is up by now.
        ASSERT_EQ(game.E().scenes.ActiveName(), bird::kMenuScene);
        // Clears earlier entries, so that the later check on load requests covers only what
        // happens after the back key.
        game.E().trace.Clear();
        game.harness.Key(engine::Key::Back, true);
        game.Run(1);
        game.harness.Key(engine::Key::Back, false);
        // Longer than covering and uncovering together, so a fade that was not called off would
        // have loaded its scene by now.
        game.harness.RunSeconds(2.0);
        EXPECT_EQ(game.E().scenes.ActiveName(), bird::kHubScene);
        EXPECT_FALSE(game.E().trace.Contains("scene: request Gameplay"));
        EXPECT_FALSE(bird::SceneFader::instance->fadeCanvas->ActiveSelf()) << "nothing covers the hub";
    }
}

// The back key leaves a play scene for the game's menu, whatever its screen shows (here the
// instructions, where nothing else would); a second press during the fade changes nothing.
TEST(BirdScreens, BackInAPlaySceneFadesToTheMenuOnce) {
    BirdGame game;
    game.Boot(bird::kPlayScenes[1]);
    // Each press takes 6 frames, so both are over after 0.24 s, well inside the 0.7 s of covering
    // when the load is still pending.
    for (int press = 0; press < 2; ++press) {
        game.harness.Key(engine::Key::Back, true);
        game.Run(1);
        game.harness.Key(engine::Key::Back, false);
        game.Run(5);
    }
    game.harness.RunSeconds(0.8);
    EXPECT_EQ(game.E().scenes.ActiveName(), bird::kMenuScene);
    int requests = 0;
    // Counts requests rather than looking at the final scene, because a second load of the menu
    // would end in the same place.
    for (const auto& entry : game.E().trace.Entries()) requests += entry.Line() == "scene: request MenuHoppel" ? 1 : 0;
    EXPECT_EQ(requests, 1);
}

}  // namespace
