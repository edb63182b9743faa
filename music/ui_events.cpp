/*
 * Passes button and slider events on to the player, which each handler looks up afresh and does
 * without if there is none. Seeking takes two steps: the potential drag sets
 * clickBeganOnMusicSlider, and a click or the end of the drag clears it and jumps to the slider's
 * value if music is playing.
 */
#include "music/ui_events.h"

#include "music/music_player.h"

namespace music {

void UIEvents::PlayButtonEvent() {
    MusicPlayer* p = MusicPlayer::instance.Get();
    if (!p) return;
    // A player that is neither playing nor interrupted is left alone, so this button starts
    // nothing from that state.
    if (p->IsPlaying() && !p->Interrupted()) {
        p->PauseAudioClip();
    } else if (!p->IsPlaying() && p->Interrupted()) {
        p->PlayAudioClip();
    }
}

void UIEvents::StopButtonEvent() {
    if (MusicPlayer* p = MusicPlayer::instance.Get()) p->StopMusicAudioClip();
}

void UIEvents::SoundButtonEvent() {
    MusicPlayer* p = MusicPlayer::instance.Get();
    if (!p) return;
    if (p->Muted()) {
        p->UnMuteAudioClip();
    } else {
        p->MuteAudioClip();
    }
}

void UIEvents::LoopButtonEvent() {
    if (MusicPlayer* p = MusicPlayer::instance.Get()) p->ToggleLoop();
}

void UIEvents::ShuffleButtonEvent() {
    if (MusicPlayer* p = MusicPlayer::instance.Get()) p->ToggleShuffle();
}

void UIEvents::NextMusicButtonEvent() {
    if (MusicPlayer* p = MusicPlayer::instance.Get()) p->NextMusicClip();
}

void UIEvents::PreviousMusicButtonEvent() {
    if (MusicPlayer* p = MusicPlayer::instance.Get()) p->PreviousMusicClip();
}

// Lifts the mute before the drag itself, so that SoundIconManager follows the slider again.
void UIEvents::SoundLevelSliderPotentialDrag() {
    if (MusicPlayer* p = MusicPlayer::instance.Get()) p->UnMuteAudioClip();
}

void UIEvents::MusicSliderPotentialDrag() {
    if (MusicPlayer* p = MusicPlayer::instance.Get()) p->clickBeganOnMusicSlider = true;
}

void UIEvents::MusicSliderClick() {
    MusicPlayer* p = MusicPlayer::instance.Get();
    if (!p) return;
    // Released whether or not anything plays: a hold left set would freeze the bar and the
    // end-of-clip advance once play starts.
    p->clickBeganOnMusicSlider = false;
    if (p->IsPlaying() && p->musicSlider) p->PlayAudioClipAtTime(p->musicSlider->Value());
}

void UIEvents::MusicSliderEndDrag() {
    MusicPlayer* p = MusicPlayer::instance.Get();
    // If the click was handled first, the hold is already cleared and the same gesture does not
    // seek twice.
    if (!p || !p->clickBeganOnMusicSlider) return;
    p->clickBeganOnMusicSlider = false;
    if (p->IsPlaying() && p->musicSlider) p->PlayAudioClipAtTime(p->musicSlider->Value());
}

}  // namespace music
