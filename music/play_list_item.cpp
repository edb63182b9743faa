/*
 * Lets a row control its clip and stream a URL clip while it plays. A click either toggles the
 * current clip or asks the player to set up this row's one. LoadAudioClipFromURL starts the
 * sequence that downloads, hands the partial clip to the player and then follows its changing
 * length. ResetAttributes brings the row back to its idle look once a stream is playable, has
 * failed or is reset.
 */
#include "music/play_list_item.h"

#include "app/rotators.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/ui_button.h"
#include "engine/web/web_subsystem.h"
#include "music/common_util.h"
#include "music/music_player.h"

namespace music {

// Fetch the clip again after each wait instead of keeping the pointer, which dangles once
// musicClips is resized.
MusicClip* PlayListItem::Clip() const {
    MusicPlayer* player = MusicPlayer::instance.Get();
    if (!player || index < 0 || index >= static_cast<int>(player->musicClips.size())) return nullptr;
    return &player->musicClips[index];
}

void PlayListItem::PlayButtonClickEvent() {
    MusicPlayer* p = MusicPlayer::instance.Get();
    MusicClip* c = Clip();
    if (!p || !c) return;
    // Equal shared pointers mean this row's clip is the current one. The null test keeps a URL row
    // without audio from matching a player that has no clip.
    if (c->audioClip && c->audioClip == p->currentAudioClip) {
        // Playing and not interrupted pauses, not playing but interrupted resumes; in the two
        // mixed states the click has no effect.
        if (p->IsPlaying() && !p->Interrupted()) {
            p->PauseAudioClip();
        } else if (!p->IsPlaying() && p->Interrupted()) {
            p->PlayAudioClip();
        }
    } else if (c->audioClip || c->type == MusicClip::Type::URL) {
        p->SetUpMusicAudioClip(index, true);
    }
}

void PlayListItem::LoadAudioClipFromURL() {
    // Ends a stream this row is still waiting on, so that two sequences do not write to the same
    // row.
    StopAllSequences();
    const MusicClip* c = Clip();
    if (!c) return;
    StartSequence(StreamAudioClip(c->url, c->audioType));
}

// Takes its arguments by value because a coroutine outlives the call: a reference to the clip's
// url could be dead when it resumes.
engine::Sequence PlayListItem::StreamAudioClip(std::string url, engine::AudioType type) {
    co_await engine::NextFrame();
    if (url.empty()) co_return;
    engine::Log::Info("Streaming new Audio Clip");
    SetLength("Streaming...");
    SetInteractable(false);
    if (MusicPlayer* p = MusicPlayer::instance.Get(); p && playButtonImage) playButtonImage->sprite = p->loadingIcon;
    SetSpinning(true);

    // The download is shared, so this also cuts off one that another row started.
    if (www) www->Dispose();
    auto* web = GetEngine().GetSubsystem<engine::web::WebSubsystem>();
    if (!web) {
        www.reset();
        ResetAttributes();
        engine::Log::Error("Streaming " + url + " needs the engine's web client, and there is none");
        co_return;
    }
    engine::web::DownloadRequest request;
    request.url = url;
    // A failure is written once, below, with the download's own words.
    request.logFailure = false;
    www = web->Client().StartAudioClip(request, type);
    // Held here too: a Reset() elsewhere may drop the shared download while this waits.
    const std::shared_ptr<engine::web::AudioClipDownload> download = www;
    while (download->Progress() < engine::web::AudioClipDownload::kPlayableFraction) co_await engine::NextFrame();

    // A transfer that broke off still hands over what arrived.
    std::shared_ptr<engine::StreamingClip> clip = download->Clip();
    if (!clip) {
        ResetAttributes();
        engine::Log::Error(download->Error());
        co_return;
    }
    // Looked up only now, as the player or its list may have changed during the waits.
    MusicClip* c = Clip();
    MusicPlayer* p = MusicPlayer::instance.Get();
    if (!c || !p) co_return;
    // Stored before ResetAttributes, which then shows this clip's length instead of the remembered
    // one or 00:00.
    c->audioClip = clip;
    ResetAttributes();
    if (p->audioSource) p->audioSource->SetClip(clip);
    p->SetAudioClip(clip);
    p->SetUpTotalTime();
    p->PlayAudioClip();
    // True while the row remembers no length. Only then do the updates below rewrite initalLength;
    // a later stream leaves it alone.
    const bool firstStream = initalLength.empty();
    if (firstStream) initalLength = CommonUtil::TimeToString(clip->Length());

    // A stream without a known size, or whose estimate was off, changes its length as it
    // arrives, and its length is exact once it is all in: the row, the total time, the seek
    // range and the length the row remembers follow until then.
    float shown = clip->Length();
    for (;;) {
        // Sampled before the length is read: a stream that completes between the two gets one more
        // pass, which picks up the exact length.
        const bool last = clip->IsComplete() || download->IsDone();
        if (clip->Length() != shown) {
            shown = clip->Length();
            SetLength(CommonUtil::TimeToString(shown));
            if (firstStream) initalLength = CommonUtil::TimeToString(shown);
            // Another clip may have become current meanwhile, and its total time must not be
            // touched.
            if (MusicPlayer* player = MusicPlayer::instance.Get(); player && player->currentAudioClip == clip) {
                player->SetUpTotalTime();
            }
        }
        if (last) break;
        co_await engine::NextFrame();
    }
    // Concerns a download that failed after becoming playable; the part that arrived is already
    // with the player.
    if (!download->Error().empty()) engine::Log::Error(download->Error());
}

// Stops the sequence before disposing of the download it may be waiting on. As www is shared, this
// also ends a stream begun by another row.
void PlayListItem::Reset() {
    StopAllSequences();
    ResetAttributes();
    if (www) {
        www->Dispose();
        www.reset();
    }
}

// A URL clip that lost its audio on being unselected still shows the length remembered from its
// first stream.
void PlayListItem::ResetAttributes() {
    const MusicClip* c = Clip();
    if (c && c->audioClip) {
        SetLength(CommonUtil::TimeToString(c->audioClip->Length()));
    } else if (!initalLength.empty()) {
        SetLength(initalLength);
    } else {
        SetLength("00:00");
    }
    SetInteractable(true);
    if (MusicPlayer* p = MusicPlayer::instance.Get(); p && playButtonImage) playButtonImage->sprite = p->playIcon;
    SetSpinning(false);
}

// Answers for the shared download, whichever row started it.
bool PlayListItem::AudioClipDownloaded() { return www && www->IsDone(); }

float PlayListItem::GetAudioClipDownloadProgress() { return www ? www->Progress() : -1.0f; }

void PlayListItem::SetSelected() {
    if (cover) cover->GetObject().SetActive(true);
}

void PlayListItem::SetUnSelected() {
    if (cover) cover->GetObject().SetActive(false);
}

void PlayListItem::SetButtonFace(bool pause) {
    MusicPlayer* p = MusicPlayer::instance.Get();
    if (p && playButtonImage) playButtonImage->sprite = pause ? p->pauseIcon : p->playIcon;
}

void PlayListItem::SetPlayIcon() { SetButtonFace(false); }

void PlayListItem::SetPauseIcon() { SetButtonFace(true); }

void PlayListItem::SetName(const std::string& value) {
    if (itemName) itemName->text = value;
}

void PlayListItem::SetNumber(const std::string& value) {
    if (itemNumber) itemNumber->text = value;
}

void PlayListItem::SetLength(const std::string& value) {
    if (itemLength) itemLength->text = value;
}

// Switching off also restores the upright rotation, or the icon would stay tilted at the angle
// where it stopped.
void PlayListItem::SetSpinning(bool on) {
    if (!playButtonImage) return;
    engine::Object& face = playButtonImage->GetObject();
    if (auto* spinner = face.GetComponent<app::Rotate>()) spinner->interactable = on;
    if (!on) face.transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void PlayListItem::SetInteractable(bool on) {
    if (!playButtonImage) return;
    if (auto* button = playButtonImage->GetObject().GetComponent<engine::UiButton>()) button->interactable = on;
}

}  // namespace music
