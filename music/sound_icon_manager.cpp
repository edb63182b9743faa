/*
 * Finds its slider and image once at creation, then picks one of four icons from the slider's
 * value on each frame.
 */
#include "music/sound_icon_manager.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "music/music_player.h"

namespace music {

void SoundIconManager::OnCreate() {
    if (!soundLevelSlider) {
        if (engine::Object* tagged = GetEngine().FindWithTag("SoundLevelSlider")) {
            soundLevelSlider = tagged->GetComponent<engine::UiSlider>();
        }
    }
    if (!soundButtonImage) soundButtonImage = GetObject().GetComponent<engine::UiImage>();
}

void SoundIconManager::OnFrame() {
    MusicPlayer* player = MusicPlayer::instance.Get();
    if (!player || player->Muted() || !soundLevelSlider || !soundButtonImage) return;
    const float v = soundLevelSlider->Value();
    // Tested from loud to quiet, so each step needs just a lower bound: 0.6 gives icon 0, 0.45
    // gives 1, 0.1 gives 2 and 0 gives 3.
    const int icon = v >= 0.6f ? 0 : v >= 0.3f ? 1 : v > 0.0f ? 2 : 3;
    soundButtonImage->sprite = player->soundVolumeIcons[icon];
}

}  // namespace music
