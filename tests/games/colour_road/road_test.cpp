// Road generation and colour blocks on the real scene: the turn and dead-end tables, piece
// geometry, block sizes, the corner life cycle and a long seeded run of departures.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "games/colour_road/color_block_control.h"
#include "tests/games/colour_road/colour_road_game.h"

namespace colour_road_test {
namespace {

using colour_road::BlockUnit;
using colour_road::GameDefine;
using colour_road::RoadControl;
using turn = RoadControl::turn;

// The only three ways a road can run in these tests. They are compared with EXPECT_EQ, so a result
// must match them exactly and not just nearly.
const glm::vec3 kLeft{-1, 0, 0}, kRight{1, 0, 0}, kForward{0, 0, 1};

// Drops the height, so a piece that is raised, sunk or still moving can be compared with a corner,
// which lies at y = 0.
glm::vec3 Flat(glm::vec3 p) { return {p.x, 0.0f, p.z}; }

// The direction a switch entry (Euler angles) points to.
glm::vec3 EntryDirection(glm::vec3 angles) {
    // Exact comparison works because 0 and 180 have exact float values. An angle other than these
    // two reads as forward.
    if (angles.y == 0.0f) return kLeft;
    if (angles.y == 180.0f) return kRight;
    return kForward;
}

// Rounding gives a normalised vector such as (-0.99999994, 0, 0) the same key as (-1, 0, 0),
// namely "-1,0". Without it, tiny errors would make one direction count as two in the sets below.
std::string Key(glm::vec3 d) { return std::to_string(std::lround(d.x)) + "," + std::to_string(std::lround(d.z)); }

// The draw v is passed in, so the limits can be tested without a random source. From left or
// right, v up to 0.5 keeps the direction and anything above goes forward. From forward, 0.67 goes
// on, 0.66 and 0.34 turn left, 0.33 and 0 turn right. No row turns straight from left to right or
// back.
TEST(ColourRoadRoad, RandTurnTable) {
    struct Case {
        turn now;
        float v;
        turn next;
    };
    const Case cases[] = {
        {turn::left, 0.5f, turn::left},       {turn::left, 0.51f, turn::forward},    {turn::left, 0.0f, turn::left},
        {turn::right, 0.5f, turn::right},     {turn::right, 1.0f, turn::forward},    {turn::forward, 0.67f, turn::forward},
        {turn::forward, 0.66f, turn::left},   {turn::forward, 0.34f, turn::left},    {turn::forward, 0.33f, turn::right},
        {turn::forward, 0.0f, turn::right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.now)) + " at " + std::to_string(c.v));
        EXPECT_EQ(RoadControl::NextTurn(c.now, c.v), c.next);
    }
}

// The road arrives along p1 to p2 and leaves along p2 to p3. In the first row x falls from 10 to
// 0, so it arrives going left and leaves forward; the dead end carries straight on to the left. In
// each row the dead end differs from the way the road really takes.
TEST(ColourRoadRoad, DeadEndTable) {
    struct Case {
        const char* name;
        glm::vec3 p1, p2, p3, deadEnd;
    };
    const Case cases[] = {
        {"left then forward: straight on left", {10, 0, 0}, {0, 0, 0}, {0, 0, 12}, kLeft},
        {"right then forward: straight on right", {-10, 0, 0}, {0, 0, 0}, {0, 0, 12}, kRight},
        {"forward, forward: always left", {0, 0, -10}, {0, 0, 0}, {0, 0, 12}, kLeft},
        {"left, left (collinear): forward", {10, 0, 0}, {0, 0, 0}, {-12, 0, 0}, kForward},
        {"forward then right: forward", {0, 0, -10}, {0, 0, 0}, {12, 0, 0}, kForward},
        {"forward then left: forward", {0, 0, -10}, {0, 0, 0}, {-12, 0, 0}, kForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoadControl::DeadEndDirection(c.p1, c.p2, c.p3), c.deadEnd);
    }
}

