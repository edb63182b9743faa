/*
 * Plays one-shots and music through one audio source and keeps the mute and music switches in the
 * settings store. The store is read afresh at each query, so there is no cached flag to keep in
 * step. A switch is written first, then announced, then applied to the source, so a listener that
 * asks back already reads the new state.
 */
#include "games/ball/template_lib/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "games/ball/template_lib/persistent_instance.h"
#include "engine/store/settings_store.h"

namespace ball::Tavmo {

engine::Handle<SoundManager> SoundManager::Instance;
StaticEvent<bool> SoundManager::MuteStatusChanged;
StaticEvent<bool> SoundManager::MusicStatusChanged;

void SoundManager::OnCreate() {
    if (!KeepFirstInstance(*this, Instance)) return;
}

void SoundManager::OnFirstFrame() {
    // A source assigned beforehand is kept; the object's own is the fallback. The stored mute is
    // then applied, since until here only the settings hold it.
    if (!audioSource) audioSource = GetObject().GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = audioSource.Get()) source->SetMute(IsMuted());
}

void SoundManager::PlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
    StartSequence(PlayCopy(sound, autoScaleVolume, maxVolumeScale));
}

engine::Sequence SoundManager::PlayCopy(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
    if (sound.simultaneousPlayCount >= maxSimultaneousSounds) co_return;
    ++sound.simultaneousPlayCount;
    // The count already includes this copy: at a scale of 1 the first plays at 1, the second at
    // 0.5 and the fourth at 0.25.
    const float volume = autoScaleVolume ? maxVolumeScale / static_cast<float>(sound.simultaneousPlayCount) : maxVolumeScale;
    engine::AudioSource* source = audioSource.Get();
    if (source && sound.clip) source->PlayOneShot(sound.clip, volume);
    // `sound` is a reference held across this wait, so it must outlive it; the count drops only
    // afterwards.
    co_await engine::WaitSeconds(sound.clip ? 0.7f * sound.clip->Length() : 0.0f);
    --sound.simultaneousPlayCount;
}

bool SoundManager::IsMuted() const { return GetEngine().Settings().GetInt(MUTE_PREF_KEY, UN_MUTED) == MUTED; }

void SoundManager::ToggleMute() { SetMute(!IsMuted()); }

void SoundManager::SetMute(bool isMuted) {
    GetEngine().Settings().SetInt(MUTE_PREF_KEY, isMuted ? MUTED : UN_MUTED);
    MuteStatusChanged.Raise(isMuted);
    if (engine::AudioSource* source = audioSource.Get()) source->SetMute(isMuted);
}

bool SoundManager::IsMusicOff() const {
    return GetEngine().Settings().GetInt(MUSIC_PREF_KEY, MUSIC_ON) == MUSIC_OFF;
}

void SoundManager::ToggleMusic() {
    // Off before the toggle means on after it, so `on` is the new state.
    const bool on = IsMusicOff();
    GetEngine().Settings().SetInt(MUSIC_PREF_KEY, on ? MUSIC_ON : MUSIC_OFF);
    MusicStatusChanged.Raise(on);
    if (on) {
        ResumeMusic();
    } else {
        PauseMusic();
    }
}

void SoundManager::PlayMusic(std::shared_ptr<engine::AudioClip> music, bool loop) {
    engine::AudioSource* source = audioSource.Get();
    if (!source || IsMusicOff()) return;
    source->SetClip(std::move(music));
    source->SetLoop(loop);
    source->Play();
}

void SoundManager::PauseMusic() {
    if (engine::AudioSource* source = audioSource.Get()) source->Pause();
}

void SoundManager::ResumeMusic() {
    if (engine::AudioSource* source = audioSource.Get()) source->UnPause();
}

void SoundManager::Stop() {
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

}  // namespace ball::Tavmo
