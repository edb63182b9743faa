// The ball game's sounds, synthesised when the scene is built: a button click, a flipper
// knock, a target chime, a ball's burst, the end of a run, a tick and a reward fanfare.
// Relies on the engine's clip synthesiser.
#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace ball::sounds {

std::shared_ptr<engine::AudioClip> Click();
std::shared_ptr<engine::AudioClip> Flip();
std::shared_ptr<engine::AudioClip> HitGold();
std::shared_ptr<engine::AudioClip> Explode();
std::shared_ptr<engine::AudioClip> GameOver();
std::shared_ptr<engine::AudioClip> Tick();
std::shared_ptr<engine::AudioClip> Rewarded();

}  // namespace ball::sounds
