/*
 * Controls one source by changing its fields under the mixer's mutex, the one Render holds. The
 * mixer pulls the samples and reads these fields directly; it also writes back, setting the state
 * to Stopped when the main voice ends.
 */
#include "engine/audio/mixer_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.h"

namespace engine {

MixerSource::MixerSource(Mixer& owner) : mixer(owner) { mixer.Register(this); }

MixerSource::~MixerSource() { mixer.Unregister(this); }

void MixerSource::SetClip(std::shared_ptr<AudioClip> newClip) {
    std::lock_guard lock(mixer.mutex);
    clip = std::move(newClip);
    // The fresh voice takes over the loop setting; volume and mute live on the source and carry
    // over by themselves.
    main = Voice(clip, loop, 1.0f);
    state = State::Stopped;
}

void MixerSource::Play() {
    std::lock_guard lock(mixer.mutex);
    if (!clip) return;
    // Without the rewind, a voice at its end would be stopped again by the next render.
    if (main.Ended()) main.Seek(0);
    state = State::Playing;
}

void MixerSource::Pause() {
    std::lock_guard lock(mixer.mutex);
    if (state == State::Playing) state = State::Paused;
}

void MixerSource::UnPause() {
    std::lock_guard lock(mixer.mutex);
    if (state == State::Paused) state = State::Playing;
}

void MixerSource::Stop() {
    std::lock_guard lock(mixer.mutex);
    state = State::Stopped;
    main.Seek(0);
    oneShots.clear();
}

void MixerSource::PlayOneShot(std::shared_ptr<AudioClip> shotClip, float volumeScale) {
    if (!shotClip) return;
    // With 0 as its first argument, std::max also turns a NaN scale into 0.
    Voice shot(std::move(shotClip), false, std::max(0.0f, volumeScale));
    std::lock_guard lock(mixer.mutex);
    if (oneShots.size() >= kMaxOneShots) oneShots.erase(oneShots.begin());
    oneShots.push_back(std::move(shot));
}

bool MixerSource::IsPlaying() const {
    std::lock_guard lock(mixer.mutex);
    return state == State::Playing;
}

bool MixerSource::IsPaused() const {
    std::lock_guard lock(mixer.mutex);
    return state == State::Paused;
}

float MixerSource::Time() const {
    std::lock_guard lock(mixer.mutex);
    const int rate = clip ? clip->Frequency() : 0;
    if (rate == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(main.PlayedFrame()) / rate);
}

void MixerSource::SetTime(float seconds) {
    std::lock_guard lock(mixer.mutex);
    const int rate = clip ? clip->Frequency() : 0;
    if (rate == 0 || !std::isfinite(seconds)) return;
    // At 44100 Hz, 1.5 seconds becomes frame 66150. Non-finite times were turned away above, as
    // they have no frame to round to.
    const auto frame = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * rate));
    main.Seek(std::clamp<std::int64_t>(frame, 0, clip->Samples()));
}

float MixerSource::Volume() const {
    std::lock_guard lock(mixer.mutex);
    return volume;
}

void MixerSource::SetVolume(float newVolume) {
    std::lock_guard lock(mixer.mutex);
    // std::clamp would let NaN through and spoil the mix, so non-finite volumes, infinity
    // included, become 0.
    volume = std::isfinite(newVolume) ? std::clamp(newVolume, 0.0f, 1.0f) : 0.0f;
}

bool MixerSource::Mute() const {
    std::lock_guard lock(mixer.mutex);
    return mute;
}

void MixerSource::SetMute(bool newMute) {
    std::lock_guard lock(mixer.mutex);
    mute = newMute;
}

bool MixerSource::Loop() const {
    std::lock_guard lock(mixer.mutex);
    return loop;
}

void MixerSource::SetLoop(bool newLoop) {
    std::lock_guard lock(mixer.mutex);
    loop = newLoop;
    // The main voice keeps its own loop flag, so both must change together.
    main.loop = newLoop;
}

}  // namespace engine
