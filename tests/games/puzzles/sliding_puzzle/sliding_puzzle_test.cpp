// The sliding puzzle: its arithmetic (picture slices, inversions, random orders, the parity
// rule against a breadth-first search of the moves from the solved board), then the game on
// its real scene at 540 x 960 (UI scale 0.5), driven by the mouse it polls.
#include <algorithm>
#include <map>
#include <queue>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/store/settings_store.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/sliding_puzzle/sliding_puzzle.h"
#include "games/puzzles/sliding_puzzle/sliding_puzzle_scene.h"
#include "games/puzzles/sliding_puzzle/sliding_rules.h"
#include "tests/support/engine_harness.h"

namespace {

using namespace puzzles::sliding_puzzle;

// Rows count from the top while y is measured from the bottom, so y is (n - 1 - row) times the
// slice height. For 601 x 599 on 4 x 4 the slices are 150 x 149 and row 0 starts at 3 * 149 = 447,
// which leaves one pixel column at the right and three pixel rows at the top outside every slice.
TEST(SlidingSlices, WholePixelSlicesFromTheBottomLeft) {
    struct Case {
        int width, height, n, row, column;
        engine::Rect expected;
    };
    const Case cases[] = {
        // 1000 x 600 on 3 x 3: 333 x 200 slices, the rightmost pixel column unused.
        {1000, 600, 3, 0, 0, {0, 400, 333, 200}},
        {1000, 600, 3, 0, 2, {666, 400, 333, 200}},
        {1000, 600, 3, 2, 2, {666, 0, 333, 200}},
        {1000, 600, 3, 1, 1, {333, 200, 333, 200}},
        {600, 600, 5, 4, 0, {0, 0, 120, 120}},
        {601, 599, 4, 0, 3, {450, 447, 150, 149}},
    };
    for (const Case& c : cases) {
        const engine::Rect r = SliceOf(c.width, c.height, c.n, c.row, c.column);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " n=" << c.n << " (" << c.row << "," << c.column << ")");
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
    const engine::Rect last = SliceOf(1000, 600, 3, 2, 2);
    EXPECT_EQ(last.x + last.width, 999.0f);
}

TEST(SlidingInversions, CountsLargerBeforeSmallerAndIgnoresTheGap) {
    // Eight numbers in descending order invert all 8 * 7 / 2 = 28 pairs. In {3, 0, 1, 2} the 3
    // stands before 1 and 2, which makes 2; counting the gap as a number would make it 3 and flip
    // the parity.
    const std::pair<std::vector<int>, int> cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 0}, 0},
        {{2, 1, 3, 4, 5, 6, 7, 8, 0}, 1},
        {{1, 2, 3, 0, 4, 5, 6, 7, 8}, 0},  // the gap counts for nothing wherever it is
        {{8, 7, 6, 5, 4, 3, 2, 1, 0}, 28},
        {{3, 0, 1, 2}, 2},
    };
    for (const auto& [numbers, inversions] : cases) {
        EXPECT_EQ(Inversions(numbers), inversions);
        EXPECT_EQ(EvenInversions(numbers), inversions % 2 == 0);
    }
}

TEST(SlidingDeals, RandomOrderIsAPermutationAndVaries) {
    engine::Random random(7);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 50; ++i) {
        std::vector<int> order = RandomOrder(random, 8);
        // The order is stored before the sort below, because sorting turns every permutation of 0
        // to 7 into the same vector and the set would end with one entry.
        seen.insert(order);
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
    // There are 8! = 40320 orders, so 50 draws should hardly repeat. The bound of 40 leaves room
    // for a few collisions, and the fixed seed makes the outcome repeatable.
    EXPECT_GT(seen.size(), 40u);
}

