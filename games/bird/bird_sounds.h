// The bird game's sounds, synthesised at start-up: a wing whoosh, a point chime and a fall.
// Relies on the audio module's clips.
#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace bird::sounds {

std::shared_ptr<engine::AudioClip> Flap();
std::shared_ptr<engine::AudioClip> Point();
std::shared_ptr<engine::AudioClip> Died();

}  // namespace bird::sounds
