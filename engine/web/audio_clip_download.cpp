#include "engine/web/audio_clip_download.h"

#include <filesystem>

namespace engine::web {
namespace {

// The clip is named after the last part of the address's path ("song.mp3").
std::string ClipName(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    const std::string name = std::filesystem::path(path).filename().string();
    return name.empty() ? url : name;
}

}  // namespace

AudioClipDownload::AudioClipDownload(std::string address, AudioType clipType)
    : Download(std::move(address)), type(clipType), clip(StreamingClip::Create(ClipName(Url()), clipType)) {}

std::shared_ptr<StreamingClip> AudioClipDownload::Clip() const {
    if (!Error().empty() || Progress() < kPlayableFraction) return nullptr;
    return clip;
}

void AudioClipDownload::Feed() {
    if (!sizeKnown && ExpectedBytes()) {
        sizeKnown = true;
        clip->SetExpectedSize(static_cast<std::int64_t>(*ExpectedBytes()));
    }
    const std::span<const std::uint8_t> body = ReceivedBytes();
    if (body.size() <= fed) return;
    clip->Append(body.subspan(fed));
    fed = body.size();
}

void AudioClipDownload::OnBodyProgress() {
    Feed();
    // A failed transfer leaves a clip that will never be complete; finishing it turns it into
    // an error (silent) rather than a clip that waits for data forever. A disposed download's
    // holder has given the clip up, so it is left as it is, without another error line.
    if (IsDone() && !Error().empty() && Error() != "Cancelled") clip->Finish();
}

std::string AudioClipDownload::OnBodyComplete() {
    Feed();
    clip->Finish();
    if (clip->HasError()) return "Not playable audio (" + clip->Error() + ")";
    return {};
}

}  // namespace engine::web
