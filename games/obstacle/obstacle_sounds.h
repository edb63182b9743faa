// The obstacle game's sounds, synthesised: a bright chime for an item and a dull thud for the
// end of a run. Relies on the engine's clip synthesis.
#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace obstacle::sounds {

std::shared_ptr<engine::AudioClip> Chime();
std::shared_ptr<engine::AudioClip> Thud();

}  // namespace obstacle::sounds
