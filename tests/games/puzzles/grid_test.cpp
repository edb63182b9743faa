// Grid: sizes its container's cells for its columns (and rows when not square), fills it with
// named copies of its cell one at a time on game time, and refuses boards without a column or row.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "games/puzzles/grid.h"
#include "tests/support/engine_harness.h"

namespace {

// Boots a 1000 x 600 board on which puzzles::Grid sets the GridLayout's cell size and adds the
// children, then checks both after a given number of frames. GridScene builds that scene for one
// board size and mode, and the tests step its harness in frames of 0.025 s. The builder reaches
// board and grid through this, so a GridScene must stay where it was constructed.
struct GridScene {
    testsupport::EngineHarness h{0.025};
    puzzles::Grid* grid = nullptr;
    engine::Object* board = nullptr;

    GridScene(int x, int y, bool square) {
        // x, y and square are copied because a scene's builder can run again after this
        // constructor has returned, when references to the parameters would dangle.
        h.Boot("S", [&, x, y, square](engine::Engine& e) {
            engine::Object* canvas = engine::AddCanvas(e);
            board = &engine::AddRect(e, "Board", canvas).SetSize({1000, 600}).GetObject();
            auto* layout = board->AddComponent<engine::GridLayout>();
            layout->spacing = {10, 20};
            layout->padding = {5, 5, 10, 10};
            grid = board->AddComponent<puzzles::Grid>();
            grid->cell = [](engine::Engine& e2) {
                engine::Object* o = e2.CreateObject("Cell");
                o->AddComponent<engine::UiRect>();
                o->AddComponent<engine::UiImage>();
                return o;
            };
            grid->x = x;
            grid->y = y;
            grid->effectTime = 1.0f;
            grid->square = square;
        });
    }
};

TEST(PuzzleGrid, FillsNamedCellsOneAtATimeOnGameTime) {
    GridScene s(4, 2, false);
    s.h.Run(1);  // the first frame sizes the cells and adds the first one
    const glm::vec2 cell = s.board->GetComponent<engine::GridLayout>()->cellSize;
    // The width comes to 240 and the height to 280: each axis loses only its own spacing and
    // padding.
    EXPECT_FLOAT_EQ(cell.x, (1000.0f - 3 * 10 - 10) / 4);
    EXPECT_FLOAT_EQ(cell.y, (600.0f - 20 - 20) / 2);
    EXPECT_EQ(s.board->ChildCount(), 1);

    s.h.Engine().time.SetTimeScale(0.0f);
    s.h.Run(60);
    EXPECT_EQ(s.board->ChildCount(), 1);
    s.h.Engine().time.SetTimeScale(1.0f);
    s.h.Run(5);  // 0.125 s: one wait of 1 / 8 s
    EXPECT_EQ(s.board->ChildCount(), 2);
    // Six cells are left at five frames each, so 40 frames cover the 30 needed.
    s.h.Run(40);
    ASSERT_EQ(s.board->ChildCount(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.board->Child(i)->name, std::to_string(i));
}

TEST(PuzzleGrid, SquareCellsAreAsHighAsWide) {
    GridScene s(3, 5, true);
    s.h.Run(1);
    const glm::vec2 cell = s.board->GetComponent<engine::GridLayout>()->cellSize;
    // 970 / 3 is about 323.3. Five such rows are far higher than the board, so the row count plays
    // no part in the size of square cells.
    EXPECT_FLOAT_EQ(cell.x, (1000.0f - 2 * 10 - 10) / 3);
    EXPECT_FLOAT_EQ(cell.y, cell.x);
}

TEST(PuzzleGrid, NoColumnOrNoRowLogsAnErrorAndBuildsNothing) {
    for (const auto& [x, y] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-2, 4}}) {
        SCOPED_TRACE(std::to_string(x) + " x " + std::to_string(y));
        GridScene s(x, y, false);
        s.h.Run(60);
        EXPECT_EQ(s.board->ChildCount(), 0);
        // Exactly one error after 60 frames, so the refusal is not repeated each frame.
        EXPECT_EQ(s.h.Log().Count(engine::LogLevel::Error), 1u);
        // Dividing by zero columns or rows could leave an infinite size in the layout.
        const glm::vec2 cell = s.board->GetComponent<engine::GridLayout>()->cellSize;
        EXPECT_TRUE(std::isfinite(cell.x) && std::isfinite(cell.y));
    }
}

}  // namespace
