// The look of the app shell's own screens (the start menu, the "coming soon" screen), which
// the music player shares: the hub's colours and its buttons. Sizes are reference pixels of
// the canvas. Relies on the engine's UI builder.
#pragma once

#include <functional>
#include <string>

#include "engine/render/draw_list.h"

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

// A coloured button with a bold white "Label" child; `onClick` runs on a click.
engine::UiRect& AddButton(engine::Engine& engine, const std::string& name, engine::Object* parent,
                          const std::string& label, engine::Color color, std::function<void()> onClick,
                          float fontSize = 44.0f);

}  // namespace app::widgets
