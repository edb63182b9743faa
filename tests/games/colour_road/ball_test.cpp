// The ball, the corner switches and the camera on the real scene: judging corners, the switch
// table, taps, test runs, crashes, the burst of passed blocks and the colour change.
#include <cmath>
#include <set>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "games/colour_road/boom_control.h"
#include "games/colour_road/color_block_control.h"
#include "tests/games/colour_road/colour_road_game.h"

namespace colour_road_test {
namespace {

using colour_road::ArrowControl;
using colour_road::RoadControl;

// The tests compare computed directions with these using exact equality, so a direction under test
// has to come out as a clean unit axis: +z is forward, -x left and +x right.
const glm::vec3 kLeft{-1, 0, 0}, kRight{1, 0, 0}, kForward{0, 0, 1};

// Each case describes one corner by three points: where the road comes from, the corner itself at
// the origin, and where it leads next. Entry 0 of the switch is forward in each case, so the table
// only has to give entry 1 and the place of the sign.
TEST(ColourRoadSwitch, SwitchTableAndGetDirect) {
    struct Case {
        const char* name;
        glm::vec3 p1, p2, p3;
        glm::vec3 side;    // entry 1
        glm::vec3 offset;  // of the sign, in units of f
    };
    // In entry 1 a y angle of 0 stands for left and 180 for right. "right then forward", for
    // example, has {0, 180, 0}: the true road is entry 0, and entry 1 would carry the ball
    // straight on to the right.
    const Case cases[] = {
        {"straight on to the right", {-10, 0, 0}, {0, 0, 0}, {12, 0, 0}, {0, 180, 0}, {0, 0, -1}},
        {"straight on to the left", {10, 0, 0}, {0, 0, 0}, {-12, 0, 0}, {0, 0, 0}, {0, 0, -1}},
        {"straight on forward", {0, 0, -10}, {0, 0, 0}, {0, 0, 12}, {0, 0, 0}, {1, 0, 0}},
        {"right then forward", {-10, 0, 0}, {0, 0, 0}, {0, 0, 12}, {0, 180, 0}, {0, 0, -1}},
        {"left then forward", {10, 0, 0}, {0, 0, 0}, {0, 0, 12}, {0, 0, 0}, {0, 0, -1}},
        {"forward then left", {0, 0, -10}, {0, 0, 0}, {-12, 0, 0}, {0, 0, 0}, {1, 0, 0}},
        {"forward then right", {0, 0, -10}, {0, 0, 0}, {12, 0, 0}, {0, 180, 0}, {-1, 0, 0}},
    };
    ColourRoadGame game;
    game.Boot();
    ArrowControl& arrows = game.Arrows();
    // One game serves all the cases, so each SetNewArrow must fully replace the directions and the
    // sign left by the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arrows.SetNewArrow(c.p1, c.p2, c.p3);
        EXPECT_EQ(arrows.listDirect[0], arrows.foward);
        EXPECT_EQ(arrows.listDirect[1], c.side);
        const glm::vec3 sign = arrows.currentArrow->arrow->transform.localPosition;
        // Only x and z scale with f; the height stays at 2.81. An offset of {0, 0, -1} therefore
        // expects (0, 2.81, -f).
        EXPECT_EQ(sign, glm::vec3(c.offset.x * arrows.f, 2.81f, c.offset.z * arrows.f));
        for (bool direct0 : {true, false}) {
            arrows.isDirect0 = direct0;
            // GetDirect has to turn the stored angle into a unit vector: entry 0 gives forward,
            // and entry 1 gives left for an angle of 0 and right for 180.
            const glm::vec3 expected = direct0 ? kForward : (c.side.y == 0.0f ? kLeft : kRight);
            EXPECT_EQ(arrows.GetDirect(), expected);
        }
    }
}

// Follows isDirect0, which flips as soon as a tap is accepted, and roting, which stays set while
// the sign turns. A tap that comes while roting is set must leave isDirect0 alone.
TEST(ColourRoadSwitch, ATapWhileTheSwitchTurnsIsIgnored) {
    ColourRoadGame game;
    game.Boot();
    game.StartRun();
    ArrowControl& arrows = game.Arrows();
    const bool before = arrows.isDirect0;
    game.TapAwayFromButtons();
    EXPECT_EQ(arrows.isDirect0, !before);
    EXPECT_TRUE(arrows.currentArrow->roting);
    game.TapAwayFromButtons();
    EXPECT_EQ(arrows.isDirect0, !before) << "the second tap came while it turned";
    // Twelve frames are 0.2 s, enough for the turn to end. Without this wait the third tap would
    // be dropped like the second.
    game.Run(12);
    EXPECT_FALSE(arrows.currentArrow->roting);
    game.TapAwayFromButtons();
    EXPECT_EQ(arrows.isDirect0, before);
    // Taps on the pause button turn nothing.
    game.Run(12);
    game.ClickAt("Canvas/InGameScreen/PauseButton");
    EXPECT_EQ(arrows.isDirect0, before);
}

TEST(ColourRoadBall, TheFirstDepartureIsUnjudgedAndARightSwitchScores) {
    ColourRoadGame game;
    game.Boot();
    // A plain tap is used here and not StartRun, because StartRun sets isTest and no corner would
    // then score.
    game.TapAwayFromButtons();
    EXPECT_FALSE(game.Player().isFirst);
    EXPECT_FALSE(game.Player().isGameover);
    EXPECT_EQ(game.Canvas().inGameScript->scoreInt, 0);
    for (int corner = 1; corner <= 3; ++corner) {
        SCOPED_TRACE(corner);
        // The switch has to be set again before each corner, since RunCorners(1) returns with a
        // new corner ahead and a new true road.
        game.SetSwitch(true);
        game.RunCorners(1);
        EXPECT_EQ(game.Canvas().inGameScript->scoreInt, corner);
        EXPECT_EQ(game.Canvas().inGameScript->scoreTxt->text, std::to_string(corner));
        EXPECT_FALSE(game.Player().isGameover);
    }
}

// At six corners in a row the switch points into the dead end, which would end a normal run at the
// first of them. With isTest set the run goes on, and the score stays at 0.
TEST(ColourRoadBall, WithIsTestTheBallFollowsTheTrueRoadAndScoresNothing) {
    ColourRoadGame game;
    game.Boot();
    game.StartRun();
    for (int corner = 0; corner < 6; ++corner) {
        game.SetSwitch(false);
        game.RunCorners(1);
    }
    EXPECT_FALSE(game.Player().isGameover);
    EXPECT_EQ(game.Canvas().inGameScript->scoreInt, 0);
    EXPECT_EQ(MainState::GetState(), State::Ingame);
}

TEST(ColourRoadBall, ACrashRollsOntoTheDeadEndHidesTheBallAndEndsTheRun) {
    std::set<std::string> seen;
    // The seed decides the road, so seeds are tried until a crash has been seen in all three
    // dead-end directions. The limit of 39 seeds keeps the search finite, and the check after the
    // loop fails if a direction never came up.
    for (std::uint32_t seed = 1; seed < 40 && seen.size() < 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ColourRoadGame game;
        game.Boot(seed);
        game.TapAwayFromButtons();
        // Pass a few corners, then take the dead end.
        glm::vec3 previous{0, 0, 0};
        // seed % 4 gives 0 to 3 corners before the crash. Seed 4 crashes at the first corner,
        // where previous is still the origin, while seed 7 passes three corners first.
        for (int corner = 0; corner < static_cast<int>(seed % 4); ++corner) {
            game.SetSwitch(true);
            // Read before the ball moves on: once the corner is passed it is no longer the first
            // active point, and DeadEndDirection needs it as the point the road came from.
            previous = game.Road().listPointActive[0];
            game.RunCorners(1);
        }
        const RoadControl& road = game.Road();
        const glm::vec3 corner = road.listPointActive[0];
        const glm::vec3 deadWay = RoadControl::DeadEndDirection(previous, corner, road.listPointActive[1]);
        seen.insert(deadWay == kForward ? "forward" : (deadWay == kLeft ? "left" : "right"));
        game.SetSwitch(false);
        // The hidden model marks the end of the roll. The limit of 200 frames, about 3.3 s, keeps
        // a ball that never crashes from hanging the test.
        for (int frame = 0; frame < 200 && game.Player().model->ActiveSelf(); ++frame) game.Run(1);
        // The ball stops 3.4 units into the dead end at height 2.5. From a corner at (12, 0, 0)
        // with the dead end forward, that is (12, 2.5, 3.4).
        const glm::vec3 stop = corner + deadWay * 3.4f + glm::vec3(0, 2.5f, 0);
        EXPECT_LT(glm::distance(game.Player().GetTransform().Position(), stop), 1e-3f);
        EXPECT_TRUE(game.Player().isGameover);
        EXPECT_TRUE(game.Arrows().isGameOver);
        EXPECT_FALSE(game.Player().model->ActiveSelf());
        EXPECT_TRUE(game.Player().GetObject().ActiveSelf()) << "the crash sequence runs on";
        game.RunSeconds(0.12);
        EXPECT_EQ(MainState::GetState(), State::Waiting);
        game.RunSeconds(1.2);
        EXPECT_EQ(MainState::GetState(), State::GameOver);
        // Even were the state still a run's, taps after the crash turn no switch.
        const bool direct0 = game.Arrows().isDirect0;
        // The lost screen is hidden and the state set back, so that neither of them can be what
        // holds the tap off.
        game.Canvas().lostScript->GetObject().SetActive(false);
        MainState::SetState(State::Ingame);
        game.TapAwayFromButtons();
        EXPECT_EQ(game.Arrows().isDirect0, direct0);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(ColourRoadBall, ThePassedBlockBurstsAfterPointFourSeconds) {
    ColourRoadGame game;
    game.Boot();
    // The pointer is kept through the whole test because the block is pooled, not destroyed, so
    // its position can still be read after the burst.
    colour_road::BlockUnit* block = game.Road().listBlock.front().Get();
    const glm::vec3 at = block->GetTransform().Position();
    colour_road::BoomControl& booms = *game.Registry().boomControl;
    game.StartRun();  // the run set off in the first of its two frames
    game.Run(21);      // 22 frames: 0.37 s
    EXPECT_EQ(block->GetTransform().Position(), at);
    EXPECT_TRUE(game.E().FindComponents<colour_road::OrangeMest>().empty());
    game.Run(2);       // 0.4 s
    // A pooled block is parked far below the road at y = -100, which is how the test tells that it
    // was taken back.
    EXPECT_EQ(block->GetTransform().Position(), glm::vec3(0, -100, 0));
    EXPECT_EQ(game.Registry().colorBlockCrt->PooledCount(), 1u);
    const auto bursts = game.E().FindComponents<colour_road::OrangeMest>();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->GetTransform().Position(), at);
    // The pool is empty because the burst is still playing; a burst goes into listBoom only when
    // it has ended.
    EXPECT_TRUE(booms.listBoom.empty());
}

// Runs the same steps with and without a change of type. The run without a change shows that
// ChangeColor leaves the material alone when the type asked for is the current one.
TEST(ColourRoadBall, TheColourBlendsOnlyOnATypeChange) {
    for (bool change : {false, true}) {
        SCOPED_TRACE(change ? "change" : "same");
        ColourRoadGame game;
        game.Boot();
        colour_road::PlayerControl& player = game.Player();
        const bool type = player.currentType;
        // A currentType of true goes with c1 and false with c2, so the other colour is the target
        // of a change.
        const engine::Color from = type ? player.c1 : player.c2;
        const engine::Color to = type ? player.c2 : player.c1;
        EXPECT_EQ(player.playerMat->MainColor(), from);
        player.ChangeColor(change ? !type : type);
        // The sample is taken 0.4 s plus half of duration after the call, in the middle of the
        // blend, so a changing colour may equal neither end.
        game.RunSeconds(0.4 + player.duration / 2);
        const engine::Color mid = player.playerMat->MainColor();
        if (change) {
            EXPECT_NE(mid, from);
            EXPECT_NE(mid, to);
        } else {
            EXPECT_EQ(mid, from);
        }
        game.RunSeconds(player.duration);
        EXPECT_EQ(player.playerMat->MainColor(), change ? to : from);
        EXPECT_EQ(player.currentType, change ? !type : type);
    }
}

}  // namespace
}  // namespace colour_road_test
