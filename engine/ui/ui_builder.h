// Shorthands for UI trees built in code: rectangles, coloured panels, texts, buttons with a
// label, scrolling lists, canvases and the main camera. Each returns the new element so its
// layout can be chained on (UiRect's SetAnchors, SetPivot, SetPosition, SetSize, Stretch).
// Sizes are reference pixels of the canvas. Relies on the UI components and the Camera.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class Camera;
class Component;
class Engine;
class Object;
class UiRect;
class UiText;
class VerticalLayout;

// How a text looks. White unlike a bare UiText (black), as texts mostly sit on coloured panels.
struct TextStyle {
    float fontSize = 32.0f;  // reference pixels
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
};

// A root object "Main Camera", tagged "MainCamera", whose camera clears to `background`.
Camera& AddMainCamera(Engine& engine, Color background);
// A root object `name` holding a canvas; canvases draw in `sortOrder`, higher ones on top.
Object* AddCanvas(Engine& engine, const std::string& name = "Canvas", int sortOrder = 0);
// The main camera, then a canvas named "Canvas". The camera's clear is the screen's
// background: a full-screen panel would paint every pixel twice.
Object* AddCanvasWithCamera(Engine& engine, Color background);

// An object `name` under `parent` (a root when null) with a rectangle and nothing drawn.
UiRect& AddRect(Engine& engine, const std::string& name, Object* parent);
// A rectangle filled with `color`.
UiRect& AddPanel(Engine& engine, const std::string& name, Object* parent, Color color);
UiText& AddText(Engine& engine, const std::string& name, Object* parent, const std::string& text,
                const TextStyle& style);
// A `color` panel whose clicks run `onClick` (none when empty), with a child "Label" showing
// `label`, stretched over the button less `labelInset` (taken off its width and its height)
// so that long labels wrap inside its edges.
UiRect& AddButton(Engine& engine, const std::string& name, Object* parent, const std::string& label, Color color,
                  std::function<void()> onClick, const TextStyle& labelStyle = {}, glm::vec2 labelInset = {0, 0});
// Makes `view` scroll a child "Content" that spans its width from the top and whose vertical
// layout stacks the rows added to it, `spacing` apart inside `padding`, growing to fit them.
VerticalLayout& AddScrollList(Engine& engine, UiRect& view, float spacing, UiPadding padding);

// The rectangle of a UI element (a text, an image, a button).
UiRect& RectOf(const Component& element);

}  // namespace engine
