/*
 * Copies an icon and a name from the player's list to the panel: clip 0 on the first frame, later
 * the player's current one. Without a player or a valid index the panel stays as it was.
 */
#include "music/music_info_manager.h"

#include "engine/core/object.h"
#include "music/music_player.h"

namespace music {

void MusicInfoManager::OnCreate() {
    if (!musicInfoAnimator) musicInfoAnimator = GetObject().GetComponent<engine::Animator>();
}

void MusicInfoManager::OnFirstFrame() {
    MusicPlayer* player = MusicPlayer::instance.Get();
    if (player && !player->musicClips.empty()) ApplyInfo(0);
}

void MusicInfoManager::ApplyInfo(int index) {
    MusicPlayer* player = MusicPlayer::instance.Get();
    if (!player || index < 0 || index >= static_cast<int>(player->musicClips.size())) return;
    const MusicClip& clip = player->musicClips[index];
    if (musicIcon) musicIcon->sprite = clip.icon;
    if (musicName) musicName->text = clip.name;
}

void MusicInfoManager::SetMusicInfo() {
    // "Toggle" is a trigger on our animator; setting it false is clearing it.
    if (musicInfoAnimator) musicInfoAnimator->ResetTrigger("Toggle");
    // The index is read now, not when the toggle was set, so after several quick changes the
    // latest clip is shown.
    if (MusicPlayer* player = MusicPlayer::instance.Get()) ApplyInfo(player->currentClipIndex);
}

}  // namespace music