// Every arrangement reachable from the solved n x n board by sliding tiles into the gap.
std::set<std::vector<int>> Reachable(int n) {
    std::vector<int> solved;
    for (int i = 1; i < n * n; ++i) solved.push_back(i);
    solved.push_back(0);
    // Breadth-first search over whole boards, with 0 for the gap. The state count is (n * n)! / 2,
    // which is 12 for n = 2 and 181440 for n = 3; a 4 x 4 board has about 10^13, so callers must
    // keep n at 3 or below.
    std::set<std::vector<int>> seen{solved};
    std::queue<std::vector<int>> open;
    open.push(solved);
    while (!open.empty()) {
        const std::vector<int> board = open.front();
        open.pop();
        const int gap = static_cast<int>(std::find(board.begin(), board.end(), 0) - board.begin());
        const int r = gap / n, c = gap % n;
        // Neighbours are formed as row and column pairs, not as index offsets, so that a step
        // cannot wrap round an edge. With the gap at cell 5 of a 3 x 3 board (row 1, column 2) the
        // step to the right gives column 3 and is dropped, whereas index 6 would be the start of
        // the next row.
        const std::pair<int, int> steps[] = {{r, c + 1}, {r, c - 1}, {r + 1, c}, {r - 1, c}};
        for (const auto& [nr, nc] : steps) {
            if (nr < 0 || nc < 0 || nr >= n || nc >= n) continue;
            std::vector<int> next = board;
            std::swap(next[static_cast<size_t>(gap)], next[static_cast<size_t>(nr * n + nc)]);
            // A board is marked as seen when it is found, so it enters the queue once and the
            // search ends when no new board turns up.
            if (seen.insert(next).second) open.push(next);
        }
    }
    return seen;
}

// Two checks together give the equivalence: every reachable board with the gap home is even, and
// there are as many of them as there are even boards, so none is left out. The counts are 3! / 2 =
// 3 for n = 2 and 8! / 2 = 20160 for n = 3.
TEST(SlidingDeals, WithTheGapHomeEvenInversionsAreExactlyTheSolvableBoards) {
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        const std::set<std::vector<int>> reachable = Reachable(n);
        int gapHome = 0;
        for (const auto& board : reachable) {
            if (board.back() != 0) continue;
            ++gapHome;
            EXPECT_TRUE(EvenInversions(board));
        }
        // Half of the (n² − 1)! arrangements with the gap home: all the even ones.
        int all = 1;
        for (int i = 2; i < n * n; ++i) all *= i;
        EXPECT_EQ(gapHome, all / 2);
    }
}

// --- the game on its scene -------------------------------------------------------------------

struct Options {
    // Written to the settings only when storeLevel is true, so that a missing key can be tested
    // apart from a stored 0.
    int stored = 0;
    bool storeLevel = false;
    std::vector<int> sizes{};  // levels of these sizes instead of the scene's own
    // True moves tiles by dragging; false is the tap mode, in which one click on a tile beside the
    // gap moves it.
    bool slide = true;
    unsigned seed = 1;
    bool mouseInput = true;
};

