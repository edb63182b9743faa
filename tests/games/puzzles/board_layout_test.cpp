// The shared board conventions: cell sizes, centring, the staggered fill on game time, cell
// names, restarting by the active scene's name, quitting and reference-pixel conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "games/puzzles/board_layout.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::UiPadding;

// Checks the shared board helpers in namespace puzzles. The pure functions are called with fixed
// numbers, while the tests of names, fills, restarts and pointers use objects in an EngineHarness
// and mostly step it by frames. The staggered fill is observed through Filler, whose list grows as
// its sequence runs. Every harness is local to its test, so no scene, clock or quit flag carries
// over.
TEST(BoardLayout, CellWidthFromContainerSpacingAndPadding) {
    struct Case {
        int n;
        float spacing;
        UiPadding padding;
        float expected;
    };
    // The expected width is (900 - spacing * (n - 1) - side padding) / n. Three columns with
    // spacing 12 and padding 6 + 6 give (900 - 24 - 12) / 3 = 288.
    const Case cases[] = {
        {1, 0, {}, 900},  {1, 10, {5, 7, 0, 0}, 888},   // one column: no spacing term
        {3, 0, {}, 300},  {3, 12, {6, 6, 40, 40}, 288},  // top and bottom padding play no part
        {9, 0, {}, 100},  {9, 9, {9, 9, 0, 0}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n=" + std::to_string(c.n) + " spacing=" + std::to_string(c.spacing));
        EXPECT_FLOAT_EQ(puzzles::CellWidth(900, c.n, c.spacing, c.padding), c.expected);
    }
    // Zero columns must give a plain 0, since dividing by n would leave an infinite width.
    EXPECT_EQ(puzzles::CellWidth(900, 0, 0, {}), 0.0f);
}

// Runs the sum backwards: the cells, n - 1 gaps and side padding must add up to the container
// again. The tolerance takes in float rounding where 1000 / n is not exact.
TEST(BoardLayout, CellsWithSpacingAndPaddingFillTheWidthExactly) {
    for (int n = 1; n <= 15; ++n) {
        for (const auto& [spacing, padding] : {std::pair{0.0f, UiPadding{}}, std::pair{7.0f, UiPadding{3, 11, 0, 0}}}) {
            SCOPED_TRACE("n=" + std::to_string(n) + " spacing=" + std::to_string(spacing));
            const float w = puzzles::CellWidth(1000, n, spacing, padding);
            EXPECT_NEAR(w * n + spacing * (n - 1) + padding.left + padding.right, 1000.0f, 1e-3f);
        }
    }
}

TEST(BoardLayout, CellHeightUsesRowsAndVerticalPadding) {
    // (600 - 3 * 8 - 4 - 4) / 4 = 142; the side padding of 50 is left out of the height.
    EXPECT_FLOAT_EQ(puzzles::CellHeight(600, 4, 8, {50, 50, 4, 4}), 142.0f);
    EXPECT_FLOAT_EQ(puzzles::CellHeight(600, 1, 8, {0, 0, 10, 20}), 570.0f);
}

// The padding is half the free height, cut to an int. Height 101 gives (101 - 550) / 2 = -224.5,
// so -224, and 549 gives -0.5, so 0; rounding down would give -225 and -1. The block counts a gap
// for every row, the last included, unlike CellWidth with its n - 1 gaps.
TEST(BoardLayout, CentringTruncatesTowardZero) {
    struct Case {
        float height;
        int expected;
    };
    // Five rows of 100 + 10: the block is 550 high.
    const Case cases[] = {{1000, 225}, {1001, 225}, {100, -225}, {101, -224}, {549, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(puzzles::CenteredTopPadding(c.height, 100, 10, 5), c.expected);
    }
}

TEST(BoardLayout, CellNamesReadBackOnlyAsIndices) {
    testsupport::EngineHarness h;
    for (int i : {0, 7, 80, 224}) {
        engine::Object* o = h.Engine().CreateObject(puzzles::CellName(i));
        EXPECT_EQ(o->name, std::to_string(i));
        EXPECT_EQ(puzzles::CellIndex(*o), i);
    }
    // A name that is not purely digits gives an empty optional and no partial number, so "4a" is
    // not cell 4.
    for (const char* name : {"", "cell", "4a", " 3", "-1", "3-4"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(puzzles::CellIndex(*h.Engine().CreateObject(name)).has_value());
    }
}

// Records which items a staggered fill revealed, frame by frame.
class Filler : public engine::Component {
public:
    std::vector<int> shown;
    void Start(puzzles::StaggerWait when) {
        // Four items over 0.4 s make a wait of 0.1 s each. The callback holds a raw this, so the
        // component must live as long as the sequence runs.
        StartSequence(puzzles::StaggeredFill(4, 0.4f, when, [this](int i) { shown.push_back(i); }));
    }
};

TEST(BoardLayout, StaggeredFillWaitsOnGameTimeBeforeOrAfterEachItem) {
    for (auto when : {puzzles::StaggerWait::BeforeEach, puzzles::StaggerWait::AfterEach}) {
        const bool after = when == puzzles::StaggerWait::AfterEach;
        SCOPED_TRACE(after ? "after each" : "before each");
        testsupport::EngineHarness h(0.025);
        Filler* f = nullptr;
        h.Boot("S", [&f](engine::Engine& e) { f = e.CreateObject("F")->AddComponent<Filler>(); });
        f->Start(when);
        // No frame has run since Start: the sequence runs up to its first wait at once, so
        // AfterEach has already shown item 0.
        EXPECT_EQ(f->shown.size(), after ? 1u : 0u);
        h.Run(4);  // 0.1 s: one wait
        EXPECT_EQ(f->shown.size(), after ? 2u : 1u);

        h.Engine().time.SetTimeScale(0.0f);
        h.Run(100);
        EXPECT_EQ(f->shown.size(), after ? 2u : 1u) << "the fill went on while game time stood still";

        h.Engine().time.SetTimeScale(1.0f);
        // At most three waits of four frames are left, so 20 frames finish either mode.
        h.Run(20);
        EXPECT_EQ(f->shown, (std::vector<int>{0, 1, 2, 3}));
    }
}

TEST(BoardLayout, RestartReloadsTheActiveSceneAndQuitEndsTheApp) {
    testsupport::EngineHarness h;
    int builds = 0;
    h.Engine().scenes.Register("Other", [](engine::Engine&) {});
    h.Boot("Board", [&builds](engine::Engine& e) {
        ++builds;
        e.CreateObject("Piece");
    });
    h.Run(1);
    puzzles::RestartActiveScene(h.Engine());
    h.Run(1);
    // One build comes from Boot and one from the restart. The active name alone would not show a
    // reload, as it is "Board" before and after.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(h.Engine().scenes.ActiveName(), "Board");
    EXPECT_FALSE(h.Engine().QuitRequested());
    puzzles::Quit(h.Engine());
    EXPECT_TRUE(h.Engine().QuitRequested());
}

TEST(BoardLayout, PointerPositionsInReferencePixelsAtHalfScale) {
    testsupport::EngineHarness h;  // 540 x 960 screen: 0.5 screen pixels per reference pixel
    engine::UiRect* board = nullptr;
    engine::UiRect* cell = nullptr;
    h.Boot("S", [&](engine::Engine& e) {
        engine::Object* canvas = engine::AddCanvas(e);
        board = &engine::AddRect(e, "Board", canvas).SetSize({900, 900}).SetPosition({0, 200});
        cell = &engine::AddRect(e, "Cell", &board->GetObject()).SetSize({100, 100}).SetPosition({-300, 150});
    });
    h.Run(1);
    // The board's centre is at screen (270, 580).
    const glm::vec2 p = puzzles::ToBoardPixels(*board, {320, 555});
    // The pointer is (50, -25) screen pixels from the board's centre; divided by 0.5 that is (100,
    // -50).
    EXPECT_NEAR(p.x, 100.0f, 1e-3f);
    EXPECT_NEAR(p.y, -50.0f, 1e-3f);
    const glm::vec2 c = puzzles::BoardPositionOf(*board, *cell);
    EXPECT_NEAR(c.x, -300.0f, 1e-3f);
    EXPECT_NEAR(c.y, 150.0f, 1e-3f);
    // A distance of 100 reference pixels is 50 on the screen.
    EXPECT_NEAR(glm::distance(puzzles::ToBoardPixels(*board, {270, 580}), puzzles::ToBoardPixels(*board, {320, 580})),
                100.0f, 1e-3f);
}

}  // namespace
