// The obstacle game played headless on its real scene: the visible area, the piece's swing,
// climb and brake, the background hue, items and obstacles, the stored best, the placement
// and removal of groups, obstacle motions, the camera's follow and shake, and restarts.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/camera.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_text.h"
#include "games/obstacle/camera_shake.h"
#include "games/obstacle/display_manager.h"
#include "games/obstacle/follow_player.h"
#include "games/obstacle/game_manager_valet.h"
#include "games/obstacle/obstacle_groups.h"
#include "games/obstacle/obstacle_manager.h"
#include "games/obstacle/obstacle_movement.h"
#include "games/obstacle/obstacle_parent.h"
#include "games/obstacle/obstacle_scene.h"
#include "games/obstacle/player.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Object;
using obstacle::GameManagerValet;
using obstacle::ObstacleManager;
using obstacle::Player;

// One rendered frame in seconds. Waits in the tests are counted in frames through it, so 30 frames
// are half a real second and 600 are ten.
constexpr float kFrame = 1.0f / 60.0f;

// A group root holding one strip across the whole course `y` above it: an item (a root with
// its trigger as a child) or an obstacle part.
engine::Template Strip(const char* tag, float y) {
    // The template keeps the tag's pointer, not a copy of its text, so the string must outlive it;
    // the tests pass Player's constants. Each call builds a new group, so one template can serve
    // every placement.
    return [tag, y](engine::Engine& e) {
        Object* group = e.CreateObject("TestGroup");
        group->AddComponent<obstacle::ObstacleParent>();
        // The text is compared, not the pointer. An item gets an extra object between group and
        // strip, so that picking it up can remove that object and leave the group standing; an
        // obstacle part hangs directly from the group.
        const bool item = std::string(tag) == Player::kItemTag;
        Object* holder = item ? e.CreateObject(obstacle::kItemName, group) : group;
        Object* strip = e.CreateObject(item ? obstacle::kItemTriggerName : "Part", holder);
        strip->tag = tag;
        strip->transform.localPosition = {0.0f, y, 0.0f};
        auto* box = strip->AddComponent<engine::BoxCollider2D>();
        box->size = {40.0f, 0.4f};
        box->isTrigger = true;
        return group;
    };
}

// A group with nothing to hit, for tests that need the piece's motion undisturbed. It still
// carries an ObstacleParent, so it is found by Groups() and is removed once passed, like a full
// group.
engine::Template EmptyGroup() {
    return [](engine::Engine& e) {
        Object* group = e.CreateObject("TestGroup");
        group->AddComponent<obstacle::ObstacleParent>();
        return group;
    };
}

// Strips of `tag` in the first `count` groups placed, nothing in the later ones.
engine::Template FirstGroupsWith(const char* tag, int count) {
    // The count lives behind a shared pointer because Boot copies the template into the manager,
    // and all copies must go on counting together. With a count of 2 the first two calls give a
    // strip and each later one an empty group. The count does not start over, so every game needs
    // its own template.
    auto placed = std::make_shared<int>(0);
    return [placed, count, strip = Strip(tag, 3.0f), empty = EmptyGroup()](engine::Engine& e) {
        return (*placed)++ < count ? strip(e) : empty(e);
    };
}

// The real scene on a headless engine at 60 frames a second (physics at 50 steps a second).
class ObstacleGame {
public:
    explicit ObstacleGame(std::shared_ptr<engine::SettingsStore> store = nullptr) : harness(kFrame, std::move(store)) {
        E().AddSubsystem<engine::PhysicsWorld2D>();
        obstacle::RegisterScenes(E().scenes);
        // An empty scene under the name the menu button and the Back key lead to, so that leaving
        // the game has somewhere to go.
        E().scenes.Register("MainScene", [](engine::Engine&) {});
    }
    engine::Engine& E() { return harness.Engine(); }
    // Loads the scene; the groups it places are copies of `groups` (the real ones when null).
    void Boot(const std::vector<engine::Template>* groups = nullptr) {
        E().Boot(obstacle::kGameScene);
        // The manager exists only once the scene is loaded, and it places its first groups in the
        // first frame, not during Boot. Swapping its templates between the two is therefore in
        // time; after a Run it would be too late for the first groups.
        if (groups) Manager().Obstacles = *groups;
    }
    void Run(int frames) { harness.Run(frames); }
    void Hold(bool down) {
        // The middle of a 540 by 960 screen. The press lasts until Hold(false), however many
        // frames run in between.
        const glm::vec2 centre{270.0f, 480.0f};
        down ? harness.MouseDown(centre) : harness.MouseUp(centre);
    }
    // The components are looked up at each call and not kept, because a scene restart replaces
    // them; a reference taken before the restart must not be used after it. These accessors
    // dereference the result at once, so Boot has to come first.
    Player& Piece() { return *E().FindComponent<Player>(); }
    engine::Body2D& Body() { return *Piece().rb; }
    glm::vec3 At() { return Piece().GetTransform().Position(); }
    GameManagerValet& Valet() { return *E().FindComponent<GameManagerValet>(); }
    ObstacleManager& Manager() { return *E().FindComponent<ObstacleManager>(); }
    engine::Camera& Camera() { return *engine::Camera::Main(E()); }
    // The order of the result is not something to rely on: callers sort the heights or search for
    // the group they want.
    std::vector<Object*> Groups() {
        std::vector<Object*> groups;
        for (auto* parent : E().FindComponents<obstacle::ObstacleParent>()) groups.push_back(&parent->GetObject());
        return groups;
    }
    size_t Count(const char* name) {
        size_t n = 0;
        // Only living root objects count, so an object that is already destroyed but still listed
        // is left out, and so is anything with a parent.
        for (Object* o : E().RootObjects()) n += o->IsAlive() && o->name == name ? 1 : 0;
        return n;
    }