// Runs the real scene on an engine of its own, so tests share no settings or random state. Cells
// are numbered from 0, row by row from the top left, while tiles are numbered from 1 and 0 stands
// for the gap; the helpers below convert between the two.
class Game {
public:
    // The seed and the stored level must be set before Boot, because the level is read and the
    // tiles are dealt while the scene starts up.
    explicit Game(const Options& o = {}) {
        E().random.Seed(o.seed);
        if (o.storeLevel) E().Settings().SetInt(SlidingPuzzle::kLevelKey, o.stored);
        // The options are captured by value, since the registered builder outlives the
        // constructor's argument, which is often a temporary. The overrides are applied inside the
        // builder, before any frame is stepped.
        E().scenes.Register(kSceneName, [o](engine::Engine& e) {
            BuildScene(e);
            auto* game = e.FindByPath(kBoard)->GetComponent<SlidingPuzzle>();
            game->slide = o.slide;
            game->mouseInput = o.mouseInput;
            if (o.sizes.empty()) return;
            game->puzzles.clear();
            // The side of 300 divides evenly by 2, 3, 4 and 5, the sizes the tests ask for, so the
            // slices leave no remainder.
            for (int n : o.sizes) game->puzzles.push_back({engine::Texture::Solid(300, 300, {1, 1, 1, 1}), n});
        });
        E().Boot(kSceneName);
        h.RunSeconds(1.5);  // base tiles, the deal and the reveal
    }
    static constexpr const char* kBoard = "Canvas/Board";
    engine::Engine& E() { return h.Engine(); }
    SlidingPuzzle& P() { return *E().FindByPath(kBoard)->GetComponent<SlidingPuzzle>(); }
    int N() { return P().size; }
    engine::UiRect& Base(int cell) { return *P().baseTiles[static_cast<size_t>(cell)]->GetComponent<engine::UiRect>(); }
    // Tile k is stored at index k - 1. The number must lie between 1 and n * n - 1; the gap's 0
    // has no tile and would index out of range.
    engine::Object& TileNumbered(int number) { return *P().tiles[static_cast<size_t>(number - 1)].mainTile; }
    glm::vec2 Screen(int cell) { return Base(cell).ScreenRect().Center(); }
    // Puts the tiles as listed: the number on each cell, 0 for the gap.
    void Arrange(const std::vector<int>& numbersByCell) {
        // Only positions are written and no move is made, so arranging the solved board does not
        // complete the puzzle. A tile missing from the list stays where it was and may share a
        // cell with another, so each number should be listed once.
        for (size_t cell = 0; cell < numbersByCell.size(); ++cell) {
            if (numbersByCell[cell] == 0) continue;
            TileNumbered(numbersByCell[cell]).GetComponent<engine::UiRect>()->anchoredPosition = Base(static_cast<int>(cell)).anchoredPosition;
        }
        h.Run(1);
    }
    static std::vector<int> Solved(int n) {
        std::vector<int> board;
        for (int i = 1; i < n * n; ++i) board.push_back(i);
        board.push_back(0);
        return board;
    }
    // Press, MoveTo and Release each hand over one event and then step one frame. The game polls
    // the mouse once a frame, so events put into the same frame would hide the positions between
    // them.
    void Press(glm::vec2 at) {
        h.MouseDown(at);
        h.Run(1);
    }
    void MoveTo(glm::vec2 at) {
        E().QueueInput(engine::MouseMoveEvent{at});
        h.Run(1);
    }
    void Release(glm::vec2 at) {
        h.MouseUp(at);
        h.Run(1);
    }
    // Press on `from`, move through `path` one frame each, release at the last point.
    void Drag(glm::vec2 from, const std::vector<glm::vec2>& path) {
        Press(from);
        for (const glm::vec2& p : path) MoveTo(p);
        Release(path.empty() ? from : path.back());
    }
    void Tap(glm::vec2 at) { h.Click(at); }
    glm::vec2 TileAnchored(int number) { return TileNumbered(number).GetComponent<engine::UiRect>()->anchoredPosition; }
    // Screen pixels per board reference pixel.
    float Scale() { return Base(0).CanvasScale(); }
    // The fallback of -99 is no valid level, so it shows that the key has not been written, which
    // a fallback of 0 could not.
    int Stored() { return E().Settings().GetInt(SlidingPuzzle::kLevelKey, -99); }

    testsupport::EngineHarness h;
};

TEST(SlidingGame, TheStoredLevelChoosesTheLevelAndItsLabel) {
    struct Case {
        bool store;
        int stored;
        int level;
    };
    // Five levels; below 0 reads 0, past the last reads the last.
    const Case cases[] = {{false, 0, 0}, {true, 1, 1}, {true, -3, 0}, {true, 4, 4}, {true, 5, 4}, {true, 99, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Game g({.stored = c.stored, .storeLevel = c.store});
        EXPECT_EQ(g.P().Level(), c.level);
        EXPECT_EQ(g.E().FindByPath("Canvas/Level")->GetComponent<engine::UiText>()->text,
                  "- Level " + std::to_string(c.level + 1) + " -");
        EXPECT_EQ(g.N(), Levels()[static_cast<size_t>(c.level)].size);
        // The gap has a base tile but no tile of its own: a 3 x 3 level has 9 base tiles and 8
        // tiles.
        EXPECT_EQ(static_cast<int>(g.P().baseTiles.size()), g.N() * g.N());
        EXPECT_EQ(static_cast<int>(g.P().tiles.size()), g.N() * g.N() - 1);
    }
}

TEST(SlidingGame, DealsAreEvenAndReachableWithTheGapBottomRight) {
    for (int n : {2, 3, 4, 5}) {
        // The search is practical only up to 3 x 3. Sizes 4 and 5 rely on the parity rule, which
        // the test above checks against the search for sizes 2 and 3.
        const std::set<std::vector<int>> reachable = n <= 3 ? Reachable(n) : std::set<std::vector<int>>{};
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(testing::Message() << "n=" << n << " seed=" << seed);
            Game g({.sizes = {n}, .seed = seed});
            const std::vector<int> board = g.P().NumbersByCell();
            EXPECT_EQ(board.back(), 0);
            EXPECT_TRUE(EvenInversions(board));
            if (n <= 3) {
                EXPECT_TRUE(reachable.count(board));
            }
            for (int k = 1; k < n * n; ++k) EXPECT_TRUE(g.TileNumbered(k).ActiveSelf()) << "revealed";
        }
    }
}

