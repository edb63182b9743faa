// Bursts of blocks and of the ball: the piece grid, the turn by block size, pooling and bursts
// that overlap, each in its own colours.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "games/colour_road/boom_control.h"
#include "games/colour_road/color_block_control.h"
#include "tests/games/colour_road/colour_road_game.h"

namespace colour_road_test {
namespace {

using colour_road::BoomControl;
using colour_road::OrangeMest;

// Boots the game and keeps raw pointers to its two controllers. The scene owns them, so they hold
// only while game lives and its scene stays loaded.
struct Bursts {
    Bursts() {
        game.Boot();
        booms = game.Registry().boomControl.Get();
        blocks = game.Registry().colorBlockCrt.Get();
    }
    ColourRoadGame game;
    BoomControl* booms;
    colour_road::ColorBlockControl* blocks;
};

// Piece k sits in column k % 4 and row k / 4. Piece 6, for example, is in column 2 and row 1, so
// it starts at (0.125, 0, 0).
TEST(ColourRoadBursts, TwelvePiecesOnAFourByThreeGrid) {
    const float columns[4] = {-0.375f, -0.125f, 0.125f, 0.375f};
    const float rows[3] = {-0.33f, 0.0f, 0.33f};
    Bursts b;
    OrangeMest* burst = b.booms->GetBoom();
    // Reset starts the flight at once: the checks below read the moved pieces although no frame
    // has been run in between.
    burst->Reset(nullptr);
    for (int k = 0; k < OrangeMest::kPieces; ++k) {
        SCOPED_TRACE(k);
        const glm::vec3 start = OrangeMest::PieceStart(k);
        EXPECT_FLOAT_EQ(start.x, columns[k % 4]);
        EXPECT_NEAR(start.y, rows[k / 4], 1e-6f);
        EXPECT_EQ(start.z, 0.0f);
        // The flight's first step has run: barely shrunk, moved straight out from its start.
        const engine::Transform& piece = burst->listTrans[static_cast<size_t>(k)]->transform;
        EXPECT_NEAR(piece.localScale.x, burst->scale.x, 0.02f);
        EXPECT_NEAR(piece.localScale.y, burst->scale.y, 0.02f);
        // A dot product of 1 between unit vectors means the same direction. No column is 0, so
        // start is never the zero vector and can be normalised even in the middle row.
        EXPECT_NEAR(glm::dot(glm::normalize(piece.localPosition), glm::normalize(start)), 1.0f, 1e-4f);
    }
    b.game.RunSeconds(burst->duration + 0.05);
    for (const auto& piece : burst->listTrans) {
        const glm::vec3 p = piece->transform.localPosition;
        EXPECT_EQ(piece->transform.localScale, glm::vec3(0.0f));
        EXPECT_EQ(p.z, 0.0f) << "pieces fly in the burst's own plane";
        // The farthest start, (0.375, 0.33), lies just under 0.5 from the centre, so a length
        // above 0.5 proves that even a corner piece has flown outwards.
        EXPECT_GT(glm::length(glm::vec2(p)), 0.5f);
    }
}

// The way the block lies decides the turn: a burst for a block along x is turned by 90 degrees
// about y, and one for a block along z is not turned.
TEST(ColourRoadBursts, OnlyABlockOfXScaleOnePointTwoBurstsUnturned) {
    Bursts b;
    for (bool alongX : {false, true}) {
        SCOPED_TRACE(alongX ? "along X" : "along Z");
        colour_road::BlockUnit* block = b.blocks->GetBlock({5, 0, 7}, true, alongX, true);
        OrangeMest* burst = b.booms->GetBoom();
        burst->Boom(block->GetTransform());
        const glm::vec3 angles = burst->GetTransform().EulerAngles();
        EXPECT_NEAR(angles.y, alongX ? 90.0f : 0.0f, 1e-3f);
        // The burst takes x and z from the block and sits at height 2.4 whichever way it is
        // turned.
        EXPECT_EQ(burst->GetTransform().Position(), glm::vec3(5, 2.4f, 7));
    }
}

TEST(ColourRoadBursts, BurstsReturnToThePoolAndOverlappingOnesKeepTheirOwnColours) {
    Bursts b;
    const auto& v = colour_road::kSceneValues;
    colour_road::BlockUnit* yellow = b.blocks->GetBlock({0, 0, 4}, true, false, true);
    colour_road::BlockUnit* blue = b.blocks->GetBlock({0, 0, 8}, false, false, true);
    // Counted after the blocks are made, so that the later growth comes from the bursts alone.
    const size_t objects = b.game.E().ObjectCount();
    b.booms->ShowBoom(yellow->GetTransform());
    b.booms->ShowBoom(blue->GetTransform());  // while the first still plays: a second object
    const auto playing = b.game.E().FindComponents<OrangeMest>();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_NE(playing[0]->boomMat, playing[1]->boomMat);
    EXPECT_EQ(playing[0]->boomMat->GetColor("_TopColor"), v.type1.top);
    EXPECT_EQ(playing[1]->boomMat->GetColor("_TopColor"), v.type2.top);
    const auto* pieceRenderer = playing[0]->listTrans[0]->GetComponent<engine::MeshRenderer>();
    // The pieces draw with the burst's own material, which is why recolouring one burst cannot
    // touch another that plays beside it.
    EXPECT_EQ(pieceRenderer->material, playing[0]->boomMat);

    // Both bursts must be over and back in listBoom before the next one is asked for; otherwise a
    // new object would be made.
    b.game.RunSeconds(1.2 * playing[0]->duration + 0.05);
    EXPECT_EQ(b.booms->listBoom.size(), 2u);
    const size_t made = b.game.E().ObjectCount();
    EXPECT_GT(made, objects);
    // The ball's burst reuses the newest pooled object and takes the road's colours.
    b.booms->ShowPlayerBoom({1, 2.5f, 3}, false, blue->mat);
    EXPECT_EQ(b.game.E().ObjectCount(), made);
    EXPECT_EQ(b.booms->listBoom.size(), 1u);
    // The blue burst was the last to return, so it is the one taken from the pool, and listBoom
    // drops from two entries to one.
    OrangeMest* ballBurst = playing[1];
    EXPECT_EQ(ballBurst->GetTransform().Position(), glm::vec3(1, 2.5f, 3));
    EXPECT_EQ(ballBurst->GetTransform().localScale, glm::vec3(0.8f, 0.8f, 0.3f));
    EXPECT_NEAR(ballBurst->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(ballBurst->boomMat->GetColor("_LeftColor"), v.type2.left);
    // The burst left in the pool keeps the yellow block's colours while the other one is
    // recoloured.
    EXPECT_EQ(playing[0]->boomMat->GetColor("_LeftColor"), v.type1.left);
}

}  // namespace
}  // namespace colour_road_test