TEST(ColourRoadRoad, BlocksAreScaledPerAxis) {
    ColourRoadGame game;
    game.Boot();
    colour_road::ColorBlockControl& blocks = *game.Registry().colorBlockCrt;
    const auto& v = colour_road::kSceneValues;
    // Both calls flip all three flags together, so the test fixes their joint effect: true puts
    // blockWidth on x, the height at 2.4 and the type1 colours on the block, while false swaps
    // width and size, uses -3.0 and takes type2.
    BlockUnit* alongX = blocks.GetBlock({3, 0, 4}, true, true, true);
    EXPECT_EQ(alongX->GetTransform().localScale, glm::vec3(v.blockWidth, v.blockTall, v.blockSize));
    EXPECT_EQ(alongX->GetTransform().Position(), glm::vec3(3, 2.4f, 4));
    EXPECT_EQ(alongX->mat->GetColor("_TopColor"), v.type1.top);
    BlockUnit* alongZ = blocks.GetBlock({3, 0, 4}, false, false, false);
    EXPECT_EQ(alongZ->GetTransform().localScale, glm::vec3(v.blockSize, v.blockTall, v.blockWidth));
    EXPECT_EQ(alongZ->GetTransform().Position(), glm::vec3(3, -3.0f, 4));
    EXPECT_EQ(alongZ->mat->GetColor("_FrontColor"), v.type2.front);
    // With one shared material, colouring the second block would recolour the first as well.
    EXPECT_NE(alongX->mat, alongZ->mat);
}