TEST(SlidingGame, TilesShowTheirSlicesAtTheCellSize) {
    Game g;
    const float cell = g.P().cellWidth;
    // Three columns across 960 less two gaps of 10.
    EXPECT_NEAR(cell, (960.0f - 20.0f) / 3.0f, 1e-3f);
    EXPECT_EQ(g.TileNumbered(5).GetComponent<engine::UiRect>()->sizeDelta, glm::vec2(cell, cell));
    EXPECT_EQ(g.TileNumbered(5).Child(0)->Child(0)->GetComponent<engine::UiText>()->text, "5");
}

TEST(SlidingGame, PressesThatDoNothing) {
    Game g;
    // Gap at 8; tile 5 beside it, tile 1 with no gap beside it.
    g.Arrange({1, 2, 3, 4, 6, 5, 7, 8, 0});
    const auto before = g.P().NumbersByCell();
    // cellWidth is in reference pixels and Scale() turns it into screen pixels: 313.33 * 0.5 is
    // about 156.7.
    const float cellOnScreen = g.P().cellWidth * g.Scale();
    // Screen y grows upwards and cell 2 is the top right one, so a whole cell further along both
    // axes lies outside the board.
    const glm::vec2 presses[] = {
        g.Screen(0),                                             // no gap beside tile 1
        g.Screen(8),                                             // the gap itself
        g.Screen(2) + glm::vec2(cellOnScreen, cellOnScreen),     // beyond the board's corner
    };
    for (const glm::vec2& at : presses) {
        g.Tap(at);
        EXPECT_EQ(g.P().NumbersByCell(), before);
        EXPECT_FALSE(g.P().canMove);
    }
}

TEST(SlidingGame, TheGapIsLookedForInTheSameRowOnly) {
    Game g({.slide = false});
    // The gap at cell 3 starts row 1; tile 3 on cell 2 ends row 0: c + 1 is the gap but not beside it.
    g.Arrange({1, 2, 3, 0, 4, 5, 6, 7, 8});
    g.Tap(g.Screen(2));
    EXPECT_EQ(g.P().NumbersByCell(), (std::vector<int>{1, 2, 3, 0, 4, 5, 6, 7, 8}));
    // The mirror case: the gap ends row 0 and tile 3 starts row 1, so c - 1 is the gap although
    // the two cells do not touch.
    g.Arrange({1, 2, 0, 3, 4, 5, 6, 7, 8});
    g.Tap(g.Screen(3));
    EXPECT_EQ(g.P().NumbersByCell(), (std::vector<int>{1, 2, 0, 3, 4, 5, 6, 7, 8}));
}

TEST(SlidingGame, TapModeMovesATileIntoTheGapInEachDirection) {
    struct Case {
        std::vector<int> board;
        int pressed;
        int offset;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 0, 5, 6, 7, 8}, 3, 1, {1, 2, 3, 0, 4, 5, 6, 7, 8}},
        {{1, 2, 3, 4, 0, 5, 6, 7, 8}, 5, -1, {1, 2, 3, 4, 5, 0, 6, 7, 8}},
        {{1, 2, 3, 4, 0, 5, 6, 7, 8}, 1, 3, {1, 0, 3, 4, 2, 5, 6, 7, 8}},
        {{1, 2, 3, 4, 0, 5, 6, 7, 8}, 7, -3, {1, 2, 3, 4, 7, 5, 6, 0, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        Game g({.slide = false});
        g.Arrange(c.board);
        g.Tap(g.Screen(c.pressed));
        // Despite its name the field holds the offset from the pressed cell to the gap, not an
        // index: pressing cell 3 with the gap at 4 gives 1, and pressing cell 7 gives 4 - 7 = -3.
        EXPECT_EQ(g.P().emptyBaseTileIndex, c.offset);
        EXPECT_EQ(g.P().NumbersByCell(), c.after);
    }
}

