// One line of overlay text, built in one call so every field of the draw record is set.
// Relies on the draw list.
#pragma once

#include <string>
#include <utility>

#include "engine/render/draw_list.h"

namespace platform::overlay {

inline engine::DrawText Label(std::string text, const engine::Rect& rect, float fontSize, const engine::Color& color,
                              bool bold = false, engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    engine::DrawText label;
    label.text = std::move(text);
    label.rect = rect;
    label.fontSize = fontSize;
    label.color = color;
    label.align = align;
    label.bold = bold;
    return label;
}

}  // namespace platform::overlay
