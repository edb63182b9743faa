/*
 * Builds a row for each clip on the first frame, then turns list indexes into changes of a row's
 * icon and highlight. Row and clip are matched by index alone, so playListItems and the player's
 * musicClips must keep the same order. An index outside the list is ignored.
 */
#include "music/play_list.h"

#include "engine/core/object.h"
#include "music/common_util.h"
#include "music/music_player.h"
#include "music/play_list_item.h"

namespace music {

void PlayList::OnCreate() {
    if (!instance) instance = this;
}

void PlayList::OnFirstFrame() {
    MusicPlayer* player = MusicPlayer::instance.Get();
    if (!player) return;
    for (int i = 0; i < static_cast<int>(player->musicClips.size()); ++i) {
        MusicClip& clip = player->musicClips[i];
        // A web clip has audio only while it streams.
        if (clip.type == MusicClip::Type::URL) clip.audioClip.reset();
        AddNewItem(clip, i);
    }
}

// Rows are appended, so calls must come in index order for GetItem to find the right one.
void PlayList::AddNewItem(const MusicClip& musicClip, int index) {
    if (!playListItemTemplate) return;
    engine::Object* row = GetEngine().Instantiate(playListItemTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!row) return;
    row->SetParent(playListItemParent.Get());
    row->transform.localScale = glm::vec3(1.0f);
    row->name = "Item" + std::to_string(index);
    PlayListItem* item = row->GetComponentInChildren<PlayListItem>(true);
    if (!item) return;
    if (item->itemName) item->itemName->text = musicClip.name;
    if (item->itemNumber) item->itemNumber->text = std::to_string(index + 1) + ".";
    // A URL clip has no audio yet, so its row keeps the template's length text until a stream
    // supplies one.
    if (musicClip.audioClip && item->itemLength) item->itemLength->text = CommonUtil::TimeToString(musicClip.audioClip->Length());
    item->index = index;
    playListItems.emplace_back(item);
}

PlayListItem* PlayList::GetItem(int index) const {
    if (index < 0 || index >= static_cast<int>(playListItems.size())) return nullptr;
    return playListItems[index].Get();
}

namespace {
// The pointer leads into the player's vector and is invalid once musicClips is resized.
MusicClip* ClipAt(int index) {
    MusicPlayer* player = MusicPlayer::instance.Get();
    if (!player || index < 0 || index >= static_cast<int>(player->musicClips.size())) return nullptr;
    return &player->musicClips[index];
}
}  // namespace

// The highlight goes on even without audio, while the pause icon needs it: a URL row not yet
// streamed is marked as selected but not as playing.
void PlayList::SelectItem(int index) {
    if (PlayListItem* row = GetItem(index)) {
        const MusicClip* clip = ClipAt(index);
        if (clip && clip->audioClip) row->SetPauseIcon();
        row->SetSelected();
    }
}

void PlayList::UnSelectItem(int index) {
    PlayListItem* row = GetItem(index);
    if (!row) return;
    MusicClip* clip = ClipAt(index);
    // Comes before the audio is dropped below, because the icon changes only while the clip still
    // has audio.
    if (clip && clip->audioClip) row->SetPlayIcon();
    row->SetUnSelected();
    if (!clip || clip->type != MusicClip::Type::URL) return;
    MusicPlayer* player = MusicPlayer::instance.Get();
    // ClipAt found a clip, so the player is known to exist here.
    player->currentAudioClip.reset();
    // The streamed audio goes away whole: no source may keep playing it.
    if (clip->audioClip && player->audioSource && player->audioSource->Clip() == clip->audioClip) {
        player->audioSource->SetClip(nullptr);
    }
    // Dropped last, since the comparison above needs it to recognise the clip in the source.
    clip->audioClip.reset();
}

void PlayList::SetPlayIcon(int index) {
    const MusicClip* clip = ClipAt(index);
    PlayListItem* row = GetItem(index);
    if (row && clip && clip->audioClip) row->SetPlayIcon();
}

void PlayList::SetPauseIcon(int index) {
    const MusicClip* clip = ClipAt(index);
    PlayListItem* row = GetItem(index);
    if (row && clip && clip->audioClip) row->SetPauseIcon();
}

}  // namespace music
