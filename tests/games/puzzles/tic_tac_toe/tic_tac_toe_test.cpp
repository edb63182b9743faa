// Tic-tac-toe on its real scene, played through pointer clicks on the cells: the checking
// order of lines, wins, draws, refused moves, the turn label, the clock, the highlight and
// the end panel.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/tic_tac_toe/tac_tac_toe.h"
#include "games/puzzles/tic_tac_toe/tic_tac_toe_scene.h"
#include "games/puzzles/way_out.h"
#include "tests/support/engine_harness.h"

namespace {

using puzzles::tic_tac_toe::CellStates;
using puzzles::tic_tac_toe::FindCompleteLine;
using puzzles::tic_tac_toe::GameTimeText;
using puzzles::tic_tac_toe::TacTacToe;

// Boots the real board scene in a headless harness, plays moves by clicking cell centres, and
// reads back cell states, mark images, label texts and the animator flag that calls the end panel.
// Game does the booting and looks objects up afresh on every call, so it keeps working after a
// restart replaces the scene. Clicks need the cells to exist, which is why its constructor runs a
// second first. Tests of the two free functions need no scene, and tests that watch the filling or
// alter the scene set up their own harness.
constexpr const char* kBoardPath = "Canvas/Game/Board";

class Game {
public:
    Game() {
        E().scenes.Register(puzzles::kMenuScene, [](engine::Engine&) {});
        puzzles::tic_tac_toe::RegisterScenes(E().scenes);
        E().Boot(puzzles::tic_tac_toe::kSceneName);
        h.RunSeconds(1.0);  // the board fills in 0.9 s
    }
    engine::Engine& E() { return h.Engine(); }
    TacTacToe& Board() { return *E().FindByPath(kBoardPath)->GetComponent<TacTacToe>(); }
    // Cells are named by index and numbered row by row, so index = row * 3 + column and cell 5 is
    // the last of the middle row.
    engine::Object* Cell(int index) { return E().FindByPath(std::string(kBoardPath) + "/" + std::to_string(index)); }
    // The mark is the cell's first child and exists while still hidden, so this also works before
    // the cell is played.
    engine::UiImage& Mark(int index) { return *Cell(index)->Child(0)->GetComponent<engine::UiImage>(); }
    // A real press and release on the cell's centre.
    void Click(int index) { h.Click(engine::RectOf(*Cell(index)->GetComponent<engine::UiImage>()).ScreenRect().Center()); }
    // Player one starts, so while no click is refused the entries at 0, 2, 4 and so on are player
    // one's and the others player two's.
    void Play(const std::vector<int>& moves) {
        for (int m : moves) Click(m);
    }
    std::string Text(const char* name) { return E().Find(name)->GetComponent<engine::UiText>()->text; }
    // Reads the animator flag that calls the panel, not where the panel is on screen.
    bool PanelCalled() { return E().FindByPath("Canvas/Game")->GetComponent<engine::Animator>()->GetBool(TacTacToe::kGameOver); }

