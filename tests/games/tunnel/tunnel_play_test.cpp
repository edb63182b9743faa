// The tunnel game's play on the real scene: wall hits against the one wall each section
// tests, drops (placement, collection, leaving the list), the pool, input, the stored
// statistics and the unlocked-ball records, and the start's failures.
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "games/tunnel/object_pool.h"
#include "games/tunnel/utilities.h"
#include "tests/games/tunnel/tunnel_game.h"

namespace {

using engine::LogLevel;
using tunnel::Drop;
using tunnel::GameManager;
using tunneltest::kLeft;
using tunneltest::kRight;
using tunneltest::TunnelGame;
using tunneltest::Xy;
using State = GameManager::GameState;

// The distance from the ball's centre at which a wall counts as touched. The cases below sit just
// either side of it, so it has to agree with the ball's own collision size.
constexpr float kBallRadius = 0.35f;

// Takes world coordinates, as Vertex() returns them, so a position worked out from the walls can
// be passed straight in.
void PlaceBall(TunnelGame& game, glm::vec2 at) { game.Ball().GetTransform().SetPosition({at.x, at.y, 0.0f}); }

// --- walls ---------------------------------------------------------------------------------------

// The second section heads up-left and tests its right wall; the third heads up-right and
// tests its left wall. Each case puts the ball at `out` world units beyond the middle of a
// wall (negative: inside the corridor) and expects a hit or none.
TEST(TunnelCollisions, EachSectionTestsOnlyTheWallItsHeadingSelects) {
    struct Case {
        const char* what;
        size_t row;  // the section from this row to the next
        // False puts the ball at the opposite wall, the one the section ignores, where no distance
        // may count as a hit.
        bool testedWall;
        float out;
        bool hit;
    };
    // With a radius of 0.35, an `out` of -0.348 overlaps the wall by 0.002 and hits, while -0.36
    // leaves a gap of 0.01 and misses. The solid band behind a tested wall is 100 units deep: 60
    // is still inside it, and 100.45 puts even the ball's near edge past its end.
    const Case cases[] = {
        {"up-left, right wall touched", 1, true, -kBallRadius + 0.002f, true},
        {"up-left, right wall just clear", 1, true, -kBallRadius - 0.01f, false},
        {"up-left, deep in the band", 1, true, 60.0f, true},
        {"up-left, below the band's depth", 1, true, 100.0f + kBallRadius + 0.1f, false},
        {"up-left, left wall touched", 1, false, -kBallRadius + 0.002f, false},
        {"up-left, through the left wall", 1, false, 1.0f, false},
        {"up-right, left wall touched", 2, true, -kBallRadius + 0.002f, true},
        {"up-right, left wall just clear", 2, true, -kBallRadius - 0.01f, false},
        {"up-right, deep in the band", 2, true, 60.0f, true},
    };
    for (const Case& k : cases) {
        // Both ball headings must give the same result: the section's direction picks the wall,
        // not the way the ball happens to be moving.
        for (bool turned : {false, true}) {
            SCOPED_TRACE(std::string(k.what) + (turned ? ", ball heading up-right" : ", ball heading up-left"));
            // A fresh game for each combination, because a hit ends the run and would spoil the
            // next check.
            TunnelGame game;
            game.Boot();
            GameManager& m = game.M();
            m.Play();
            // With the clock stopped nothing moves; the first playing frame adds the third section.
            game.E().time.SetTimeScale(0.0f);
            // With `turned` false this is a button release, which leaves the heading at Left; with
            // true it is a press, which swaps it to Right.
            game.E().QueueInput(engine::MouseButtonEvent{0, turned, {10, 10}});
            game.Run(1);
            ASSERT_EQ(m.PlayerDirection(), turned ? GameManager::Direction::Right : GameManager::Direction::Left);
            // Three rows from the boot plus the one added in the first playing frame. Without the
            // fourth row the up-right cases would read past the end of the vertex list.
            ASSERT_EQ(game.Rows(), 4u);
            const size_t a = k.row, b = k.row + 1;
            const bool upLeft = game.Vertex(4 * b + 1).x < game.Vertex(4 * a + 1).x;
            ASSERT_EQ(upLeft, k.row == 1);
            // Up-left sections test the right wall, up-right ones the left wall.
            const bool rightWall = upLeft == k.testedWall;
            // The comparison above gives the right wall for up-left/tested and up-right/untested,
            // and the left wall for the other two pairs. Within a row of four, point 1 is the left
            // wall and point 2 the right.
            const size_t column = rightWall ? 2 : 1;
            const glm::vec2 middle = (game.Vertex(4 * a + column) + game.Vertex(4 * b + column)) * 0.5f;
            // An up-left section runs along kLeft, so its walls face along plus or minus kRight;
            // an up-right section is the mirror case. The vector always points out of the
            // corridor, which is what gives the sign of `out` its meaning.
            const glm::vec2 outward = upLeft ? (rightWall ? kRight : -kRight) : (rightWall ? -kLeft : kLeft);
            PlaceBall(game, middle + outward * k.out);
            // Called directly rather than through a frame, so nothing else can move the ball or
            // change the state between placing it and checking it.
            m.CheckCollisions();
            EXPECT_EQ(m.State() == State::Over, k.hit);
        }
    }
}

// Wall and drop in one frame: the run ends and the drop stays; without the wall it is taken.
TEST(TunnelCollisions, AWallHitWinsOverADropInTheSameFrame) {
    for (bool onWall : {true, false}) {
        SCOPED_TRACE(onWall ? "ball on the wall" : "ball in the corridor");
        TunnelGame game;
        // A chance of 1 makes a section that may carry a drop certain to get one, so the count
        // below does not depend on the random seed.
        game.Boot([](GameManager& m) { m.dropChance = 1.0f; });
        GameManager& m = game.M();
        m.AddTunnel(0.0f, true);
        ASSERT_EQ(m.Drops().size(), 1u);
        m.Play();
        // Vertices 6 and 10 are the right-wall points of rows 1 and 2, the tested wall of the
        // second section.
        const glm::vec2 middle = (game.Vertex(6) + game.Vertex(10)) * 0.5f;
        // The section is 2.5 wide, so 1.25 inwards is its centre line, leaving 0.9 between the
        // ball's edge and either wall.
        const glm::vec2 at = onWall ? middle : middle - kRight * 1.25f;
        PlaceBall(game, at);
        // Kept before the check because a collected drop leaves the list. The object itself is
        // only deactivated, so the pointer can still be read afterwards.
        Drop* drop = m.Drops().front();
        drop->GetTransform().SetPosition({at.x, at.y, 0.0f});
        m.CheckCollisions();
        EXPECT_EQ(m.State() == State::Over, onWall);
        EXPECT_EQ(m.Drops().size(), onWall ? 1u : 0u);
        EXPECT_EQ(drop->GetObject().ActiveSelf(), onWall);
        EXPECT_FLOAT_EQ(m.DropsCollected(), onWall ? 0.0f : 1.0f);
        // The total is written to the store at the moment of collection, so after a wall hit the
        // key must not exist at all.
        EXPECT_EQ(game.Store().HasKey(GameManager::kDropsCollectedKey), !onWall);
    }
}

// --- drops ---------------------------------------------------------------------------------------

TEST(TunnelDrops, EveryDropLiesOnItsStraightStretchClearOfBothWallsByThePadding) {
    TunnelGame game;
    game.E().random.Seed(3);
    game.Boot([](GameManager& m) { m.dropChance = 1.0f; });
    GameManager& m = game.M();
    const float clearance = 0.25f / 2 + m.dropEdgePadding;  // half the drop's collision size, then the padding
    // No run is being played, so nothing is trimmed or collected and the list grows by exactly one
    // drop per section.
    for (int i = 0; i < 150; ++i) {
        m.AddTunnel(0.0f, true);
        ASSERT_EQ(m.Drops().size(), static_cast<size_t>(i + 1));
        // The section just added lies between the last two rows, and its drop is the last in the
        // list.
        const size_t b = game.Rows() - 1, a = b - 1;
        const glm::vec2 la = game.Vertex(4 * a + 1), ra = game.Vertex(4 * a + 2);
        const glm::vec2 lb = game.Vertex(4 * b + 1), rb = game.Vertex(4 * b + 2);
        const glm::vec2 d = glm::normalize(lb - la);
        const glm::vec2 at = Xy(m.Drops().back()->GetTransform().Position());
        // `d` has length 1, so the cross product with a vector from a wall point is the distance
        // at right angles to that wall's line.
        const float fromLeft = std::fabs(tunneltest::Cross(d, at - la)), fromRight = std::fabs(tunneltest::Cross(d, at - ra));
        const float width = std::fabs(tunneltest::Cross(d, ra - la));
        // The two distances add up to the width only for a point between the walls. For a width of
        // 2, a point 0.5 outside would give 0.5 + 2.5 = 3.
        EXPECT_NEAR(fromLeft + fromRight, width, 1e-3f) << "between the walls, section " << i;
        EXPECT_GE(fromLeft, clearance - 1e-3f) << i;
        EXPECT_GE(fromRight, clearance - 1e-3f) << i;
        // Between the two corners, where the stretch is straight.
        const float lowest = std::min(glm::dot(la, d), glm::dot(ra, d)) - 1e-3f;
        const float highest = std::max(glm::dot(lb, d), glm::dot(rb, d)) + 1e-3f;
        EXPECT_GE(glm::dot(at, d), lowest) << i;
        EXPECT_LE(glm::dot(at, d), highest) << i;
        // As a child of the tunnel object, the drop moves down together with the section it lies
        // on.
        EXPECT_EQ(m.Drops().back()->GetObject().Parent(), m.TunnelObject());
    }
}

TEST(TunnelDrops, DropsThatFallBelowTheScreenLeaveTheList) {
    TunnelGame game;
    game.E().random.Seed(5);
    game.Boot([](GameManager& m) { m.dropChance = 1.0f; });
    GameManager& m = game.M();
    m.Play();
    // A drop is the same object when the pool hands it out again: count departures.
    int left = 0;
    // Copies of the list, here and in each frame, because the manager changes its own list while
    // the frame runs.
    std::vector<Drop*> before = m.Drops();
    for (int frame = 0; frame < 900; ++frame) {
        game.PilotFrame();
        ASSERT_EQ(m.State(), State::Playing);
        const std::vector<Drop*> now = m.Drops();
        // The view is 16 units high around y = 0, so -8 is the bottom edge of the screen.
        for (Drop* d : now) ASSERT_GE(d->GetTransform().Position().y, -8.0f) << "frame " << frame;
        // A drop leaves by being collected as well as by falling off, and must be inactive either
        // way. One that left and was handed out again within the same frame would be missed, so
        // `left` can only come out too low, never too high.
        for (Drop* d : before) {
            if (std::find(now.begin(), now.end(), d) != now.end()) continue;
            ++left;
            EXPECT_FALSE(d->GetObject().ActiveSelf()) << "frame " << frame;
        }
        before = now;
    }
    EXPECT_GT(left, 3);
    // Drops are reused: the pool holds fewer than have come and gone.
    EXPECT_LT(m.DropObjectPool()->Objects().size(), static_cast<size_t>(left));
}

// --- the pool ------------------------------------------------------------------------------------

TEST(TunnelPool, GrowsOnlyWhenAllAreInUseAndGivesBackNothingDestroyed) {
    TunnelGame game;
    game.Boot();
    engine::Engine& e = game.E();
    engine::Object* holder = e.CreateObject("holder");
    // Counts calls of the factory, which tells a reused object from a newly made one.
    int made = 0;
    tunnel::ObjectPool pool(e, [&made](engine::Engine& en) { ++made; return en.CreateObject("piece"); }, 5, holder);
    EXPECT_EQ(made, 5);
    for (engine::Object* o : pool.Objects()) {
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(o->Parent(), holder);
    }
    // An object handed out stays inactive: until the caller activates it, it is handed out again.
    engine::Object* first = pool.GetObject();
    EXPECT_EQ(pool.GetObject(), first);
    std::vector<engine::Object*> inUse;
    for (int i = 0; i < 5; ++i) {
        engine::Object* o = pool.GetObject();
        // Being active is what marks an object as in use. Without this line the loop would get the
        // same object five times.
        o->SetActive(true);
        inUse.push_back(o);
    }
    EXPECT_EQ(made, 5);
    // All five are active now, so the pool has to call the factory once more.
    engine::Object* sixth = pool.GetObject();
    EXPECT_EQ(made, 6);
    EXPECT_EQ(std::find(inUse.begin(), inUse.end(), sixth), inUse.end());
    // Detached on purpose, to show that returning an object also puts it back under the holder and
    // does not merely switch it off.
    inUse.front()->SetParent(nullptr);
    pool.ReturnAllObjectsToPool();
    for (engine::Object* o : pool.Objects()) {
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_EQ(o->Parent(), holder);
    }
    // Destroyed objects linger until the frame ends; none may be handed out meanwhile.
    const std::vector<engine::Object*> destroyed = pool.Objects();
    pool.DestroyAllObjects();
    EXPECT_TRUE(pool.Objects().empty());
    // The emptied pool makes one object on demand, the seventh, and not a new batch of five. The
    // handle turns false if its object is destroyed, which the check after the frame relies on.
    engine::Handle<engine::Object> fresh(pool.GetObject());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(std::find(destroyed.begin(), destroyed.end(), fresh.Get()), destroyed.end());
    EXPECT_EQ(made, 7);
    game.Run(1);
    EXPECT_TRUE(fresh);
    // It was never activated, so it still counts as free and comes back instead of an eighth being
    // made.
    EXPECT_EQ(pool.GetObject(), fresh.Get());
}

TEST(TunnelPool, ResetReturnsEveryDropToTheDropPool) {
    TunnelGame game;
    game.Boot([](GameManager& m) { m.dropChance = 1.0f; });
    GameManager& m = game.M();
    EXPECT_EQ(m.DropObjectPool()->Objects().size(), 5u);
    // Eight drops are in use at once, so the pool grows from its first five to eight. It keeps
    // that size after the reset below.
    for (int i = 0; i < 8; ++i) m.AddTunnel(0.0f, true);
    EXPECT_EQ(m.DropObjectPool()->Objects().size(), 8u);
    m.Reset();
    game.Run(1);
    EXPECT_TRUE(m.Drops().empty());
    ASSERT_EQ(m.DropObjectPool()->Objects().size(), 8u);
    for (engine::Object* o : m.DropObjectPool()->Objects()) {
        EXPECT_FALSE(o->ActiveSelf());
        // While in use the drops hung under the tunnel object; the reset must move each one back
        // under the pool's own object.
        ASSERT_NE(o->Parent(), nullptr);
        EXPECT_EQ(o->Parent()->name, "drop_pool");
    }
}

// --- input ---------------------------------------------------------------------------------------

TEST(TunnelInput, UtilitiesReadTheMouseAndEachTouch) {
    using tunnel::Utilities;
    using Events = std::vector<engine::InputEvent>;
    struct Case {
        const char* what;
        Events events;
        // Expected answers for index 0 and index 1. For touches the index is the place in the
        // current list, not the finger's id.
        bool down0, down1, up0, up1;
        glm::vec2 position0, position1;
    };
    const engine::MouseButtonEvent press{0, true, {10, 20}}, release{0, false, {10, 20}};
    const engine::TouchEvent finger{1, engine::TouchPhase::Began, {30, 40}}, second{2, engine::TouchPhase::Began, {50, 60}};
    // Positions come from touches alone: the mouse cases expect zero although their events carry
    // (10, 20). In the last case finger 2 is the only one down, so it reads at index 0.
    const Case cases[] = {
        {"mouse pressed", {press}, true, false, false, false, {0, 0}, {0, 0}},
        {"mouse released", {release}, false, false, true, false, {0, 0}, {0, 0}},
        {"other mouse button", {engine::MouseButtonEvent{1, true, {1, 1}}}, false, false, false, false, {0, 0}, {0, 0}},
        {"one finger down", {finger}, true, false, false, false, {30, 40}, {0, 0}},
        {"two fingers down", {finger, second}, true, true, false, false, {30, 40}, {50, 60}},
        {"second finger only", {second}, true, false, false, false, {50, 60}, {0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new engine for each case, so that a button or finger still held from one case cannot
        // show up in the next.
        testsupport::EngineHarness h;
        h.Boot("Empty", [](engine::Engine&) {});
        for (const engine::InputEvent& ev : k.events) h.Engine().QueueInput(ev);
        h.Run(1);
        const engine::InputState& in = h.Engine().input;
        EXPECT_EQ(Utilities::MouseDown(in, 0), k.down0);
        EXPECT_EQ(Utilities::MouseDown(in, 1), k.down1);
        EXPECT_EQ(Utilities::MouseUp(in, 0), k.up0);
        EXPECT_EQ(Utilities::MouseUp(in, 1), k.up1);
        EXPECT_EQ(Utilities::MousePosition(in, 0), k.position0);
        EXPECT_EQ(Utilities::MousePosition(in, 1), k.position1);
        // A negative index must give zero and not reach into the touch list.
        EXPECT_EQ(Utilities::MousePosition(in, -1), glm::vec2(0.0f));
    }
    // A finger lifted reads as up at its index.
    testsupport::EngineHarness h;
    h.Boot("Empty", [](engine::Engine&) {});
    h.Engine().QueueInput(finger);
    h.Run(1);
    // Sent in a later frame than the touch itself, so the lift is read on its own and not together
    // with the finger going down.
    h.Engine().QueueInput(engine::TouchEvent{1, engine::TouchPhase::Ended, {30, 40}});
    h.Run(1);
    EXPECT_TRUE(Utilities::MouseUp(h.Engine().input, 0));
    EXPECT_FALSE(Utilities::MouseDown(h.Engine().input, 0));
}

TEST(TunnelInput, SeveralPressesInOneFrameSwapTheHeadingOnce) {
    // Two presses in each frame, because two swaps would cancel out and leave the heading at Left;
    // only a single swap ends at Right.
    const std::vector<std::vector<engine::InputEvent>> frames = {
        {engine::MouseButtonEvent{0, true, {100, 100}}, engine::TouchEvent{1, engine::TouchPhase::Began, {200, 200}}},
        {engine::TouchEvent{1, engine::TouchPhase::Began, {200, 200}}, engine::TouchEvent{2, engine::TouchPhase::Began, {300, 300}}},
    };
    for (const auto& events : frames) {
        TunnelGame game;
        game.Boot();
        game.M().Play();
        EXPECT_EQ(game.M().PlayerDirection(), GameManager::Direction::Left);
        for (const engine::InputEvent& ev : events) game.E().QueueInput(ev);
        const float x = game.Ball().GetTransform().Position().x;
        game.Run(1);
        EXPECT_EQ(game.M().PlayerDirection(), GameManager::Direction::Right);
        // The ball has already moved right in the frame of the press, so input is applied before
        // the ball moves.
        EXPECT_GT(game.Ball().GetTransform().Position().x, x);
    }
}

// --- statistics ----------------------------------------------------------------------------------

// Ends a run at `score` points: the clock is stopped, the tunnel moved down so far that the
// score is reached with the ball on the second section's centre line, then the ball pushed
// through its right wall.
void EndRunAt(TunnelGame& game, float score) {
    GameManager& m = game.M();
    m.Play();
    game.E().time.SetTimeScale(0.0f);
    // At a multiplier of 10, a score of 7 needs the tunnel 0.7 units lower.
    const float drop = score / m.scoreMultiplier;
    m.TunnelObject()->transform.localPosition.y = -drop;
    // The second section's centre line runs up-left through the tunnel's origin, over the points
    // (-t, t). Lowered by `drop` it crosses y = 0 at x = -drop, so the ball sits in mid-corridor.
    PlaceBall(game, {-drop, 0.0f});
    // This frame takes the score while the ball is clear of the walls. Only then does the next
    // step move it 2 units sideways, 0.75 past the wall at 1.25, and the following frame ends the
    // run.
    game.Run(1);
    PlaceBall(game, glm::vec2(-drop, 0.0f) + kRight * 2.0f);
    game.Run(1);
    // Restored so that a later reset and run on the same game start with a moving clock.
    game.E().time.SetTimeScale(1.0f);
}

TEST(TunnelStatistics, RunsUpdateTheBestTheAverageAndTheCount) {
    struct Case {
        const char* what;
        int storedHigh, storedAverage, storedTimes;
        std::vector<int> scores;
        int high, average, times;
    };
    // 10 then 15 averages 12.5 and is stored as 12. In the large case the old total is 1500000000
    // × 2 = 3000000000, more than a 32-bit int holds, and divided by 3 runs gives 1000000000. A
    // negative count restarts at 0 and drops the old average: used as it stands, -1 would make the
    // new count, the divisor, 0.
    const Case cases[] = {
        {"a first run's average is its score", 0, 0, 0, {7}, 7, 7, 1},
        {"10 then 15", 0, 0, 0, {10, 15}, 15, 12, 2},
        {"equal to the best", 10, 10, 1, {10}, 10, 10, 2},
        {"below the best", 20, 20, 1, {4}, 20, 12, 2},
        {"sums beyond 32 bits", 0, 1500000000, 2, {0}, 0, 1000000000, 3},
        {"a damaged negative count", 0, 40, -1, {9}, 9, 9, 1},
        {"a damaged count far below zero", 0, 40, -6, {9}, 9, 9, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TunnelGame game;
        game.Store().SetInt(GameManager::kHighScoreKey, k.storedHigh);
        game.Store().SetInt(GameManager::kAverageScoreKey, k.storedAverage);
        game.Store().SetInt(GameManager::kTimesPlayedKey, k.storedTimes);
        // The large multiplier keeps the climbs tiny: even 15 points are only 1.5 units, so the
        // ball stays within the second section.
        game.Boot([](GameManager& m) { m.scoreMultiplier = 10.0f; });
        for (int score : k.scores) {
            EndRunAt(game, static_cast<float>(score));
            ASSERT_EQ(game.M().State(), State::Over);
            EXPECT_EQ(game.M().CurrentScore(), score);
            game.M().Reset();
            game.Run(1);
        }
        // The fallback of -1 keeps a missing key from passing as a stored 0.
        EXPECT_EQ(game.Store().GetInt(GameManager::kHighScoreKey, -1), k.high);
        EXPECT_EQ(game.Store().GetInt(GameManager::kAverageScoreKey, -1), k.average);
        EXPECT_EQ(game.Store().GetInt(GameManager::kTimesPlayedKey, -1), k.times);
        EXPECT_EQ(game.harness.Log().Contains("counting from 0", LogLevel::Warning), k.storedTimes < 0);
    }
}

TEST(TunnelStatistics, TheScoreRoundsHalvesToTheEvenNeighbour) {
    // The first number is the unrounded score, not a distance. 2.5 goes down to 2 and 3.5 up to 4,
    // both even, while 2.4 and 2.6 simply go to the nearest whole number.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {2.4f, 2}, {2.6f, 3}, {0.5f, 0}, {1.5f, 2}};
    for (const auto& [climbed, score] : cases) {
        SCOPED_TRACE(climbed);
        TunnelGame game;
        game.Boot([](GameManager& m) { m.scoreMultiplier = 10.0f; });
        game.M().Play();
        game.E().time.SetTimeScale(0.0f);
        const float drop = climbed / 10.0f;
        game.M().TunnelObject()->transform.localPosition.y = -drop;
        PlaceBall(game, {-drop, 0.0f});
        game.Run(1);
        EXPECT_EQ(game.M().State(), State::Playing);
        EXPECT_EQ(game.M().CurrentScore(), score);
    }
}

TEST(TunnelStatistics, MissingKeysReadZero) {
    TunnelGame game;
    game.Boot();
    const GameManager& m = game.M();
    EXPECT_EQ(m.HighScore(), 0);
    EXPECT_EQ(m.AverageScore(), 0);
    EXPECT_EQ(m.TimesPlayed(), 0);
    EXPECT_EQ(m.CurrentPlayerIndex(), 0);
    EXPECT_EQ(m.DropsCollected(), 0.0f);
    EXPECT_EQ(m.HighScoreYPos(), 0.0f);
    // The boot has already written this key while building the list, so it must be deleted to see
    // what a missing one reads as.
    game.Store().DeleteKey(GameManager::kUnlockedPlayerInfosKey);
    EXPECT_EQ(m.UnlockedPlayerInfos(), "");
}

// --- records -------------------------------------------------------------------------------------

std::vector<bool> Locks(GameManager& m) {
    std::vector<bool> locked;
    for (const auto& info : m.PlayerInfos()) locked.push_back(info.locked);
    return locked;
}

TEST(TunnelRecords, TheStoredUnlockedListIsBuiltOrApplied) {
    struct Case {
        const char* what;
        std::string stored;
        // Records unlocked on top of the first, which the scene leaves unlocked already.
        std::vector<int> unlockedInScene;
        std::string after;
        std::vector<bool> locked;
        int warnings;
    };
    // An existing list is applied but never rewritten, bad entries included. In "0;-1;x;;4;2b; 3"
    // the entries -1, x, the empty one, 2b and " 3" with its space each give a warning, while 0
    // and 4 still unlock their records. A number too large for an int is skipped the same way and
    // does not stop the 1 after it.
    const Case cases[] = {
        {"empty, 0 and 2 unlocked in the scene", "", {2}, "0;2", {false, true, false, true, true}, 0},
        {"empty, only the first", "", {}, "0", {false, true, true, true, true}, 0},
        {"0;7 with five records", "0;7", {}, "0;7", {false, true, true, true, true}, 1},
        {"0;1;3", "0;1;3", {}, "0;1;3", {false, false, true, false, true}, 0},
        {"negative and not numbers", "0;-1;x;;4;2b; 3", {}, "0;-1;x;;4;2b; 3", {false, true, true, true, false}, 5},
        {"far beyond int", "99999999999;1", {}, "99999999999;1", {false, false, true, true, true}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TunnelGame game;
        // For an empty string the key is left out altogether, so the manager builds the list from
        // the records' own locks.
        if (!k.stored.empty()) game.Store().SetString(GameManager::kUnlockedPlayerInfosKey, k.stored);
        game.Boot([&](GameManager& m) {
            for (int i : k.unlockedInScene) m.playerInfos[static_cast<size_t>(i)].locked = false;
        });
        EXPECT_EQ(game.Store().GetString(GameManager::kUnlockedPlayerInfosKey), k.after);
        EXPECT_EQ(Locks(game.M()), k.locked);
        // Counts every warning in the log, so an extra one from anywhere during the boot fails the
        // case too.
        EXPECT_EQ(static_cast<int>(game.harness.Log().Count(LogLevel::Warning)), k.warnings);
        EXPECT_EQ(game.M().State(), State::Idle);
    }
}

TEST(TunnelRecords, ALockedFirstRecordIsUnlockedWithAWarning) {
    TunnelGame game;
    game.Boot([](GameManager& m) { m.playerInfos[0].locked = true; });
    EXPECT_TRUE(game.harness.Log().Has("The first player info cannot be locked!", LogLevel::Warning));
    EXPECT_FALSE(game.M().PlayerInfos()[0].locked);
    // The list is built after the lock has been corrected, so it already contains the first
    // record.
    EXPECT_EQ(game.Store().GetString(GameManager::kUnlockedPlayerInfosKey), "0");
}

TEST(TunnelRecords, SwapPlayerOutsideTheRecordsKeepsTheBall) {
    // The nearest invalid index on each side of the five records, 0 to 4.
    for (int index : {-1, 5}) {
        SCOPED_TRACE(index);
        TunnelGame game;
        game.Boot();
        engine::Handle<tunnel::Player> ball(game.M().CurrentPlayer());
        game.M().SwapPlayer(index);
        // Destruction takes effect when a frame ends, so the handle proves the ball survived only
        // after a frame has run.
        game.Run(1);
        EXPECT_TRUE(game.harness.Log().Has("Player index out of range.", LogLevel::Error));
        ASSERT_TRUE(ball);
        EXPECT_EQ(game.M().CurrentPlayer(), ball.Get());
        EXPECT_FALSE(game.Store().HasKey(GameManager::kCurrentPlayerIndexKey));
    }
}

TEST(TunnelRecords, SwapPlayerStoresTheChoiceAndReplacesTheBallWhereItWas) {
    TunnelGame game;
    game.Boot();
    engine::Handle<tunnel::Player> old(game.M().CurrentPlayer());
    // Moved away from the middle first, so a new ball created at its default place would be
    // noticed.
    PlaceBall(game, {1.5f, 0.0f});
    game.M().SwapPlayer(3);
    game.Run(1);
    EXPECT_FALSE(old);
    ASSERT_NE(game.M().CurrentPlayer(), nullptr);
    EXPECT_EQ(game.M().CurrentPlayer()->GetTransform().Position(), glm::vec3(1.5f, 0.0f, 0.0f));
    EXPECT_EQ(game.Store().GetInt(GameManager::kCurrentPlayerIndexKey, -1), 3);
    // Exactly one: the new ball takes the old one's place and is not added beside it.
    EXPECT_EQ(game.E().FindComponents<tunnel::Player>().size(), 1u);
}

TEST(TunnelRecords, AStoredBallOutsideTheRecordsStartsWithTheFirstBall) {
    for (int stored : {-3, 5, 40}) {
        SCOPED_TRACE(stored);
        TunnelGame game;
        game.Store().SetInt(GameManager::kCurrentPlayerIndexKey, stored);
        game.Boot();
        EXPECT_TRUE(game.harness.Log().Contains("is not one of the 5 ball records", LogLevel::Warning));
        ASSERT_NE(game.M().CurrentPlayer(), nullptr);
        EXPECT_EQ(game.M().State(), State::Idle);
        // Three rows of four points: the start went on to build the tunnel despite the bad index.
        EXPECT_EQ(game.M().TunnelVertices().size(), 12u);
    }
}

TEST(TunnelRecords, AFailedStartLogsWhyAndLeavesEverythingStill) {
    struct Case {
        const char* what;
        // Runs after the scene is built but before the manager's first frame, so the start itself
        // meets the broken setup.
        std::function<void(GameManager&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"perspective camera", [](GameManager& m) { m.gameCamera->orthographic = false; },
         "GameCamera must be an orthographic camera!"},
        {"no camera", [](GameManager& m) { m.gameCamera = nullptr; }, "GameCamera must be an orthographic camera!"},
        {"no ball records", [](GameManager& m) { m.playerInfos.clear(); }, "There are no player infos!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TunnelGame game;
        game.Boot(k.spoil);
        GameManager& m = game.M();
        EXPECT_TRUE(game.harness.Log().Has(k.message, LogLevel::Error));
        // After a failed start each of these calls, and the press below, must do nothing: there is
        // no ball and no tunnel object for them to work on.
        m.Play();
        m.ShowPlayerSelectScreen();
        m.Reset();
        m.SwapPlayer(0);
        game.E().QueueInput(engine::MouseButtonEvent{0, true, {100, 100}});
        game.Run(3);
        EXPECT_EQ(m.State(), State::Idle);
        EXPECT_TRUE(m.startUI->ActiveSelf());
        EXPECT_FALSE(m.gameUI->ActiveSelf());
        EXPECT_FALSE(m.playerSelectUI->ActiveSelf());
        EXPECT_EQ(m.CurrentPlayer(), nullptr);
        EXPECT_EQ(m.TunnelObject(), nullptr);
        EXPECT_EQ(game.E().Find("drop_pool"), nullptr);
        EXPECT_EQ(game.E().Find("backgound_mesh"), nullptr);
        // The start stops before it touches the records, so nothing is written to the store
        // either.
        EXPECT_FALSE(game.Store().HasKey(GameManager::kUnlockedPlayerInfosKey));
    }
}

TEST(TunnelRecords, ABallTemplateWithoutAPlayerLeavesARunWithoutABall) {
    TunnelGame game;
    // The template does produce an object, just one without the component the manager looks for.
    game.Boot([](GameManager& m) { m.playerInfos[0].playerTemplate = [](engine::Engine& e) { return e.CreateObject("Stone"); }; });
    GameManager& m = game.M();
    EXPECT_TRUE(game.harness.Log().Has("Ball 0 has no Player component; the run has no ball", LogLevel::Error));
    EXPECT_EQ(m.CurrentPlayer(), nullptr);
    m.Play();
    game.E().QueueInput(engine::MouseButtonEvent{0, true, {10, 10}});
    // Thirty playing frames with a press among them take the run through steering, moving and wall
    // checks with no ball present.
    game.Run(30);
    EXPECT_EQ(m.State(), State::Playing);
    // The unusable object is destroyed and does not stay behind in the scene.
    EXPECT_EQ(game.E().Find("Stone"), nullptr);
    m.Reset();
    game.Run(1);
    EXPECT_EQ(m.State(), State::Idle);
}

TEST(TunnelRecords, TheSingletonIsTheSceneManagerAndASecondOneIsRefused) {
    TunnelGame game;
    game.Boot();
    EXPECT_EQ(GameManager::Instance(game.E()), &game.M());
    EXPECT_TRUE(GameManager::Exists());
    // Adding it is allowed and gives a warning; the component exists, but the lookup keeps
    // returning the first.
    auto* second = game.E().CreateObject("Another")->AddComponent<GameManager>();
    EXPECT_TRUE(game.harness.Log().Has("[SingletonComponent] Instance already set for type GameManager", LogLevel::Warning));
    EXPECT_EQ(GameManager::Instance(game.E()), &game.M());
    EXPECT_NE(second, &game.M());
    // The object is removed only when the frame ends, hence the frame before the next lookup.
    // `second` stays valid because it lives on a different object.
    game.E().Destroy(&game.M().GetObject());
    game.Run(1);
    // The held one is gone: the next lookup finds the other.
    EXPECT_EQ(GameManager::Instance(game.E()), second);
}

}  // namespace
