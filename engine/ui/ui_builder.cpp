/*
 * Builds UI elements by composing small helpers: AddRect makes the object and its UiRect, AddPanel
 * and AddText add a graphic to that same object, and AddButton joins a panel with a child text.
 * Objects come from the engine, and the references and pointers returned here only refer to them.
 * Each element gets its UiRect before its other components, and RectOf relies on that rectangle
 * being there.
 */
#include "engine/ui/ui_builder.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/vertical_layout.h"

namespace engine {

Camera& AddMainCamera(Engine& engine, Color background) {
    Object* object = engine.CreateObject("Main Camera");
    object->tag = "MainCamera";
    auto* camera = object->AddComponent<Camera>();
    camera->backgroundColor = background;
    return *camera;
}

Object* AddCanvas(Engine& engine, const std::string& name, int sortOrder) {
    Object* canvas = engine.CreateObject(name);
    canvas->AddComponent<UiRect>();
    canvas->AddComponent<Canvas>()->sortOrder = sortOrder;
    return canvas;
}

Object* AddCanvasWithCamera(Engine& engine, Color background) {
    AddMainCamera(engine, background);
    return AddCanvas(engine);
}

UiRect& AddRect(Engine& engine, const std::string& name, Object* parent) {
    return *engine.CreateObject(name, parent)->AddComponent<UiRect>();
}

UiRect& AddPanel(Engine& engine, const std::string& name, Object* parent, Color color) {
    UiRect& rect = AddRect(engine, name, parent);
    rect.GetObject().AddComponent<UiImage>()->color = color;
    return rect;
}

UiText& AddText(Engine& engine, const std::string& name, Object* parent, const std::string& text,
                const TextStyle& style) {
    auto* label = AddRect(engine, name, parent).GetObject().AddComponent<UiText>();
    label->text = text;
    label->fontSize = style.fontSize;
    label->color = style.color;
    label->alignment = style.alignment;
    label->bold = style.bold;
    return *label;
}

UiRect& AddButton(Engine& engine, const std::string& name, Object* parent, const std::string& label, Color color,
                  std::function<void()> onClick, const TextStyle& labelStyle, glm::vec2 labelInset) {
    UiRect& rect = AddPanel(engine, name, parent, color);
    // AddListener drops an empty function, so a button built without an action still tints and
    // takes clicks.
    rect.GetObject().AddComponent<UiButton>()->onClick.AddListener(std::move(onClick));
    UiText& text = AddText(engine, "Label", &rect.GetObject(), label, labelStyle);
    // On stretched anchors the size is relative to the parent, so the inset goes in negated: {20,
    // 10} on a 200 by 60 button leaves the label 180 by 50.
    RectOf(text).Stretch().SetSize(glm::vec2(0.0f) - labelInset);
    return rect;
}

VerticalLayout& AddScrollList(Engine& engine, UiRect& view, float spacing, UiPadding padding) {
    auto* scroll = view.GetObject().AddComponent<ScrollView>();
    UiRect& content = AddRect(engine, "Content", &view.GetObject());
    // Anchored along the top edge with the pivot on it, the content grows downwards as rows are
    // added. Zero width here means exactly as wide as the view; the zero height is only a start,
    // which fitHeight replaces.
    content.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1.0f}).SetSize({0.0f, 0.0f});
    auto* layout = content.GetObject().AddComponent<VerticalLayout>();
    layout->spacing = spacing;
    layout->padding = padding;
    layout->fitHeight = true;
    scroll->content = &content;
    return *layout;
}

UiRect& RectOf(const Component& element) { return *element.GetObject().GetComponent<UiRect>(); }

}  // namespace engine
