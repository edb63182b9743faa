// Rewarded videos: VideoAdManager shows the "rewardedVideo" placement when it is ready (a
// scene change that shows one on the way); VideoAdManagerHoppel is a persistent single copy
// with no behaviour of its own. Relies on the rewarded-video service stand-in.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace ads {

class VideoAdManager : public engine::Component {
public:
    static constexpr const char* kPlacement = "rewardedVideo";

    // Shows the placement's video if the service has one ready; the outcome is not used.
    void ShowAd();
    // Requests the load of `sceneName`, then ShowAd().
    void ChangeScene(const std::string& sceneName);
};

class VideoAdManagerHoppel : public engine::Component {
public:
    static inline engine::Handle<VideoAdManagerHoppel> instance;

protected:
    void OnCreate() override;
};

}  // namespace ads
