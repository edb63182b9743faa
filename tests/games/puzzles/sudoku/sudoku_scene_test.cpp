// The Sudoku scene played headless at 540 x 960 (half the reference size): the stored target
// and its slider, the method chosen automatically, the board built box-major, the covers and
// the number panel, new game only once ready, number tiles dragged with the mouse, the reveal.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_outline.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/sudoku/drag_number.h"
#include "games/puzzles/sudoku/sudoku.h"
#include "games/puzzles/sudoku/sudoku_scene.h"
#include "games/puzzles/way_out.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Object;
using puzzles::sudoku::clueGenerator;
using puzzles::sudoku::DragNumber;
using puzzles::sudoku::Sudoku;

class SudokuScene {
public:
    // Settings and seed are set before Boot so that the scene reads them at its start. The menu is
    // registered as an empty scene to give the way out a target. Only one frame is stepped, which
    // leaves the board still generating for the tests that look at that state.
    explicit SudokuScene(std::optional<int> storedTarget = std::nullopt) {
        E().scenes.Register(puzzles::kMenuScene, [](engine::Engine&) {});
        puzzles::sudoku::RegisterScenes(E().scenes);
        if (storedTarget) E().Settings().SetInt(Sudoku::kMaxCluesKey, *storedTarget);
        E().random.Seed(7);
        E().Boot(puzzles::sudoku::kSceneName);
        h.Run(1);
    }
    engine::Engine& E() { return h.Engine(); }
    Sudoku& S() { return *E().FindComponent<Sudoku>(); }
    // Until the board is ready and the number panel fully shown.
    void RunUntilPlaying() {
        // Waits for three things, since they finish at different times: the new-game button at
        // full alpha, the fade over and the first number tile shown. The limit of 600 frames keeps
        // a stuck scene from hanging the run. The ASSERT below ends only this helper, not the
        // calling test.
        for (int i = 0; i < 600 && !(S().newButton->Alpha() == 1.0f && !S().fade && Panel().Child(0)->ActiveSelf()); ++i) {
            h.Run(1);
        }
        ASSERT_FALSE(S().fade);
    }
    Object& Panel() { return *E().FindByPath("Canvas/Numbers"); }
    Object& Tile(const std::string& name) { return *E().FindByPath("Canvas/Numbers/" + name); }
    DragNumber& Drag(const std::string& name) { return *Tile(name).GetComponent<DragNumber>(); }
    Object& CellObject(int i) { return *S().cells[static_cast<size_t>(i)].label->GetObject().Parent(); }
    std::string Label(int i) { return S().cells[static_cast<size_t>(i)].label->text; }
    engine::Color Background(int i) { return CellObject(i).GetComponent<engine::UiImage>()->color; }
    static glm::vec2 Centre(Object& o) { return o.GetComponent<engine::UiRect>()->LocalToScreen({0, 0}); }
    // Returns -1 when there is no such cell, which callers must not use as an index. Passing the
    // previous result as `after` finds the next match.
    int FirstCell(bool clue, int after = -1) {
        for (int i = after + 1; i < 81; ++i) {
            if (S().cells[static_cast<size_t>(i)].clue == clue) return i;
        }
        return -1;
    }

    // Mouse press on `from`, moves in steps, release at `to` (screen pixels).
    void DragMouse(glm::vec2 from, glm::vec2 to, int steps = 6) {
        h.MouseDown(from);
        h.Run(1);
        for (int k = 1; k <= steps; ++k) {
            // The last step, k == steps, lands exactly on `to`, so the drag has already seen the
            // drop point before the button is released there.
            E().QueueInput(engine::MouseMoveEvent{from + (to - from) * (static_cast<float>(k) / steps)});
            h.Run(1);
        }
        h.MouseUp(to);
        h.Run(1);
    }
    void DropTile(const std::string& tile, int cell) { DragMouse(Centre(Tile(tile)), Centre(CellObject(cell))); }

    testsupport::EngineHarness h;
};

TEST(SudokuScene, StoredTargetReadsIntoTheSliderRange) {
    struct Case {
        std::optional<int> stored;
        int target;
    };
    // A missing key and a stored 0 both give the default of 50. Other values are clamped to 22 to
    // 81: 5 and -3 become 22, and 200 becomes 81.
    const Case cases[] = {{std::nullopt, 50}, {0, 50}, {35, 35}, {5, 22}, {-3, 22}, {200, 81}, {81, 81}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        SudokuScene s(c.stored);
        EXPECT_EQ(s.S().maxClues, c.target);
        EXPECT_EQ(s.S().maxCluesSlider->Value(), static_cast<float>(c.target));
        EXPECT_EQ(s.S().maxCluesText->text, "Max clues: " + std::to_string(c.target));
        EXPECT_EQ(s.S().maxCluesHandle->color, Sudoku::HandleTint(c.target));
        // Reading never writes.
        EXPECT_EQ(s.E().Settings().HasKey(Sudoku::kMaxCluesKey), c.stored.has_value());
        if (c.stored) EXPECT_EQ(s.E().Settings().GetInt(Sudoku::kMaxCluesKey), *c.stored);
    }
}

