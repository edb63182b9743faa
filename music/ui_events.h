// The music scene's button and slider handlers; each acts on MusicPlayer::instance and does
// nothing when there is no player.
#pragma once

#include "engine/core/component.h"

namespace music {

class UIEvents : public engine::Component {
public:
    void PlayButtonEvent();
    void StopButtonEvent();
    void SoundButtonEvent();
    void LoopButtonEvent();
    void ShuffleButtonEvent();
    void NextMusicButtonEvent();
    void PreviousMusicButtonEvent();
    // The pointer went down on the volume slider.
    void SoundLevelSliderPotentialDrag();
    // The pointer went down on the seek slider.
    void MusicSliderPotentialDrag();
    void MusicSliderClick();
    void MusicSliderEndDrag();
};

}  // namespace music
