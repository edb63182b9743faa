// The speaker icon: follows the volume slider (loud, medium, quiet, silent) unless the player
// is muted, when the player shows the muted face itself.
// Relies on the player's icons and the engine's slider and image.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_slider.h"

namespace music {

class SoundIconManager : public engine::Component {
public:
    engine::Handle<engine::UiSlider> soundLevelSlider;  // object tagged "SoundLevelSlider" when unset
    engine::Handle<engine::UiImage> soundButtonImage;   // the own object's when unset

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace music