    testsupport::EngineHarness harness;
};

void ExpectColor(const engine::Color& got, const engine::Color& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1e-5f) << "channel " << i;
}

// --- the visible area -----------------------------------------------------------------------

TEST(ObstacleDisplay, EdgesFollowTheCameraSizeTheScreenShapeAndTheMap) {
    struct Case {
        const char* name;
        float size;
        int width, height;
        float mapX, mapY;
        float left, right, down, up, minX, maxY;
    };
    // The half width is size * width / height, here 5 * 540 / 960 = 2.8125, and the default map's
    // limit is 100 / 2 - 2.8125 = 47.1875. A map side other than 100 shifts the edges by half the
    // difference: at 60 wide, 14 * 0.5625 + 20 = 27.875, and the limit is 30 - 7.875 = 22.125. At
    // 300 wide the shift is -100, so left and right change sign.
    const Case cases[] = {
        {"portrait, default map", 5.0f, 540, 960, 100, 100, -2.8125f, 2.8125f, -5.0f, 5.0f, -47.1875f, 45.0f},
        {"landscape, default map", 9.0f, 1600, 900, 100, 100, -16.0f, 16.0f, -9.0f, 9.0f, -34.0f, 41.0f},
        {"square, default map", 3.0f, 800, 800, 100, 100, -3.0f, 3.0f, -3.0f, 3.0f, -47.0f, 47.0f},
        {"portrait, small map", 14.0f, 540, 960, 60, 40, -27.875f, 27.875f, -44.0f, 44.0f, -22.125f, 6.0f},
        {"portrait, wide map", 14.0f, 540, 960, 300, 100, 92.125f, -92.125f, -14.0f, 14.0f, -142.125f, 36.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::EngineHarness h;
        // No frame runs in this test: the edges are read straight after Boot. The screen shape
        // must therefore be set before it, and the camera and map sizes inside the builder.
        h.Engine().screen.SetSize(c.width, c.height);
        obstacle::DisplayManager* display = nullptr;
        h.Boot("Area", [&](engine::Engine& e) {
            Object* camera = e.CreateObject("Main Camera");
            camera->tag = "MainCamera";
            camera->AddComponent<engine::Camera>()->orthographicSize = c.size;
            display = e.CreateObject("GameManagerValet")->AddComponent<obstacle::DisplayManager>();
            display->mapX = c.mapX;
            display->mapY = c.mapY;
        });
        EXPECT_FLOAT_EQ(display->LEFT, c.left);
        EXPECT_FLOAT_EQ(display->RIGHT, c.right);
        EXPECT_FLOAT_EQ(display->DOWN, c.down);
        EXPECT_FLOAT_EQ(display->UP, c.up);
        EXPECT_FLOAT_EQ(display->WIDTH, c.right - c.left);
        EXPECT_FLOAT_EQ(display->HEIGHT, c.up - c.down);
        EXPECT_FLOAT_EQ(display->minX, c.minX);
        EXPECT_FLOAT_EQ(display->maxX, -c.minX);
        EXPECT_FLOAT_EQ(display->maxY, c.maxY);
        EXPECT_FLOAT_EQ(display->minY, -c.maxY);
        EXPECT_EQ(display->LEFT_UP, glm::vec2(c.left, c.up));
        EXPECT_EQ(display->RIGHT_DOWN, glm::vec2(c.right, c.down));
    }
}

TEST(ObstacleDisplay, WithoutACameraTheEdgesStayUnsetAndItIsLogged) {
    testsupport::EngineHarness h;
    obstacle::DisplayManager* display = nullptr;
    h.Boot("Area", [&](engine::Engine& e) { display = e.CreateObject("M")->AddComponent<obstacle::DisplayManager>(); });
    EXPECT_EQ(display->RIGHT, 0.0f);
    EXPECT_TRUE(h.Log().Contains("DisplayManager", engine::LogLevel::Warning));
}

// --- the piece ------------------------------------------------------------------------------

TEST(ObstaclePiece, SwingsTo90PercentOfTheHalfWidthOnBothSidesWhileCreepingUp) {
    ObstacleGame game;
    const std::vector<engine::Template> none{EmptyGroup()};
    game.Boot(&none);
    // RIGHT is half the visible width here, so the expected reach is derived from the display, and
    // the next line checks it against the camera size and the 540 by 960 screen.
    const float reach = 0.9f * game.E().FindComponent<obstacle::DisplayManager>()->RIGHT;
    EXPECT_NEAR(reach, 0.9f * obstacle::kCameraSize * 540.0f / 960.0f, 1e-5f);
    float lowest = 0.0f, highest = 0.0f;
    float y = game.At().y;
    for (int frame = 0; frame < 600; ++frame) {
        game.Run(1);
        const glm::vec3 at = game.At();
        lowest = std::min(lowest, at.x);
        highest = std::max(highest, at.x);
        ASSERT_LE(std::fabs(at.x), reach + 1e-4f);
        // The creep is a fixed step per frame and not a speed times the frame time. It is checked
        // frame by frame, so a single skipped or doubled step shows, which the sum after 600
        // frames might hide in its tolerance.
        ASSERT_NEAR(at.y - y, Player::kCreepPerFrame, 1e-4f) << "frame " << frame;
        ASSERT_EQ(at.z, 0.0f);
        y = at.y;
    }
    // The bound inside the loop would also hold for a piece that stands still, so the extremes
    // must come within 0.002 of the reach on both sides during the ten seconds.
    EXPECT_NEAR(highest, reach, 2e-3f);
    EXPECT_NEAR(lowest, -reach, 2e-3f);
    EXPECT_NEAR(game.At().y, 600 * Player::kCreepPerFrame, 2e-3f);
}

TEST(ObstaclePiece, HoldingPushesOnlyBelowTheTopSpeed) {
    ObstacleGame game;
    const std::vector<engine::Template> none{EmptyGroup()};
    game.Boot(&none);
    game.Run(1);
    // The push below is worked out as force times step time, which is the gain in speed only for a
    // mass of 1.
    ASSERT_NEAR(game.Body().Mass(), 1.0f, 1e-4f);
    const auto* world = game.E().GetSubsystem<engine::PhysicsWorld2D>();
    const float top = static_cast<float>(game.Piece().YspeedMax);
    const float push = static_cast<float>(game.Piece().YaccelerationForce) * game.E().time.FixedDeltaTime();
    game.Hold(true);
    game.Run(1);  // the first push, for the next step
    // Between two steps the speed stands still, so every frame between them decides alike:
    // below the top speed they all push, at or above it none does.
    float before = game.Body().Velocity().y;
    long steps = world->StepCount();
    int pushedSteps = 0, heldSteps = 0;
    for (int frame = 0; frame < 180; ++frame) {
        game.Run(1);
        // With 60 frames to 50 steps a second, about one frame in six runs no step. The velocity
        // cannot have changed in such a frame, and the force it added is taken up by the next
        // step, which is why a gain of two pushes is allowed.
        if (world->StepCount() == steps) continue;
        steps = world->StepCount();
        const float after = game.Body().Velocity().y;
        if (before < top) {
            ASSERT_GT(after, before) << "frame " << frame;
            ASSERT_LE(after, before + 2.0f * push + 1e-4f) << "at most two frames share a step";
            ++pushedSteps;
        } else {
            // Exact equality is meant: at or above the top speed no force acts at all, neither
            // push nor brake nor gravity, so the step leaves the speed as it was.
            ASSERT_EQ(after, before) << "frame " << frame;
            ++heldSteps;
        }
        before = after;
    }
    // Both branches must have been taken often enough, or the checks inside them would prove
    // little.
    EXPECT_GT(pushedSteps, 10);
    EXPECT_GT(heldSteps, 50);
    // The top speed is a limit for pushing, not a cap on the speed. A push decided just below it
    // may carry the piece past it, and the piece then keeps that speed.
    EXPECT_GE(before, top);
}

TEST(ObstaclePiece, AFingerHeldAnywhereClimbsLikeTheMouse) {
    ObstacleGame game;
    const std::vector<engine::Template> none{EmptyGroup()};
    game.Boot(&none);
    game.Run(1);
    Object* hint = game.Valet().touchToMoveTextObj.Get();
    // The finger lands near a corner, far from the centre that Hold uses, to show that the
    // position plays no part.
    game.E().QueueInput(engine::TouchEvent{0, engine::TouchPhase::Began, {40.0f, 900.0f}});
    game.Run(2);
    EXPECT_FALSE(hint->ActiveSelf());
    // No touch event is sent during these frames, so the finger has to count as held from Began
    // until Ended and not only in frames that bring an event.
    game.Run(20);  // the finger stays down, stationary
    const float climbing = game.Body().Velocity().y;
    EXPECT_GT(climbing, 5.0f);
    game.E().QueueInput(engine::TouchEvent{0, engine::TouchPhase::Ended, {40.0f, 900.0f}});
    game.Run(10);
    EXPECT_LT(game.Body().Velocity().y, climbing) << "lifted, it brakes";
}

TEST(ObstaclePiece, ReleasedItBrakesToRestAndNeverMovesDown) {
    // The strong brake stops the piece in less than one step: uncapped, it would go down.
    for (int brake : {30, 400, 5000}) {
        SCOPED_TRACE("brake " + std::to_string(brake));
        ObstacleGame game;
        const std::vector<engine::Template> none{EmptyGroup()};
        game.Boot(&none);
        game.Piece().YdecelerationForce = brake;
        game.Hold(true);
        game.Run(60);
        ASSERT_GT(game.Body().Velocity().y, 5.0f);
        game.Hold(false);
        // Taken after the release but before a frame runs, so the first braking frame is already
        // compared with it.
        float y = game.At().y;
        for (int frame = 0; frame < 300; ++frame) {
            game.Run(1);
            ASSERT_GE(game.At().y, y) << "frame " << frame;
            ASSERT_GE(game.Body().Velocity().y, 0.0f) << "frame " << frame;
            y = game.At().y;
        }
        // Rest means exactly zero and not merely slow. The brake has to end on zero, since any
        // speed left over would show as drift beyond the creep in the next frame.
        EXPECT_EQ(game.Body().Velocity().y, 0.0f) << "at rest";
        game.Run(1);
        EXPECT_NEAR(game.At().y - y, Player::kCreepPerFrame, 1e-4f) << "only the creep is left";
    }
}

// --- the background hue ---------------------------------------------------------------------

TEST(ObstacleColour, EachChangeTakesTheNextTenthOfTheHueAsTheBackground) {
    struct Case {
        float before;
        float hue;
        engine::Color color;
    };
    // The colours are hue, saturation 0.6 and value 0.8, so the lowest channel is 0.8 * (1 - 0.6)
    // = 0.32. At hue 0.1 green lies 0.6 of the way from 0.32 to 0.8, which gives 0.608; at hue 0.7
    // red lies 0.2 of the way, which gives 0.416. The first case wraps from 0.9 to 0 instead of
    // reaching 1.
    const Case cases[] = {
        {0.9f, 0.0f, {0.8f, 0.32f, 0.32f, 1.0f}},
        {0.0f, 0.1f, {0.8f, 0.608f, 0.32f, 1.0f}},
        {0.4f, 0.5f, {0.32f, 0.8f, 0.8f, 1.0f}},
        {0.6f, 0.7f, {0.416f, 0.32f, 0.8f, 1.0f}},
    };
    ObstacleGame game;
    game.Boot();
    game.Run(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hue);
        game.Piece().hueValue = c.before;
        game.Piece().ChangeBackgroundColor();
        EXPECT_FLOAT_EQ(game.Piece().hueValue, c.hue);
        ExpectColor(game.Camera().backgroundColor, c.color);
    }
}

