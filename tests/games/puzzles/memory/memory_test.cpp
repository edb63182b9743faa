// The memory game on its real scene, played through pointer clicks on the tiles: the deal,
// the reveal paused behind the start panel, the turn lock, the clock, pairs and mismatches,
// taps that must do nothing, the stored level, the two logged errors and the time scale.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/memory/memory_game.h"
#include "games/puzzles/memory/memory_scene.h"
#include "games/puzzles/way_out.h"
#include "tests/support/engine_harness.h"

namespace {

using puzzles::memory::MemoryGame;
using puzzles::memory::MemoryTile;

// Plays rounds of the memory game and checks the state of MemoryGame and MemoryTile against the
// objects in the scene. Options picks a stored level or a board without levels, Game boots the
// scene from it, and the tests address tiles by slot, click them and let time pass. In level mode
// Start must come before RevealAll, because the start panel holds game time at 0 and the reveal
// waits on it. Turn lets a tile finish and report, while Tap returns with the tile still turning.
struct Options {
    std::optional<int> stored{};
    bool useLevels = true;
    // Without levels: the board and how many pictures it draws from.
    int x = 4, y = 3, pictures = 6;
};

// Owns the harness and its running scene. The first frame has run when the constructor returns, so
// the deal is done and its errors are logged.
class Game {
public:
    explicit Game(const Options& o = {}) {
        // Stored before Boot, so that the level is in place when the scene starts.
        if (o.stored) E().Settings().SetInt(MemoryGame::kLevelKey, *o.stored);
        E().scenes.Register(puzzles::kMenuScene, [](engine::Engine&) {});
        // o is copied because the builder runs again on a reload, when the constructor's argument
        // may be gone. The overrides follow BuildScene but precede the first frame, so the deal
        // sees them.
        E().scenes.Register(puzzles::memory::kSceneName, [o](engine::Engine& e) {
            puzzles::memory::BuildScene(e);
            if (o.useLevels) return;
            auto* game = e.FindByPath(kBoard)->GetComponent<MemoryGame>();
            game->useLevels = false;
            game->x = o.x;
            game->y = o.y;
            // The picture count is capped at what the first level has, so a large value cannot run
            // past the end.
            const auto faces = puzzles::memory::Levels().front().images;
            game->images.assign(faces.begin(), faces.begin() + std::min<size_t>(static_cast<size_t>(o.pictures), faces.size()));
        });
        E().Boot(puzzles::memory::kSceneName);
        h.Run(1);
    }
    static constexpr const char* kBoard = "Canvas/Board";
    engine::Engine& E() { return h.Engine(); }
    // Looked up on each call, so that after a reload it finds the new scene's game and not the old
    // one.
    MemoryGame& M() { return *E().FindByPath(kBoard)->GetComponent<MemoryGame>(); }
    engine::Object& Board() { return *E().FindByPath(kBoard); }
    // Slots on the board, in slot order.
    int Slots() { return Board().ChildCount(); }
    // The tile is the slot's first child, and null once a vanished pair has left the slot empty.
    // Tile() dereferences the result, so it needs a slot that still has its tile.
    engine::Object* TileAt(int slot) { return Board().Child(slot)->Child(0); }
    MemoryTile& Tile(int slot) { return *TileAt(slot)->GetComponent<MemoryTile>(); }
    void Start() {
        engine::Object* start = E().FindByPath("Canvas/StartPanel/Start");
        h.Click(engine::RectOf(*start->GetComponent<engine::UiButton>()).ScreenRect().Center());
    }
    // Each wait ends on a whole frame, so the reveal takes a little longer than effectTime.
    void RevealAll() { h.RunSeconds(M().effectTime + 0.5); }
    // A real press and release on the tile.
    void Tap(int slot) { h.Click(engine::RectOf(*TileAt(slot)->GetComponent<engine::UiImage>()).ScreenRect().Center()); }
    // Two slots holding the same picture, and two holding different ones.
    std::pair<int, int> Pair(int skip = 0) {
        // Groups the tiles still on the board by pairIndex and takes the group at position skip,
        // in rising order. More than skip pairs must be left, each with both tiles, or the access
        // runs past the end. A vanishing tile still counts, so callers wait for it to go before
        // asking for the next pair.
        std::map<int, std::vector<int>> byPair;
        for (int s = 0; s < Slots(); ++s) {
            if (TileAt(s)) byPair[Tile(s).pairIndex].push_back(s);
        }
        auto it = byPair.begin();
        std::advance(it, skip);
        return {it->second[0], it->second[1]};
    }
    std::pair<int, int> Mismatch() {
        // Takes one tile from each of the two lowest pairs, so at least two pairs must be left.
        const auto [a, b] = Pair(0);
        const auto [c, d] = Pair(1);
        (void)b;
        (void)d;
        return {a, c};
    }
    // On return the tile has reported to the game, which now holds it as flippedTile or has
    // compared it with the one waiting.
    void Turn(int slot) {
        Tap(slot);
        h.RunSeconds(MemoryTile::kTurnSeconds);
    }
    std::string TimerText() { return E().FindByPath("Canvas/Timer")->GetComponent<engine::UiText>()->text; }
    bool EndShown() { return E().FindByPath("Canvas/EndPanel")->GetComponent<engine::Animator>()->GetBool(MemoryGame::kGameOver); }

