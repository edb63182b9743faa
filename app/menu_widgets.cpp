#include "app/menu_widgets.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace app::widgets {

engine::Object* AddCanvas(engine::Engine& engine) {
    // The camera's clear gives the background: a full-screen panel would paint every pixel twice.
    engine::Object* camera = engine.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>()->backgroundColor = kBackground;

    engine::Object* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<engine::UiRect>();
    canvas->AddComponent<engine::Canvas>();
    return canvas;
}

engine::UiRect& AddRect(engine::Engine& engine, const std::string& name, engine::Object* parent) {
    return *engine.CreateObject(name, parent)->AddComponent<engine::UiRect>();
}

engine::UiRect& AddPanel(engine::Engine& engine, const std::string& name, engine::Object* parent, engine::Color color) {
    engine::UiRect& rect = AddRect(engine, name, parent);
    rect.GetObject().AddComponent<engine::UiImage>()->color = color;
    return rect;
}

engine::UiText& AddText(engine::Engine& engine, const std::string& name, engine::Object* parent, const std::string& text,
                        float fontSize, engine::Color color, engine::TextAlign align) {
    engine::UiRect& rect = AddRect(engine, name, parent);
    auto* label = rect.GetObject().AddComponent<engine::UiText>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = align;
    return *label;
}

engine::UiRect& AddButton(engine::Engine& engine, const std::string& name, engine::Object* parent,
                          const std::string& label, engine::Color color, std::function<void()> onClick, float fontSize) {
    engine::UiRect& rect = AddPanel(engine, name, parent, color);
    auto* button = rect.GetObject().AddComponent<engine::UiButton>();
    button->onClick.AddListener(std::move(onClick));
    engine::UiText& text = AddText(engine, "Label", &rect.GetObject(), label, fontSize, kWhite);
    text.bold = true;
    // Inset so long labels wrap inside the button rather than touch its edges.
    text.GetObject().GetComponent<engine::UiRect>()->Stretch().SetSize({-24.0f, -12.0f});
    return rect;
}

}  // namespace app::widgets