TEST(SlidingGame, DragsFollowThePointerOnlyTowardsTheGapAndWithinOneCell) {
    Game g;
    // Gap at 5, right of tile 5 on cell 4.
    g.Arrange({1, 2, 3, 4, 5, 0, 7, 8, 6});
    const glm::vec2 from = g.Screen(4);
    const glm::vec2 home = g.TileAnchored(5);
    const float s = g.Scale();
    // The distance between neighbouring cells: 313.33 + 10 = 323.33 reference pixels. Offsets
    // below are written in reference pixels and multiplied by s, because the mouse works in screen
    // pixels.
    const float reach = g.P().cellWidth + g.P().grid->spacing.x;  // g, reference pixels

    g.Press(from);
    ASSERT_TRUE(g.P().canMove);
    EXPECT_EQ(g.TileNumbered(5).transform.localScale, g.P().dragTileScale);
    g.MoveTo(from + glm::vec2(-40, 0) * s);  // away from the gap
    EXPECT_EQ(g.TileAnchored(5), home);
    g.MoveTo(from + glm::vec2(10, 60) * s);  // along the wrong axis
    EXPECT_EQ(g.TileAnchored(5), home);
    g.MoveTo(from + glm::vec2(100, 20) * s);  // towards the gap: x follows, y does not
    EXPECT_NEAR(g.TileAnchored(5).x, home.x + 100, 0.01f);
    EXPECT_EQ(g.TileAnchored(5).y, home.y);
    g.MoveTo(from + glm::vec2(reach + 50, 0) * s);  // beyond one cell: stays at the last allowed place
    EXPECT_NEAR(g.TileAnchored(5).x, home.x + 100, 0.01f);
    // The tile's place decides, not the pointer's: the pointer is more than a cell away, but the
    // tile stopped at 100, short of half the reach (about 161.7), and so returns.
    g.Release(from + glm::vec2(reach + 50, 0) * s);  // 100 of 323 across: back to its own cell
    EXPECT_EQ(g.TileAnchored(5), home);
    EXPECT_EQ(g.TileNumbered(5).transform.localScale, glm::vec3(1.0f));
    EXPECT_FALSE(g.P().canMove);

    // The move to 120 is still short of the half-way point at about 161.7, and the move to 200
    // passes it without leaving the one-cell range.
    g.Drag(from, {from + glm::vec2(120, 0) * s, from + glm::vec2(200, 0) * s});  // past half way: into the gap
    EXPECT_EQ(g.P().NumbersByCell(), (std::vector<int>{1, 2, 3, 4, 0, 5, 7, 8, 6}));
}

TEST(SlidingGame, VerticalDragsUpIntoTheGapAbove) {
    Game g;
    g.Arrange({1, 2, 3, 4, 0, 5, 6, 7, 8});  // gap at 4, above tile 7 on cell 7
    const glm::vec2 from = g.Screen(7);
    const float s = g.Scale();
    g.Drag(from, {from + glm::vec2(0, -80) * s});  // down, away from the gap
    EXPECT_EQ(g.P().NumbersByCell(), (std::vector<int>{1, 2, 3, 4, 0, 5, 6, 7, 8}));
    // 250 lies between half the reach and the full 323.33, so the tile follows the pointer all the
    // way and drops into the gap.
    g.Drag(from, {from + glm::vec2(0, 250) * s});
    EXPECT_EQ(g.P().NumbersByCell(), (std::vector<int>{1, 2, 3, 4, 7, 5, 6, 0, 8}));
}

TEST(SlidingGame, InTouchModeTheFirstTouchDragsAndTheMouseIsIgnored) {
    Game g({.mouseInput = false});
    g.Arrange({1, 2, 3, 4, 5, 0, 7, 8, 6});
    const glm::vec2 from = g.Screen(4);
    // The same kind of drag moves a tile in mouse mode, so an unchanged board shows that the mouse
    // is not read here.
    g.Drag(from, {from + glm::vec2(250, 0) * g.Scale()});
    EXPECT_EQ(g.P().NumbersByCell(), (std::vector<int>{1, 2, 3, 4, 5, 0, 7, 8, 6}));
    auto touch = [&](engine::TouchPhase phase, glm::vec2 at) {
        g.E().QueueInput(engine::TouchEvent{0, phase, at});
        g.h.Run(1);
    };
    touch(engine::TouchPhase::Began, from);
    EXPECT_TRUE(g.P().canMove);
    touch(engine::TouchPhase::Moved, from + glm::vec2(120, 0) * g.Scale());
    EXPECT_NEAR(g.TileAnchored(5).x - g.Base(4).anchoredPosition.x, 120.0f, 0.01f);
    // The position of the Ended event counts as well: at the last Moved event the tile stood at
    // 120, short of half way, and only the 250 given here takes it into the gap.
    touch(engine::TouchPhase::Ended, from + glm::vec2(250, 0) * g.Scale());
    EXPECT_EQ(g.P().NumbersByCell(), (std::vector<int>{1, 2, 3, 4, 0, 5, 7, 8, 6}));
}

