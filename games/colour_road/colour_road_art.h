// The colour-road game's pictures and models, made by code: the sound button's two icons
// (a speaker with sound waves, and one crossed out) and the switch's arrow sign, a flat arrow
// lying in the ground plane pointing along local -X. Relies on the engine's image painter and meshes.
#pragma once

#include <memory>

#include "engine/render/draw_list.h"

namespace engine {
class Mesh;
struct Sprite;
}  // namespace engine

namespace colour_road::art {

std::shared_ptr<engine::Sprite> SoundOnIcon();
std::shared_ptr<engine::Sprite> SoundOffIcon();
// Length 1.2 along X, width 0.8, thickness 0.08 (its top 0.04 above its centre).
std::shared_ptr<engine::Mesh> ArrowSign(const engine::Color& color);

}  // namespace colour_road::art
