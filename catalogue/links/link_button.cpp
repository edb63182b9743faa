#include "catalogue/links/link_button.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace catalogue {

engine::Object* AddLinkButton(engine::Engine& engine, engine::Object* parent, const std::string& name,
                              const std::string& label, glm::vec2 size, std::function<void()> onClick) {
    engine::Object* button = engine.CreateObject(name, parent);
    button->AddComponent<engine::UiRect>()->SetSize(size);
    button->AddComponent<engine::UiImage>()->color = {0.80f, 0.07f, 0.10f, 1.0f};  // the flag's red
    button->AddComponent<engine::UiButton>()->onClick.AddListener(std::move(onClick));
    engine::Object* text = engine.CreateObject("Label", button);
    text->AddComponent<engine::UiRect>()->Stretch().SetSize({-16.0f, -8.0f});
    auto* labelText = text->AddComponent<engine::UiText>();
    labelText->text = label;
    labelText->fontSize = 36.0f;
    labelText->color = {1.0f, 1.0f, 1.0f, 1.0f};
    labelText->bold = true;
    return button;
}

}  // namespace catalogue
