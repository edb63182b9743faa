// The word search scene played headless at 540 x 960 with small categories of our own: stored
// values in and out of range, one level per scene, finding and undoing words, the end of a
// level and of a category, the two logged errors, and both line drawers.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/way_out.h"
#include "games/puzzles/word_search/draw_lines.h"
#include "games/puzzles/word_search/word_search.h"
#include "games/puzzles/word_search/word_search_scene.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Object;
using puzzles::word_search::category;
using puzzles::word_search::DrawLinesMouseInput;
using puzzles::word_search::DrawLinesTouchInput;
using puzzles::word_search::LineDrawer;
using puzzles::word_search::WordSearch;

// Two categories: "Pets" with levels of 6 and 7 cells across, "Birds" with one of 8.
std::vector<category> TestCategories() {
    // Each level gives its grid size, its own word list and its number of words. The lists stay
    // empty because these levels draw from the category's text: Pets has seven words and each of
    // its levels asks for three.
    return {{"Pets", "CAT DOG EMU HEN OWL FOX YAK", {{6, {}, 3}, {7, {}, 3}}},
            {"Birds", "OWL HEN JAY EMU TIT", {{8, {}, 4}}}};
}

// An unset value is not written at all, so the scene finds no such key, as on a first start.
struct Settings {
    std::optional<int> category;
    std::optional<int> level0;
};

// Boots the word search scene and swaps the test's small categories in before the component's
// first frame. Tests then act through the component's own calls or through real pointer and touch
// input. W(), Mouse() and the other accessors search again on each call because a reload replaces
// the objects; a reference taken from them must not be kept across FollowReload or Load.
class WordScene {
public:
    explicit WordScene(Settings stored = {}, std::vector<category> categories = TestCategories(),
                       std::function<void(WordSearch&)> tune = {}) {
        E().scenes.Register(puzzles::kMenuScene, [](engine::Engine&) {});
        puzzles::word_search::RegisterScenes(E().scenes);
        // Written before Load because the scene reads both values as it starts.
        if (stored.category) E().Settings().SetInt(WordSearch::kCategoryKey, *stored.category);
        if (stored.level0) E().Settings().SetInt(WordSearch::LevelKey(0), *stored.level0);
        // A fixed seed gives the same words and positions on every run.
        E().random.Seed(11);
        this->categories = std::move(categories);
        this->tune = std::move(tune);
        Load();
    }
    // Builds the scene again (as a reload does) with the test's categories.
    void Load() {
        E().Boot(puzzles::word_search::kSceneName);
        // Has to fall between Boot and the first frame; later, the component would already have
        // started with the game's own categories.
        W().categories = categories;
        if (tune) tune(W());
        h.Run(1);
    }
    // Carries out a requested reload (at the end of a frame), putting the test's categories in
    // again before the new scene's first frame.
    void FollowReload() {
        // The first frame finishes the pending load and the second starts the new scene. With no
        // load pending, the data is only put in again.
        if (E().scenes.HasPendingLoad()) h.Run(1);
        W().categories = categories;
        if (tune) tune(W());
        h.Run(1);
    }
    engine::Engine& E() { return h.Engine(); }
    WordSearch& W() { return *E().FindComponent<WordSearch>(); }
    Object& Board() { return W().GetObject(); }
    Object& List() { return *W().categoryList; }
    DrawLinesMouseInput& Mouse() { return *E().FindByPath("Canvas/Lines")->GetComponent<DrawLinesMouseInput>(); }
    glm::vec2 CellCentre(int i) {
        return W().characters[static_cast<size_t>(i)].label->GetObject().GetComponent<engine::UiRect>()->LocalToScreen({0, 0});
    }
    // Reports a line as a drawer would, from cell to cell, without any pointer input. The third
    // argument is false for a drawn line and true for one taken back.
    void Find(int word, bool backwards = false) {
        const auto& d = W().allWordData[static_cast<size_t>(word)];
        if (backwards) {
            W().drewNewLine(d.endPosition, d.startPosition, false, {0, 0});
        } else {
            W().drewNewLine(d.startPosition, d.endPosition, false, {0, 0});
        }
    }
    std::vector<bool> Found() {
        std::vector<bool> out;
        for (const auto& d : W().allWordData) out.push_back(d.found);
        return out;
    }
    std::vector<bool> Ticks() {
        std::vector<bool> out;
        // A word whose checkmark does not exist yet counts as unticked, so a test that compares
        // ticks first runs frames to let the word list fill.
        for (const auto& d : W().allWordData) out.push_back(d.labelCheckmark && d.labelCheckmark->ActiveSelf());
        return out;
    }
    // The odd default tells an unwritten key from a stored 0, which stands for the list.
    int CategoryKey() { return E().Settings().GetInt(WordSearch::kCategoryKey, -99); }

