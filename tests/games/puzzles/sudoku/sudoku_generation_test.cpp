// Sudoku generation without a scene: peer sets, solution grids, the solution count against a
// fixed-order reference search, removal passes, the two methods, the pass cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "games/puzzles/sudoku/sudoku.h"
#include "tests/support/engine_harness.h"

namespace {

using puzzles::sudoku::clueGenerator;
using puzzles::sudoku::Sudoku;

// Row-major reference coordinates of a box-major index.
int Row(int i) { return 3 * (i / 27) + (i % 9) / 3; }
// A box-major index is 9 * box + place. Index 32 is box 3, place 5: its row is 3 * 1 + 5 / 3 = 4
// and its column 3 * 0 + 32 % 3 = 2. Taking i % 3 directly works because 9 is a multiple of 3.
int Column(int i) { return 3 * ((i / 9) % 3) + i % 3; }
// Derived from the row and column instead of i / 9, so it also checks the two formulas against
// each other: index 32 gives 3 * (4 / 3) + 2 / 3 = 3.
int BoxOf(int i) { return 3 * (Row(i) / 3) + Column(i) / 3; }

// A Sudoku component on a bare object, with generate() called by hand. The engine inside h owns
// the component, so the pointer is valid only as long as the harness lives.
struct Board {
    testsupport::EngineHarness h;
    Sudoku* sudoku;
    // h must stay declared before the pointer, because members are initialised in declaration
    // order and this initialiser already uses the engine. Seeding comes before generate() so that
    // the grid depends on the seed alone.
    explicit Board(std::uint32_t seed) : sudoku(h.Engine().CreateObject("Board")->AddComponent<Sudoku>()) {
        h.Engine().random.Seed(seed);
        sudoku->generate();
    }
    std::vector<int> Solution() const {
        std::vector<int> out;
        for (const auto& c : sudoku->cells) out.push_back(c.solution);
        return out;
    }
    // Changes only the clue flags; the solutions stay, so the same grid can be blanked in another
    // way afterwards. The vector must hold 81 entries.
    void KeepOnly(const std::vector<bool>& clue) {
        for (size_t i = 0; i < 81; ++i) sudoku->cells[i].clue = clue[i];
    }
};

bool ValidGrid(const std::vector<int>& g) {
    for (int unit = 0; unit < 9; ++unit) {
        // Each unit number serves as a row, a column and a box at once. Nine cells fill the set
        // {1..9} only if no digit repeats, so comparing sets finds duplicates, missing digits and
        // digits out of range together.
        std::set<int> row, column, box;
        for (int i = 0; i < 81; ++i) {
            if (Row(i) == unit) row.insert(g[static_cast<size_t>(i)]);
            if (Column(i) == unit) column.insert(g[static_cast<size_t>(i)]);
            if (BoxOf(i) == unit) box.insert(g[static_cast<size_t>(i)]);
        }
        const std::set<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9};
        if (row != all || column != all || box != all) return false;
    }
    return true;
}

// The count as first described: positions of the blank cells in ascending order, each
// advancing from its working digit + 1 to the lowest digit no peer shows, stopping at two.
int ReferenceCount(const std::vector<int>& clueDigits) {
    std::vector<int> board = clueDigits;
    std::vector<int> blanks;
    for (int i = 0; i < 81; ++i) {
        if (board[static_cast<size_t>(i)] == 0) blanks.push_back(i);
    }
    auto shown = [&](int i, int d) {
        for (int j = 0; j < 81; ++j) {
            if (j != i && board[static_cast<size_t>(j)] == d &&
                (Row(j) == Row(i) || Column(j) == Column(i) || BoxOf(j) == BoxOf(i)))
                return true;
        }
        return false;
    };
    // The digit in the cell doubles as the search position: a cell holding 4 goes on with 5, so
    // returning to it never tries a digit twice. When nothing fits it goes back to 0, so that it
    // no longer blocks its peers and starts from 1 on the next visit.
    auto advance = [&](int p) {
        const int i = blanks[static_cast<size_t>(p)];
        for (int d = board[static_cast<size_t>(i)] + 1; d <= 9; ++d) {
            if (!shown(i, d)) {
                board[static_cast<size_t>(i)] = d;
                return true;
            }
        }
        board[static_cast<size_t>(i)] = 0;
        return false;
    };
    const int n = static_cast<int>(blanks.size());
    int count = 0;
    int p = 0;
    // A board without blanks counts as its own single solution. It has to leave here, since p = n
    // - 1 below would become -1.
    if (n == 0) return 1;
    while (count < 2) {
        while (p < n) {
            if (advance(p)) {
                ++p;
            } else if (p == 0) {
                // The first blank has run out of digits, so the whole search space is used up.
                return count;
            } else {
                --p;
            }
        }
        ++count;
        // Resumes at the last blank, whose next digit continues the search behind the solution
        // just found.
        p = n - 1;
    }
    return count;
}