TEST(SlidingGame, ReenablingTheTileAnimatorAfterADragKeepsTheScale) {
    Game g;
    g.Arrange({1, 2, 3, 4, 5, 0, 7, 8, 6});
    engine::Object& t = g.TileNumbered(5);
    g.Press(g.Screen(4));
    EXPECT_FALSE(t.GetComponent<engine::Animator>()->IsEnabled());
    g.Release(g.Screen(4));
    EXPECT_TRUE(t.GetComponent<engine::Animator>()->IsEnabled());
    // Gives the animator, which is off while the tile is held, a few frames in which it could
    // write a scale of its own over the restored one.
    g.h.Run(3);
    EXPECT_EQ(t.transform.localScale, glm::vec3(1.0f));
}

TEST(SlidingGame, CompletionOnlyAfterAMoveAdvancesTheLevelOnceAndStopsInput) {
    Game g({.slide = false});
    g.Arrange(Game::Solved(3));  // a deal that came out solved is not yet a win
    EXPECT_FALSE(g.P().Solved());
    EXPECT_EQ(g.Stored(), -99);
    g.Tap(g.Screen(7));  // tile 8 into the gap, then back
    EXPECT_FALSE(g.P().Solved());
    g.Tap(g.Screen(8));
    EXPECT_TRUE(g.P().Solved());
    EXPECT_EQ(g.Stored(), 1);
    EXPECT_TRUE(g.E().FindByPath("Canvas/Finish")->GetComponent<engine::Animator>()->GetBool(SlidingPuzzle::kEndGame));
    // Moving away and back again changes nothing now.
    g.Tap(g.Screen(7));
    // With tile 8 back on cell 7, these two taps would repeat the winning moves if input were
    // still accepted, and could advance the level a second time.
    g.Tap(g.Screen(8));
    EXPECT_EQ(g.P().NumbersByCell(), Game::Solved(3));
    EXPECT_EQ(g.Stored(), 1);
    // The end: gaps closed and the missing square added once.
    g.h.RunSeconds(0.5);
    EXPECT_EQ(g.P().grid->spacing, glm::vec2(0.0f));
    // Eight tiles and the added square make nine children; running the ending twice would make
    // ten.
    EXPECT_EQ(g.P().tilesPanel->GetObject().ChildCount(), 9);
    engine::Object* last = g.P().tilesPanel->GetObject().FindChild("8");
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->Child(0)->ActiveSelf());
    EXPECT_TRUE(last->GetComponent<engine::Animator>()->GetBool(SlidingPuzzle::kEffect));
}

TEST(SlidingGame, DraggingTheLastTileHomeSolvesThePuzzle) {
    Game g;
    g.Arrange({1, 2, 3, 4, 5, 6, 7, 0, 8});
    const glm::vec2 from = g.Screen(8);
    // The win check must also run at the end of a drag, not only after a tap. 250 to the left is
    // past half way, so tile 8 lands on cell 7 and the gap is home.
    g.Drag(from, {from + glm::vec2(-250, 0) * g.Scale()});
    EXPECT_TRUE(g.P().Solved());
    EXPECT_EQ(g.Stored(), 1);
}

TEST(SlidingGame, AfterTheLastLevelTheLastLevelIsPlayedAgain) {
    // Two levels have the indices 0 and 1, so the stored 1 is already the last. Advancing as usual
    // would store 2; the key has to stay at 1 instead.
    Game g({.stored = 1, .storeLevel = true, .sizes = {2, 2}, .slide = false});
    ASSERT_EQ(g.P().Level(), 1);
    g.Arrange({1, 2, 0, 3});
    g.Tap(g.Screen(3));
    ASSERT_TRUE(g.P().Solved());
    EXPECT_EQ(g.Stored(), 1);
}

}  // namespace
