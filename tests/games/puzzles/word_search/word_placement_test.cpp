// Word search placement without a scene: the wrap rule of every direction at every cell,
// refused letters put back, crossing where letters agree, file tokens and the word choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "games/puzzles/word_search/word_search.h"
#include "tests/support/engine_harness.h"

namespace {

using puzzles::word_search::wordData;
using puzzles::word_search::WordSearch;

// Runs the word search component's placement methods on a bare object, without its scene: one
// letter, one word in the allowed directions, a crossing, then whole grids. Grid sets the size
// before building the steps and cells, since both depend on it, and Only narrows the directions by
// slot. Tests write letters straight into the cells to set up a clash or a crossing and read them
// back through At. Cells are numbered row by row from the top, so on a grid of 5 one step down
// adds 5.
struct Grid {
    testsupport::EngineHarness h;
    WordSearch* w;
    explicit Grid(int n) : w(h.Engine().CreateObject("Board")->AddComponent<WordSearch>()) {
        w->size = n;
        w->fillDirections();
        w->resetCharacters();
    }
    void Only(std::initializer_list<int> slots) {
        w->enabledDirections.fill(false);
        for (int s : slots) w->enabledDirections[static_cast<size_t>(s)] = true;
    }
    std::string At(int i) const { return w->characters[static_cast<size_t>(i)].character; }
};

TEST(WordPlacement, EveryStepWrapsNeverAtAnyEdge) {
    // Slot order: up, up-right, right, down-right, down, down-left, left, up-left.
    const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    // y grows downwards, so up is -1.
    const int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    for (int n : {4, 5, 8}) {
        Grid g(n);
        for (int slot = 0; slot < 8; ++slot) {
            const int step = g.w->possibleDirections[static_cast<size_t>(slot)];
            for (int previous = 0; previous < n * n; ++previous) {
                // canAddCharacter writes a letter it accepts, so the grid is emptied before each
                // try.
                g.w->resetCharacters();
                const int x = previous % n + dx[slot], y = previous / n + dy[slot];
                // Worked out from coordinates, independently of the index arithmetic under test.
                // With n = 5, going right from cell 4 gives index 5, a valid cell, but x = 5 is
                // off the row, so the step must be refused.
                const bool inside = x >= 0 && x < n && y >= 0 && y < n;
                SCOPED_TRACE("n=" + std::to_string(n) + " slot=" + std::to_string(slot) + " from " + std::to_string(previous));
                EXPECT_EQ(g.w->canAddCharacter(previous + step, step, 1, "A"), inside);
            }
        }
    }
}

// The third argument is the letter's place in the word. Place 0 has no previous cell, so only the
// range and the letter already in the cell can refuse it.
TEST(WordPlacement, FirstLetterNeedsOnlyTheRangeAndAnotherLetterRefuses) {
    Grid g(5);
    EXPECT_FALSE(g.w->canAddCharacter(-1, 1, 0, "A"));
    EXPECT_FALSE(g.w->canAddCharacter(25, 1, 0, "A"));
    EXPECT_TRUE(g.w->canAddCharacter(4, 1, 0, "A"));  // k = 0: no wrap check
    EXPECT_TRUE(g.w->canAddCharacter(4, 1, 0, "A"));  // the same letter again
    EXPECT_FALSE(g.w->canAddCharacter(4, 1, 0, "B"));
    EXPECT_FALSE(g.w->canAddCharacter(4, 1, 0, "a"));  // case matters
    EXPECT_EQ(g.At(4), "A");
}

TEST(WordPlacement, ARefusedDirectionPutsBackWhatItWrote) {
    Grid g(5);
    g.Only({2});  // right only
    g.w->characters[1].character = "B";
    g.w->characters[2].character = "X";
    wordData word{"ABC", false, 0, 0, {}};
    // A is written at 0, B agrees with cell 1, and C meets the X at 2. The undo must empty cell 0
    // but keep the B, which was there before the word.
    EXPECT_FALSE(g.w->validDirection(word, 0, -1));
    EXPECT_EQ(g.At(0), "");
    EXPECT_EQ(g.At(1), "B");
    EXPECT_EQ(g.At(2), "X");
    g.w->characters[2].character = "";
    EXPECT_TRUE(g.w->validDirection(word, 0, -1));
    EXPECT_EQ(g.At(0) + g.At(1) + g.At(2), "ABC");
    EXPECT_EQ(word.startPosition, 0);
    // The end is the last letter's cell: 0 + 2 steps of 1.
    EXPECT_EQ(word.endPosition, 2);
}

TEST(WordPlacement, CrossesWhereLettersAgreeLetterPositionsFirst) {
    Grid g(5);
    g.Only({4});  // down only
    g.w->characters[1].character = "A";
    wordData ate{"ATE", false, 0, 0, {}};
    ASSERT_TRUE(g.w->addedWordUsingCorrespondingCharacter(ate));
    EXPECT_EQ(ate.startPosition, 1);
    // The A at cell 1 is letter 0, so the word starts there and runs 1, 6, 11.
    EXPECT_EQ(ate.endPosition, 11);
    EXPECT_EQ(g.At(1) + g.At(6) + g.At(11), "ATE");

    // Right only: a T at cell 6 (letter 1) comes first by cell, the A at cell 13 (letter 0)
    // first by letter; letters are tried first.
    Grid h(5);
    h.Only({2});
    h.w->characters[6].character = "T";
    h.w->characters[13].character = "A";
    wordData at{"AT", false, 0, 0, {}};
    ASSERT_TRUE(h.w->addedWordUsingCorrespondingCharacter(at));
    EXPECT_EQ(at.startPosition, 13);
    EXPECT_EQ(at.endPosition, 14);
    // Crossing at the T would have put the A into cell 5, so a free cell 5 shows that the T was
    // not used.
    EXPECT_EQ(h.At(5), "");

    // No agreeing letter: no crossing is tried.
    wordData dog{"DOG", false, 0, 0, {}};
    EXPECT_FALSE(h.w->addedWordUsingCorrespondingCharacter(dog));
}

TEST(WordPlacement, EveryPlacedWordReadsFromItsStartToItsEnd) {
    const std::vector<std::string> words = {"ELEPHANT", "GIRAFFE", "ZEBRA", "TIGER", "OTTER", "EAGLE",
                                            "SNAKE", "MOUSE", "CAMEL", "HORSE", "SHEEP", "RABBIT"};
    // Fixed seeds give 30 different but repeatable grids.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        Grid g(15);
        g.h.Engine().random.Seed(seed);
        g.w->enabledDirections.fill(true);
        g.w->allWordData.clear();
        for (const auto& word : words) g.w->allWordData.push_back({word, false, 0, 0, {}});
        int passes = 0;
        while (!g.w->placedCharacters() && ++passes < 100) g.w->resetCharacters();
        // A failed pass empties the grid and tries again. Reaching 100 means that no pass
        // succeeded, and the positions below would be meaningless.
        ASSERT_LT(passes, 100);
        for (const auto& data : g.w->allWordData) {
            const int length = static_cast<int>(data.word.size());
            // The distance is a whole number of steps. A five-letter word from cell 2 straight
            // down ends at 62, and 60 / 4 gives 15, one row. The words here have five letters or
            // more, so the divisor is never 0.
            const int step = (data.endPosition - data.startPosition) / (length - 1);
            std::string read;
            for (int k = 0; k < length; ++k) read += g.At(data.startPosition + k * step);
            EXPECT_EQ(read, data.word);
        }
        // Cells that no word uses must have been filled too, with one letter each; 225 is 15 x 15.
        for (int i = 0; i < 225; ++i) EXPECT_EQ(g.At(i).size(), 1u) << "cell " << i << " left free";
    }
}

TEST(WordFile, TokensAreSingleSpacedWithoutEmptyOnesOrLineBreaks) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"CAT DOG EMU", {"CAT", "DOG", "EMU"}},
        {"CAT  DOG", {"CAT", "DOG"}},
        {" CAT DOG ", {"CAT", "DOG"}},
        {"CAT DOG\n", {"CAT", "DOG"}},
        {"CAT DOG\r\n", {"CAT", "DOG"}},
        {"\nCAT", {"CAT"}},
        {"", {}},
        {"\n", {}},
        {"CAT\nDOG", {"CAT\nDOG"}},  // a line break is not a separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares count and order as well: a text holding only a line break must give no words,
        // not one empty word.
        EXPECT_EQ(puzzles::word_search::FileWords(c.text), c.words);
    }
}

}  // namespace
