/*
 * Drives one audio source from a list of clips. Next, previous, shuffle and the end of a clip lead
 * to SetUpMusicAudioClip, which moves the selection, resets the row set up before, stops, and
 * plays if asked. The seek slider doubles as the stored position: OnFrame copies the source's time
 * to it, and PlayAudioClip starts from it. `interrupted` is set by pause and stop and handed on at
 * a change of clip, so that a paused player stays paused. A web clip may have no audio yet, so
 * currentAudioClip can be null.
 */
#include "music/music_player.h"

#include <algorithm>
#include <cmath>

#include "ads/ads_ctrl.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "music/common_util.h"
#include "music/music_time.h"
#include "music/play_list.h"
#include "music/play_list_item.h"

namespace music {
namespace {

template <class T>
T* FoundOnTagged(engine::Engine& engine, const char* tag) {
    engine::Object* tagged = engine.FindWithTag(tag);
    return tagged ? tagged->GetComponent<T>() : nullptr;
}

PlayList* Playlist() { return PlayList::instance.Get(); }

// How far into a streamed clip can be played: the downloaded fraction of its length, or what
// has been decoded where that says more (without a known size the fraction stays low while
// the length is just what has arrived).
float ArrivedSeconds(const engine::AudioClip& clip) {
    // At 44100 Hz, 441000 decoded samples are 10 s. If the length is 30 s and the progress 0.25,
    // the fraction gives 7.5 s, so 10 is returned.
    const float decoded =
        clip.Frequency() > 0 ? static_cast<float>(static_cast<double>(clip.DecodedSamples()) / clip.Frequency()) : 0.0f;
    return std::max(PlayListItem::GetAudioClipDownloadProgress() * clip.Length(), decoded);
}

// Only a clip that decoded, and whose length no longer grows, can be at its end: one that failed
// (length 0) would count as ended at once, and a stream still arriving may be longer than it seems.
bool HasFinalLength(const engine::AudioClip& clip) {
    return !clip.HasError() && clip.IsComplete() && clip.Length() > 0.0f;
}

}  // namespace

void MusicPlayer::OnCreate() {
    if (!instance) instance = this;
}

bool MusicPlayer::IsPlaying() const { return audioSource && audioSource->IsPlaying(); }

bool MusicPlayer::CurrentIsUrl() const {
    return currentClipIndex >= 0 && currentClipIndex < static_cast<int>(musicClips.size()) &&
           musicClips[currentClipIndex].type == MusicClip::Type::URL;
}

void MusicPlayer::ShowInterstitial() {
    if (ads::AdsCtrl* ctrl = ads::AdsCtrl::instance.Get()) ctrl->ShowInterstitial();
}

void MusicPlayer::SetFace(const engine::Handle<engine::UiImage>& image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image) image->sprite = sprite;
}

