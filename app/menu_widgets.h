// Small builders for the app shell's own screens (the start menu, the "coming soon" screen):
// a canvas, panels, texts and buttons with the hub's colours. Sizes are reference pixels of
// the canvas. Relies on the engine's UI toolkit.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/ui/ui_text.h"

namespace engine {
class Engine;
class Object;
class UiRect;
}  // namespace engine

namespace app::widgets {

inline constexpr engine::Color kBackground{0.07f, 0.08f, 0.12f, 1.0f};
inline constexpr engine::Color kFlagRed{0.80f, 0.07f, 0.10f, 1.0f};
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kMutedText{0.78f, 0.80f, 0.86f, 1.0f};

// A camera clearing to the background colour, and a canvas object named "Canvas".
engine::Object* AddCanvas(engine::Engine& engine);
// A plain rectangle (no picture) under `parent`.
engine::UiRect& AddRect(engine::Engine& engine, const std::string& name, engine::Object* parent);
// A coloured rectangle.
engine::UiRect& AddPanel(engine::Engine& engine, const std::string& name, engine::Object* parent, engine::Color color);
engine::UiText& AddText(engine::Engine& engine, const std::string& name, engine::Object* parent, const std::string& text,
                        float fontSize, engine::Color color = kWhite,
                        engine::TextAlign align = engine::TextAlign::MiddleCenter);
// A coloured button with a "Label" child; `onClick` runs on a click.
engine::UiRect& AddButton(engine::Engine& engine, const std::string& name, engine::Object* parent,
                          const std::string& label, engine::Color color, std::function<void()> onClick,
                          float fontSize = 44.0f);

}  // namespace app::widgets
