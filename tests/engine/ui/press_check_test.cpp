// Where an automated press lands: clipped rows are scrolled into view by their scroll view,
// and a press that something else would take is refused with the name of what is there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/pointer_blockers.h"
#include "engine/render/render_device.h"
#include "engine/ui/press_check.h"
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

// Stands in for a full-window ad: while shown is set it blocks the pointer at any position, and
// its name is what the refusal must quote.
class FullWindowOverlay : public engine::PointerBlocker {
public:
    int Layer() const override { return engine::kFullWindowAdLayer; }
    bool BlocksPointer(glm::vec2) const override { return shown; }
    std::string BlockerName() const override { return "AdInterstitial"; }
    bool shown = false;
};

// The headless screen is 540 x 960 at a canvas scale of 0.5. The list's viewport is 600 x 600
// reference pixels (screen 120..420 x 330..630) over 40 rows of 100; rows 0-5 show at first.
class PressCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.Boot("S", [&](engine::Engine& e) {
            Object* canvas = MakeCanvas(e);
            Object* view = MakeBox(e, canvas, "List", {0, 0}, {600, 600});
            scroll = view->AddComponent<engine::ScrollView>();
            // Counts the changes the view itself reports, so a test can tell whether CheckPress
            // scrolled the list through its view.
            scroll->onValueChanged.AddListener([this](glm::vec2) { ++scrollEvents; });
            Object* content = MakeBox(e, view, "Content", {0, 0}, {0, 0}, false);
            content->GetComponent<engine::UiRect>()->SetAnchors({0, 1}, {1, 1});
            auto* layout = content->AddComponent<engine::VerticalLayout>();
            layout->childHeight = 100;
            layout->fitHeight = true;
            scroll->content = content->GetComponent<engine::UiRect>();
            for (int i = 0; i < 40; ++i) {
                auto* b = MakeBox(e, content, "Row" + std::to_string(i), {0, 0}, {0, 100})->AddComponent<engine::UiButton>();
                b->onClick.AddListener([this, i] { clicked.push_back(i); });
            }
            // A list whose content does not reach its child below: it cannot scroll to it.
            Object* strip = MakeBox(e, canvas, "Strip", {-400, -450}, {200, 200});
            auto* stripScroll = strip->AddComponent<engine::ScrollView>();
            Object* stripContent = MakeBox(e, strip, "Content", {0, 0}, {0, 0}, false);
            // The content has no height, so this view has no scroll range, while Far sits 400
            // below and outside the strip's 200 x 200 window.
            stripScroll->content = stripContent->GetComponent<engine::UiRect>();
            MakeBox(e, stripContent, "Far", {0, -400}, {100, 100});

            Object* play = MakeBox(e, canvas, "Play", {0, -700}, {300, 120});
            play->AddComponent<engine::UiButton>()->onClick.AddListener([this] { clicked.push_back(-1); });
            // Lies over the middle of Play without a button of its own, so a press at Play's
            // centre hits this child first.
            MakeBox(e, play, "Label", {0, 0}, {280, 100});
            // Centre at 270 + 1200 / 2 = 870, beyond the 540 wide screen.
            MakeBox(e, canvas, "Away", {1200, 0}, {100, 100});
            // A vertical scale of 0 leaves the element with no area to press, though its size is
            // still set.
            MakeBox(e, canvas, "Flat", {0, 800}, {300, 100})->transform.localScale = {1, 0, 1};
            // On screen and uncovered, but not a raycast target, so a press there goes through it.
            MakeBox(e, canvas, "Ghost", {-300, 800}, {100, 100})->GetComponent<engine::UiImage>()->raycastTarget = false;
            MakeBox(e, canvas, "Under", {300, -700}, {100, 100});
            // Same centre as Under, larger and created after it, so it lies on top and takes the
            // press.
            MakeBox(e, canvas, "Cover", {300, -700}, {200, 200});
        });
        // Registered hidden. Tests switch it on through overlay.shown, and the engine sees the
        // change without a new registration.
        h.Engine().pointerBlockers.Add(overlay);
        h.Run(1);
    }
    // The overlay is declared after the harness and so is destroyed first; it has to be taken out
    // of the engine's list before that happens.
    void TearDown() override { h.Engine().pointerBlockers.Remove(overlay); }

    // Looks the object up by path and asks for a press point. The result has either a point or a
    // problem text. A wrong path fails the test here and returns an empty check instead of
    // dereferencing null.
    engine::PressCheck Check(const std::string& path) {
        Object* o = h.Engine().FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? engine::CheckPress(h.Engine(), *o) : engine::PressCheck{};
    }
    engine::Rect RowRect(int i) {
        return h.Engine().FindByPath("Canvas/List/Content/Row" + std::to_string(i))->GetComponent<engine::UiRect>()->ScreenRect();
    }

    testsupport::EngineHarness h;
    FullWindowOverlay overlay;
    engine::ScrollView* scroll = nullptr;
    int scrollEvents = 0;
    std::vector<int> clicked;
};

