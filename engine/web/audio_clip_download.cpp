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
    : Download(std::move(address), Body::Consumed), type(clipType),
      clip(StreamingClip::Create(ClipName(Url()), clipType)) {
    // A failure of the clip becomes the download's Error(), which its holder reports.
    clip->LeaveErrorsToOwner();
}

std::shared_ptr<StreamingClip> AudioClipDownload::Clip() const {
    if (Progress() < kPlayableFraction || clip->HasError()) return nullptr;
    // A transfer that broke off still gives what arrived; a disposed one was given up.
    if (!Error().empty() && (Error() == kCancelled || clip->DecodedSamples() == 0)) return nullptr;
    return clip;
}

void AudioClipDownload::Feed() {
    if (!sizeKnown && ExpectedBytes()) {
        sizeKnown = true;
        clip->SetExpectedSize(static_cast<std::int64_t>(*ExpectedBytes()));
    }
    // The clip keeps the bytes; the download lets its copy go.
    const std::span<const std::uint8_t> body = ReceivedBytes();
    if (body.empty()) return;
    clip->Append(body);
    fed += body.size();
    ConsumeReceived();
}

void AudioClipDownload::OnBodyProgress() {
    Feed();
    // A transfer that broke off leaves a clip that would wait for data forever: it ends with
    // what arrived. A disposed download's holder has given the clip up, so it is left as it is.
    if (IsDone() && !Error().empty() && Error() != kCancelled) clip->EndEarly();
}

std::string AudioClipDownload::OnBodyComplete() {
    Feed();
    clip->Finish();
    if (clip->HasError()) return "Not playable audio (" + clip->Error() + ")";
    return {};
}

}  // namespace engine::web