TEST(ObstacleColour, TenChangesComeBackToTheStartingHue) {
    ObstacleGame game;
    game.Boot();
    game.Run(1);
    const float started = game.Piece().hueValue;
    EXPECT_FLOAT_EQ(started * 10.0f, std::round(started * 10.0f)) << "a whole tenth";
    for (int tenth = 0; tenth < 10; ++tenth) {
        SCOPED_TRACE(tenth);
        Player& piece = game.Piece();
        piece.hueValue = static_cast<float>(tenth) / 10.0f;
        // The colour after the first change is the reference. From 0.3, say, that change gives
        // 0.4, the nine after it lead round to 0.3 again, and one more must bring back the very
        // colour of 0.4.
        const engine::Color before = [&] {
            piece.ChangeBackgroundColor();
            return game.Camera().backgroundColor;
        }();
        for (int i = 1; i < 10; ++i) piece.ChangeBackgroundColor();
        // Compared exactly, because ten additions of 0.1 in float could drift. The hue has to land
        // on the same float as tenth / 10 on each round, or the colours would slowly wander off.
        EXPECT_EQ(piece.hueValue, static_cast<float>(tenth) / 10.0f);
        piece.ChangeBackgroundColor();
        EXPECT_EQ(game.Camera().backgroundColor, before);
    }
}

