// A download whose body is encoded audio that can be played while it is still arriving: the
// bytes are handed to a StreamingClip in the Poll() that receives them, and the clip is
// finished when the last byte is in. The clip is handed out once a fraction of the body has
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
    // The clip, once Progress() has reached kPlayableFraction and there is no error; none before
    // (and none after a failure). A body that ends up unusable becomes the download's Error().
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