    testsupport::EngineHarness h;
    std::vector<category> categories;
    std::function<void(WordSearch&)> tune;
};

TEST(WordSearchScene, TheListShowsEachCategoryWithItsStoredLevel) {
    WordScene s({.level0 = 1});
    EXPECT_LT(s.List().ChildCount(), 2);  // one at a time
    s.h.Run(90);
    ASSERT_EQ(s.List().ChildCount(), 2);
    EXPECT_EQ(s.List().Child(0)->name, "0");
    // Stored levels count from 0 and shown ones from 1, so a stored 1 reads "lvl 2"; Birds has
    // nothing stored and shows its first.
    EXPECT_EQ(s.List().Child(0)->GetComponentInChildren<engine::UiText>()->text, "Pets (lvl 2)");
    EXPECT_EQ(s.List().Child(1)->GetComponentInChildren<engine::UiText>()->text, "Birds (lvl 1)");
    EXPECT_TRUE(s.W().characters.empty());

    s.List().Child(1)->GetComponent<engine::UiButton>()->Click();
    // The click builds the level at once, with no frame in between: 8 x 8 = 64 cells.
    EXPECT_EQ(s.W().size, 8);
    EXPECT_EQ(s.W().levelLabel->text, "Birds - Level 1");
    EXPECT_EQ(s.Board().ChildCount(), 64);
}