// --- items and obstacles --------------------------------------------------------------------

TEST(ObstacleContacts, AnItemScoresGoesWithItsRootAndLeavesABurstForHalfASecond) {
    ObstacleGame game;
    const std::vector<engine::Template> item{Strip(Player::kItemTag, 3.0f)};
    game.Boot(&item);
    game.Run(1);
    const float hue = game.Piece().hueValue;
    // A handle turns false when its object is destroyed, so it can still be asked after the item
    // has gone, where a raw pointer would dangle.
    engine::Handle<Object> first;
    for (Object* group : game.Groups()) {
        // The group at height 0 is the first one the piece meets, and its first child is the
        // item's root, not the trigger below it.
        if (group->transform.Position().y == 0.0f) first = group->Children().front();
    }
    ASSERT_TRUE(first);
    ASSERT_EQ(first->name, "Item");
    game.Hold(true);
    int frames = 0;
    // The limit of two seconds makes a missed contact fail at the check below instead of looping
    // for ever.
    while (game.Valet().score == 0 && frames < 120) {
        game.Run(1);
        ++frames;
    }
    ASSERT_EQ(game.Valet().score, 1);
    EXPECT_EQ(game.Valet().CurrentScoreText->text, "1");
    EXPECT_EQ(game.E().Settings().GetInt("BestScore", -1), 1);
    // Hues are whole tenths, so 0.85 separates 0.9, which wraps to 0, from 0.8, which still goes
    // up, without depending on how 0.9 is rounded.
    EXPECT_NEAR(game.Piece().hueValue, hue >= 0.85f ? 0.0f : hue + 0.1f, 1e-5f);
    EXPECT_EQ(game.Count("fx_ColorChange"), 1u);
    // The root is checked one frame after the contact, which leaves its destruction time to take
    // effect. The two groups that stay are those at 0 and 50.
    game.Run(1);
    EXPECT_FALSE(first) << "the item's root went";
    EXPECT_EQ(game.Groups().size(), 2u) << "its group stays";
    // With the frame above this makes 28 frames since the contact, or 0.47 s, and the burst is
    // still there. Three more make 31, or 0.52 s, just past its half second.
    game.Run(27);
    EXPECT_EQ(game.Count("fx_ColorChange"), 1u);
    game.Run(3);
    EXPECT_EQ(game.Count("fx_ColorChange"), 0u) << "gone after 0.5 s of game time";
    EXPECT_EQ(game.Valet().score, 1) << "one item, one point";
}

TEST(ObstacleContacts, AnItemTriggerWithoutAParentRemovesItself) {
    ObstacleGame game;
    const std::vector<engine::Template> none{EmptyGroup()};
    game.Boot(&none);
    // The trigger is a root here, with no item object above it to remove. It has to go itself,
    // once, for one point, and the manager must be left as it was.
    Object* loose = game.E().CreateObject("Loose");
    loose->tag = Player::kItemTag;
    loose->transform.localPosition = {0.0f, 2.0f, 0.0f};
    auto* box = loose->AddComponent<engine::BoxCollider2D>();
    box->size = {40.0f, 0.4f};
    box->isTrigger = true;
    box->Rebuild();  // made when added, before the fields were set
    game.Hold(true);
    game.Run(60);
    EXPECT_EQ(game.Valet().score, 1);
    EXPECT_EQ(game.E().Find("Loose"), nullptr);
    EXPECT_EQ(game.E().Find("ObstacleManager")->ActiveInHierarchy(), true);
}

