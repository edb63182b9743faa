/*
 * Checks where the grid, vertical and scroll layouts put their children, with positions worked out
 * by hand. Most tests build a small canvas inside EngineHarness::Boot, run a frame so that the
 * layout pass takes place, and then read the rectangles. Sizes are set in reference pixels, while
 * ScreenRect and pointer positions are in screen pixels at half that scale, with y pointing up.
 * The scroll tests feed mouse events through the engine and look at the offset, the clicks and the
 * draw list that result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/grid_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Object;
using uitest::MakeBox;
using uitest::MakeCanvas;

struct GridCase {
    const char* name;
    engine::GridLayout::Constraint constraint;
    int count;
    engine::ChildAlignment alignment;
    // Anchored position of each active child, in attach order.
    std::vector<glm::vec2> expected;
};

// The body below runs once for each GridCase in the instantiation, and the case's name becomes
// part of the test's name.
class GridLayoutTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLayoutTest, PlacesActiveChildrenLeftToRightThenTopToBottom) {
    const GridCase& c = GetParam();
    testsupport::EngineHarness h;
    std::vector<engine::UiRect*> cells;
    h.Boot("S", [&](engine::Engine& e) {
        Object* grid = MakeBox(e, MakeCanvas(e), "Grid", {0, 0}, {335, 400});
        auto* layout = grid->AddComponent<engine::GridLayout>();
        layout->cellSize = {100, 50};
        layout->spacing = {10, 20};
        // Left, right, top, bottom: the first cell's centre lies at x = 5 + 100 / 2 = 55 and y =
        // -(7 + 50 / 2) = -32. The next column is 100 + 10 further right, the next row 50 + 20
        // further down.
        layout->padding = {5, 5, 7, 0};
        layout->constraint = c.constraint;
        layout->constraintCount = c.count;
        layout->childAlignment = c.alignment;
        for (int i = 0; i < 6; ++i) {
            // The odd position and size are there to be overwritten; a cell that the layout missed
            // would stay at 999.
            Object* cell = MakeBox(e, grid, std::to_string(i), {999, 999}, {1, 1});
            if (i == 2) cell->SetActive(false);  // skipped: the others close up
            else cells.push_back(cell->GetComponent<engine::UiRect>());
        }
    });
    h.Run(1);
    // Five of the six children are active. The check also guards the indexing of c.expected below.
    ASSERT_EQ(cells.size(), c.expected.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_NEAR(cells[i]->anchoredPosition.x, c.expected[i].x, 1e-3f) << "child " << i;
        EXPECT_NEAR(cells[i]->anchoredPosition.y, c.expected[i].y, 1e-3f) << "child " << i;
        EXPECT_EQ(cells[i]->Size(), glm::vec2(100, 50));
    }
}

using Constraint = engine::GridLayout::Constraint;
using Align = engine::ChildAlignment;
INSTANTIATE_TEST_SUITE_P(
    Grids, GridLayoutTest,
    ::testing::Values(
        // 335 wide: (335 - 10 + 10) / 110 = 3 columns.
        GridCase{"FlexibleColumnsFromWidth", Constraint::Flexible, 0, Align::UpperLeft,
                 {{55, -32}, {165, -32}, {275, -32}, {55, -102}, {165, -102}}},
        GridCase{"FixedTwoColumns", Constraint::FixedColumnCount, 2, Align::UpperLeft,
                 {{55, -32}, {165, -32}, {55, -102}, {165, -102}, {55, -172}}},
        // Two columns take 210 of the 325 inside the padding: 57.5 on each side.
        GridCase{"CentredBlock", Constraint::FixedColumnCount, 2, Align::UpperCenter,
                 {{112.5f, -32}, {222.5f, -32}, {112.5f, -102}, {222.5f, -102}, {112.5f, -172}}}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return info.param.name; });

// Reads its element's rectangle in its first-frame hook, as a board sizing its cells would.
class FirstFrameReader : public engine::Component {
public:
    explicit FirstFrameReader(std::vector<std::string>& seen) : seen(seen) {}
    // Writes one line per call, so the test can compare order, state and rectangle at once. The
    // casts drop fractions, and the expected rectangles are whole numbers.
    void OnFirstFrame() override {
        const auto* rect = GetObject().GetComponent<engine::UiRect>();
        const engine::Rect r = rect->ScreenRect();
        seen.push_back(GetObject().name + (rect->LaidOut() ? " laid out " : " not laid out ") +
                       std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) +
                       " at " + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)));
    }

private:
    std::vector<std::string>& seen;
};

TEST(SceneStartLayoutTest, FirstFrameHooksSeeLaidOutRectanglesInTheFirstSceneAndAfterALoad) {
    testsupport::EngineHarness h;
    std::vector<std::string> seen;
    engine::Engine& e = h.Engine();
    // The headless screen is 540 x 960, half the reference canvas.
    e.scenes.Register("Second", [&](engine::Engine& en) {
        Object* canvas = MakeCanvas(en);
        Object* panel = MakeBox(en, canvas, "Stretched", {0, 0}, {0, 0}, false);
        // Anchored to the full width and the lower half of the canvas. With stretched anchors the
        // size is added to the anchored span, so -80 makes the panel 80 narrower than the canvas.
        panel->GetComponent<engine::UiRect>()->SetAnchors({0, 0}, {1, 0.5f}).SetSize({-80, 0});
        panel->AddComponent<FirstFrameReader>(seen);
        // A grid cell is placed by its layout controller, which runs in the same pass.
        Object* grid = MakeBox(en, panel, "Grid", {0, 0}, {400, 400}, false);
        grid->AddComponent<engine::GridLayout>()->cellSize = {100, 60};
        MakeBox(en, grid, "Cell0", {0, 0}, {0, 0}, false);
        MakeBox(en, grid, "Cell1", {0, 0}, {0, 0}, false)->AddComponent<FirstFrameReader>(seen);
    });
    h.Boot("First", [&](engine::Engine& en) {
        MakeBox(en, MakeCanvas(en), "Box", {100, 200}, {300, 100}, false)->AddComponent<FirstFrameReader>(seen);
    });
    h.Run(1);
    // Box has its centre at (270 + 100 / 2, 480 + 200 / 2) = (320, 580) on screen and measures 150
    // x 50, so its lower left corner is (320 - 75, 580 - 25) = (245, 555).
    ASSERT_EQ(seen, (std::vector<std::string>{"Box laid out 150x50 at 245,555"}));

    e.scenes.Load("Second");
    h.Run(1);  // the load happens at the end of this frame
    EXPECT_EQ(seen.size(), 1u) << "no first-frame hook may run before the next frame";
    h.Run(1);
    // Stretched is (1080 - 80) / 2 = 500 wide, which leaves 20 on each side. Grid is 200 x 200
    // around the panel's centre (270, 240), so its upper left corner is (170, 340). Cell1, in the
    // second column, starts at 170 + 50 = 220 and reaches down to 340 - 30 = 310.
    EXPECT_EQ(seen, (std::vector<std::string>{"Box laid out 150x50 at 245,555", "Stretched laid out 500x480 at 20,0",
                                              "Cell1 laid out 50x30 at 220,310"}));
}

TEST(GridLayoutColumnsTest, CellsSizedToFillTheWidthFitExactly) {
    engine::GridLayout grid;
    grid.spacing = {7, 7};
    grid.padding = {3, 4, 0, 0};
    for (int n : {1, 3, 7, 9}) {
        const float w = 1000.0f;
        // The cell width the puzzle boards compute for n columns.
        grid.cellSize.x = w / n - grid.spacing.x * (n - 1) / n - (grid.padding.left + grid.padding.right) / static_cast<float>(n);
        // For n = 3 the cell is (1000 - 14 - 7) / 3 = 326.33 wide, and (1000 - 7 + 7) / (326.33 +
        // 7) is exactly 3 on paper. In floats the quotient can land just below n, and cutting it
        // off there would lose a column.
        EXPECT_EQ(grid.ColumnsFor(n * n, w), n) << n;
    }
}

TEST(VerticalLayoutTest, StacksRowsAndFitsItsHeight) {
    testsupport::EngineHarness h;
    engine::UiRect* list = nullptr;
    std::vector<engine::UiRect*> rows;
    h.Boot("S", [&](engine::Engine& e) {
        Object* o = MakeBox(e, MakeCanvas(e), "List", {0, 0}, {500, 10});
        auto* layout = o->AddComponent<engine::VerticalLayout>();
        layout->spacing = 10;
        // Left, right, top, bottom. The unequal sides show whether the row width takes off both,
        // 500 - 20 - 30 = 450, and whether the left edge uses the left one.
        layout->padding = {20, 30, 5, 5};
        layout->childHeight = 100;
        layout->fitHeight = true;
        list = o->GetComponent<engine::UiRect>();
        for (int i = 0; i < 3; ++i) rows.push_back(MakeBox(e, o, std::to_string(i), {0, 0}, {1, 1})->GetComponent<engine::UiRect>());
    });
    h.Run(1);
    // The list starts 10 high and must grow to 330: top padding, three rows, two gaps and bottom
    // padding. There is no gap after the last row.
    EXPECT_FLOAT_EQ(list->Size().y, 5 + 3 * 100 + 2 * 10 + 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(rows[i]->Size().x, 450.0f);
        // Row centres measured down from the list's top: -55, -165 and -275, in steps of 100 + 10.
        EXPECT_FLOAT_EQ(rows[i]->anchoredPosition.y, -(5 + i * 110 + 50.0f));
        // Left edge at the left padding: 20 reference pixels, 10 screen pixels, inside the list.
        EXPECT_NEAR(rows[i]->ScreenRect().x - list->ScreenRect().x, 10.0f, 1e-3f);
    }
}

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Boot("S", [&](engine::Engine& e) {
            // Viewport 600 x 600 reference pixels: screen 120..420 x 330..630.
            Object* view = MakeBox(e, MakeCanvas(e), "View", {0, 0}, {600, 600});
            scroll = view->AddComponent<engine::ScrollView>();
            Object* content = MakeBox(e, view, "Content", {0, 0}, {0, 0}, false);
            // Pinned to the viewport's top edge over its full width, so the height set by the
            // vertical layout extends downwards from there.
            content->GetComponent<engine::UiRect>()->SetAnchors({0, 1}, {1, 1});
            auto* layout = content->AddComponent<engine::VerticalLayout>();
            layout->childHeight = 100;
            layout->fitHeight = true;
            scroll->content = content->GetComponent<engine::UiRect>();
            for (int i = 0; i < 40; ++i) {
                auto* b = MakeBox(e, content, std::to_string(i), {0, 0}, {0, 100})->AddComponent<engine::UiButton>();
                // Each click records its row number, so a test sees which row took it as well as
                // how many there were.
                b->onClick.AddListener([this, i] { clicked.push_back(i); });
            }
        });
        h.Run(1);
    }
    // One frame runs after each event, so that press, start of drag, movement and release are
    // handled one after the other. Scrolling counts from the point 20 above the start, not from
    // the press itself.
    void Drag(glm::vec2 from, glm::vec2 to) {
        h.MouseDown(from);
        h.Run(1);
        h.Engine().QueueInput(engine::MouseMoveEvent{from + glm::vec2(0, 20)});  // past the threshold
        h.Run(1);
        h.Engine().QueueInput(engine::MouseMoveEvent{to});
        h.Run(1);
        h.MouseUp(to);
        h.Run(1);
    }

    testsupport::EngineHarness h;
    engine::ScrollView* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollViewTest, DragScrollsWithinBoundsAndIsNoClick) {
    // 40 rows of 100 make 4000, less the 600 of the viewport. The normalised position runs from 1
    // at the top to 0 at the bottom.
    EXPECT_EQ(scroll->MaxOffset(), glm::vec2(0, 3400));
    EXPECT_EQ(scroll->NormalizedPosition().y, 1.0f);
    Drag({270, 400}, {270, 620});  // 200 screen pixels after the drag began: 400 reference pixels
    EXPECT_FLOAT_EQ(scroll->ScrollOffset().y, 400.0f);
    EXPECT_TRUE(clicked.empty());
    // Row 4 now sits at the top of the viewport.
    EXPECT_EQ(engine::UiSystem::Ensure(h.Engine()).RaycastAt({270, 620})->name, "4");
    // Moves 1640 screen or 3280 reference pixels, which from 400 would reach 3680; the offset
    // stops at 3400.
    Drag({270, 340}, {270, 2000});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset().y, 3400.0f);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.0f);
    // The same at the other end: a long drag downwards must stop at 0.
    Drag({270, 620}, {270, -5000});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset().y, 0.0f);
}

TEST_F(ScrollViewTest, RowsOutsideTheViewportAreClippedAndTakeNoPointer) {
    auto& ui = engine::UiSystem::Ensure(h.Engine());
    // Row 7 lies below the viewport's bottom edge (y 330): its area belongs to nothing.
    const engine::Rect row7 = h.Engine().FindByPath("Canvas/View/Content/7")->GetComponent<engine::UiRect>()->ScreenRect();
    // Row 7 spans 700 to 800 below the top, which is 280 down to 230 on screen. The check makes
    // sure that it really lies outside before the raycast relies on it.
    ASSERT_LT(row7.y + row7.height, 330.0f);
    EXPECT_EQ(ui.RaycastAt(row7.Center()), nullptr);
    // 30 screen pixels below the viewport's top at 630, which is 60 reference pixels and so inside
    // row 0.
    h.Click({270, 600});
    h.Run(1);
    EXPECT_EQ(clicked, std::vector<int>{0});
    const engine::DrawList& list = ui.BuildDrawList();
    ASSERT_FALSE(list.Items().empty());
    // The rows are expected in the last batch of the list. std::get throws if the last item is of
    // another kind.
    const auto& rows = std::get<engine::DrawBatch>(list.Items().back());
    ASSERT_TRUE(rows.clip.has_value());
    // The clip rectangle is the viewport in screen pixels, 330 to 630.
    EXPECT_FLOAT_EQ(rows.clip->y, 330.0f);
    EXPECT_FLOAT_EQ(rows.clip->height, 300.0f);
}

}  // namespace