std::vector<int> ClueDigits(const Sudoku& s) {
    std::vector<int> out;
    for (const auto& c : s.cells) out.push_back(c.clue ? c.solution : 0);
    return out;
}

TEST(SudokuPeers, IndexFormulasMatchRowsColumnsAndBoxes) {
    for (int i = 0; i < 81; ++i) {
        SCOPED_TRACE(i);
        const auto& p = puzzles::sudoku::PeersOf(i);
        std::set<int> row(p.row.begin(), p.row.end()), column(p.column.begin(), p.column.end()),
            box(p.box.begin(), p.box.end());
        // The peer lists contain the cell itself, and j == i is accepted here too. As sets of nine
        // they also rule out duplicates, while the order within a list is left open.
        std::set<int> wantRow, wantColumn, wantBox;
        for (int j = 0; j < 81; ++j) {
            if (Row(j) == Row(i)) wantRow.insert(j);
            if (Column(j) == Column(i)) wantColumn.insert(j);
            if (BoxOf(j) == BoxOf(i)) wantBox.insert(j);
        }
        EXPECT_EQ(row, wantRow);
        EXPECT_EQ(column, wantColumn);
        EXPECT_EQ(box, wantBox);
    }
}

TEST(SudokuGeneration, EverySolutionGridIsValidAndAllClues) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        Board b(seed);
        EXPECT_TRUE(ValidGrid(b.Solution()));
        EXPECT_EQ(b.sudoku->clues(), 81);
        for (int i = 0; i < 81; ++i) EXPECT_EQ(b.sudoku->cells[static_cast<size_t>(i)].gridIndex, i / 9);
    }
}

TEST(SudokuGeneration, PeerDigitsSkipTheCellItself) {
    Board b(4);
    for (int i : {0, 40, 80}) {
        // Digit d is bit d, so 0x3FE has the bits for 1 to 9 set and bit 0 stays unused. A cell
        // with solution 5 has own = 0x20 and expects 0x3DE.
        const unsigned own = 1u << b.sudoku->cells[static_cast<size_t>(i)].solution;
        // In a complete grid every peer set but the cell itself holds the other eight digits.
        for (unsigned digits : {unsigned(b.sudoku->horizontal(i)), unsigned(b.sudoku->vertical(i)), unsigned(b.sudoku->box(i))}) {
            EXPECT_EQ(digits, 0x3FEu & ~own);
        }
    }
}

// Four cells in two rows of one band and two columns of different stacks whose digits swap
// between the rows: blanking them leaves exactly two solutions.
std::vector<int> SwappableRectangle(const std::vector<int>& g) {
    auto at = [&](int r, int c) {
        for (int i = 0; i < 81; ++i) {
            if (Row(i) == r && Column(i) == c) return i;
        }
        return -1;
    };
    for (int r1 = 0; r1 < 9; ++r1) {
        // Both rows lie in one band, so a and c share a box, and so do b and d. With digits x y
        // above y x, swapping the rows' digits leaves every row, column and box with the same
        // contents, which gives the second solution.
        for (int r2 = r1 + 1; r2 < 9 && r2 / 3 == r1 / 3; ++r2) {
            for (int c1 = 0; c1 < 9; ++c1) {
                for (int c2 = c1 + 1; c2 < 9; ++c2) {
                    // Columns of one stack would put all four cells in a single box, where x would
                    // appear twice, so no valid grid has such a rectangle.
                    if (c1 / 3 == c2 / 3) continue;
                    const int a = at(r1, c1), b = at(r1, c2), c = at(r2, c1), d = at(r2, c2);
                    if (g[size_t(a)] == g[size_t(d)] && g[size_t(b)] == g[size_t(c)]) return {a, b, c, d};
                }
            }
        }
    }
    return {};
}