    testsupport::EngineHarness h;
};

TEST(TicTacToeLines, FirstCompleteLineInCheckingOrder) {
    struct Case {
        const char* name;
        CellStates states;
        std::optional<std::array<int, 3>> cells;
        int player;
    };
    // Together the cases pin the order column 0, row 0, column 1, row 1, column 2. In the second
    // case cells 0, 3, 6 and cells 0, 1, 2 all hold 1, and the column must be the one reported.
    const Case cases[] = {
        {"empty board", {}, std::nullopt, 0},
        {"row 0 and column 0 at once: the column", {1, 1, 1, 1, 2, 2, 1, 2, 0}, std::array{0, 3, 6}, 1},
        {"row 0 before column 1", {2, 2, 2, 0, 2, 1, 1, 2, 1}, std::array{0, 1, 2}, 2},
        {"column 1 before row 1", {0, 2, 0, 2, 2, 2, 0, 2, 0}, std::array{1, 4, 7}, 2},
        {"row 1 before column 2", {0, 1, 2, 2, 2, 2, 1, 0, 2}, std::array{3, 4, 5}, 2},
        {"row 2", {1, 2, 0, 0, 1, 0, 2, 2, 2}, std::array{6, 7, 8}, 2},
        {"diagonal 0-4-8 before 2-4-6", {1, 2, 1, 2, 1, 2, 1, 2, 1}, std::array{0, 4, 8}, 1},
        {"diagonal 2-4-6", {0, 0, 2, 1, 2, 1, 2, 1, 0}, std::array{2, 4, 6}, 2},
        {"full board without a line", {1, 2, 1, 1, 2, 2, 2, 1, 1}, std::nullopt, 0},
        {"mixed line is no line", {1, 1, 2, 0, 0, 0, 0, 0, 0}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = FindCompleteLine(c.states);
        ASSERT_EQ(line.has_value(), c.cells.has_value());
        // Past the assertion both sides agree, so no line here means none was expected and the
        // case's player value is not used.
        if (!line) continue;
        EXPECT_EQ(line->cells, *c.cells);
        EXPECT_EQ(line->player, c.player);
    }
}

TEST(TicTacToeClock, TimeTextInMinutesAndTwoDigitSeconds) {
    // Fractions of a second are cut, not rounded: 59.99 stays at 0:59. 75.4 gives 1 minute and 15
    // seconds; minutes are not padded, seconds are.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "Time: 0:00"}, {9.0f, "Time: 0:09"}, {59.99f, "Time: 0:59"},
        {75.4f, "Time: 1:15"}, {600.0f, "Time: 10:00"}, {3599.5f, "Time: 59:59"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameTimeText(seconds), text) << seconds;
}

// Game is not used here because its constructor runs until the board is full, and this test must
// see it after the first cell.
TEST(TicTacToeBoard, FillsOneCellAfterAnotherOnGameTime) {
    testsupport::EngineHarness h;
    puzzles::tic_tac_toe::RegisterScenes(h.Engine().scenes);
    h.Engine().Boot(puzzles::tic_tac_toe::kSceneName);
    engine::Object* board = h.Engine().FindByPath(kBoardPath);
    EXPECT_EQ(board->ChildCount(), 1);  // the first cell comes at once, then 0.1 s between cells
    // With the time scale at 0 a whole second of frames adds no cell, which shows that the wait
    // between cells follows scaled time.
    h.Engine().time.SetTimeScale(0.0f);
    h.RunSeconds(1.0);
    EXPECT_EQ(board->ChildCount(), 1);
    h.Engine().time.SetTimeScale(1.0f);
    // Eight cells remain at 0.1 s each, so 0.8 s is enough.
    h.RunSeconds(1.0);
    ASSERT_EQ(board->ChildCount(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(board->Child(i)->name, std::to_string(i));
        EXPECT_FALSE(board->Child(i)->Child(0)->ActiveSelf()) << "mark hidden until played";
    }
    // Square cells for three columns: (900 - 2 x 24) / 3.
    EXPECT_NEAR(engine::RectOf(*board->Child(4)->GetComponent<engine::UiImage>()).Size().x, 284.0f, 1e-3f);
}

TEST(TicTacToeTurns, MarksAlternateAndTheLabelSaysWhoIsNext) {
    Game g;
    EXPECT_EQ(g.Text(TacTacToe::kTurnLabelName), "Player one's turn");
    g.Click(4);
    EXPECT_EQ(g.Board().cellStates[4], 1);
    EXPECT_TRUE(g.Cell(4)->Child(0)->ActiveSelf());
    EXPECT_EQ(g.Mark(4).sprite, g.Board().player1);
    EXPECT_EQ(g.Text(TacTacToe::kTurnLabelName), "Player two's turn");
    g.Click(0);
    EXPECT_EQ(g.Board().cellStates[0], 2);
    EXPECT_EQ(g.Mark(0).sprite, g.Board().player2);
    EXPECT_EQ(g.Text(TacTacToe::kTurnLabelName), "Player one's turn");
}

TEST(TicTacToeTurns, AClickOnAMarkedCellChangesNothing) {
    Game g;
    g.Play({4, 0});
    // A copy, so later clicks cannot change what is compared.
    const CellStates before = g.Board().cellStates;
    g.Click(4);
    g.Click(0);
    EXPECT_EQ(g.Board().cellStates, before);
    EXPECT_TRUE(g.Board().player1Turn) << "still player one's move";
    EXPECT_EQ(g.Text(TacTacToe::kTurnLabelName), "Player one's turn");
    // The refused clicks must not have passed the turn on: this third accepted move is player
    // one's, so cell 8 gets 1.
    g.Click(8);
    EXPECT_EQ(g.Board().cellStates[8], 1);
}

TEST(TicTacToeTurns, TheTurnLabelSpinsOnceAboutItsHorizontalAxis) {
    Game g;
    engine::Transform& label = g.E().Find(TacTacToe::kTurnLabelName)->transform;
    g.Click(4);  // the release frame ran one frame of the spin
    // One frame is taken off because the click already ran it, which puts the sample at 0.25 s of
    // spin.
    g.h.RunSeconds(0.25 - 1.0 / 60.0);
    // Turning the up vector by 180 degrees about x gives (0, -1, 0); a turn about another axis
    // would show in x.
    const glm::vec3 axisTurned = label.localRotation * glm::vec3(0, 1, 0);
    EXPECT_NEAR(axisTurned.y, -1.0f, 0.1f) << "half a turn (180 degrees) after a quarter second";
    EXPECT_NEAR(axisTurned.x, 0.0f, 1e-4f) << "turns about x only";
    EXPECT_TRUE(g.Board().turn);
    // 0.25 + 0.3 = 0.55 s, just past the full turn of 0.5 s.
    g.h.RunSeconds(0.3);
    EXPECT_FALSE(g.Board().turn);
    // Compared exactly, so the spin must end by setting the identity rotation and not merely come
    // close to 360 degrees.
    EXPECT_EQ(label.localRotation, glm::quat(1, 0, 0, 0));
}

TEST(TicTacToeResult, AWinHighlightsItsLineInOrderThenShowsThePanel) {
    Game g;
    // Player one completes row 0 and column 0 with the move at 0: column 0 is highlighted.
    g.Play({1, 4, 2, 5, 3, 7, 6, 8});
    // Player one holds 1, 2, 3, 6 and player two 4, 5, 7, 8, neither with a line. Cell 0 is the
    // last free one, so the next move fills the board and wins at once.
    ASSERT_EQ(g.Board().cellStates, (CellStates{0, 1, 1, 1, 2, 2, 1, 2, 2}));
    g.Click(0);
    EXPECT_TRUE(g.Board().HasResult());
    EXPECT_EQ(g.Text(TacTacToe::kWinLabelName), "PLAYER 1 WINS") << "a ninth move that wins is no draw";
    const engine::Color fresh = g.Board().spriteColor, gold = g.Board().markColor;
    // Lists gold cells by rising index, so the order of colouring shows only from one sample to
    // the next.
    auto goldCells = [&] {
        std::vector<int> found;
        for (int i = 0; i < 9; ++i) {
            if (g.Board().cellStates[static_cast<size_t>(i)] != 0 && g.Mark(i).color == gold) found.push_back(i);
        }
        return found;
    };
    // markEffectTime 0.6 s: column 0 turns gold one cell every 0.2 s, in order; sampled between steps.
    const std::vector<std::vector<int>> expected{{}, {0}, {0, 3}, {0, 3, 6}};
    // Starting at 0.1 s puts the samples at 0.1, 0.3, 0.5 and 0.7 s, each midway between the
    // changes at 0.2, 0.4 and 0.6 s.
    g.h.RunSeconds(0.1);
    for (size_t step = 0; step < expected.size(); ++step) {
        EXPECT_EQ(goldCells(), expected[step]) << "at " << 0.1 + 0.2 * static_cast<double>(step) << " s";
        g.h.RunSeconds(0.2);
    }
    // Row 0 is complete too, but only the reported line is coloured.
    EXPECT_EQ(g.Mark(1).color, fresh);
    EXPECT_EQ(g.Mark(2).color, fresh);
    g.h.RunSeconds(0.1);  // 1.0 s after the result
    EXPECT_FALSE(g.PanelCalled()) << "the panel waits markEffectTime + 0.5 s";
    // Now 1.2 s after the result, past the 0.6 + 0.5 = 1.1 s wait.
    g.h.RunSeconds(0.2);
    EXPECT_TRUE(g.PanelCalled());
}

TEST(TicTacToeResult, AFullBoardWithoutALineIsADraw) {
    Game g;
    // Ends as 1 2 1 / 1 2 2 / 2 1 1, row by row: all nine cells are taken and no line has one
    // owner.
    g.Play({0, 1, 2, 4, 3, 5, 7, 6, 8});
    EXPECT_EQ(g.Text(TacTacToe::kWinLabelName), "DRAW");
    EXPECT_TRUE(g.Board().HasResult());
}

TEST(TicTacToeResult, MovesAfterAResultAreRefusedAndTheClockStaysStopped) {
    Game g;
    g.Play({0, 3, 1, 4});
    g.h.RunSeconds(8.0);
    g.Click(2);  // row 0 for player one
    ASSERT_EQ(g.Text(TacTacToe::kWinLabelName), "PLAYER 1 WINS");
    const float stopped = g.Board().time;
    EXPECT_EQ(g.Text(TacTacToe::kTimeLabelName), GameTimeText(stopped));
    EXPECT_GE(stopped, 8.0f);
    // Cell 5 would complete row 1 for player two, who holds 3 and 4, so accepting it could change
    // the winner.
    g.Click(5);  // before the panel comes down
    g.h.RunSeconds(2.0);
    g.Click(8);  // after it
    EXPECT_EQ(g.Board().cellStates[5], 0);
    EXPECT_EQ(g.Board().cellStates[8], 0);
    EXPECT_FALSE(g.Board().gaming);
    EXPECT_EQ(g.Board().time, stopped);
    EXPECT_EQ(g.Text(TacTacToe::kWinLabelName), "PLAYER 1 WINS");
}

TEST(TicTacToeResult, TheClockStartsWithTheFirstMove) {
    Game g;
    g.h.RunSeconds(3.0);
    EXPECT_EQ(g.Board().time, 0.0f);
    EXPECT_FALSE(g.Board().gaming);
    g.Click(0);
    g.h.RunSeconds(2.0);
    // The tolerance leaves room for the frames that the click itself runs.
    EXPECT_NEAR(g.Board().time, 2.0f, 0.05f);
}

TEST(TicTacToeScene, RestartBuildsAFreshBoard) {
    Game g;
    g.Play({0, 3, 1, 4, 2});
    // Longer than the 1.1 s wait, so the panel has been called before its button is clicked.
    g.h.RunSeconds(2.0);
    ASSERT_TRUE(g.PanelCalled());
    engine::Object* restart = g.E().FindByPath("Canvas/Game/EndPanel/Restart");
    ASSERT_NE(restart, nullptr);
    g.h.Click(engine::RectOf(*restart->GetComponent<engine::UiImage>()).ScreenRect().Center());
    g.h.RunSeconds(1.0);
    EXPECT_EQ(g.E().scenes.ActiveName(), puzzles::tic_tac_toe::kSceneName);
    EXPECT_EQ(g.Board().cellStates, CellStates{});
    EXPECT_FALSE(g.Board().HasResult());
    EXPECT_EQ(g.Text(TacTacToe::kTurnLabelName), "Player one's turn");
}

TEST(TicTacToeScene, AMissingLabelIsLoggedAndTheGameStillPlays) {
    testsupport::EngineHarness h;
    puzzles::tic_tac_toe::RegisterScenes(h.Engine().scenes);
    h.Engine().scenes.Register("Bare", [](engine::Engine& e) {
        // The scene is built as usual and the label renamed before the builder returns, so the
        // board's lookup by name finds nothing.
        puzzles::tic_tac_toe::BuildScene(e);
        e.Find(TacTacToe::kWinLabelName)->name = "renamed";
    });
    h.Engine().Boot("Bare");
    h.RunSeconds(1.0);
    EXPECT_TRUE(h.Log().Contains("win text", engine::LogLevel::Error));
    auto* board = h.Engine().FindByPath(kBoardPath)->GetComponent<TacTacToe>();
    // Calls the cell action directly, without pointer input. The moves give player one row 0, so
    // the result is reached with no win label to write to.
    for (int cell : {0, 3, 1, 4, 2}) board->cellAction(*board->GetObject().Child(cell), cell);
    EXPECT_TRUE(board->HasResult());
}

}  // namespace
