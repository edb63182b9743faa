/*
 * Checks that the placement is ready before showing it, and keeps one persistent holder object.
 */
#include "ads/video_ad_manager.h"

#include "engine/core/engine.h"
#include "platform/rewarded_video/rewarded_video_service.h"

namespace ads {

void VideoAdManager::ShowAd() {
    auto& service = platform::rewarded_video::RewardedVideoService::Ensure(GetEngine());
    if (service.IsReady(kPlacement)) service.Show(kPlacement);
}

void VideoAdManager::ChangeScene(const std::string& sceneName) {
    GetEngine().scenes.Load(sceneName);
    // The load is requested first, so the scene change goes ahead whether or not a video is ready.
    ShowAd();
}

void VideoAdManagerHoppel::OnCreate() {
    GetEngine().MarkPersistent(&GetObject());
    if (!instance) {
        instance = this;
    } else {
        GetEngine().Destroy(&GetObject());
    }
}

}  // namespace ads
