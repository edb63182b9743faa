/*
 * Leads from a puzzle scene back to the menu: the button's click and the back key, polled by the
 * WayOut component on the same object, both end in GoToMenu.
 */
#include "games/puzzles/way_out.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"

namespace puzzles {

void GoToMenu(engine::Engine& engine) {
    engine.time.SetTimeScale(1.0f);
    engine.scenes.Load(kMenuScene);
}

void WayOut::OnFrame() {
    if (GetEngine().input.GetKeyDown(engine::Key::Back)) GoToMenu(GetEngine());
}

void WayOut::OnAfterFrame() {
    // Panels made after the button (templates copied at run time) would otherwise cover it.
    engine::Object& self = GetObject();
    // With 5 children only index 4 is last; testing first avoids a needless move each frame.
    if (self.Parent() && self.SiblingIndex() != self.Parent()->ChildCount() - 1) {
        self.SetSiblingIndex(self.Parent()->ChildCount() - 1);
    }
}

engine::Object& AddWayOut(engine::Engine& engine, engine::Object& canvas, engine::Color color) {
    engine::Engine* e = &engine;
    engine::UiRect& rect = engine::AddButton(engine, "Back", &canvas, "Back", color, [e] { GoToMenu(*e); },
                                             {.fontSize = 48.0f, .bold = true});
    // Anchors and pivot share the top-left corner, so 30, -30 is a margin inwards.
    rect.SetAnchors({0, 1}, {0, 1}).SetPivot({0, 1}).SetPosition({30, -30}).SetSize({220, 110});
    rect.GetObject().AddComponent<WayOut>();
    return rect.GetObject();
}

}  // namespace puzzles