TEST(SudokuCount, NoneOneAndTwoSolutions) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Board b(seed);
        const auto rectangle = SwappableRectangle(b.Solution());
        if (rectangle.empty()) continue;
        SCOPED_TRACE(seed);
        EXPECT_EQ(b.sudoku->checkSolutions(), 1);  // every cell a clue

        std::vector<bool> clue(81, true);
        for (int i : rectangle) clue[static_cast<size_t>(i)] = false;
        b.KeepOnly(clue);
        EXPECT_EQ(b.sudoku->checkSolutions(), 2);

        // One blank cell whose row now shows its digit elsewhere: nothing fits.
        std::vector<bool> one(81, true);
        one[0] = false;
        b.KeepOnly(one);
        const int rowPeer = puzzles::sudoku::PeersOf(0).row[4];
        // The cells around cell 0 already show the other eight digits, and this copy takes its own
        // digit away as well. It damages the stored grid, so it has to be the last check on this
        // board.
        b.sudoku->cells[static_cast<size_t>(rowPeer)].solution = b.sudoku->cells[0].solution;
        EXPECT_EQ(b.sudoku->checkSolutions(), 0);
        return;
    }
    FAIL() << "no seed gave a grid with a swappable rectangle";
}

TEST(SudokuCount, AgreesWithTheFixedOrderSearchAlsoAfterACountStoppedAtTwo) {
    int twos = 0, ones = 0;
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        Board b(seed);
        // Blank 20 to 50 random cells.
        std::vector<bool> clue(81, true);
        const int blanks = 20 + static_cast<int>(seed % 31);
        // Draws may hit the same cell twice, so the number drawn is an upper limit on the cells
        // blanked.
        for (int k = 0; k < blanks; ++k) clue[static_cast<size_t>(b.h.Engine().random.Range(0, 81))] = false;
        b.KeepOnly(clue);
        const int count = b.sudoku->checkSolutions();
        EXPECT_EQ(count, ReferenceCount(ClueDigits(*b.sudoku)));
        EXPECT_EQ(b.sudoku->solutionCount, count);
        (count == 2 ? twos : ones) += 1;
        // A unique puzzle counted right after: the same answer as on its own.
        std::vector<bool> few(81, true);
        for (int k = 0; k < 10; ++k) few[static_cast<size_t>(b.h.Engine().random.Range(0, 81))] = false;
        // The first count may have stopped at two with its search half done; this second count
        // shows that no working state is carried over.
        b.KeepOnly(few);
        EXPECT_EQ(b.sudoku->checkSolutions(), ReferenceCount(ClueDigits(*b.sudoku)));
    }
    // Makes sure the random sample covers both outcomes. The blanks come from a complete grid, so
    // at least one solution exists and a count other than 2 means 1.
    EXPECT_GT(twos, 10);
    EXPECT_GT(ones, 10);
}

TEST(SudokuRemoval, APassLeavesAUniquePuzzleInWhichEveryClueIsNeeded) {
    for (auto method : {clueGenerator::simple, clueGenerator::efficient}) {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::to_string(static_cast<int>(method)) + "/" + std::to_string(seed));
            Board b(seed);
            const auto grid = b.Solution();
            b.sudoku->clueGeneratorType = method;
            b.sudoku->generateClues();
            EXPECT_EQ(b.Solution(), grid);
            EXPECT_LT(b.sudoku->clues(), 35);
            EXPECT_EQ(b.sudoku->checkSolutions(), 1);
            EXPECT_EQ(ReferenceCount(ClueDigits(*b.sudoku)), 1);
            for (int i = 0; i < 81; ++i) {
                if (!b.sudoku->cells[static_cast<size_t>(i)].clue) continue;
                // Each clue is removed alone and put back before the next one, so the count of 2
                // speaks for that clue and not for several missing together.
                b.sudoku->cells[static_cast<size_t>(i)].clue = false;
                EXPECT_EQ(b.sudoku->checkSolutions(), 2) << "clue " << i << " could go";
                b.sudoku->cells[static_cast<size_t>(i)].clue = true;
            }
        }
    }
}

