/*
 * Runs frames of a headless engine to check the UI from hit testing through event delivery and
 * canvas scaling to the paint list. Scenes are built in the Boot callback; input is queued and a
 * following Run delivers it, after which the tests read click counters, event logs, hit names or
 * the draw list. A probe component and hand-made overlays check that scene code and the UI agree
 * on who holds the pointer. Boxes are placed in reference pixels, but input, hits and ScreenRect
 * use screen pixels, so expected numbers include the canvas scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/pointer_blockers.h"
#include "engine/render/render_device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Object;
using uitest::MakeBox;
using uitest::MakeCanvas;

// Turns a null hit into a string, so that misses can stand in the same tables as hits.
std::string HitName(engine::Engine& e, glm::vec2 p) {
    Object* hit = engine::UiSystem::Ensure(e).RaycastAt(p);
    return hit ? hit->name : "";
}

// The headless screen is 540 x 960: a scale of 0.5, so reference pixels are half a screen pixel.
TEST(UiHitTest, TopmostRaycastTargetWins) {
    testsupport::EngineHarness h;
    h.Boot("S", [](engine::Engine& e) {
        // Created first but sorted above the main canvas.
        Object* top = MakeCanvas(e, "TopCanvas", 1);
        MakeBox(e, top, "Top", {-440, -860}, {200, 200});  // screen 0..100 x 0..100

        Object* canvas = MakeCanvas(e);
        Object* panel = MakeBox(e, canvas, "Panel", {0, 0}, {0, 0});
        // Fills the whole canvas, so a point on the screen that nothing else takes falls through
        // to the panel.
        panel->GetComponent<engine::UiRect>()->Stretch();
        Object* button = MakeBox(e, panel, "Button", {0, 0}, {200, 100});  // screen 220..320 x 455..505
        button->AddComponent<engine::UiButton>();
        // The label covers the button exactly and comes after it in the tree, yet a hit there has
        // to be reported as the button.
        MakeBox(e, button, "Label", {0, 0}, {200, 100}, false)->AddComponent<engine::UiText>()->text = "Play";
        // A child reaching outside its parent still takes the pointer.
        MakeBox(e, button, "Badge", {150, 0}, {60, 60});  // screen x 330..360

        // The boxes from here to Hidden all cover the button and come later in the tree. Each
        // gives up the pointer for a different reason: its own raycastTarget flag, a group that
        // stops blocking for itself and its child, or being inactive.
        MakeBox(e, panel, "Overlay", {0, 0}, {400, 400})->GetComponent<engine::UiImage>()->raycastTarget = false;
        Object* popup = MakeBox(e, panel, "Popup", {0, 0}, {400, 400});
        popup->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        MakeBox(e, popup, "PopupChild", {0, 0}, {100, 100});
        MakeBox(e, panel, "Hidden", {0, 0}, {400, 400})->SetActive(false);
        // Its centre is at screen y 480 + 150 = 630, but a zero x scale leaves it no width to hit.
        MakeBox(e, panel, "Collapsed", {0, 300}, {400, 100})->transform.localScale = {0, 1, 1};

        // The offset of -10 reference pixels leaves a 5 pixel margin to the screen's top and right
        // edges. The point (538, 958) falls in that margin and so reaches the panel.
        auto* corner = MakeBox(e, panel, "Corner", {-10, -10}, {100, 100})->GetComponent<engine::UiRect>();
        corner->SetAnchors({1, 1}, {1, 1}).SetPivot({1, 1});
    });
    h.Run(1);
    engine::Engine& e = h.Engine();

    struct Case {
        glm::vec2 point;
        const char* expected;
    };
    const Case cases[] = {
        {{270, 480}, "Button"},   // under the overlay, the popup and the hidden box
        {{225, 460}, "Button"},   // near its corner
        {{345, 480}, "Badge"},    // outside the button's own rectangle
        {{270, 630}, "Panel"},    // the collapsed box takes nothing
        {{150, 150}, "Panel"},
        {{30, 30}, "Top"},        // the later canvas in sort order
        {{510, 930}, "Corner"},   // anchored top right, pivot top right
        {{538, 958}, "Panel"},
        {{-5, 480}, ""},          // off the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitName(e, c.point), c.expected) << c.point.x << "," << c.point.y;
    }
    // The right edge is 540 - 5 = 535 and the width 100 * 0.5 = 50, so x is 485; likewise y is 960
    // - 5 - 50 = 905.
    const engine::Rect corner = e.FindByPath("Canvas/Panel/Corner")->GetComponent<engine::UiRect>()->ScreenRect();
    EXPECT_FLOAT_EQ(corner.x, 485.0f);
    EXPECT_FLOAT_EQ(corner.y, 905.0f);
    EXPECT_FLOAT_EQ(corner.width, 50.0f);
    EXPECT_FLOAT_EQ(corner.height, 50.0f);
    // World positions of UI objects are screen pixels.
    const glm::vec3 world = e.FindByPath("Canvas/Panel/Button")->transform.Position();
    EXPECT_NEAR(world.x, 270.0f, 1e-3f);
    EXPECT_NEAR(world.y, 480.0f, 1e-3f);
}

TEST(UiHitTest, CanvasesOfOneSortOrderKeepTheirCreationOrderThroughBeingSwitchedOffAndOn) {
    testsupport::EngineHarness h;
    h.Boot("S", [](engine::Engine& e) {
        for (const char* name : {"First", "Second", "Third"}) {
            MakeBox(e, MakeCanvas(e, std::string(name) + "Canvas"), name, {0, 0}, {400, 400});
        }
    });
    h.Run(1);
    engine::Engine& e = h.Engine();
    // All three boxes cover the centre, so the one on top shows the canvas order: with equal sort
    // orders the last created wins.
    ASSERT_EQ(HitName(e, {270, 480}), "Third");
    struct Step {
        const char* canvas;
        bool active;
        const char* expected;
    };
    // The steps build on each other. FirstCanvas comes back while ThirdCanvas is still off, so
    // Second is expected; if switching on moved a canvas to the end of the order, First would win
    // there.
    const Step steps[] = {
        {"ThirdCanvas", false, "Second"},
        {"FirstCanvas", false, "Second"},
        {"FirstCanvas", true, "Second"},  // back on, still below the later ones
        {"ThirdCanvas", true, "Third"},
        {"SecondCanvas", false, "Third"},
        {"SecondCanvas", true, "Third"},
    };
    for (const Step& step : steps) {
        e.FindByPath(step.canvas)->SetActive(step.active);
        h.Run(1);
        EXPECT_EQ(HitName(e, {270, 480}), step.expected) << step.canvas << (step.active ? " on" : " off");
    }
    // A higher sort order still goes above, whenever it was made.
    e.FindByPath("FirstCanvas")->GetComponent<engine::Canvas>()->sortOrder = 1;
    // No frame runs between the change and this query, so the hit test has to use the new sort
    // order at once.
    EXPECT_EQ(HitName(e, {270, 480}), "First");
}

TEST(UiHitTest, MovingTheTransformMovesTheAnchoredPosition) {
    testsupport::EngineHarness h;
    Object* box = nullptr;
    h.Boot("S", [&](engine::Engine& e) { box = MakeBox(e, MakeCanvas(e), "Box", {0, 0}, {100, 100}); });
    h.Run(1);
    // Written to the transform rather than to the UiRect. The next frame has to carry the move
    // back into anchoredPosition instead of laying the box out at its old place.
    box->transform.SetPosition({370, 480, 0});  // 100 screen pixels right: 200 reference pixels
    h.Run(1);
    EXPECT_NEAR(box->GetComponent<engine::UiRect>()->anchoredPosition.x, 200.0f, 1e-3f);
    // The box is 50 screen pixels wide and now spans x 345..395; before the move it ended at 295,
    // so this point would have missed it.
    EXPECT_EQ(HitName(h.Engine(), {370, 480}), "Box");
}

// One pointer gesture in screen pixels and the log it should leave. The name becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct Gesture {
    const char* name;
    glm::vec2 press;
    std::vector<glm::vec2> moves;
    glm::vec2 release;
    std::vector<std::string> expected;
};

class UiClickDragTest : public ::testing::TestWithParam<Gesture> {};

TEST_P(UiClickDragTest, DeliversEvents) {
    const Gesture& g = GetParam();
    // Declared before the harness, so it is destroyed after it: the recorders in the scene keep a
    // reference to this vector.
    std::vector<std::string> log;
    testsupport::EngineHarness h;
    h.Boot("S", [&](engine::Engine& e) {
        Object* canvas = MakeCanvas(e);
        // A at screen 170..270 x 430..530 drags; B at 320..420 does not; C holds A's sibling row.
        MakeBox(e, canvas, "A", {-160, 0}, {200, 200})->AddComponent<uitest::Recorder>(log, "A", true);
        MakeBox(e, canvas, "B", {200, 0}, {200, 200})->AddComponent<uitest::Recorder>(log, "B", false);
        MakeBox(e, canvas, "C", {-160, 400}, {200, 200})->AddComponent<uitest::Recorder>(log, "C", false);
    });
    h.MouseDown(g.press);
    h.Run(1);
    // Each move gets a frame of its own, so the moves arrive as separate events and cannot be
    // folded into one.
    for (glm::vec2 m : g.moves) {
        h.Engine().QueueInput(engine::MouseMoveEvent{m});
        h.Run(1);
    }
    h.MouseUp(g.release);
    h.Run(2);
    EXPECT_EQ(log, g.expected);
}

// A move of 4 pixels still ends in a click, while one of 12 starts a drag, and that first move
// logs both begin and drag. A drag ends with up and then end, without a click. The up event goes
// to the element that was pressed, even when the release is over another one, and a press that hit
// nothing stays without events when the pointer later reaches A.
INSTANTIATE_TEST_SUITE_P(
    Gestures, UiClickDragTest,
    ::testing::Values(
        Gesture{"PressAndReleaseIsAClick", {220, 480}, {}, {220, 480}, {"A:down", "A:up", "A:click"}},
        Gesture{"SmallMoveStaysAClick", {220, 480}, {{224, 480}}, {224, 480}, {"A:down", "A:up", "A:click"}},
        Gesture{"MovePastThresholdDrags",
                {220, 480},
                {{232, 480}, {240, 490}},
                {240, 490},
                {"A:down", "A:begin", "A:drag", "A:drag", "A:up", "A:end"}},
        Gesture{"ReleaseOnAnotherElementIsNoClick", {370, 480}, {}, {220, 680}, {"B:down", "B:up"}},
        Gesture{"DragFromANonDragElementIsNoDrag", {220, 680}, {{370, 480}}, {370, 480}, {"C:down", "C:up"}},
        Gesture{"PressOutsideTheUiDeliversNothing", {20, 20}, {{220, 480}}, {220, 480}, {}}),
    [](const ::testing::TestParamInfo<Gesture>& info) { return info.param.name; });

// Records the pointer-over-UI test as game code sees it after the frame's UI events.
class OverUiProbe : public engine::Component {
public:
    // One entry for each frame with a mouse press or release, plus one for each touch that ended
    // in that frame.
    std::vector<bool> seen;

protected:
    void OnFrame() override {
        const auto& in = GetEngine().input;
        if (in.GetMouseButtonDown(0) || in.GetMouseButtonUp(0)) seen.push_back(engine::IsPointerOverUi(GetEngine()));
        for (const auto& t : in.Touches()) {
            if (t.phase == engine::TouchPhase::Ended) seen.push_back(engine::IsPointerOverUi(GetEngine(), t.fingerId));
        }
    }
};

TEST(UiButtonTest, ClicksRunActionsOnlyWhenInteractable) {
    testsupport::EngineHarness h;
    engine::UiButton* button = nullptr;
    OverUiProbe* probe = nullptr;
    int clicks = 0;
    h.Boot("S", [&](engine::Engine& e) {
        Object* canvas = MakeCanvas(e);
        Object* panel = MakeBox(e, canvas, "Panel", {0, 0}, {600, 600});
        button = MakeBox(e, panel, "Button", {0, 0}, {200, 100})->AddComponent<engine::UiButton>();
        button->onClick.AddListener([&] { ++clicks; });
        probe = e.CreateObject("Probe")->AddComponent<OverUiProbe>();
    });
    const glm::vec2 centre(270, 480);
    h.Click(centre);
    h.Run(2);
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    h.Click(centre);
    h.Run(2);
    // A direct call obeys the interactable flag just as a pointer click does.
    button->Click();
    EXPECT_EQ(clicks, 1);

    button->interactable = true;
    // The button's own flag is true again here; a group on its parent is enough to disable it and
    // give it the disabled tint.
    button->GetObject().Parent()->AddComponent<engine::CanvasGroup>()->interactable = false;
    h.Click(centre);
    h.Run(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->GetObject().GetComponent<engine::UiImage>()->tint, button->disabledColor);

    // A button that hides its own panel still counts as "over the UI" in that frame.
    button->GetObject().Parent()->GetComponent<engine::CanvasGroup>()->interactable = true;
    // Added beside the counting listener, which still runs, so this click brings the count to 2.
    button->onClick.AddListener([&] { button->GetObject().Parent()->SetActive(false); });
    probe->seen.clear();
    h.Click(centre);
    h.Run(2);
    EXPECT_EQ(clicks, 2);
    // One entry for the press and one for the release. The second is the point: the panel is
    // already inactive when the probe looks, but the release was still the UI's.
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, true}));
    probe->seen.clear();
    h.Click(centre);
    h.Run(2);
    // With the panel gone nothing is left under the pointer, as the canvas object alone does not
    // count.
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, false}));
}

// An overlay over a part of the screen, at a chosen layer, shown or not.
class AreaBlocker : public engine::PointerBlocker {
public:
    AreaBlocker(int layer, engine::Rect area) : layer(layer), area(area) {}
    int Layer() const override { return layer; }
    // Reads shown at the time of the query, so a test can show or hide the overlay between press
    // and release.
    bool BlocksPointer(glm::vec2 p) const override { return shown && area.Contains(p); }
    std::string BlockerName() const override { return "Area"; }
    int layer;
    engine::Rect area;
    bool shown = true;
};

TEST(UiButtonTest, AnOverlayAboveTheUiTakesThePointerWhileItIsShown) {
    testsupport::EngineHarness h;
    OverUiProbe* probe = nullptr;
    int clicks = 0;
    h.Boot("S", [&](engine::Engine& e) {
        Object* canvas = MakeCanvas(e);
        auto* button = MakeBox(e, canvas, "Button", {0, 0}, {200, 100})->AddComponent<engine::UiButton>();
        button->onClick.AddListener([&] { ++clicks; });
        probe = e.CreateObject("Probe")->AddComponent<OverUiProbe>();
    });
    const glm::vec2 centre(270, 480);
    // Covers screen 200..340 x 400..560, which takes in the whole button at 220..320 x 455..505
    // and leaves a rim where no UI lies beneath.
    AreaBlocker overlay(engine::kFullWindowAdLayer, {200, 400, 140, 160});
    // Covers the whole screen, but on a layer below the UI, so it must change none of the results.
    AreaBlocker beneath(engine::kUiLayer - 50, {0, 0, 540, 960});
    h.Engine().pointerBlockers.Add(overlay);
    h.Engine().pointerBlockers.Add(beneath);

    // Over the UI as far as scene code is concerned, but the button hears nothing.
    h.Click(centre);
    h.Run(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, true}));

    // Only the overlay's own area is taken.
    h.Engine().QueueInput(engine::TouchEvent{3, engine::TouchPhase::Began, {20, 20}});
    h.Run(1);
    h.Engine().QueueInput(engine::TouchEvent{3, engine::TouchPhase::Ended, {20, 20}});
    h.Run(1);
    // This point lies under neither the button nor the overlay, only in the lower blocker's area,
    // and that one does not count as UI.
    EXPECT_EQ(probe->seen.back(), false);

    // A press that began on the overlay stays its own when the overlay goes before the release,
    // also where no UI is beneath.
    h.MouseDown(centre);
    h.Run(1);
    overlay.shown = false;
    h.MouseUp(centre);
    h.Run(2);
    EXPECT_EQ(clicks, 0);
    overlay.shown = true;
    // Inside the overlay's rim but outside the button. With the overlay hidden nothing is here at
    // the release, so the true below can only come from remembering who took the press.
    h.MouseDown({210, 410});
    h.Run(1);
    overlay.shown = false;
    h.MouseUp({210, 410});
    h.Run(2);
    EXPECT_EQ(probe->seen.back(), true);

    // Hidden, it lets the same click through; what is drawn beneath the UI never blocks it.
    h.Click(centre);
    h.Run(2);
    EXPECT_EQ(clicks, 1);

    // A press on the button that ends on an overlay shown meanwhile is no click either.
    h.MouseDown(centre);
    h.Run(1);
    overlay.shown = true;
    h.MouseUp(centre);
    h.Run(2);
    EXPECT_EQ(clicks, 1);

    // Both blockers are locals declared after the harness and so are destroyed before it; they are
    // taken out while they still exist. The overlay is still shown at this point, so the click
    // that follows gets through only because of the removal.
    h.Engine().pointerBlockers.Remove(overlay);
    h.Engine().pointerBlockers.Remove(beneath);
    h.Click(centre);
    h.Run(2);
    EXPECT_EQ(clicks, 2);
}

TEST(UiButtonTest, TouchTapWithinOneFrameClicks) {
    testsupport::EngineHarness h;
    int clicks = 0;
    OverUiProbe* probe = nullptr;
    h.Boot("S", [&](engine::Engine& e) {
        auto* b = MakeBox(e, MakeCanvas(e), "Button", {0, 0}, {200, 100})->AddComponent<engine::UiButton>();
        b->onClick.AddListener([&] { ++clicks; });
        probe = e.CreateObject("Probe")->AddComponent<OverUiProbe>();
    });
    // Both phases are queued before a single frame runs. The button must see press and release in
    // order, though no frame passes between them.
    h.Engine().QueueInput(engine::TouchEvent{4, engine::TouchPhase::Began, {270, 480}});
    h.Engine().QueueInput(engine::TouchEvent{4, engine::TouchPhase::Ended, {270, 480}});
    h.Run(1);
    EXPECT_EQ(clicks, 1);
    // A single entry, from the touch that ended: the tap must not be reported as a mouse press or
    // release as well.
    EXPECT_EQ(probe->seen, std::vector<bool>{true});
}

// A screen size in pixels with the reference size, scale and canvas size it should give. The
// canvas size is the screen size divided by the scale.
struct ScreenCase {
    int width, height;
    glm::vec2 reference;
    float scale;
    glm::vec2 size;
};

class CanvasScalingTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScalingTest, ShowsTheWholeReferenceCanvas) {
    const ScreenCase& c = GetParam();
    testsupport::EngineHarness h;
    engine::Canvas* canvas = nullptr;
    engine::UiRect* corner = nullptr;
    h.Boot("S", [&](engine::Engine& e) {
        Object* o = MakeCanvas(e);
        canvas = o->GetComponent<engine::Canvas>();
        corner = MakeBox(e, o, "Corner", {0, 0}, {100, 100})->GetComponent<engine::UiRect>();
        corner->SetAnchors({1, 1}, {1, 1}).SetPivot({1, 1});
    });
    // Resized after the scene is built, so the canvas has to pick up the new size in the next
    // frame.
    h.Engine().screen.SetSize(c.width, c.height);
    h.Run(1);
    EXPECT_EQ(canvas->ReferenceSize(), c.reference);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
    EXPECT_NEAR(canvas->Size().x, c.size.x, 1e-2f);
    EXPECT_NEAR(canvas->Size().y, c.size.y, 1e-2f);
    // Anchored to the top-right corner of the canvas = of the screen.
    const engine::Rect r = corner->ScreenRect();
    EXPECT_NEAR(r.x + r.width, static_cast<float>(c.width), 1e-3f);
    EXPECT_NEAR(r.y + r.height, static_cast<float>(c.height), 1e-3f);
    EXPECT_NEAR(r.width, 100.0f * c.scale, 1e-3f);
}

// The scale is the smaller of the two axis ratios, so the whole reference fits. For 600 x 960
// these are 600 / 1080 = 0.56 and 960 / 1920 = 0.5; 0.5 wins and the width grows to 600 / 0.5 =
// 1200. A landscape screen swaps the reference's sides.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalingTest,
                         ::testing::Values(ScreenCase{540, 960, {1080, 1920}, 0.5f, {1080, 1920}},
                                           ScreenCase{960, 540, {1920, 1080}, 0.5f, {1920, 1080}},
                                           ScreenCase{600, 960, {1080, 1920}, 0.5f, {1200, 1920}},
                                           ScreenCase{540, 1200, {1080, 1920}, 0.5f, {1080, 2400}}));

TEST(UiPaintTest, PaintsInTreeOrderWithGroupAlphaAndFill) {
    testsupport::EngineHarness h;
    h.Boot("S", [](engine::Engine& e) {
        Object* canvas = MakeCanvas(e);
        Object* panel = MakeBox(e, canvas, "Panel", {0, 0}, {400, 400});
        // Set on the panel alone, yet it has to reach the panel's own image and the label below
        // it.
        panel->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
        auto* bar = MakeBox(e, panel, "Bar", {0, 0}, {200, 100})->GetComponent<engine::UiImage>();
        bar->fillMethod = engine::UiImage::FillMethod::Horizontal;
        bar->fillAmount = 0.25f;
        auto* label = MakeBox(e, panel, "Label", {0, 0}, {200, 100}, false)->AddComponent<engine::UiText>();
        label->text = "Hi";
        label->fontSize = 40;
    });
    h.Run(1);
    const engine::DrawList& list = engine::UiSystem::Ensure(h.Engine()).BuildDrawList();
    ASSERT_EQ(list.Items().size(), 2u);  // both quads merge into one batch, then the text
    const auto& batch = std::get<engine::DrawBatch>(list.Items()[0]);
    // Four vertices for each quad in tree order: 0 to 3 are the panel and 4 to 7 the bar.
    ASSERT_EQ(batch.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(batch.vertices[0].color.a, 0.5f);
    // The bar: 100 screen pixels wide from x 220, a quarter of it filled.
    EXPECT_FLOAT_EQ(batch.vertices[4].position.x, 220.0f);
    // 220 + 100 * 0.25 = 245: the fill shortens the quad from the right.
    EXPECT_FLOAT_EQ(batch.vertices[5].position.x, 245.0f);
    const auto& text = std::get<engine::DrawText>(list.Items()[1]);
    EXPECT_EQ(text.text, "Hi");
    // Font sizes are in reference pixels too: 40 * 0.5 = 20.
    EXPECT_FLOAT_EQ(text.fontSize, 20.0f);
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
}

}  // namespace
