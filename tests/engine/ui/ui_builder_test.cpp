/*
 * Builds small scenes with the engine's UI helper functions and checks what comes out: names,
 * components, colours and computed sizes. The scene is made in the Boot callback, frames are run
 * so that input and layout take effect, and the results are then looked up by name or through
 * pointers captured during Boot.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/vertical_layout.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Object;

constexpr engine::Color kRed{0.8f, 0.1f, 0.1f, 1.0f};

TEST(UiBuilderTest, CanvasWithCameraClearsToTheBackground) {
    testsupport::EngineHarness h;
    h.Boot("S", [](engine::Engine& e) { engine::AddCanvasWithCamera(e, kRed); });
    h.Run(1);
    engine::Engine& e = h.Engine();

    // The test makes no camera of its own, so the one found here has to come from the helper.
    const engine::Camera* camera = engine::Camera::Main(e);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetObject().name, "Main Camera");
    EXPECT_EQ(camera->GetObject().tag, "MainCamera");
    EXPECT_EQ(camera->backgroundColor, kRed);
    Object* canvas = e.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);
}

// The headless screen is 540 x 960, so a centred button covers the screen's middle.
TEST(UiBuilderTest, ButtonRunsItsActionAndShowsItsLabelInset) {
    testsupport::EngineHarness h;
    int clicks = 0;
    h.Boot("S", [&](engine::Engine& e) {
        Object* canvas = engine::AddCanvasWithCamera(e, kRed);
        // SetSize runs after the label exists, so the label has to follow the button's later size.
        engine::AddButton(e, "Play", canvas, "Play now", kRed, [&] { ++clicks; }, {.fontSize = 40.0f, .bold = true},
                          {24.0f, 12.0f})
            .SetSize({300.0f, 120.0f});
    });
    h.Click({270, 480});
    h.Run(2);
    EXPECT_EQ(clicks, 1);

    Object* button = h.Engine().Find("Canvas")->FindChild("Play");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetComponent<engine::UiButton>(), nullptr);
    EXPECT_EQ(button->GetComponent<engine::UiImage>()->color, kRed);
    Object* label = button->FindChild("Label");
    ASSERT_NE(label, nullptr);
    const auto* text = label->GetComponent<engine::UiText>();
    EXPECT_EQ(text->text, "Play now");
    EXPECT_EQ(text->fontSize, 40.0f);
    EXPECT_TRUE(text->bold);
    // The style passed to AddButton names no colour, so this is the default.
    EXPECT_EQ(text->color, (engine::Color{1, 1, 1, 1}));
    // The padding is the total taken off, not an amount per side: 300 - 24 = 276 and 120 - 12 =
    // 108.
    EXPECT_EQ(engine::RectOf(*text).Size(), glm::vec2(276.0f, 108.0f));
}

TEST(UiBuilderTest, ScrollListStacksRowsInItsContent) {
    testsupport::EngineHarness h;
    engine::ScrollView* scroll = nullptr;
    engine::UiRect* content = nullptr;
    h.Boot("S", [&](engine::Engine& e) {
        engine::UiRect& view = engine::AddRect(e, "List", engine::AddCanvas(e)).SetSize({400.0f, 300.0f});
        engine::VerticalLayout& rows = engine::AddScrollList(e, view, 10.0f, {5, 5, 5, 5});
        for (const char* name : {"A", "B"}) engine::AddRect(e, name, &rows.GetObject()).SetSize({0.0f, 50.0f});
        scroll = view.GetObject().GetComponent<engine::ScrollView>();
        content = &engine::RectOf(rows);
    });
    h.Run(1);
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->content.Get(), content);
    EXPECT_EQ(content->GetObject().name, "Content");
    // Height is padding, row, spacing, row, padding: 120. That is less than the view's 300, so the
    // content fits its rows instead of filling the view, while its width is the view's 400.
    EXPECT_EQ(content->Size(), glm::vec2(400.0f, 5 + 50 + 10 + 50 + 5));
}

}  // namespace
