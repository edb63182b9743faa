// Colours written as text ("#RRGGBB", "#RRGGBBAA", "#RGB"), as overlay options carry them.
// Relies only on the draw list's colour type.
#pragma once

#include <optional>
#include <string_view>

#include "engine/render/draw_list.h"

namespace platform::overlay {

// None for anything that is not one of the three hex forms.
std::optional<engine::Color> ParseColour(std::string_view text);

}  // namespace platform::overlay
