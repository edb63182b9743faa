// The component that plays sound on an object: a clip with play, pause, resume, stop, a
// seekable time, volume, mute and loop, and one-shot sounds on top. It plays through the
// engine's AudioSubsystem; without one it logs a warning (once per source) and stays silent.
// Settings made before the component is created are kept and applied when it is.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class MixerSource;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Changing the clip stops the source; its time goes back to 0.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }

    // See MixerSource for the exact behaviour of each.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    bool IsPlaying() const;

    // Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);
    // 0..1.
    float Volume() const { return volume; }
    void SetVolume(float volume);
    bool Mute() const { return mute; }
    void SetMute(bool mute);
    bool Loop() const { return loop; }
    void SetLoop(bool loop);
    // Start playing the clip whenever the component becomes enabled. Default false.
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool play) { playOnAwake = play; }

protected:
    void OnCreate() override;
    void OnEnabled() override;
    // A disabled source (or one on an inactive object) is stopped.
    void OnDisabled() override;
    void OnGoingAway() override;

private:
    bool Bind();

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;
    bool warnedNoOutput = false;
    std::unique_ptr<MixerSource> source;
};

}  // namespace engine
