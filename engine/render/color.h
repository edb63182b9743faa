// Colours: linear 0..1 RGBA, and colours made from hue, saturation and value.
#pragma once

#include <glm/vec4.hpp>

namespace engine {

using Color = glm::vec4;  // linear 0..1 RGBA

// Opaque colour of hue `h` (0..1 around the wheel from red; any value wraps into it),
// saturation `s` and value `v` (each clamped to 0..1).
Color ColorFromHsv(float h, float s, float v);

}  // namespace engine
