// The info panel: the current clip's picture and name. The panel's animation hides it on the
// trigger "Toggle", calls SetMusicInfo() while it is out of view, and shows it again, so the
// new clip's info never changes in sight. Relies on the player's clip list and the animator.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace music {

class MusicInfoManager : public engine::Component {
public:
    engine::Handle<engine::UiImage> musicIcon;
    engine::Handle<engine::UiText> musicName;
    engine::Handle<engine::Animator> musicInfoAnimator;  // the own object's when unset

    // Shows clip `index`'s icon and name; an index outside the list does nothing.
    void ApplyInfo(int index);
    // Clears the panel's "Toggle" and shows the current clip's info.
    void SetMusicInfo();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};

}  // namespace music
