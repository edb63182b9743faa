// Short sound effects made in code: a mono clip sampled from a function of time, faded in and
// out over 5 ms so it never clicks. Relies on AudioClip.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

inline constexpr int kSynthRate = 22050;  // samples per second of synthesised clips

// `seconds` long; `sample(t)` for t in seconds is clamped to -1..1.
std::shared_ptr<AudioClip> SynthesizeClip(std::string name, float seconds, const std::function<float(float)>& sample);

}  // namespace engine