TEST(SudokuScene, HandleTintFollowsTheTarget) {
    // Red is 1 - target / 100 and green is target / 130, with blue fixed at 0.2: a target of 22
    // gives 0.78 red. Fewer clues make the handle redder.
    EXPECT_EQ(Sudoku::HandleTint(50), (engine::Color{0.5f, 50.0f / 130.0f, 0.2f, 1.0f}));
    EXPECT_EQ(Sudoku::HandleTint(22), (engine::Color{0.78f, 22.0f / 130.0f, 0.2f, 1.0f}));
    EXPECT_EQ(Sudoku::HandleTint(81), (engine::Color{0.19f, 81.0f / 130.0f, 0.2f, 1.0f}));
}

TEST(SudokuScene, AutomaticPicksEfficientBelowTheSimpleMinimum) {
    // The change of method lies between 23 and 25; which one 24 gets is not pinned down here.
    for (const auto& [stored, method] : {std::pair{23, clueGenerator::efficient}, std::pair{25, clueGenerator::simple},
                                         std::pair{50, clueGenerator::simple}}) {
        SCOPED_TRACE(stored);
        SudokuScene s(stored);
        EXPECT_EQ(s.S().clueGeneratorType, method);
    }
}

TEST(SudokuScene, SliderStoresShowsAndTintsItsWholeValue) {
    SudokuScene s;
    s.S().maxCluesSlider->SetValue(30.0f);
    // No frame is stepped after SetValue, so storing, label and tint must all happen inside the
    // slider's change callback.
    EXPECT_EQ(s.E().Settings().GetInt(Sudoku::kMaxCluesKey), 30);
    EXPECT_EQ(s.S().maxClues, 30);
    EXPECT_EQ(s.S().maxCluesText->text, "Max clues: 30");
    EXPECT_EQ(s.S().maxCluesHandle->color, Sudoku::HandleTint(30));
    s.S().maxCluesSlider->SetValue(10.0f);  // below the range
    EXPECT_EQ(s.E().Settings().GetInt(Sudoku::kMaxCluesKey), Sudoku::kFewestMaxClues);
}

TEST(SudokuScene, BuildsBoxMajorThenFadesTheCoversAndShowsThePanel) {
    SudokuScene s;
    EXPECT_FALSE(s.Panel().ActiveSelf());
    EXPECT_FLOAT_EQ(s.S().newButton->Alpha(), 0.3f);
    s.RunUntilPlaying();
    Object& board = s.S().GetObject();
    ASSERT_EQ(board.ChildCount(), 9);
    for (int b = 0; b < 9; ++b) {
        ASSERT_EQ(board.Child(b)->ChildCount(), 9);
        // The object name is the box-major index 9 * box + place. The closest-cell test identifies
        // cells by these names, so they have to match the order of the cells array.
        for (int k = 0; k < 9; ++k) EXPECT_EQ(board.Child(b)->Child(k)->name, std::to_string(9 * b + k));
    }
    // Index 1 is right of 0, 3 below 0, 9 (the next box) right of 2, 27 below 6.
    auto at = [&](int i) { return SudokuScene::Centre(s.CellObject(i)); };
    EXPECT_GT(at(1).x, at(0).x);
    EXPECT_FLOAT_EQ(at(1).y, at(0).y);
    EXPECT_LT(at(3).y, at(0).y);
    EXPECT_GT(at(9).x, at(2).x);
    EXPECT_FLOAT_EQ(at(9).y, at(2).y);
    EXPECT_LT(at(27).y, at(6).y);

    for (int i = 0; i < 81; ++i) {
        const auto& c = s.S().cells[static_cast<size_t>(i)];
        EXPECT_EQ(c.label->text, c.clue ? std::to_string(c.solution) : "");
        EXPECT_EQ(s.Background(i), c.clue ? s.S().clueColor : s.S().emptyColor);
        // The second child of a cell is its cover, which has to be fully transparent before the
        // digits can be seen.
        EXPECT_EQ(s.CellObject(i).Child(1)->GetComponent<engine::UiImage>()->Alpha(), 0.0f);
    }
    EXPECT_LE(s.S().clues(), 50);
    EXPECT_EQ(s.S().loadingText->color.a, 0.0f);
    for (Object* child : s.Panel().Children()) EXPECT_TRUE(child->ActiveSelf()) << child->name;
}