void MusicPlayer::OnFirstFrame() {
    engine::Engine& e = GetEngine();
    // Fields already set by the scene win. A lookup that finds nothing leaves the field null,
    // which the later code checks for.
    if (!audioSource) audioSource = GetObject().GetComponent<engine::AudioSource>();
    if (!musicTime) musicTime = FoundOnTagged<MusicTime>(e, "MusicTime");
    if (!soundLevelSlider) soundLevelSlider = FoundOnTagged<engine::UiSlider>(e, "SoundLevelSlider");
    if (!musicSlider) musicSlider = FoundOnTagged<engine::UiSlider>(e, "MusicSlider");
    if (!musicInfoAnimator) {
        if (engine::Object* info = e.Find("Music Info")) musicInfoAnimator = info->GetComponent<engine::Animator>();
    }
    if (soundLevelSlider) soundLevelSlider->SetRange(0.0f, 1.0f);
    SetLoopIcon();
    if (shuffle) {
        SetUpRandomMusicAudioClip();
    } else {
        SetUpMusicAudioClip(0, playOnStart);
    }
    // The screen stays lit while music may be playing; given back when the player goes.
    e.screen.SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void MusicPlayer::OnGoingAway() {
    GetEngine().screen.SetSleepTimeout(engine::SleepTimeout::SystemSetting);
    // Another player may hold the handle by now, so it is cleared only when it still points here.
    if (instance.Get() == this) instance.Reset();
}

void MusicPlayer::SetUpMusicAudioClip(int index, bool playClip) {
    // Checked before anything changes, so a bad index leaves the current clip as it is.
    if (index < 0 || index >= static_cast<int>(musicClips.size())) return;
    ToggleMusicInfoAnimator();
    // Needs the old index, so it has to come before currentClipIndex changes.
    if (PlayList* list = Playlist()) list->UnSelectItem(currentClipIndex);
    currentClipIndex = index;
    const MusicClip& clip = musicClips[index];
    currentAudioClip = clip.audioClip;
    if (currentAudioClip) {
        SetUpTotalTime();
    } else if (clip.type == MusicClip::Type::BUILT_IN) {
        engine::Log::Info("AudioClip is undefined");
    }
    // The reset comes before the load below. When the same clip is set up again, the previous and
    // the new row are one, and the other order would reset the load just begun.
    if (prevURL != -1) {
        if (PlayList* list = Playlist()) {
            if (PlayListItem* previous = list->GetItem(prevURL)) previous->Reset();
        }
    }
    prevURL = index;
    if (clip.type == MusicClip::Type::URL) {
        if (PlayList* list = Playlist()) {
            if (PlayListItem* row = list->GetItem(index)) row->LoadAudioClipFromURL();
        }
    } else {
        SetDownloadProgress(1.0f);
    }
    if (audioSource) audioSource->SetClip(currentAudioClip);
    // Rewinds the source and brings the slider to 0. PlayAudioClip takes its start from the
    // slider, so without this a new clip would begin where the last one was. It also sets
    // `interrupted`, so callers work out `!interrupted` before the call, as an argument.
    StopMusicAudioClip();
    if (playClip) PlayAudioClip();
    if (musicClipNumber) {
        musicClipNumber->text = std::to_string(index + 1) + "/" + std::to_string(musicClips.size());
    }
    if (PlayList* list = Playlist()) list->SelectItem(index);
}

int MusicPlayer::GetRandomMusicClipIndex() {
    const int count = static_cast<int>(musicClips.size());
    if (count < 2) return -1;
    // Every index but the current one, in order; a current index outside the list leaves all.
    const bool currentInList = currentClipIndex >= 0 && currentClipIndex < count;
    const int choices = currentInList ? count - 1 : count;
    // With 5 clips and index 2 current, the draw is from 0 to 3: 0 and 1 stay, 2 and 3 become 3
    // and 4. The upper bound has to be exclusive for the result to stay in the list.
    int pick = GetEngine().random.Range(0, choices);
    if (currentInList && pick >= currentClipIndex) ++pick;
    return pick;
}

void MusicPlayer::SetUpRandomMusicAudioClip() {
    const int index = GetRandomMusicClipIndex();
    if (index != -1) SetUpMusicAudioClip(index, !interrupted);
}

void MusicPlayer::NextMusicClip() {
    const int count = static_cast<int>(musicClips.size());
    if (shuffle) {
        SetUpRandomMusicAudioClip();
    } else if (loop && currentClipIndex == count - 1) {
        SetUpMusicAudioClip(0, !interrupted);
    } else if (currentClipIndex + 1 < count) {
        SetUpMusicAudioClip(currentClipIndex + 1, !interrupted);
    } else {
        StopMusicAudioClip();
        ShowInterstitial();
    }
}

void MusicPlayer::PreviousMusicClip() {
    const int count = static_cast<int>(musicClips.size());
    if (shuffle) {
        SetUpRandomMusicAudioClip();
    } else if (loop && currentClipIndex == 0) {
        // With an empty list this asks for index -1, which the check in SetUpMusicAudioClip turns
        // away.
        SetUpMusicAudioClip(count - 1, !interrupted);
    } else if (currentClipIndex - 1 < 0) {
        return;
    } else {
        SetUpMusicAudioClip(currentClipIndex - 1, !interrupted);
        ShowInterstitial();
    }
}

void MusicPlayer::PlayAudioClip() {
    // Face and flag change even without audio: while a web clip has none, they record that playing
    // is wanted.
    SetFace(playButtonImage, pauseIcon);
    interrupted = false;
    if (!currentAudioClip) return;
    const float length = currentAudioClip->Length();
    if (musicSlider) {
        if (CurrentIsUrl()) {
            // Holds a streamed clip to the part that has arrived: with 10 s there, a slider at 25
            // starts at 10.
            musicSlider->SetValue(std::min(musicSlider->Value(), ArrivedSeconds(*currentAudioClip)));
        }
        // Stays 0.01 s short of the end, so 179.99 at most for a 180 s clip. The inner max matters
        // for length 0: std::clamp does not allow an upper bound below the lower one.
        if (audioSource) audioSource->SetTime(std::clamp(musicSlider->Value(), 0.0f, std::max(0.0f, length - 0.01f)));
    }
    if (audioSource) audioSource->Play();
    if (PlayList* list = Playlist()) list->SetPauseIcon(currentClipIndex);
    ShowInterstitial();
}

void MusicPlayer::PauseAudioClip() {
    SetFace(playButtonImage, playIcon);
    interrupted = true;
    if (audioSource) audioSource->Pause();
    if (PlayList* list = Playlist()) list->SetPlayIcon(currentClipIndex);
    ShowInterstitial();
}

void MusicPlayer::StopMusicAudioClip() {
    interrupted = true;
    SetFace(playButtonImage, playIcon);
    if (audioSource) {
        audioSource->Stop();
        audioSource->SetTime(0.0f);
    }
    SetMusicSliderValue();
    ShowInterstitial();
}

void MusicPlayer::PlayAudioClipAtTime(float time) {
    if (!currentAudioClip) return;
    const float length = currentAudioClip->Length();
    if (CurrentIsUrl()) time = std::clamp(time, 0.0f, std::max(0.0f, ArrivedSeconds(*currentAudioClip)));
    // The tolerance scales with the values, about 0.00018 s for a 180 s clip, since two floats of
    // that size may differ in the last digits.
    if (HasFinalLength(*currentAudioClip) && std::fabs(time - length) <= 1e-6f * std::max(std::fabs(time), std::fabs(length))) {
        NextMusicClip();
        return;
    }
    SetFace(playButtonImage, pauseIcon);
    interrupted = false;
    if (audioSource) {
        audioSource->SetTime(std::clamp(time, 0.0f, std::max(0.0f, length - 0.01f)));
        audioSource->Play();
    }
}

void MusicPlayer::MuteAudioClip() {
    SetFace(soundButtonImage, soundVolumeIcons[3]);
    muted = true;
    // OnFrame goes on writing the slider's volume while muted, so silence comes from the source's
    // mute flag and the volume is kept.
    if (audioSource) audioSource->SetMute(true);
}

void MusicPlayer::UnMuteAudioClip() {
    SetFace(soundButtonImage, soundVolumeIcons[0]);
    muted = false;
    if (audioSource) audioSource->SetMute(false);
}

void MusicPlayer::ToggleLoop() {
    loop = !loop;
    SetLoopIcon();
}

void MusicPlayer::ToggleShuffle() {
    shuffle = !shuffle;
    SetShuffleIcon();
}

void MusicPlayer::SetLoopIcon() { SetFace(loopButtonImage, loopIcons[loop ? 1 : 0]); }

void MusicPlayer::SetShuffleIcon() { SetFace(shuffleButtonImage, shuffleIcons[shuffle ? 1 : 0]); }

void MusicPlayer::SetMusicSliderValue() {
    if (musicSlider && audioSource) musicSlider->SetValue(audioSource->Time());
}

void MusicPlayer::SetUpTotalTime() {
    if (!currentAudioClip) return;
    const float length = currentAudioClip->Length();
    if (musicSlider) musicSlider->SetRange(0.0f, length);
    totalTime = CommonUtil::TimeToString(length);
}

void MusicPlayer::SetDownloadProgress(float value) {
    // 0.96 shows as full, 0.90 stays 0.90.
    if (value + 0.05f > 1.0f) value = 1.0f;
    if (downloadProgressImage) downloadProgressImage->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

// Changes this field alone; the source's clip, the slider's range and totalTime stay as they were.
void MusicPlayer::SetAudioClip(std::shared_ptr<engine::AudioClip> audioClip) { currentAudioClip = std::move(audioClip); }

void MusicPlayer::ToggleMusicInfoAnimator() {
    if (musicInfoAnimator) musicInfoAnimator->SetTrigger("Toggle");
}

void MusicPlayer::OnFrame() {
    const float seek = musicSlider ? musicSlider->Value() : 0.0f;
    if (musicTime) musicTime->SetTime(seek, totalTime);
    if (audioSource && soundLevelSlider) audioSource->SetVolume(soundLevelSlider->Value());
    // During a drag the slider belongs to the user, and copying the time would pull it back.
    if (IsPlaying() && !clickBeganOnMusicSlider) SetMusicSliderValue();
    if (!currentAudioClip) return;
    const float position = musicSlider ? musicSlider->Value() : 0.0f;
    // A 180 s clip counts as ended from 179.9 s on. A paused or stopped clip does not advance, nor
    // does one whose slider is being held.
    if (HasFinalLength(*currentAudioClip) && currentAudioClip->Length() - 0.1f <= position && !interrupted &&
        !clickBeganOnMusicSlider) {
        NextMusicClip();
        // The advance may have set up another clip (or none); the progress below is for that one.
        if (!currentAudioClip) return;
    }
    // Also once the download is done (at 1), which the last frame before may not have shown: a
    // download without a known length never reports much before it is over.
    if (CurrentIsUrl()) {
        SetDownloadProgress(PlayListItem::GetAudioClipDownloadProgress());
    }
}

}  // namespace music