TEST(ObstacleContacts, TheFirstObstacleEndsTheRunInSlowMotionAndTheRestAreIgnored) {
    ObstacleGame game;
    const std::vector<engine::Template> wall{Strip(Player::kObstacleTag, 4.0f)};
    game.Boot(&wall);
    game.Hold(true);
    int frames = 0;
    while (!game.Piece().isDead && frames < 120) {
        game.Run(1);
        ++frames;
    }
    ASSERT_TRUE(game.Piece().isDead);
    EXPECT_EQ(game.Body().Velocity(), glm::vec2(0.0f));
    EXPECT_FLOAT_EQ(game.E().time.TimeScale(), GameManagerValet::kSlowMotionScale);
    EXPECT_TRUE(game.Valet().GameOverEffectPanel->ActiveSelf());
    // The effect panel comes at the moment of death, while the panel with the score and buttons
    // waits; the frame counts below time that wait.
    EXPECT_FALSE(game.Valet().GameOverPanel->ActiveSelf());
    EXPECT_EQ(game.Count("fx_Dead"), 1u);

    // A second obstacle contact changes nothing.
    engine::Collision2D again;
    again.otherTag = Player::kObstacleTag;
    again.other = game.E().FindWithTag(Player::kObstacleTag);
    game.Piece().OnTriggerEnter(again);
    EXPECT_EQ(game.Count("fx_Dead"), 1u);

    const glm::vec3 stopped = game.At();
    // The death slows game time to a tenth, so half a second of it would take 300 frames. The
    // panel appearing at the 30th frame shows that its delay runs on real time, while the burst
    // checked at the end runs on game time.
    game.Run(29);
    EXPECT_FALSE(game.Valet().GameOverPanel->ActiveSelf()) << "not before half a real second";
    game.Run(1);
    EXPECT_TRUE(game.Valet().GameOverPanel->ActiveSelf()) << "30 frames of real time, not 300";
    EXPECT_EQ(game.E().FindByPath("Canvas/GameOverPanel/Card/Score")->GetComponent<engine::UiText>()->text, "0");

    game.Hold(false);
    game.Run(600);  // ten real seconds, one of game time
    EXPECT_EQ(game.At(), stopped) << "the piece stays put";
    EXPECT_FLOAT_EQ(game.E().time.TimeScale(), GameManagerValet::kSlowMotionScale) << "until a scene sets it";
    EXPECT_EQ(game.Count("fx_Dead"), 0u) << "the burst goes after 0.5 s of game time";
}

// --- the best score -------------------------------------------------------------------------