TEST(SudokuScene, NewGameOnlyOnceTheBoardIsReady) {
    SudokuScene s;
    // A handle turns false once its component is destroyed, so it tells whether the scene was
    // rebuilt; a raw pointer could not be tested after that.
    engine::Handle<Sudoku> first(&s.S());
    s.S().restart();
    s.h.Run(2);
    EXPECT_TRUE(first) << "restarted while generating";
    s.RunUntilPlaying();
    s.S().restart();
    s.h.Run(2);
    EXPECT_FALSE(first);
    // The scene name is the same before and after, so only the expired handle proves the restart.
    EXPECT_EQ(s.E().scenes.ActiveName(), "Sudoku");
}

TEST(SudokuScene, TilesDropOnFreeCellsAndLastDropWins) {
    SudokuScene s;
    s.RunUntilPlaying();
    const int free = s.FirstCell(false);
    DragNumber& three = s.Drag("Number3");
    const glm::vec2 home = three.startPosition;
    s.DropTile("Number3", free);
    EXPECT_EQ(s.Label(free), "3");
    EXPECT_TRUE(three.animator->GetBool("end"));
    s.h.Run(25);  // past the 0.3 s on the cell
    EXPECT_FALSE(three.animator->GetBool("end"));
    EXPECT_EQ(s.Tile("Number3").GetComponent<engine::UiRect>()->anchoredPosition, home);

    // The cell already shows 3. A drop replaces what a free cell holds, and the Clear tile empties
    // it by the same route.
    s.DropTile("Number7", free);
    EXPECT_EQ(s.Label(free), "7");
    s.h.Run(25);
    s.DropTile("Clear", free);
    EXPECT_EQ(s.Label(free), "");
}

TEST(SudokuScene, DropsOnACluesOrTooFarChangeNothingAndGlideHome) {
    SudokuScene s;
    s.RunUntilPlaying();
    std::vector<std::string> before;
    for (int i = 0; i < 81; ++i) before.push_back(s.Label(i));
    DragNumber& five = s.Drag("Number5");
    const glm::vec2 home = five.startPosition;

    const int clue = s.FirstCell(true);
    s.DropTile("Number5", clue);
    EXPECT_TRUE(five.returnToStart);
    s.h.Run(40);
    EXPECT_FALSE(five.returnToStart);
    EXPECT_EQ(s.Tile("Number5").GetComponent<engine::UiRect>()->anchoredPosition, home);

    // A free cell of the board's left column: nothing lies left of it. Reach is 80 reference
    // pixels, 40 on this screen.
    int edge = -1;
    // Selects the board's leftmost column: the box must be in the first stack, (i / 9) % 3 == 0,
    // and the cell in the box's first column, i % 3 == 0. Anywhere else the neighbouring cell
    // could be the nearer one and take the drop.
    for (int i = 0; i < 81 && edge < 0; ++i) {
        if (!s.S().cells[static_cast<size_t>(i)].clue && (i / 9) % 3 == 0 && i % 3 == 0) edge = i;
    }
    ASSERT_GE(edge, 0);
    const glm::vec2 centre = SudokuScene::Centre(s.CellObject(edge));
    // 45 screen pixels are 90 reference pixels, just out of reach; the 35 used further down are 70
    // and count as a drop.
    s.DragMouse(SudokuScene::Centre(s.Tile("Number5")), centre + glm::vec2(-45.0f, 0.0f));
    EXPECT_TRUE(five.returnToStart);
    s.h.Run(40);
    for (int i = 0; i < 81; ++i) EXPECT_EQ(s.Label(i), before[static_cast<size_t>(i)]) << i;
    s.DragMouse(SudokuScene::Centre(s.Tile("Number5")), centre + glm::vec2(-35.0f, 0.0f));
    EXPECT_EQ(s.Label(edge), "5");
}