TEST(WordSearchScene, StoredValuesOutOfRangeReadIntoRange) {
    struct Case {
        const char* what;
        Settings stored;
        bool list;     // the scene opens on the list
        int size;      // else: the grid played
        int level;
    };
    // The stored category counts from 1, with 0 for the list. With two categories a 3 therefore
    // opens the list, while 1 plays Pets. A level of -2 reads as 0, the 6-cell grid, and 5 reads
    // as the last, index 1, the 7-cell grid.
    const Case cases[] = {
        {"category below 0", {-1, std::nullopt}, true, 0, 0},
        {"category beyond the list", {3, std::nullopt}, true, 0, 0},
        {"category 1 starts the first", {1, std::nullopt}, false, 6, 0},
        {"level below 0", {1, -2}, false, 6, 0},
        {"level beyond the last replays the last", {1, 5}, false, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WordScene s(c.stored);
        s.h.Run(90);
        if (c.list) {
            EXPECT_EQ(s.List().ChildCount(), 2);
            EXPECT_TRUE(s.W().characters.empty());
        } else {
            EXPECT_EQ(s.W().size, c.size);
            EXPECT_EQ(s.W().Level(), c.level);
            EXPECT_EQ(s.Board().ChildCount(), c.size * c.size);
        }
    }
}

TEST(WordSearchScene, ALevelEqualToTheirNumberGoesBackToTheList) {
    // Pets has levels 0 and 1, so a stored 2 equals their number. Unlike the 5 above, which
    // replays the last level, it sets the category back to 0 and asks for a reload.
    WordScene s({.category = 1, .level0 = 2});
    EXPECT_EQ(s.CategoryKey(), 0);
    s.FollowReload();
    s.h.Run(90);
    EXPECT_EQ(s.List().ChildCount(), 2);
    EXPECT_TRUE(s.W().characters.empty());
}

TEST(WordSearchScene, FindingEveryWordAdvancesTheStoredLevelOnce) {
    WordScene s({.category = 1});
    ASSERT_EQ(s.W().allWordData.size(), 3u);
    // Gives the word labels time to appear, so that the ticks can be compared with the found
    // flags.
    s.h.Run(60);
    s.Find(0);
    s.Find(1, true);  // from its last letter to its first
    EXPECT_EQ(s.Found(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(s.Ticks(), s.Found());
    EXPECT_FALSE(s.W().levelDone);
    s.Find(2);
    EXPECT_TRUE(s.W().levelDone);
    EXPECT_TRUE(s.W().endPanelAnimator->GetBool("done"));
    // The key is spelled out here, so a change to the stored name, which would lose players'
    // progress, fails the test.
    EXPECT_EQ(s.E().Settings().GetInt("0Word Search Level", -1), 1);
    // Done: lines no longer change what is found, and the level does not advance again.
    s.W().drewNewLine(s.W().allWordData[0].startPosition, s.W().allWordData[0].endPosition, true, {0, 0});
    EXPECT_TRUE(s.W().allWordData[0].found);
    // A second completion would store 2, which equals the number of levels and would send the
    // player back to the list.
    s.Find(0);
    EXPECT_EQ(s.E().Settings().GetInt("0Word Search Level", -1), 1);

    // False goes on to the next level: the category stays, and the stored level 1 now gives the
    // 7-cell grid. True goes back to the list by storing category 0.
    s.W().newGame(false);
    EXPECT_EQ(s.CategoryKey(), 1);
    s.FollowReload();
    EXPECT_EQ(s.W().size, 7);
    EXPECT_EQ(s.W().levelLabel->text, "Pets - Level 2");
    s.W().newGame(true);
    EXPECT_EQ(s.CategoryKey(), 0);
}

TEST(WordSearchScene, TheLastLevelStaysStoredAndNextGoesToTheList) {
    // Level 1 is the last of Pets. Finishing it must leave 1 stored and not 2, and the next game
    // leads to the list even though newGame gets false.
    WordScene s({.category = 1, .level0 = 1});
    for (size_t i = 0; i < s.W().allWordData.size(); ++i) s.Find(static_cast<int>(i));
    EXPECT_TRUE(s.W().levelDone);
    EXPECT_TRUE(s.W().backToMenu);
    EXPECT_EQ(s.E().Settings().GetInt("0Word Search Level", -1), 1);
    s.W().newGame(false);
    EXPECT_EQ(s.CategoryKey(), 0);
}

TEST(WordSearchScene, LinesThatAreNoWordChangeNothingAndUndoClearsAFoundWord) {
    WordScene s({.category = 1});
    const auto& first = s.W().allWordData[0];
    // Copied as numbers, so the same two cells can be used for every line below.
    const int start = first.startPosition, end = first.endPosition;
    // The other end is cell 0, or cell 1 when the word itself starts at 0, so the line always
    // joins two different cells.
    s.W().drewNewLine(start, start == 0 ? 1 : 0, false, {0, 0});
    s.W().drewNewLine(start, start, false, {0, 0});
    EXPECT_EQ(s.Found(), (std::vector<bool>{false, false, false}));
    s.W().drewNewLine(end, start, false, {0, 0});
    s.W().drewNewLine(start, end, false, {0, 0});  // a second line over the same word
    EXPECT_TRUE(s.W().allWordData[0].found);
    // Two lines cover the word by now, yet taking back one is enough to clear it.
    s.W().drewNewLine(start, end, true, {0, 0});
    EXPECT_FALSE(s.W().allWordData[0].found);
    s.h.Run(60);
    EXPECT_EQ(s.Ticks(), s.Found());
}

TEST(WordSearchScene, AOneLetterWordCanNeverBeFound) {
    // With text words off, the level's own list is used; both its words are placed although its
    // number of words is 0.
    auto levelWords = [](WordSearch& w) { w.textFileWords = false; };
    WordScene s({.category = 1}, {{"Letters", "", {{6, {"A", "BEE"}, 0}}}}, levelWords);
    ASSERT_EQ(s.W().allWordData.size(), 2u);
    const auto& a = s.W().allWordData[0];
    EXPECT_EQ(a.startPosition, a.endPosition);
    // A one-letter word starts and ends on the same cell, and a line from a cell to itself is
    // ignored, just like a tap. With such a word in it, the level cannot be completed.
    s.W().drewNewLine(a.startPosition, a.endPosition, false, {0, 0});
    s.Find(1);
    EXPECT_EQ(s.Found(), (std::vector<bool>{false, true}));
    EXPECT_FALSE(s.W().levelDone);
}

TEST(WordSearchScene, OneLevelPerSceneAndTheFadingListTakesNoTaps) {
    WordScene s;
    s.h.Run(90);
    // Taken while the list is still up, so that a second category can be pressed after the first
    // has started its level.
    Object* second = s.List().Child(1);
    s.List().Child(0)->GetComponent<engine::UiButton>()->Click();
    EXPECT_TRUE(s.W().fade);
    EXPECT_FALSE(s.W().startLevelUI->interactable);
    EXPECT_FALSE(s.W().startLevelUI->blocksRaycasts);
    // Calling Click directly goes past the raycast block, so this and the next call test that the
    // component itself refuses a second level.
    second->GetComponent<engine::UiButton>()->Click();
    s.W().startLevel(1);
    // The component's own category counts from 0, unlike the stored one.
    EXPECT_EQ(s.W().category, 0);
    // 6 x 6 from Pets alone; a second level would have added the 64 cells of Birds.
    EXPECT_EQ(s.Board().ChildCount(), 36);
    s.h.Run(60);
    EXPECT_FALSE(s.W().startLevelUI->GetObject().ActiveSelf());
    EXPECT_FALSE(s.W().fade);
}

TEST(WordSearchScene, TooFewFileWordsLogTheErrorWithTheLongestLength) {
    for (bool same : {false, true}) {
        SCOPED_TRACE(same ? "same length allowed" : "shorter only");
        auto include = [same](WordSearch& w) { w.includeWordsWithSameLength = same; };
        // Only two of the words fit a 6-letter grid either way.
        WordScene s({.category = 1}, {{"Short", "CAT DOG ELEPHANT", {{6, {}, 3}}}}, include);
        const std::string message = std::string("Not enough words in text file of category 'Short'. Please make sure to add at least 3 ") +
                                    "words with a maximum of " + (same ? "6" : "5") + " characters.";
        EXPECT_TRUE(s.h.Log().Has(message, engine::LogLevel::Error)) << message;
        s.h.Run(60);
        // The level stops before anything is built: no cells and no word labels, even after a
        // second of frames.
        EXPECT_EQ(s.Board().ChildCount(), 0);
        EXPECT_EQ(s.W().wordLabelList->ChildCount(), 0);
    }
}

TEST(WordSearchScene, AWordOfExactlyNLettersNeedsTheSameLengthRule) {
    for (bool same : {false, true}) {
        SCOPED_TRACE(same);
        auto include = [same](WordSearch& w) { w.includeWordsWithSameLength = same; };
        WordScene s({.category = 1}, {{"Six", "BANANA", {{6, {}, 1}}}}, include);
        // BANANA has 6 letters on a 6-cell grid. Without the rule no word is left, the level falls
        // short of its single word and no grid appears.
        EXPECT_EQ(s.W().words, same ? std::vector<std::string>{"BANANA"} : std::vector<std::string>{});
        EXPECT_EQ(s.Board().ChildCount(), same ? 36 : 0);
    }
}

TEST(WordSearchScene, NoDirectionLogsThePlacementErrorAfter3000Passes) {
    // With every direction off no word can be placed, so each pass fails until the limit ends the
    // retries.
    auto none = [](WordSearch& w) { w.enabledDirections.fill(false); };
    WordScene s({.category = 1}, TestCategories(), none);
    EXPECT_TRUE(s.h.Log().Has(
        "Could not create puzzle, please allow more directions, add shorter words, increase grid size or use less words",
        engine::LogLevel::Error));
    EXPECT_EQ(s.W().resetCount, WordSearch::kMaxResets);
    EXPECT_EQ(s.Board().ChildCount(), 0);
    EXPECT_FALSE(s.W().fade);
    s.h.Run(90);
    // The words are chosen before placement begins, so the three labels still appear although no
    // grid does.
    EXPECT_EQ(s.W().wordLabelList->ChildCount(), 3);  // the list is shown
}

// --- the line drawers -------------------------------------------------------------------------

TEST(WordSearchLines, ReachOfEachDrawerInReferencePixels) {
    WordScene s({.category = 1});
    // Added beside the mouse drawer only to compare their reach; no frame runs, so neither draws.
    auto* touch = s.E().FindByPath("Canvas/Lines")->AddComponent<DrawLinesTouchInput>();
    const float w = s.W().width;
    // Left of the top-left letter, where no other letter is nearer; half a screen pixel a reference pixel.
    struct Case {
        float offset;  // cell widths
        bool mouse, touch;
    };
    for (const Case& c : {Case{0.45f, true, true}, Case{0.6f, false, true}, Case{0.9f, false, false}}) {
        SCOPED_TRACE(c.offset);
        // The offset is in cell widths and the factor 0.5 turns reference pixels into screen
        // pixels. At 0.6 of a width the mouse drawer already gives -1 while the touch drawer still
        // takes cell 0; at 0.9 both give -1.
        const glm::vec2 at = s.CellCentre(0) - glm::vec2(c.offset * w * 0.5f, 0.0f);
        EXPECT_EQ(s.Mouse().closestLetter(at), c.mouse ? 0 : -1);
        EXPECT_EQ(touch->closestLetter(at), c.touch ? 0 : -1);
    }
}

TEST(WordSearchLines, AMouseLineRunsCentreToCentreAndFindsItsWord) {
    WordScene s({.category = 1});
    s.h.Run(60);
    const auto& word = s.W().allWordData[0];
    // Drawn from the last letter to the first, so the backwards direction is covered with real
    // input too.
    const glm::vec2 from = s.CellCentre(word.endPosition), to = s.CellCentre(word.startPosition);
    s.h.MouseDown(from);
    s.h.Run(1);
    // Five moves, one a frame, the last of them exactly on the target letter.
    for (int k = 1; k <= 5; ++k) {
        s.E().QueueInput(engine::MouseMoveEvent{from + (to - from) * (k / 5.0f)});
        s.h.Run(1);
    }
    // Read while the button is still down, when the line being dragged is the current one.
    engine::UiRect* line = s.Mouse().currentLine.Get();
    ASSERT_NE(line, nullptr);
    // A letter's position on the grid is that of its label's parent, the cell.
    auto anchor = [&](int i) {
        return s.W().characters[static_cast<size_t>(i)].label->GetObject().Parent()->GetComponent<engine::UiRect>()->anchoredPosition;
    };
    const glm::vec2 a = anchor(word.endPosition), b = anchor(word.startPosition);
    const float w = s.W().width;
    // The line is longer than the distance between the centres by lineEndLength cell widths, so
    // that it covers the end letters. It is one cell thick and lies on the midpoint.
    EXPECT_NEAR(line->sizeDelta.x, glm::distance(a, b) + w * s.Mouse().lineEndLength, 1e-3f);
    EXPECT_NEAR(line->sizeDelta.y, w, 1e-3f);
    EXPECT_NEAR(line->anchoredPosition.x, (a.x + b.x) / 2, 1e-3f);
    EXPECT_NEAR(line->anchoredPosition.y, (a.y + b.y) / 2, 1e-3f);
    const float angle = glm::degrees(std::atan2(b.y - a.y, b.x - a.x));
    // Both angles may name the same direction differently. With 270 and -90 the sum is 270 + 90 +
    // 720 = 1080, which leaves 0; adding 720 keeps the value positive for fmod.
    EXPECT_NEAR(std::fmod(line->GetTransform().LocalEulerAngles().z - angle + 720.0f, 360.0f), 0.0f, 1e-2f);
    s.h.MouseUp(to);
    s.h.Run(1);
    EXPECT_TRUE(word.found);
    ASSERT_EQ(s.Mouse().lines.size(), 1u);
    // The name holds the two cells in the order they were drawn, here last letter first.
    EXPECT_EQ(s.Mouse().lines[0]->name, std::to_string(word.endPosition) + "-" + std::to_string(word.startPosition));

    // Undo takes the line away and also clears the word it had found.
    s.Mouse().undo();
    s.h.Run(1);
    EXPECT_FALSE(word.found);
    EXPECT_TRUE(s.Mouse().lines.empty());
}

TEST(WordSearchLines, ATapOnOneLetterOrALineOffTheGridLeavesNoLine) {
    WordScene s({.category = 1});
    const glm::vec2 at = s.CellCentre(7);
    s.h.Click(at);
    EXPECT_TRUE(s.Mouse().lines.empty());
    s.h.MouseDown(at);
    s.h.Run(1);
    // (5, 5) is in the corner of the screen, out of reach of any letter, so the drag ends on no
    // cell.
    s.E().QueueInput(engine::MouseMoveEvent{glm::vec2(5, 5)});
    s.h.Run(1);
    s.h.MouseUp(glm::vec2(5, 5));
    s.h.Run(2);
    EXPECT_TRUE(s.Mouse().lines.empty());
    // Only the floating word is left under the lines' rectangle.
    EXPECT_EQ(s.E().FindByPath("Canvas/Lines")->ChildCount(), 1);
}

TEST(WordSearchLines, TheTouchDrawerFollowsTheFirstTouch) {
    WordScene s({.category = 1});
    Object* lines = s.E().FindByPath("Canvas/Lines");
    // Switched off so that only the touch drawer can answer the input.
    s.Mouse().SetEnabled(false);
    auto* touch = lines->AddComponent<DrawLinesTouchInput>();
    // The scene set up only its own drawer; one added here has to be given the line object to draw
    // with.
    touch->line = s.Mouse().line;
    const auto& word = s.W().allWordData[1];
    const glm::vec2 from = s.CellCentre(word.startPosition), to = s.CellCentre(word.endPosition);
    // Each phase gets a frame of its own, so the drawer sees the touch begin, move and end in
    // turn.
    s.E().QueueInput(engine::TouchEvent{0, engine::TouchPhase::Began, from});
    s.h.Run(1);
    s.E().QueueInput(engine::TouchEvent{0, engine::TouchPhase::Moved, to});
    s.h.Run(1);
    s.E().QueueInput(engine::TouchEvent{0, engine::TouchPhase::Ended, to});
    s.h.Run(1);
    EXPECT_TRUE(word.found);
    EXPECT_EQ(touch->lines.size(), 1u);
    EXPECT_TRUE(s.Mouse().lines.empty());
}

}  // namespace

namespace {

// Our own lists: words of two letters or more in capitals, enough short ones for every level,
// and every level of every category builds its grid.
TEST(WordSearchContent, EveryLevelOfEveryCategoryBuilds) {
    const std::vector<category> all = puzzles::word_search::Categories();
    ASSERT_EQ(all.size(), 5u);
    for (size_t c = 0; c < all.size(); ++c) {
        const auto words = puzzles::word_search::FileWords(all[c].words);
        for (const std::string& w : words) {
            EXPECT_GE(w.size(), 2u) << w;
            // No character outside A to Z may occur, which also catches a line break left inside a
            // word.
            EXPECT_EQ(w.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << w;
        }
        ASSERT_GE(all[c].wordPuzzles.size(), 3u);
        for (size_t level = 0; level < all[c].wordPuzzles.size(); ++level) {
            const int n = all[c].wordPuzzles[level].size;
            SCOPED_TRACE(all[c].name + " level " + std::to_string(level));
            EXPECT_GE(n, 8);
            EXPECT_LE(n, 15);
            // The stored category is the index plus 1. The constructor can store a level only for
            // category 0, so the level is written afterwards and the scene loaded a second time.
            WordScene s({.category = static_cast<int>(c) + 1}, all);
            s.E().Settings().SetInt(WordSearch::LevelKey(static_cast<int>(c)), static_cast<int>(level));
            s.Load();
            EXPECT_EQ(s.Board().ChildCount(), n * n);
            EXPECT_EQ(static_cast<int>(s.W().allWordData.size()), all[c].wordPuzzles[level].numberOfWords);
            // Counts errors from both loads, so neither a shortage of words nor a failed placement
            // may have been logged.
            EXPECT_EQ(s.h.Log().Count(engine::LogLevel::Error), 0u);
        }
    }
}

}  // namespace
