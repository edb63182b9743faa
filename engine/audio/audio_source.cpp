/*
 * Forwards playback to a MixerSource that Bind creates when first needed. The component keeps its
 * own clip, volume, mute and loop, so changes made while there is no mixer source are applied when
 * one is built.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_subsystem.h"
#include "engine/audio/mixer_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() = default;

// Safe to call repeatedly, and a failed attempt is retried on the next call, though it warns once.
// A new mixer source gets the four stored settings, but no playback position.
bool AudioSource::Bind() {
    if (source) return true;
    AudioSubsystem* audio = GetEngine().GetSubsystem<AudioSubsystem>();
    if (!audio) {
        if (!warnedNoOutput) Log::Warning("No audio output: the engine has no AudioSubsystem, sources stay silent");
        warnedNoOutput = true;
        return false;
    }
    source = std::make_unique<MixerSource>(audio->GetMixer());
    source->SetClip(clip);
    source->SetVolume(volume);
    source->SetMute(mute);
    source->SetLoop(loop);
    return true;
}

void AudioSource::OnCreate() { Bind(); }

void AudioSource::OnEnabled() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisabled() {
    if (source) source->Stop();
}

void AudioSource::OnGoingAway() { source.reset(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> newClip) {
    clip = std::move(newClip);
    if (source) source->SetClip(clip);
}

void AudioSource::Play() {
    if (IsActiveAndEnabled() && Bind()) source->Play();
}

void AudioSource::Pause() {
    if (source) source->Pause();
}

void AudioSource::UnPause() {
    // Doesn't bind, unlike Play: without a mixer source there is nothing paused to resume.
    if (IsActiveAndEnabled() && source) source->UnPause();
}

void AudioSource::Stop() {
    if (source) source->Stop();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (IsActiveAndEnabled() && Bind()) source->PlayOneShot(std::move(shot), volumeScale);
}

bool AudioSource::IsPlaying() const { return source && source->IsPlaying(); }

float AudioSource::Time() const { return source ? source->Time() : 0.0f; }

void AudioSource::SetTime(float seconds) {
    // The position isn't stored, so without a mixer source the call is lost.
    if (source) source->SetTime(seconds);
}

void AudioSource::SetVolume(float newVolume) {
    // NaN would pass through clamp unchanged, so it becomes silence; infinity also gives 0, while
    // 1.5 gives 1.
    volume = std::isfinite(newVolume) ? std::clamp(newVolume, 0.0f, 1.0f) : 0.0f;
    if (source) source->SetVolume(volume);
}

void AudioSource::SetMute(bool newMute) {
    mute = newMute;
    if (source) source->SetMute(mute);
}

void AudioSource::SetLoop(bool newLoop) {
    loop = newLoop;
    if (source) source->SetLoop(loop);
}

}  // namespace engine
