/*
 * Checks how a slider turns requested values and pointer positions into its stored value, and when
 * its listeners hear about it. The slider is made in the Boot callback or right after it, driven
 * by setters or by input followed by Run, and then its value and the list of notifications are
 * compared. Pointer positions are screen pixels, while box sizes are reference pixels, two to a
 * screen pixel here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/ui/ui_slider.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Object;

struct ValueCase {
    float min, max;
    bool whole;
    float input;
    float expected;
};

TEST(UiSliderTest, ClampsAndRoundsValues) {
    // A whole-number result must still respect the range: 12.7 would round to 13 but ends at 10.
    // The range 5..5 has a single legal value, so 9 becomes 5.
    const ValueCase cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},   {0, 1, false, 7, 1},
        {0, 10, true, 3.4f, 3},      {0, 10, true, 3.5f, 4}, {0, 10, true, 12.7f, 10},
        {17, 81, true, 0, 17},       {5, 5, false, 9, 5},
    };
    testsupport::EngineHarness h;
    h.Boot("S", [](engine::Engine&) {});
    for (const ValueCase& c : cases) {
        auto* s = h.Engine().CreateObject("Slider")->AddComponent<engine::UiSlider>();
        s->SetRange(c.min, c.max);
        s->SetWholeNumbers(c.whole);
        s->SetValue(c.input);
        EXPECT_FLOAT_EQ(s->Value(), c.expected) << c.min << ".." << c.max << " " << c.input;
    }
}

TEST(UiSliderTest, NotifiesOnlyOnChange) {
    testsupport::EngineHarness h;
    h.Boot("S", [](engine::Engine&) {});
    auto* s = h.Engine().CreateObject("Slider")->AddComponent<engine::UiSlider>();
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s->SetValue(0.5f);
    s->SetValue(0.5f);
    // Stores 0.75 silently, so the SetValue after it finds nothing to change and must stay silent
    // too.
    s->SetValueWithoutNotify(0.75f);
    s->SetValue(0.75f);  // already there
    s->SetMaxValue(0.6f);  // the range moves the value
    // NaN is dropped with a warning: the value stays at 0.6 and the listener is not called.
    s->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.6f}));
    EXPECT_FLOAT_EQ(s->Value(), 0.6f);
    EXPECT_TRUE(h.Log().Contains("ignored a value that is not a number", engine::LogLevel::Warning));
}

TEST(UiSliderTest, PressAndDragMapThePointerToTheValue) {
    testsupport::EngineHarness h;
    engine::UiSlider* slider = nullptr;
    engine::UiRect* fill = nullptr;
    engine::UiRect* handle = nullptr;
    std::vector<float> heard;
    h.Boot("S", [&](engine::Engine& e) {
        // 800 reference pixels wide: screen x 70..470.
        Object* o = uitest::MakeBox(e, uitest::MakeCanvas(e), "Slider", {0, 0}, {800, 60});
        slider = o->AddComponent<engine::UiSlider>();
        slider->SetRange(0, 10);
        slider->SetWholeNumbers(true);
        fill = uitest::MakeBox(e, o, "Fill", {0, 0}, {0, 0})->GetComponent<engine::UiRect>();
        // Both anchors start on the left edge at full height. With a size of zero the width comes
        // wholly from anchorMax.x, which the slider moves.
        fill->SetAnchors({0, 0}, {0, 1});
        handle = uitest::MakeBox(e, o, "Handle", {0, 0}, {40, 60})->GetComponent<engine::UiRect>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    });
    h.MouseDown({170, 480});  // a quarter along: 2.5 rounds to 3
    h.Run(1);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    h.Engine().QueueInput(engine::MouseMoveEvent{{370, 480}});  // 7.5 rounds to 8
    h.Run(1);
    h.Engine().QueueInput(engine::MouseMoveEvent{{900, 480}});  // past the end
    h.Run(1);
    h.MouseUp({900, 480});
    h.Run(1);
    EXPECT_EQ(heard, (std::vector<float>{3, 8, 10}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
    EXPECT_FLOAT_EQ(handle->ScreenRect().Center().x, 470.0f);

    // x 170 would map to 3 again, so a value still at 10 shows the click was ignored.
    slider->interactable = false;
    h.Click({170, 480});
    h.Run(1);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
}

}  // namespace
