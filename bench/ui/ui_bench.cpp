// Cost of laying out and painting a menu-like canvas into a DrawList, per frame: a title, 20
// buttons with labels in a grid, and a scroll view with 40 rows (picture and two labels each).
// Also the cost of one frame's pointer dispatch over the same canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/vertical_layout.h"

namespace {

using engine::Object;

// Builds one menu scene from small helpers and times two parts of the UI system on it in
// isolation. Box and Label create the rectangles and texts, BuildMenu assembles them as a scene
// builder, and each benchmark boots that scene, runs a frame, then calls the UI system directly so
// that the rest of the engine frame is not timed.
Object* Box(engine::Engine& e, Object* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
    Object* o = e.CreateObject(name, parent);
    o->AddComponent<engine::UiRect>()->SetPosition(pos).SetSize(size);
    return o;
}

void Label(engine::Engine& e, Object* parent, const std::string& text) {
    Object* o = e.CreateObject("Text", parent);
    o->AddComponent<engine::UiRect>()->Stretch();
    o->AddComponent<engine::UiText>()->text = text;
}

// Yields 102 images, 101 texts and 60 buttons: the 20 grid buttons and 40 list rows each carry an
// image and a button, and the rows add an icon and two labels apiece.
void BuildMenu(engine::Engine& e) {
    Object* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::UiRect>();
    Object* bg = Box(e, canvas, "Background", {0, 0}, {0, 0});
    bg->GetComponent<engine::UiRect>()->Stretch();
    bg->AddComponent<engine::UiImage>();

    Object* title = Box(e, canvas, "Title", {0, 820}, {900, 160});
    Label(e, title, "Hub");

    Object* grid = Box(e, canvas, "Grid", {0, 300}, {1000, 800});
    auto* layout = grid->AddComponent<engine::GridLayout>();
    // The cells fit the 1000 x 800 grid exactly: four across take 4 * 230 + 3 * 20 + 2 * 10 =
    // 1000, and five rows take 5 * 140 + 4 * 20 + 2 * 10 = 800, which holds all 20 buttons.
    layout->cellSize = {230, 140};
    layout->spacing = {20, 20};
    layout->padding = {10, 10, 10, 10};
    for (int i = 0; i < 20; ++i) {
        Object* b = Box(e, grid, std::to_string(i), {0, 0}, {0, 0});
        b->AddComponent<engine::UiImage>();
        b->AddComponent<engine::UiButton>();
        Label(e, b, "Game " + std::to_string(i));
    }

    Object* view = Box(e, canvas, "List", {0, -550}, {1000, 700});
    view->AddComponent<engine::UiImage>();
    auto* scroll = view->AddComponent<engine::ScrollView>();
    Object* content = Box(e, view, "Content", {0, 0}, {0, 0});
    content->GetComponent<engine::UiRect>()->SetAnchors({0, 1}, {1, 1});
    auto* rows = content->AddComponent<engine::VerticalLayout>();
    // Forty rows of 120 with 39 gaps of 8 come to 5112 units, over seven times the 700 of the
    // view, so most of the list lies beyond it.
    rows->childHeight = 120;
    rows->spacing = 8;
    rows->fitHeight = true;
    scroll->content = content->GetComponent<engine::UiRect>();
    for (int i = 0; i < 40; ++i) {
        Object* row = Box(e, content, std::to_string(i), {0, 0}, {0, 0});
        row->AddComponent<engine::UiImage>();
        row->AddComponent<engine::UiButton>();
        Object* icon = Box(e, row, "Icon", {60, 0}, {100, 100});
        icon->GetComponent<engine::UiRect>()->SetAnchors({0, 0.5f}, {0, 0.5f});
        icon->AddComponent<engine::UiImage>()->fillMethod = engine::UiImage::FillMethod::Radial360;
        Label(e, row, "Clip " + std::to_string(i));
        // Gives 03:20 to 03:29, repeating every ten rows; row 13 reads 03:23.
        Label(e, row, "03:2" + std::to_string(i % 10));
    }
}

void BM_LayoutAndPaintMenu(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    e.scenes.Register("Menu", BuildMenu);
    e.Boot("Menu");
    e.RunFrame();
    engine::UiSystem& ui = engine::UiSystem::Ensure(e);
    engine::DrawList list;
    for (auto _ : state) {
        // The list is shared by all iterations, so without clearing it the items of earlier paints
        // would pile up.
        list.Clear();
        ui.Paint(list);
        benchmark::DoNotOptimize(list.Items().size());
    }
}
BENCHMARK(BM_LayoutAndPaintMenu)->Unit(benchmark::kMicrosecond);

void BM_DispatchPointerOverMenu(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    e.scenes.Register("Menu", BuildMenu);
    e.Boot("Menu");
    e.RunFrame();
    engine::UiSystem& ui = engine::UiSystem::Ensure(e);
    // Applied straight to the input state, once and before timing: the pointer rests at one spot,
    // and the loop measures repeated dispatch without movement.
    e.input.Apply(engine::MouseMoveEvent{{270, 200}});  // over the list's rows
    for (auto _ : state) {
        ui.OnUiDispatch(e);
        // Reading the result keeps the compiler from discarding it.
        benchmark::DoNotOptimize(ui.IsPointerOverUi());
    }
}
BENCHMARK(BM_DispatchPointerOverMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
