// The ball game's sound player: short sounds played as one-shots on its own source, at most
// `maxSimultaneousSounds` copies of one sound at a time (quieter the more play at once), a
// mute switch stored under "MutePreference" and a music switch under "MusicPreference".
// One long-lived instance survives scene loads; a later copy removes its own object.
// Relies on the engine's audio source and settings store.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "games/ball/template_lib/static_event.h"

namespace engine {
class AudioSource;
}

namespace ball::Tavmo {

struct Sound {
    std::shared_ptr<engine::AudioClip> clip;
    int simultaneousPlayCount = 0;  // copies playing now
};

class SoundManager : public engine::Component {
public:
    static engine::Handle<SoundManager> Instance;
    static StaticEvent<bool> MuteStatusChanged;  // the new state: muted
    static StaticEvent<bool> MusicStatusChanged;  // the new state: music on

    static constexpr const char* MUTE_PREF_KEY = "MutePreference";
    static constexpr int MUTED = 1;
    static constexpr int UN_MUTED = 0;
    static constexpr const char* MUSIC_PREF_KEY = "MusicPreference";
    static constexpr int MUSIC_ON = 1;
    static constexpr int MUSIC_OFF = 0;

    int maxSimultaneousSounds = 7;
    Sound clickButton, flipping, hitGold, eploring, gameOver, tick, rewarded;
    engine::Handle<engine::AudioSource> audioSource;

    // Plays `sound` once at `maxVolumeScale`, divided by the copies playing when
    // `autoScaleVolume`; dropped while `maxSimultaneousSounds` copies play. A copy counts as
    // playing for 0.7 of its clip's length.
    void PlaySound(Sound& sound, bool autoScaleVolume = true, float maxVolumeScale = 1.0f);
    bool IsMuted() const;
    void ToggleMute();
    void SetMute(bool isMuted);
    bool IsMusicOff() const;
    void ToggleMusic();
    void PlayMusic(std::shared_ptr<engine::AudioClip> music, bool loop = true);
    void PauseMusic();
    void ResumeMusic();
    void Stop();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Sequence PlayCopy(Sound& sound, bool autoScaleVolume, float maxVolumeScale);
};

}  // namespace ball::Tavmo