// A hidden row must be brought just far enough into view. Row 6 ends at 700 and the viewport holds
// 600, so the offset becomes 100; row 39 ends at 4000, which gives 3400.
TEST_F(PressCheckTest, ClippedRowsScrollIntoViewByTheLeastAndTakeThePress) {
    struct Case {
        int row;
        float offset;  // reference pixels the list is scrolled afterwards
    };
    // Row 6 sits just below the viewport; the last row needs the whole scroll; row 20 then lies
    // above, so its top meets the viewport's; row 0 back up.
    const Case cases[] = {{3, 0.0f}, {6, 100.0f}, {39, 3400.0f}, {20, 2000.0f}, {0, 0.0f}};
    // Counts the offsets that should have changed. Row 3 is visible already and adds none, and the
    // other four add one each.
    int events = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The cases share one list, so each starts from the offset the previous one left, and
        // their order matters.
        const float before = scroll->ScrollOffset().y;
        const engine::PressCheck check = Check("Canvas/List/Content/Row" + std::to_string(c.row));
        ASSERT_TRUE(check.point) << check.problem;
        EXPECT_FLOAT_EQ(scroll->ScrollOffset().y, c.offset);
        if (before != c.offset) ++events;
        EXPECT_EQ(scrollEvents, events) << "the view reports its own scrolling";
        const engine::Rect row = RowRect(c.row);
        // The row must lie wholly inside the viewport, 330 to 630 on screen, with a little room
        // for rounding.
        EXPECT_GE(row.y, 330.0f - 1e-3f);
        EXPECT_LE(row.y + row.height, 630.0f + 1e-3f);
        // Reset per row, so the comparison below means that this press reached this row and no
        // other.
        clicked.clear();
        h.Click(*check.point);
        h.Run(1);
        EXPECT_EQ(clicked, std::vector<int>{c.row});
    }
}

TEST_F(PressCheckTest, PressesThatSomethingElseWouldTakeNameIt) {
    struct Case {
        const char* path;
        bool overlayShown;
        const char* problem;
    };
    // Row30 is outside the viewport and the overlay is shown, and the answer must name the
    // overlay, not the clipping. The centre of Away is (870, 480) and that of Ghost (270 - 150,
    // 480 + 400) = (120, 880).
    const Case cases[] = {
        {"Canvas/Play", true, "covered by \"AdInterstitial\""},
        {"Canvas/List/Content/Row30", true, "covered by \"AdInterstitial\""},
        {"Canvas/Under", false, "covered by \"Canvas/Cover\""},
        {"Canvas/Away", false, "it is off screen, its centre at (870, 480)"},
        {"Canvas/Flat", false, "it is collapsed to no area"},
        {"Canvas/Ghost", false, "nothing that takes a press is at (120, 880)"},
        {"Canvas/Strip/Content/Far", false, "it is clipped out of view by \"Canvas/Strip\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Set in each case, so the overlay from one case does not stay on for the next.
        overlay.shown = c.overlayShown;
        const engine::PressCheck check = Check(c.path);
        EXPECT_FALSE(check.point);
        // Compares just the start of the message, so further detail may follow. A shorter message
        // is returned whole by substr and fails the comparison.
        EXPECT_EQ(check.problem.substr(0, std::string(c.problem).size()), c.problem);
    }
}

TEST_F(PressCheckTest, APressOnAChildOfTheTargetReachesIt) {
    const engine::PressCheck check = Check("Canvas/Play");
    ASSERT_TRUE(check.point) << check.problem;
    // The top element at the point is Label, not Play, yet the press still counts as reaching Play
    // because Label is its child.
    EXPECT_EQ(engine::UiSystem::Ensure(h.Engine()).RaycastAt(*check.point)->name, "Label");
    h.Click(*check.point);
    h.Run(1);
    // -1 is the number Play's listener records, which no row uses.
    EXPECT_EQ(clicked, std::vector<int>{-1});
}

}  // namespace