    testsupport::EngineHarness h;
};

TEST(MemoryClock, OneDecimal) {
    // 12.36 becomes 12.4, so the tenth is rounded and not cut off; 75 seconds stay 75.0, without
    // minutes.
    const std::pair<float, const char*> cases[] = {{0.0f, "0.0"}, {12.34f, "12.3"}, {12.36f, "12.4"}, {75.0f, "75.0"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(puzzles::memory::TimerText(seconds), text);
}

TEST(MemoryDeal, EveryLevelHoldsHalfAsManyDifferentPicturesEachOnTwoTiles) {
    const auto levels = puzzles::memory::Levels();
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
        SCOPED_TRACE(level);
        Game g({.stored = level});
        g.Start();
        g.RevealAll();
        const int tiles = levels[static_cast<size_t>(level)].x * levels[static_cast<size_t>(level)].y;
        ASSERT_EQ(g.Slots(), tiles);
        std::map<int, int> perPair;
        // Maps each picture to the pairs that show it. A set with two entries would mean that two
        // pairs look alike.
        std::map<const engine::Sprite*, std::set<int>> pairsOfPicture;
        for (int s = 0; s < tiles; ++s) {
            ++perPair[g.Tile(s).pairIndex];
            pairsOfPicture[g.TileAt(s)->Child(1)->GetComponent<engine::UiImage>()->sprite.get()].insert(g.Tile(s).pairIndex);
        }
        EXPECT_EQ(static_cast<int>(perPair.size()), tiles / 2);
        for (const auto& [pair, count] : perPair) EXPECT_EQ(count, 2) << "pair " << pair;
        EXPECT_EQ(static_cast<int>(pairsOfPicture.size()), tiles / 2) << "different pictures";
        for (const auto& [picture, pairs] : pairsOfPicture) EXPECT_EQ(pairs.size(), 1u);
        EXPECT_EQ(g.M().pairsLeft, tiles / 2);
    }
}

TEST(MemoryLevels, StartPanelPausesGameTimeAndOnlyTheFirstTileIsShown) {
    Game g;
    EXPECT_TRUE(g.E().FindByPath("Canvas/StartPanel")->ActiveSelf());
    EXPECT_EQ(g.E().time.TimeScale(), 0.0f);
    EXPECT_EQ(g.E().FindByPath("Canvas/StartPanel/LevelLabel")->GetComponent<engine::UiText>()->text, "LEVEL 1");
    g.h.RunSeconds(3.0);
    // The first tile comes before the first wait, so it appears even with game time at 0; the
    // second needs that wait to end.
    EXPECT_EQ(g.Slots(), 1);
    g.Start();
    EXPECT_FALSE(g.E().FindByPath("Canvas/StartPanel")->ActiveSelf());
    EXPECT_EQ(g.E().time.TimeScale(), 1.0f);
    g.RevealAll();
    EXPECT_EQ(g.Slots(), 12);
}

TEST(MemoryLevels, LabelsAndStoredLevelOnlyInLevelMode) {
    {
        // Level indices count from 0 and labels from 1, so a stored 2 reads LEVEL 3.
        Game g({.stored = 2});
        EXPECT_EQ(g.M().Level(), 2);
        EXPECT_EQ(g.E().FindByPath("Canvas/Caption/Label")->GetComponent<engine::UiText>()->text, "LEVEL 3");
        EXPECT_FALSE(g.E().FindByPath("Canvas/Caption")->GetComponent<engine::UiButton>()->interactable);
        EXPECT_EQ(g.E().FindByPath("Canvas/EndPanel/NewGame/Label")->GetComponent<engine::UiText>()->text, "NEXT LEVEL");
    }
    // The same level is stored here, to show that it does not reach the labels once useLevels is
    // off.
    Game g({.stored = 2, .useLevels = false});
    EXPECT_EQ(g.E().FindByPath("Canvas/Caption/Label")->GetComponent<engine::UiText>()->text, "MEMORY");
    EXPECT_EQ(g.E().FindByPath("Canvas/EndPanel/NewGame/Label")->GetComponent<engine::UiText>()->text, "NEW GAME");
    EXPECT_FALSE(g.E().FindByPath("Canvas/StartPanel")->ActiveSelf());
    EXPECT_EQ(g.E().time.TimeScale(), 1.0f);
    g.RevealAll();
    EXPECT_EQ(g.Slots(), 12) << "without levels the reveal starts at once";
}

TEST(MemoryLevels, StoredLevelsOutOfRangeReadAsTheNearestLevel) {
    // The levels have indices 0 to 4, so 5 is the first value past the end and reads as 4.
    const std::pair<int, int> cases[] = {{-4, 0}, {0, 0}, {4, 4}, {5, 4}, {50, 4}};
    for (const auto& [stored, level] : cases) {
        Game g({.stored = stored});
        EXPECT_EQ(g.M().Level(), level) << stored;
    }
}

TEST(MemoryTurns, ATileTurnsOnceAndReportsAfterTheLock) {
    Game g({.useLevels = false});
    g.RevealAll();
    g.Tap(0);
    EXPECT_FALSE(g.Tile(0).canFlip);
    EXPECT_TRUE(g.Tile(0).FaceUp());
    // 0.6 s falls short of the report and the further 0.15 s passes it, which leaves room for
    // whole frames on both sides.
    g.h.RunSeconds(0.6);
    EXPECT_FALSE(g.M().flippedTile) << "the turn reports 0.7 s after the tap";
    EXPECT_FALSE(g.M().timer);
    g.h.RunSeconds(0.15);
    EXPECT_EQ(g.M().flippedTile.Get(), g.TileAt(0));
    EXPECT_TRUE(g.M().timer) << "the clock starts with the first completed turn";
}

TEST(MemoryTurns, TheClockShowsOneDecimalFromTheFirstTurnOn) {
    Game g({.useLevels = false});
    g.RevealAll();
    EXPECT_EQ(g.TimerText(), "0.0");
    g.Turn(0);
    g.h.RunSeconds(12.3);
    EXPECT_NEAR(g.M().time, 12.3f, 0.05f);
    // Compared with the formatted clock and not with "12.3", because a deviation within the
    // tolerance could round to a neighbouring tenth.
    EXPECT_EQ(g.TimerText(), puzzles::memory::TimerText(g.M().time));
}

TEST(MemoryTurns, APairVanishesAfterASecondAndKeepsItsSlots) {
    Game g({.useLevels = false});
    g.RevealAll();
    const auto [a, b] = g.Pair();
    g.Turn(a);
    g.Turn(b);
    // The count drops when the second tile reports, before the tiles leave the board.
    EXPECT_EQ(g.M().pairsLeft, 5);
    EXPECT_TRUE(g.Tile(a).Vanishing());
    g.h.RunSeconds(0.9);
    EXPECT_NE(g.TileAt(a), nullptr);
    g.h.RunSeconds(0.2);
    EXPECT_EQ(g.TileAt(a), nullptr);
    EXPECT_EQ(g.TileAt(b), nullptr);
    EXPECT_EQ(g.Slots(), 12) << "the empty slots stay, so nothing moves";
}

TEST(MemoryTurns, AMismatchTurnsBackAtOnceAndAThirdTileWaits) {
    Game g({.useLevels = false});
    g.RevealAll();
    const auto [a, c] = g.Mismatch();
    g.Turn(a);
    g.Tap(c);
    // The third pair in order, so p matches neither a nor c.
    const auto [p, q] = g.Pair(2);
    g.Tap(p);  // while c is still turning: allowed, it becomes the first of the next pair
    // c was tapped first and reports first: it does not match a, both turn back, and p then finds
    // flippedTile empty and takes its place. In the other order p would be compared with a.
    g.h.RunSeconds(0.7);
    EXPECT_FALSE(g.Tile(a).FaceUp());
    EXPECT_FALSE(g.Tile(c).FaceUp());
    EXPECT_EQ(g.M().pairsLeft, 6);
    EXPECT_EQ(g.M().flippedTile.Get(), g.TileAt(p));
    g.Turn(q);
    EXPECT_EQ(g.M().pairsLeft, 5);
}

TEST(MemoryTurns, TapsOnAWaitingFaceUpOrVanishingTileDoNothing) {
    Game g({.useLevels = false});
    g.RevealAll();
    const auto [a, b] = g.Pair();
    g.Turn(a);
    g.Turn(a);  // waiting for its partner: not its own partner
    EXPECT_EQ(g.M().flippedTile.Get(), g.TileAt(a));
    EXPECT_EQ(g.M().pairsLeft, 6);
    // Calling the handlers directly as a stray event would: still no pair with itself.
    g.M().tileFlipped(*g.TileAt(a));
    EXPECT_EQ(g.M().pairsLeft, 6);
    // The match shows that neither the repeated tap nor the direct call has cleared a from
    // flippedTile.
    g.Turn(b);
    ASSERT_EQ(g.M().pairsLeft, 5);
    g.Tap(a);  // vanishing
    g.Tap(b);
    // Long enough for a turn to report, had one of these taps started one.
    g.h.RunSeconds(0.7);
    EXPECT_FALSE(g.M().flippedTile);
    EXPECT_EQ(g.M().pairsLeft, 5);
}

TEST(MemoryEnd, EveryPairFoundShowsTheEndOnceAndAdvancesTheLevelOnce) {
    Game g({.stored = 0});
    g.Start();
    g.RevealAll();
    for (int i = 0; i < 6; ++i) {
        const auto [a, b] = g.Pair();
        g.Turn(a);
        g.Turn(b);
        // The pair takes a second to vanish; without this wait Pair() would hand out the same two
        // tiles again.
        g.h.RunSeconds(1.1);
        EXPECT_EQ(g.EndShown(), i == 5) << "after pair " << i;
    }
    EXPECT_EQ(g.M().pairsLeft, 0);
    EXPECT_FALSE(g.M().timer);
    // Level 0 has become 1 and no more, although frames went on after the last match.
    EXPECT_EQ(g.E().Settings().GetInt(MemoryGame::kLevelKey), 1);
    const float stopped = g.M().time;
    g.h.RunSeconds(1.0);
    EXPECT_EQ(g.M().time, stopped);
}

TEST(MemoryEnd, AfterTheLastLevelTheLastLevelIsPlayedAgain) {
    Game g({.stored = 4});
    g.Start();
    g.RevealAll();
    // The last level has 36 tiles, so 18 pairs have to be found.
    for (int i = 0; i < 18; ++i) {
        const auto [a, b] = g.Pair();
        g.Turn(a);
        g.Turn(b);
        g.h.RunSeconds(1.1);
    }
    ASSERT_TRUE(g.EndShown());
    // Index 4 is the highest, so winning leaves the stored level there and does not move it to 5.
    EXPECT_EQ(g.E().Settings().GetInt(MemoryGame::kLevelKey), 4);
}

TEST(MemoryErrors, AnOddBoardDealsTheCopiesMadeAndTooFewPicturesDealNone) {
    {
        // Nine tiles make 9 / 2 = 4 pairs in whole numbers, so eight slots are dealt and the ninth
        // never appears. The round can still be finished.
        Game g({.useLevels = false, .x = 3, .y = 3, .pictures = 6});
        EXPECT_TRUE(g.h.Log().Contains("Odd number of tiles", engine::LogLevel::Error));
        g.RevealAll();
        EXPECT_EQ(g.Slots(), 8);
        EXPECT_EQ(g.M().pairsLeft, 4);
        for (int i = 0; i < 4; ++i) {
            const auto [a, b] = g.Pair();
            g.Turn(a);
            g.Turn(b);
            g.h.RunSeconds(1.1);
        }
        EXPECT_TRUE(g.EndShown());
    }
    // 16 tiles need 8 pictures; with 7 nothing is dealt, not even the seven pairs that could be
    // made.
    Game g({.useLevels = false, .x = 4, .y = 4, .pictures = 7});
    EXPECT_TRUE(g.h.Log().Contains("Not enough images", engine::LogLevel::Error));
    g.RevealAll();
    EXPECT_EQ(g.Slots(), 0);
}

// The time scale belongs to the engine, so the start panel's 0 would outlast the scene and freeze
// the next one. Loading the menu directly bypasses the back button, so the scale must be restored
// whichever way the scene is left.
TEST(MemoryLeaving, GameTimeRunsAgainAfterLeavingFromTheStartPanel) {
    for (bool byLoad : {false, true}) {
        SCOPED_TRACE(byLoad ? "another scene loaded" : "back button");
        Game g;
        ASSERT_EQ(g.E().time.TimeScale(), 0.0f);
        if (byLoad) {
            g.E().scenes.Load(puzzles::kMenuScene);
            g.h.Run(1);
        } else {
            engine::Object* back = g.E().FindByPath("Canvas/Back");
            g.h.Click(engine::RectOf(*back->GetComponent<engine::UiButton>()).ScreenRect().Center());
        }
        g.h.Run(1);
        EXPECT_EQ(g.E().scenes.ActiveName(), puzzles::kMenuScene);
        EXPECT_EQ(g.E().time.TimeScale(), 1.0f);
    }
}

TEST(MemoryLeaving, NewGameReloadsTheSceneOnItsStoredLevelAndQuitEndsTheApp) {
    Game g({.stored = 1});
    g.M().newGame();
    g.h.Run(2);
    EXPECT_EQ(g.E().scenes.ActiveName(), puzzles::memory::kSceneName);
    // No round was won, so the reloaded scene reads the same stored level.
    EXPECT_EQ(g.M().Level(), 1);
    EXPECT_EQ(g.E().time.TimeScale(), 0.0f) << "paused again behind the new start panel";
    EXPECT_FALSE(g.E().QuitRequested());
    g.M().quit();
    EXPECT_TRUE(g.E().QuitRequested());
}

}  // namespace
