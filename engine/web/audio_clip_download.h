// A download whose body is encoded audio that can be played while it is still arriving: the
// bytes are handed to a StreamingClip in the Poll() that receives them (the clip keeps them, the
// download does not), and the clip is finished when the last byte is in. The clip is handed out once a fraction of the body has
// arrived (or the whole of it), so a player can start early. Started by
// WebClient::StartAudioClip(). Relies on the engine's StreamingClip.
#pragma once

#include <memory>

#include "engine/audio/streaming_clip.h"
#include "engine/web/download.h"

namespace engine::web {

class AudioClipDownload final : public Download {
public:
    // Progress from which the clip is handed out.
    static constexpr float kPlayableFraction = 0.05f;

    AudioType Type() const { return type; }
    // The clip, once Progress() has reached kPlayableFraction; none before, none when the clip
    // is unusable (which becomes the download's Error()) and none after Dispose(). A transfer
    // that broke off after some audio arrived gives a complete clip of what arrived, and its
    // Error() says why it ended. The clip writes no log line of its own: failures are the
    // download's to report.
    std::shared_ptr<StreamingClip> Clip() const;
    // Bytes handed to the clip so far.
    std::size_t BytesFed() const { return fed; }

private:
    friend class WebClient;
    AudioClipDownload(std::string address, AudioType type);
    void OnBodyProgress() override;
    std::string OnBodyComplete() override;
    void Feed();

    const AudioType type;
    std::shared_ptr<StreamingClip> clip;
    std::size_t fed = 0;
    bool sizeKnown = false;
};

}  // namespace engine::web
