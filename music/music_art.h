// The music scene's pictures, drawn by code: the transport, loop, shuffle and speaker icons,
// the clip pictures of the info panel, a loudspeaker, and the spectrum bar. Icons are white
// shapes on transparent ground, tinted by the images that show them.
// Relies on the renderer's Texture and Sprite.
#pragma once

#include <array>
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace music::art {

enum class Icon { Play, Pause, Loading, Stop, Next, Previous, LoopOff, LoopOn, ShuffleOff, ShuffleOn };

std::shared_ptr<engine::Sprite> IconSprite(Icon icon);
// [0] loud, [1] medium, [2] quiet, [3] silent or muted.
std::array<std::shared_ptr<engine::Sprite>, 4> SpeakerIcons();
// A round picture in `color` with a note on it, for a clip of the info panel.
std::shared_ptr<engine::Sprite> ClipPicture(engine::Color color);
// A loudspeaker seen from the front, one world unit across at scale 1.
std::shared_ptr<engine::Sprite> Loudspeaker();
// A plain bar one world unit wide and high, standing on its pivot at the bottom middle.
std::shared_ptr<engine::Sprite> Bar();

}  // namespace music::art