TEST(SudokuScene, OutlineMarksOnlyTheFreeCellWithinReach) {
    SudokuScene s;
    s.RunUntilPlaying();
    auto lit = [&] {
        std::vector<int> on;
        for (int i = 0; i < 81; ++i) {
            if (s.CellObject(i).GetComponent<engine::UiOutline>()->IsEnabled()) on.push_back(i);
        }
        return on;
    };
    const int free = s.FirstCell(false), clue = s.FirstCell(true);
    const glm::vec2 from = SudokuScene::Centre(s.Tile("Number2"));
    s.h.MouseDown(from);
    s.h.Run(1);
    // The button stays down across both targets, so the second round also shows that the outline
    // of the free cell goes off when the pointer reaches a clue.
    for (const auto& [target, want] : {std::pair{free, std::vector<int>{free}}, std::pair{clue, std::vector<int>{}}}) {
        for (int k = 1; k <= 4; ++k) {
            const glm::vec2 to = SudokuScene::Centre(s.CellObject(target));
            s.E().QueueInput(engine::MouseMoveEvent{from + (to - from) * (k / 4.0f)});
            s.h.Run(1);
        }
        EXPECT_EQ(lit(), want) << "over cell " << target;
    }
    s.h.MouseUp(SudokuScene::Centre(s.CellObject(clue)));
    s.h.Run(1);
    EXPECT_TRUE(lit().empty());
}

TEST(SudokuScene, ClosestCellKeepsTheFirstOfEquals) {
    SudokuScene s;
    s.RunUntilPlaying();
    // Two pairs side by side and two one above the other. Half way between them both distances are
    // equal, so a comparison that let a later equal cell win would return the second index.
    for (const auto& [a, b] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{0, 3}, std::pair{3, 6}}) {
        SCOPED_TRACE(std::to_string(a) + "|" + std::to_string(b));
        const glm::vec2 mid = (SudokuScene::Centre(s.CellObject(a)) + SudokuScene::Centre(s.CellObject(b))) * 0.5f;
        float distance = 0.0f;
        Object* closest = s.Drag("Number1").closestCell(mid, distance);
        ASSERT_NE(closest, nullptr);
        EXPECT_EQ(closest->name, std::to_string(a));
    }
}

TEST(SudokuScene, ReleasedAtHomeTheTileStaysWithoutAGlide) {
    SudokuScene s;
    s.RunUntilPlaying();
    Object& tile = s.Tile("Number4");
    DragNumber& four = s.Drag("Number4");
    const glm::vec2 home = four.startPosition;
    const glm::vec2 at = SudokuScene::Centre(tile);
    s.h.MouseDown(at);
    s.h.Run(1);
    s.E().QueueInput(engine::MouseMoveEvent{at + glm::vec2(0, 40)});
    s.h.Run(1);
    s.E().QueueInput(engine::MouseMoveEvent{at});
    s.h.Run(1);
    s.h.MouseUp(at);
    s.h.Run(1);
    // Released where it started, the tile has no way to go. A glide progress divided by this
    // length would be 0 / 0, which is why the position is checked to be finite as well as equal to
    // home.
    EXPECT_FLOAT_EQ(four.journeyLength, 0.0f);
    s.h.Run(1);
    EXPECT_FALSE(four.returnToStart);
    const glm::vec2 p = tile.GetComponent<engine::UiRect>()->anchoredPosition;
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(p, home);
}

TEST(SudokuScene, RevealColoursEachFreeCellByTheDropAndShowsTheSolution) {
    SudokuScene s;
    s.RunUntilPlaying();
    // The variables are initialised from left to right, so each search can start after the cell
    // found before it. This gives three different free cells.
    const int right = s.FirstCell(false), wrong = s.FirstCell(false, right), blank = s.FirstCell(false, wrong);
    const int rightDigit = s.S().cells[static_cast<size_t>(right)].solution;
    // Always a digit from 1 to 9 other than the solution: 4 becomes 5 and 9 wraps to 1.
    const int wrongDigit = s.S().cells[static_cast<size_t>(wrong)].solution % 9 + 1;
    s.DropTile("Number" + std::to_string(rightDigit), right);
    s.h.Run(25);
    s.DropTile("Number" + std::to_string(wrongDigit), wrong);
    s.h.Run(25);
    s.S().showSolution();
    s.h.Run(150);
    EXPECT_EQ(s.Background(right), s.S().correctColor);
    EXPECT_EQ(s.Background(wrong), s.S().wrongColor);
    // A free cell left empty is coloured like a wrong one.
    EXPECT_EQ(s.Background(blank), s.S().wrongColor);
    // The reveal overwrites the dropped digits with the solution, so each drop has to be judged
    // before its label is replaced.
    for (int i = 0; i < 81; ++i) EXPECT_EQ(s.Label(i), std::to_string(s.S().cells[static_cast<size_t>(i)].solution));
    EXPECT_EQ(s.Background(s.FirstCell(true)), s.S().clueColor);
}

}  // namespace
