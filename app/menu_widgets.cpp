/*
 * Wraps the engine's button builder with the app's shared text style and fixed padding, leaving
 * the name, label, colour, font size and click action to the caller.
 */
#include "app/menu_widgets.h"

#include "engine/ui/ui_builder.h"

namespace app::widgets {

engine::UiRect& AddButton(engine::Engine& engine, const std::string& name, engine::Object* parent,
                          const std::string& label, engine::Color color, std::function<void()> onClick, float fontSize) {
    return engine::AddButton(engine, name, parent, label, color, std::move(onClick),
                             {.fontSize = fontSize, .color = kWhite, .bold = true}, {24.0f, 12.0f});
}

}  // namespace app::widgets