TEST(SudokuRemoval, EfficientTestsTheMostConstrainedCellsFirst) {
    Board b(9);
    for (auto& c : b.sudoku->cells) c.clue = false;
    // Clues in row 0 and box 0: the count of a cell sums its row, column and box, itself included.
    for (int i = 0; i < 81; ++i) {
        if (Row(i) == 0 || i / 9 == 0) b.sudoku->cells[static_cast<size_t>(i)].clue = true;
    }
    // The three units are added without removing overlaps: cell 0 counts three times and cells 1
    // and 2 twice, which is how the sum of 21 exceeds the 15 clues on the board.
    EXPECT_EQ(b.sudoku->surroundingClueCount(0), 9 + 3 + 9);   // row 0, column 0 (3 in box 0), box 0
    EXPECT_EQ(b.sudoku->surroundingClueCount(4), 3 + 3 + 9);   // row 1, column 1: 3 each, box 0
    EXPECT_EQ(b.sudoku->surroundingClueCount(40), 0 + 1 + 0);  // centre: column 4 has one in row 0
}

TEST(SudokuRemoval, TargetOf81RunsNoPass) {
    Board b(3);
    // The full grid already meets this target, so getClues() makes no pass, yet it must still set
    // fade.
    b.sudoku->maxClues = 81;
    b.sudoku->getClues();
    EXPECT_EQ(b.sudoku->Passes(), 0);
    EXPECT_EQ(b.sudoku->clues(), 81);
    EXPECT_TRUE(b.sudoku->fade);
}

TEST(SudokuRemoval, EfficientRemakesTheGridEvery30PassesSimpleNeverAndThePassCapKeepsTheBest) {
    for (auto method : {clueGenerator::simple, clueGenerator::efficient}) {
        const bool efficient = method == clueGenerator::efficient;
        SCOPED_TRACE(efficient ? "efficient" : "simple");
        Board b(5);
        const auto first = b.Solution();
        b.sudoku->clueGeneratorType = method;
        b.sudoku->maxClues = 16;  // no unique puzzle has so few
        b.sudoku->getClues();
        EXPECT_EQ(b.sudoku->Passes(), Sudoku::kPassCap);
        // Passes 30, 60, … 180 reset the attempts; 20 more follow the last reset.
        EXPECT_EQ(b.sudoku->clueAttempts, efficient ? Sudoku::kPassCap % 30 : Sudoku::kPassCap);
        // Only the simple method can be compared with the first grid; with the efficient one the
        // best puzzle may come from a grid made later.
        if (!efficient) EXPECT_EQ(b.Solution(), first);
        // The kept puzzle belongs to the grid kept with it.
        EXPECT_TRUE(ValidGrid(b.Solution()));
        EXPECT_EQ(b.sudoku->checkSolutions(), 1);
        EXPECT_LE(b.sudoku->clues(), 24);
        EXPECT_TRUE(b.h.Log().Contains("no puzzle with at most 16 clues after 200 passes", engine::LogLevel::Warning));
    }
}

TEST(SudokuRemoval, TheFloorIsReachedWellWithinTheCap) {
    for (auto method : {clueGenerator::simple, clueGenerator::efficient}) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::to_string(static_cast<int>(method)) + "/" + std::to_string(seed));
            Board b(seed);
            b.sudoku->clueGeneratorType = method;
            b.sudoku->maxClues = Sudoku::kFewestMaxClues;
            b.sudoku->getClues();
            EXPECT_LE(b.sudoku->clues(), Sudoku::kFewestMaxClues);
            // Strictly below the cap, because a run that uses up its passes has given up and not
            // reached the target.
            EXPECT_LT(b.sudoku->Passes(), Sudoku::kPassCap);
        }
    }
}

}  // namespace
