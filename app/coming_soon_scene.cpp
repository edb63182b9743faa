/*
 * Builds the placeholder screen from code: a back-key object, then a canvas with a title band, two
 * texts and a button. Only the title depends on the section. The button and the back key lead to
 * the same scene by separate components.
 */
#include "app/coming_soon_scene.h"

#include "app/back_to_main_scene.h"
#include "app/dont_destroy.h"
#include "app/hub_sections.h"
#include "app/menu_widgets.h"
#include "app/scene_changers.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace app {

void BuildComingSoonScene(engine::Engine& e, const HubSection& section) {
    e.CreateObject("BackKey")->AddComponent<BackToMainScene>();
    engine::Object* canvas = engine::AddCanvasWithCamera(e, widgets::kBackground);

    engine::UiRect& band = engine::AddPanel(e, "Band", canvas, widgets::kFlagRed);
    // Anchored to both top corners with the pivot on the top edge, so the band spans the full
    // width and hangs 220 down.
    band.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1.0f}).SetSize({0.0f, 220.0f});

    engine::RectOf(engine::AddText(e, "Title", canvas, section.label, {.fontSize = 90.0f, .bold = true}))
        .SetAnchors({0, 1}, {1, 1})
        .SetPivot({0.5f, 1.0f})
        .SetSize({-60.0f, 220.0f});
    engine::RectOf(engine::AddText(e, "Message", canvas, "Së shpejti", {.fontSize = 100.0f, .bold = true}))
        .SetSize({900.0f, 160.0f})
        .SetPosition({0.0f, 120.0f});
    engine::RectOf(engine::AddText(e, "Note", canvas, "Kjo pjesë po përgatitet. Provoni përsëri më vonë.",
                                   {.fontSize = 44.0f, .color = widgets::kMutedText}))
        .SetSize({900.0f, 140.0f})
        .SetPosition({0.0f, -20.0f});

    engine::UiRect& backRect = widgets::AddButton(e, "Back", canvas, "Kthehu te menyja", widgets::kFlagRed, {}, 52.0f);
    backRect.SetSize({640.0f, 150.0f}).SetPosition({0.0f, -260.0f});
    engine::Object& back = backRect.GetObject();
    engine::Handle<HyrjaMeRekllam> changer = back.AddComponent<HyrjaMeRekllam>();
    back.GetComponent<engine::UiButton>()->onClick.AddListener([changer] {
        // The listener holds a handle and tests it, so a click after the component is gone does
        // nothing.
        if (changer) changer->ChangeScene(kMainScene);
    });
}

}  // namespace app
