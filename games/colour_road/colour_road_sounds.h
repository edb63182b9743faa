// The colour-road game's sounds, synthesised at start-up: a click, a pop for a burst block,
// a crash, a switch turn and a short tune that loops seamlessly. Relies on the audio clips.
#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace colour_road::sounds {

std::shared_ptr<engine::AudioClip> Click();
std::shared_ptr<engine::AudioClip> Pop();
std::shared_ptr<engine::AudioClip> Crash();
std::shared_ptr<engine::AudioClip> Switch();
// Whole bars only, so the loop point falls on a beat.
std::shared_ptr<engine::AudioClip> Tune();

}  // namespace colour_road::sounds
