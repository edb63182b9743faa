// The scrolling playlist: one row per clip of the player, built when the scene starts, before
// the player sets up its first clip. The player selects, unselects and re-faces rows through
// it; a URL clip loses its streamed audio when its row is unselected.
// Relies on the player (MusicPlayer::instance) and the row template's PlayListItem.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "music/music_clip.h"

namespace music {

class PlayListItem;

class PlayList : public engine::Component {
public:
    // The scene's playlist; set at creation when no live one is set.
    static inline engine::Handle<PlayList> instance;

    engine::Template playListItemTemplate;  // builds a row carrying a PlayListItem
    engine::Handle<engine::Object> playListItemParent;
    std::vector<engine::Handle<PlayListItem>> playListItems;

    void AddNewItem(const MusicClip& musicClip, int index);
    void SelectItem(int index);
    void UnSelectItem(int index);
    void SetPlayIcon(int index);
    void SetPauseIcon(int index);
    // The row, or none when `index` is outside the list.
    PlayListItem* GetItem(int index) const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};

}  // namespace music