TEST(ColourRoadRoad, CornerLifeCycleRaisesTheCornerAheadAndSinksFromTheThirdDeparture) {
    ColourRoadGame game;
    game.Boot();
    RoadControl& road = game.Road();
    // Three corners make two segments, hence two road pieces. Only the middle corner has a way in
    // and a way out, so there is one dead end.
    ASSERT_EQ(road.listPointActive.size(), 3u);
    EXPECT_EQ(road.listPointActive[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(road.listPointActive[1], glm::vec3(0, 0, 14));
    ASSERT_EQ(road.listRoadActive.size(), 2u);
    ASSERT_EQ(road.listBonusActive.size(), 1u);
    for (const auto& piece : road.listRoadActive) EXPECT_EQ(piece->transform.Position().y, 0.0f);
    EXPECT_EQ(road.listBonusActive[0]->transform.Position().y, 0.0f);

    for (int departure = 1; departure <= 5; ++departure) {
        SCOPED_TRACE("departure " + std::to_string(departure));
        // Taken before PlayerCall, which changes the list at once. The checks up to the next
        // RunSeconds see the state before a single frame has moved anything.
        const size_t truePieces = road.listRoadActive.size();
        road.PlayerCall();
        // The newest corner's pieces wait below; the corner ahead rises over 0.6 s.
        EXPECT_EQ(road.listRoadActive.back()->transform.Position().y, RoadControl::kHiddenRoadY);
        EXPECT_EQ(road.listBonusActive.back()->transform.Position().y, RoadControl::kHiddenRoadY);
        EXPECT_EQ(road.listBlock.back()->GetTransform().Position().y, colour_road::ColorBlockControl::kHiddenY);
        // The list grows from 2 to 3 to 4 and then stays at 4: from the third departure on, one
        // piece leaves the list for each one added, even though its sinking has not run yet.
        EXPECT_EQ(road.listRoadActive.size(), departure >= 3 ? truePieces : truePieces + 1);
        EXPECT_EQ(road.listPointActive.size(), 3u);
        // Well past the rise, so the heights below can be compared exactly.
        game.RunSeconds(1.1);
        const size_t n = road.listRoadActive.size();
        // The last entry belongs to the newest corner, which is still hidden. The corner ahead is
        // the one before it, hence n - 2 here and in the two lists below.
        EXPECT_EQ(road.listRoadActive[n - 2]->transform.Position().y, 0.0f);
        EXPECT_EQ(road.listBonusActive[road.listBonusActive.size() - 2]->transform.Position().y, 0.0f);
        EXPECT_FLOAT_EQ(road.listBlockBonus[road.listBlockBonus.size() - 2]->GetTransform().Position().y, 2.4f);
        const float arrowY = game.Arrows().currentArrow->GetTransform().Position().y;
        EXPECT_EQ(arrowY, 0.0f) << "the switch of the corner ahead stands";
        EXPECT_EQ(road.listRoadDisable.size(), departure >= 3 ? 2u : 0u) << "sunk pieces wait in the pool";
    }
}

TEST(ColourRoadRoad, CornersBuiltBeforeAnySwitchExistsRiseWithoutOne) {
    ColourRoadGame game;
    game.Boot();
    RoadControl& road = game.Road();
    // What a larger firstRoads does at start-up: corners raised before the ball's first departure.
    road.AddNewPoint(true);
    road.AddNewPoint(true);
    // Adding corners places no switch, so raising them must cope with an empty currentArrow.
    EXPECT_FALSE(game.Arrows().currentArrow);
    EXPECT_TRUE(game.E().FindComponents<colour_road::ArrowUnit>().empty());
    EXPECT_EQ(road.listPointActive.size(), 5u);
    game.Run(60);
    // Here even the newest piece stands at 0, whereas after a departure it waits at kHiddenRoadY.
    EXPECT_EQ(road.listRoadActive.back()->transform.Position().y, 0.0f);
}

TEST(ColourRoadRoad, PiecesAreThreeShorterThanTheirSegments) {
    ColourRoadGame game;
    game.Boot(3);
    RoadControl& road = game.Road();
    for (int departure = 0; departure < 40; ++departure) {
        SCOPED_TRACE(departure);
        road.PlayerCall();
        game.Run(70);
        // The true piece of segment p1 -> p2: from 3.75 past p1 to 0.75 past p2.
        const glm::vec3 p1 = road.listPointActive[1], p2 = road.listPointActive[2];
        const engine::Object& piece = *road.listRoadActive.back();
        const glm::vec3 way = p2 - p1;
        const float length = glm::length(way);
        EXPECT_GE(length, GameDefine::roadRandMin);
        EXPECT_LE(length, GameDefine::roadRandMax);
        const glm::vec3 d = way / length;
        const glm::vec3 scale = piece.transform.localScale;
        // Segments run along x or z, so a nonzero d.x tells which scale holds the length. A
        // segment of 10 gives a piece of 7: it starts at 3.75 and ends at 10.75.
        EXPECT_NEAR(std::fabs(d.x) > 0 ? scale.x : scale.z, length - 3.0f, 1e-4f);
        EXPECT_FLOAT_EQ(std::fabs(d.x) > 0 ? scale.z : scale.x, GameDefine::roadWidth);
        EXPECT_FLOAT_EQ(scale.y, GameDefine::roadTall);
        const glm::vec3 centre = Flat(piece.transform.Position());
        EXPECT_NEAR(glm::distance(centre - d * ((length - 3.0f) / 2), p1 + d * 3.75f), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(centre + d * ((length - 3.0f) / 2), p2 + d * 0.75f), 0.0f, 1e-3f);
    }
}

TEST(ColourRoadRoad, AThousandDeparturesKeepTheRulesAndCreateNoObjects) {
    ColourRoadGame game;
    game.Boot(11);
    RoadControl& road = game.Road();
    colour_road::ArrowControl& arrows = game.Arrows();
    size_t objects = 0;
    std::set<std::string> deadEnds;
    for (int departure = 0; departure < 1000; ++departure) {
        SCOPED_TRACE(departure);
        // Copied before PlayerCall, which moves the list on by one corner; read afterwards, the
        // indices would name other corners.
        const glm::vec3 p1 = road.listPointActive[0], p2 = road.listPointActive[1], p3 = road.listPointActive[2];
        game.Registry().colorBlockCrt->SetBlock(*road.listBlock.front());  // as the ball's burst does
        road.PlayerCall();
        // The switch just placed is corner p2's: its two entries are the true and dead-end ways.
        const glm::vec3 trueWay = glm::normalize(p3 - p2);
        const glm::vec3 deadWay = RoadControl::DeadEndDirection(p1, p2, p3);
        // On a turn the dead end is the forward way, otherwise the road itself may be, so one
        // entry is forward at each corner.
        EXPECT_EQ(EntryDirection(arrows.listDirect[0]), kForward);
        // A set, because which entry is the true way varies. Two equal entries would collapse into
        // one key and fail the comparison.
        const std::set<std::string> offered{Key(EntryDirection(arrows.listDirect[0])), Key(EntryDirection(arrows.listDirect[1]))};
        EXPECT_EQ(offered, (std::set<std::string>{Key(trueWay), Key(deadWay)}));
        EXPECT_EQ(Flat(arrows.currentArrow->GetTransform().Position()), p2);
        deadEnds.insert(Key(deadWay));
        // The corner just built: its true block and its dead end's block show opposite schemes.
        const BlockUnit& trueBlock = *road.listBlock.back();
        const BlockUnit& deadBlock = *road.listBlockBonus.back();
        EXPECT_NE(trueBlock.mat->GetColor("_TopColor"), deadBlock.mat->GetColor("_TopColor"));
        // Index 2 is just the end of the last segment, with its way on not yet chosen. Index 1 is
        // the last corner with both ways known, so the newest blocks stand there.
        const glm::vec3 newest = road.listPointActive[1];
        EXPECT_NEAR(glm::distance(Flat(deadBlock.GetTransform().Position()), newest), GameDefine::blockDistance, 1e-3f);
        game.Run(66);
        // By now the pools have filled. The count is taken once and must hold for the remaining
        // 979 departures.
        if (departure == 20) objects = game.E().ObjectCount();
        if (departure > 20) {
            ASSERT_EQ(game.E().ObjectCount(), objects) << "pieces come from the pools";
        }
    }
    EXPECT_EQ(deadEnds.size(), 3u) << "forward, left and right dead ends all occurred";
}

}  // namespace
}  // namespace colour_road_test
