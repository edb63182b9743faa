// The bird game's pictures, drawn by code into textures: three birds with three wing
// positions, pipes, ground and background tiles in three looks (day, dusk, night), medals and
// the menu's backdrop. Relies on the renderer's Texture and Sprite.
#pragma once

#include <array>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace bird::art {

// The three play scenes differ only in these colours.
struct Look {
    engine::Color skyTop;
    engine::Color skyBottom;
    engine::Color hills;
    engine::Color pipe;
    engine::Color pipeShade;
    engine::Color ground;
    engine::Color groundStripe;
    bool stars;
};

const Look& Day();
const Look& Dusk();
const Look& Night();

// Pixels per world unit of every world picture.
inline constexpr float kPixelsPerUnit = 64.0f;
// World sizes the scenes build their colliders from.
inline constexpr float kTileWidth = 6.0f;
inline constexpr float kGroundHeight = 2.0f;
inline constexpr float kBackgroundHeight = 10.0f;
inline constexpr float kPipeWidth = 1.0f;
inline constexpr float kPipeLength = 8.0f;
inline constexpr float kBirdSize = 0.6f;

// Bird 0 yellow (the default), 1 green, 2 red; frames wing up, level, down.
std::array<std::shared_ptr<engine::Sprite>, 3> BirdFrames(int bird);
// A pipe with its cap at the top of the picture (flip it for the upper pipe).
std::shared_ptr<engine::Sprite> Pipe(const Look& look);
std::shared_ptr<engine::Sprite> Ground(const Look& look);
std::shared_ptr<engine::Sprite> Background(const Look& look);
// Bronze, silver, gold.
std::array<std::shared_ptr<engine::Sprite>, 3> Medals();

}  // namespace bird::art
