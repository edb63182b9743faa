// The music player: the list of clips, the current clip in the scene's audio source, the
// transport (play, pause, stop, next, previous, seek), loop and shuffle, volume and mute,
// and the displays it keeps up to date (time label, seek slider, clip counter, button faces,
// download progress bar). Works hand in hand with the playlist (PlayList::instance), whose rows
// stream the web clips, and asks the ad controller for an interstitial on most actions.
// Relies on the engine's audio source, UI widgets and animator, the playlist and ads::AdsCtrl.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text.h"
#include "music/music_clip.h"

namespace music {

class MusicTime;

class MusicPlayer : public engine::Component {
public:
    // The scene's player; set at creation when no live player is set.
    static inline engine::Handle<MusicPlayer> instance;
    // Index of the clip that was set up last, or -1. Kept across visits of the music scene, so
    // that the next visit resets the row that was streaming.
    static inline int prevURL = -1;

    std::vector<MusicClip> musicClips;
    engine::Handle<engine::AudioSource> audioSource;  // the player's own object's when unset
    std::string totalTime = "00:00";
    int currentClipIndex = 0;
    bool interrupted = false;
    bool muted = false;
    engine::Handle<MusicTime> musicTime;                // object tagged "MusicTime" when unset
    engine::Handle<engine::UiSlider> soundLevelSlider;  // object tagged "SoundLevelSlider" when unset
    engine::Handle<engine::UiSlider> musicSlider;       // seconds; object tagged "MusicSlider" when unset
    engine::Handle<engine::UiText> musicClipNumber;
    std::shared_ptr<engine::AudioClip> currentAudioClip;
    // [0] loud, [1] medium, [2] quiet, [3] silent or muted.
    std::array<std::shared_ptr<engine::Sprite>, 4> soundVolumeIcons;
    std::array<std::shared_ptr<engine::Sprite>, 2> loopIcons;     // [0] off, [1] on
    std::array<std::shared_ptr<engine::Sprite>, 2> shuffleIcons;  // [0] off, [1] on
    std::shared_ptr<engine::Sprite> playIcon, pauseIcon, loadingIcon;
    engine::Handle<engine::UiImage> downloadProgressImage;  // fill fraction 0..1
    engine::Handle<engine::UiImage> loopButtonImage, shuffleButtonImage, soundButtonImage, playButtonImage;
    bool playOnStart = true;
    engine::Handle<engine::Animator> musicInfoAnimator;  // object named "Music Info" when unset
    bool clickBeganOnMusicSlider = false;
    bool loop = true;
    bool shuffle = false;

    bool Interrupted() const { return interrupted; }
    bool IsPlaying() const;
    bool Muted() const { return muted; }
    bool isLoop() const { return loop; }

    void SetUpMusicAudioClip(int index, bool playClip);
    void SetUpRandomMusicAudioClip();
    // A random index other than the current one, or -1 when there is none.
    int GetRandomMusicClipIndex();
    void NextMusicClip();
    void PreviousMusicClip();
    void PlayAudioClip();
    void PauseAudioClip();
    void StopMusicAudioClip();
    // Seeks to `time` seconds and plays; the very end of the clip moves to the next clip.
    void PlayAudioClipAtTime(float time);
    void MuteAudioClip();
    void UnMuteAudioClip();
    void ToggleLoop();
    void ToggleShuffle();
    void SetLoopIcon();
    void SetShuffleIcon();
    void SetMusicSliderValue();
    void SetUpTotalTime();
    // 0..1; above 0.95 shows full, -1 (no download) an empty bar.
    void SetDownloadProgress(float value);
    void SetAudioClip(std::shared_ptr<engine::AudioClip> audioClip);
    void ToggleMusicInfoAnimator();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnGoingAway() override;

private:
    bool CurrentIsUrl() const;
    void ShowInterstitial();
    static void SetFace(const engine::Handle<engine::UiImage>& image, const std::shared_ptr<engine::Sprite>& sprite);
};

}  // namespace music
