/*
 * Gives the link panels one button style, so their builders supply only name, text, size and
 * action. The size is set after AddButton has made the button, and the caller gets the button's
 * object back.
 */
#include "catalogue/links/link_button.h"

#include "engine/core/object.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"

namespace catalogue {

engine::Object* AddLinkButton(engine::Engine& engine, engine::Object* parent, const std::string& name,
                              const std::string& label, glm::vec2 size, std::function<void()> onClick) {
    constexpr engine::Color kFlagRed{0.80f, 0.07f, 0.10f, 1.0f};
    engine::UiRect& button = engine::AddButton(engine, name, parent, label, kFlagRed, std::move(onClick),
                                               {.fontSize = 36.0f, .bold = true}, {16.0f, 8.0f});
    button.SetSize(size);
    return &button.GetObject();
}

}  // namespace catalogue