TEST(ObstacleBest, StoredOnlyWhenBeatenAndShownAtStart) {
    struct Case {
        const char* name;
        int storedBefore;  // -1: none
        int items;
        int storedAfter;   // -1: none
        bool bestTextChanged;
    };
    // The -1 keeps "nothing stored" apart from a stored 0, and the last case checks that a run
    // without points creates no entry. In the first case the first item only equals the stored 1,
    // and the second item is the one that beats it.
    const Case cases[] = {
        {"beaten", 1, 2, 2, true},
        {"equalled", 2, 2, 2, false},
        {"not reached", 5, 1, 5, false},
        {"first point ever", -1, 1, 1, true},
        {"no point", -1, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObstacleGame game;
        // The stored best goes in before Boot, because the scene reads it as it starts.
        if (c.storedBefore >= 0) game.E().Settings().SetInt("BestScore", c.storedBefore);
        const std::vector<engine::Template> strips{FirstGroupsWith(Player::kItemTag, c.items)};
        game.Boot(&strips);
        game.Run(1);
        EXPECT_EQ(game.Valet().BestScoreText->text, std::to_string(std::max(0, c.storedBefore)));
        // A marker text shows whether the label is written again at all, which comparing numbers
        // could not tell when the same value is written twice.
        game.Valet().BestScoreText->text = "unchanged";
        // Groups sit 50 apart: climb through each one's strip, then meet nothing.
        game.Hold(true);
        game.Run(60 * 10);
        // The strips lie at 3, 53 and 103, so at this height the piece has passed the third group
        // as well. With at most two items given out, that third one proves that an empty group
        // adds nothing.
        ASSERT_GT(game.At().y, 103.0f) << "climbed through three groups";
        EXPECT_EQ(game.Valet().score, c.items);
        EXPECT_EQ(game.E().Settings().HasKey("BestScore"), c.storedAfter >= 0);
        EXPECT_EQ(game.E().Settings().GetInt("BestScore", -1), c.storedAfter);
        EXPECT_EQ(game.Valet().BestScoreText->text != "unchanged", c.bestTextChanged);
    }
}

// --- placing and removing groups ------------------------------------------------------------

TEST(ObstaclePlacement, OneGroupPerBandFiftyApart) {
    ObstacleGame game;
    const std::vector<engine::Template> none{EmptyGroup()};
    game.Boot(&none);
    EXPECT_TRUE(game.Groups().empty());
    game.Run(1);
    const auto heights = [&] {
        std::vector<float> ys;
        for (Object* g : game.Groups()) {
            EXPECT_EQ(g->Parent(), &game.Manager().GetObject());
            ys.push_back(g->transform.Position().y);
        }
        std::sort(ys.begin(), ys.end());
        return ys;
    };
    EXPECT_EQ(heights(), (std::vector<float>{0.0f, 50.0f})) << "at start and at the first frame";
    // A dead piece neither swings nor creeps, so it stays exactly at the heights set below, and
    // 24.9 cannot creep over to 25 during the three frames.
    game.Piece().isDead = true;  // held where the test puts it
    struct Step {
        float y;
        std::vector<float> expected;
    };
    // A band is 25 high and the height is cut to a whole number first: 24.9 gives 24 / 25 = 0 and
    // 25 gives 1. Each new band adds one group 50 above the last, so the groups run ahead of the
    // piece. Three frames inside the same band still add only one.
    const Step steps[] = {
        {24.9f, {0, 50}},
        {25.0f, {0, 50, 100}},
        {49.9f, {0, 50, 100}},
        {50.0f, {0, 50, 100, 150}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.y);
        game.Piece().GetTransform().SetPosition({0.0f, s.y, 0.0f});
        game.Run(3);
        EXPECT_EQ(heights(), s.expected);
    }
    // The index has gone up once for each of the four groups placed; the count is the number of
    // templates, here the single empty one.
    EXPECT_EQ(game.Manager().ObstacleIndex, 4);
    EXPECT_EQ(game.Manager().ObstacleCount, 1);
    EXPECT_EQ(ObstacleManager::BandOf(-30.0f), -1) << "truncated toward zero before dividing";
    EXPECT_EQ(ObstacleManager::BandOf(-24.9f), 0);
}

TEST(ObstaclePlacement, APassedGroupGoesAtItsNextOnceASecondLook) {
    ObstacleGame game;
    const std::vector<engine::Template> none{EmptyGroup()};
    game.Boot(&none);
    game.Run(1);  // the groups at 0 and 50 start here and look at once
    game.Piece().isDead = true;
    // The jump goes from band 0 straight to band 2, yet only one group is added: a change of band
    // places one group, however many bands were crossed. That is the third group expected below.
    game.Piece().GetTransform().SetPosition({0.0f, 60.0f, 0.0f});
    game.Run(120);
    EXPECT_EQ(game.Groups().size(), 3u) << "60 above is not more than 60";
    // The looks fall at about frames 1, 61 and 121. These five frames end at 126, so moving the
    // piece now leaves nearly a full second: at frame 176 the group is still there, and at 186 the
    // look near 181 has removed it.
    game.Run(5);  // just past a look
    game.Piece().GetTransform().SetPosition({0.0f, 60.5f, 0.0f});
    game.Run(50);
    EXPECT_EQ(game.Groups().size(), 3u) << "waits for its next look";
    game.Run(10);
    std::vector<float> left;
    for (Object* g : game.Groups()) left.push_back(g->transform.Position().y);
    EXPECT_EQ(left.size(), 2u);
    EXPECT_EQ(std::count(left.begin(), left.end(), 0.0f), 0) << "the group at 0 went";
}

TEST(ObstaclePlacement, WithoutTemplatesNothingIsPlacedAndItIsLoggedOnce) {
    ObstacleGame game;
    // An empty list is not the same as a null pointer, for which Boot would keep the real
    // templates.
    const std::vector<engine::Template> none;
    game.Boot(&none);
    game.Run(3);
    // A height of 30 lies in band 1, so the manager tries to place again. That second try is what
    // would log a second warning.
    game.Piece().GetTransform().SetPosition({0.0f, 30.0f, 0.0f});
    game.Run(3);
    EXPECT_TRUE(game.Groups().empty());
    size_t warnings = 0;
    for (const engine::LogEntry& entry : game.harness.Log().Entries()) {
        warnings += entry.message.find("ObstacleManager has no obstacle templates") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1u);
}

TEST(ObstaclePlacement, EveryGroupLeavesItsLowestTenUnitsFree) {
    const std::vector<engine::Template> templates = obstacle::GroupTemplates();
    ASSERT_GE(templates.size(), 4u);
    for (size_t i = 0; i < templates.size(); ++i) {
        SCOPED_TRACE(obstacle::GroupLayouts()[i].name);
        testsupport::EngineHarness h;
        h.Engine().AddSubsystem<engine::PhysicsWorld2D>(glm::vec2(0.0f));
        int touches = 0;
        // Counts obstacle contacts only, so an item inside the free zone would not fail the test.
        // The count is kept by reference in the test body, which reads it after the run.
        struct Probe : engine::Component {
            explicit Probe(int& touches) : touches(touches) {}
            void OnTriggerEnter(const engine::Collision2D& c) override { touches += c.otherTag == Player::kObstacleTag; }
            int& touches;
        };
        h.Boot("Group", [&](engine::Engine& e) {
            Object* probe = e.CreateObject("Probe");
            // Centred at half the safe height and as tall as that height, the box covers exactly
            // the zone from 0 up to it. Neither the world nor the body has gravity, so the probe
            // stays there.
            probe->transform.localPosition = {0.0f, obstacle::kSafeStartHeight / 2.0f, 0.0f};
            probe->AddComponent<engine::Body2D>()->SetGravityScale(0.0f);
            probe->AddComponent<engine::BoxCollider2D>()->size = {30.0f, obstacle::kSafeStartHeight};
            probe->AddComponent<Probe>(touches);
            e.Instantiate(templates[i]);
        });
        // Twelve seconds let moving parts travel through their motion, since a part may begin
        // outside the zone and only later dip into it.
        h.Run(60 * 12);
        EXPECT_EQ(touches, 0);
        EXPECT_NE(h.Engine().FindWithTag(Player::kItemTag), nullptr);
        EXPECT_NE(h.Engine().FindWithTag(Player::kObstacleTag), nullptr);
    }
}

// --- obstacle motion ------------------------------------------------------------------------

TEST(ObstacleMotion, EachMotionRunsOnlyWhenItsSettingAsks) {
    struct Case {
        const char* name;
        obstacle::Motion motion;
        // Expected after n frames of dt.
        std::function<glm::vec3(int n, float dt)> scale;
        std::function<glm::vec3(int n, float dt)> position;
        float degrees;  // about the screen axis after 60 frames
    };
    // The depth of 5 is there to be noticed: the cases that move the part expect it to become 0,
    // and those that leave it alone expect it to stay. The depth of 1 in the scale serves the same
    // purpose.
    const glm::vec3 start{2.0f, 3.0f, 5.0f};
    const glm::vec3 size{1.5f, 2.0f, 1.0f};
    const auto still = [=](int, float) { return start; };
    const auto same = [=](int, float) { return size; };
    // The sine is taken before its angle advances, hence n - 1: the first frame shows the starting
    // angle itself. One scale speed is enough for both axes to be written, the other staying at
    // its fixed angle. A side distance needs a speed to have any effect, while an up-down distance
    // shifts the part even without one: 3 + sin(0.5) * 2 is about 3.96.
    const std::vector<Case> cases{
        {"scale, x speed only", {.scaleSizeValue = 0.5f, .scaleChangeSpeedX = 2.0f, .angleX = 0.3f, .angleY = 0.7f},
         [=](int n, float dt) {
             return glm::vec3(1.5f + std::sin(0.3f + static_cast<float>(n - 1) * dt * 2.0f) * 0.5f, 2.0f + std::sin(0.7f) * 0.5f, 0.0f);
         },
         still, 0.0f},
        {"scale, y speed only", {.scaleSizeValue = 0.5f, .scaleChangeSpeedY = -1.0f, .angleY = 0.2f},
         [=](int n, float dt) {
             return glm::vec3(1.5f, 2.0f + std::sin(0.2f - static_cast<float>(n - 1) * dt) * 0.5f, 0.0f);
         },
         still, 0.0f},
        {"rotation", {.rotationSpeed = 90.0f}, same, still, 90.0f},
        {"side", {.angleForSideMove = 1.0f, .sideMoveDistance = 4.0f, .sideMoveSpeed = 3.0f}, same,
         [=](int n, float dt) { return glm::vec3(2.0f + std::sin(1.0f + static_cast<float>(n - 1) * dt * 3.0f) * 4.0f, 3.0f, 0.0f); },
         0.0f},
        {"side distance without speed", {.angleForSideMove = 1.0f, .sideMoveDistance = 4.0f}, same, still, 0.0f},
        {"up-down without speed", {.angleForUpDownMove = 0.5f, .upDownMoveDistance = 2.0f}, same,
         [=](int, float) { return glm::vec3(2.0f, 3.0f + std::sin(0.5f) * 2.0f, 0.0f); }, 0.0f},
        {"up-down", {.upDownMoveDistance = 2.0f, .upDownMoveSpeed = 1.5f}, same,
         [=](int n, float dt) { return glm::vec3(2.0f, 3.0f + std::sin(static_cast<float>(n - 1) * dt * 1.5f) * 2.0f, 0.0f); },
         0.0f},
        {"nothing", {}, same, still, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::EngineHarness h;
        Object* part = nullptr;
        h.Boot("Motion", [&](engine::Engine& e) {
            Object* group = e.CreateObject("Group");
            // The raised parent tells local from world coordinates: a motion that wrote world
            // positions would be off by 100 in the local height.
            group->transform.localPosition = {0.0f, 100.0f, 0.0f};
            part = e.CreateObject("Part", group);
            part->transform.localPosition = start;
            part->transform.localScale = size;
            obstacle::ApplyMotion(*part->AddComponent<obstacle::ObstacleMovement>(), c.motion);
        });
        for (int n = 1; n <= 60; ++n) {
            h.Run(1);
            const glm::vec3 scale = c.scale(n, kFrame), position = c.position(n, kFrame);
            for (int i = 0; i < 3; ++i) {
                ASSERT_NEAR(part->transform.localScale[i], scale[i], 1e-4f) << "scale " << i << " frame " << n;
                ASSERT_NEAR(part->transform.localPosition[i], position[i], 1e-4f) << "position " << i << " frame " << n;
            }
        }
        const float z = part->transform.LocalEulerAngles().z;
        EXPECT_NEAR(z, c.degrees, 1e-2f);
        EXPECT_NEAR(part->transform.LocalEulerAngles().x, 0.0f, 1e-3f);
    }
}

// --- the camera -----------------------------------------------------------------------------

TEST(ObstacleCamera, FollowsAboveThePieceWithoutPassingItAndKeepsXAtZero) {
    ObstacleGame game;
    const std::vector<engine::Template> none{EmptyGroup()};
    game.Boot(&none);
    Object& camera = game.Camera().GetObject();
    const float offset = static_cast<float>(camera.GetComponent<obstacle::FollowPlayer>()->yOffset);
    game.Hold(true);
    for (int frame = 0; frame < 360; ++frame) {
        // The first 150 frames climb and the other 210, three and a half seconds, let the piece
        // brake and the camera close the gap.
        if (frame == 150) game.Hold(false);
        game.Run(1);
        const glm::vec3 at = camera.transform.Position();
        ASSERT_EQ(at.x, 0.0f);
        // The camera may lag below its target height but not overshoot it, whether the piece is
        // speeding up or braking.
        ASSERT_LE(at.y, game.At().y + offset + 1e-4f) << "frame " << frame;
        ASSERT_FLOAT_EQ(at.z, -10.0f);
    }
    EXPECT_GT(game.At().y, 20.0f);
    EXPECT_NEAR(camera.transform.Position().y, game.At().y + offset, 0.2f) << "caught up once the piece rests";
}

TEST(ObstacleCamera, ShakeStaysWithinItsMagnitudeRunsAtTimeScaleZeroAndReturns) {
    testsupport::EngineHarness h;
    obstacle::CameraShake* shake = nullptr;
    h.Boot("Shake", [&](engine::Engine& e) {
        Object* o = e.CreateObject("Camera");
        o->transform.localPosition = {1.0f, 2.0f, -10.0f};
        shake = o->AddComponent<obstacle::CameraShake>();
    });
    // With game time standing still, the shake can only move and end if it counts real time, as it
    // must during the slow motion after a death.
    h.Engine().time.SetTimeScale(0.0f);
    const glm::vec3 start = shake->GetTransform().localPosition;
    engine::SequenceHandle running = shake->Shake(0.5f, 0.3f);
    int moved = 0;
    for (int frame = 0; frame < 29; ++frame) {
        // The position is read before the frame runs, so the first pass checks what Shake did at
        // the call itself. The 29 frames end just short of the 30 that make 0.5 s, and two more go
        // past it.
        const glm::vec3 at = shake->GetTransform().localPosition;
        ASSERT_LE(std::fabs(at.x - start.x), 0.3f + 1e-6f);
        ASSERT_LE(std::fabs(at.y - start.y), 0.3f + 1e-6f);
        ASSERT_EQ(at.z, start.z);
        // Not every frame has to differ from the start, so a clear majority is asked for; without
        // this check, a shake that did nothing would pass the bounds above.
        moved += at != start;
        h.Run(1);
    }
    EXPECT_GT(moved, 20);
    EXPECT_TRUE(running.IsRunning());
    h.Run(2);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_EQ(shake->GetTransform().localPosition, start);
}

// --- starting again -------------------------------------------------------------------------

TEST(ObstacleRestart, ASceneStartAfterADeathRunsAtFullSpeedWithItsFadeAndHint) {
    ObstacleGame game;
    const std::vector<engine::Template> wall{Strip(Player::kObstacleTag, 4.0f)};
    game.Boot(&wall);
    game.Hold(true);
    game.Run(90);
    ASSERT_TRUE(game.Piece().isDead);
    game.Hold(false);
    game.Run(40);
    ASSERT_TRUE(game.Valet().GameOverPanel->ActiveSelf());
    // A rate other than 60 is set on purpose, so that finding 60 after the restart shows that the
    // scene start sets it.
    game.E().time.SetTargetFrameRate(30);
    // The click runs the button's action, and the new scene is in place after the next frame. From
    // there on the piece and the valet are looked up anew, as the old ones went with the old
    // scene.
    game.E().FindByPath("Canvas/GameOverPanel/Card/RestartButton")->GetComponent<engine::UiButton>()->Click();
    game.Run(1);
    EXPECT_EQ(game.E().scenes.ActiveName(), obstacle::kGameScene);
    EXPECT_EQ(game.E().time.TargetFrameRate(), 60);
    EXPECT_FLOAT_EQ(game.E().time.TimeScale(), 1.0f);
    EXPECT_FALSE(game.Piece().isDead);
    EXPECT_EQ(game.Valet().score, 0);

    Object* fade = game.Valet().StartFadeInObj.Get();
    Object* hint = game.Valet().touchToMoveTextObj.Get();
    EXPECT_TRUE(fade->ActiveSelf());
    // Together with the restart frame this is 29 frames, just under half a second; two more pass
    // it. The hint has no such time limit and stays until the press.
    game.Run(28);
    EXPECT_TRUE(fade->ActiveSelf());
    EXPECT_TRUE(hint->ActiveSelf());
    game.Run(2);
    EXPECT_FALSE(fade->ActiveSelf()) << "gone after 0.5 s";
    game.Hold(true);
    game.Run(1);
    EXPECT_FALSE(hint->ActiveSelf()) << "gone at the first hold";
}

TEST(ObstacleRestart, LeavingAfterADeathRestoresNormalSpeed) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "menu button");
        ObstacleGame game;
        const std::vector<engine::Template> wall{Strip(Player::kObstacleTag, 4.0f)};
        game.Boot(&wall);
        game.Hold(true);
        // Two seconds cover the climb to the wall and the real half second after it, so the panel
        // that holds the menu button is up when it is clicked.
        game.Run(120);
        ASSERT_FLOAT_EQ(game.E().time.TimeScale(), GameManagerValet::kSlowMotionScale);
        if (backKey) {
            game.harness.Key(engine::Key::Back, true);
        } else {
            game.E().FindByPath("Canvas/GameOverPanel/Card/MenuButton")->GetComponent<engine::UiButton>()->Click();
        }
        game.Run(2);
        EXPECT_EQ(game.E().scenes.ActiveName(), "MainScene");
        EXPECT_FLOAT_EQ(game.E().time.TimeScale(), 1.0f);
    }
}

}  // namespace
