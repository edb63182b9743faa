// One playlist row: number, name, length, highlight and play button. Tapping it plays,
// pauses or resumes its clip. For a URL clip it streams the audio when the clip becomes
// current: "Streaming..." and a spinning loading icon until 5 % has arrived, then the
// partly received clip goes to the player, which plays it while the rest downloads; the row
// keeps the shown length, the player's total time and seek range up to date until the stream
// is all in. A stream that breaks off plays what arrived; a failed download is logged once.
// All rows share one download, which outlives the scene and is replaced by each new stream.
// Relies on the player, the engine's web client (AudioClipDownload) and app::Rotate.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/web/audio_clip_download.h"

namespace music {

struct MusicClip;

class PlayListItem : public engine::Component {
public:
    // The one download of all rows, or none.
    static inline std::shared_ptr<engine::web::AudioClipDownload> www;

    engine::Handle<engine::UiText> itemNumber, itemName, itemLength;
    engine::Handle<engine::UiImage> cover;
    // The button face; its object also carries the UiButton and the app::Rotate spinner.
    engine::Handle<engine::UiImage> playButtonImage;
    int index = -1;
    std::string initalLength;

    void PlayButtonClickEvent();
    void LoadAudioClipFromURL();
    void Reset();
    void ResetAttributes();
    static bool AudioClipDownloaded();
    // 0..1, or -1 when there is no download.
    static float GetAudioClipDownloadProgress();

    void SetSelected();
    void SetUnSelected();
    void SetPlayIcon();
    void SetPauseIcon();
    void SetName(const std::string& value);
    void SetNumber(const std::string& value);
    void SetLength(const std::string& value);

private:
    engine::Sequence StreamAudioClip(std::string url, engine::AudioType type);
    // The row's clip in the player's list; none without a player or with a bad index.
    MusicClip* Clip() const;
    void SetButtonFace(bool pause);
    void SetSpinning(bool on);
    void SetInteractable(bool on);
};

}  // namespace music
