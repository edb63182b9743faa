#include "ads/ads_deployment.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace ads {

void InstallAds(engine::Engine& engine, engine::Renderer* renderer, const AdsDeployment& values) {
    auto& sdk = platform::ad_sdk::AdSdk::Ensure(engine);
    sdk.settings = values.sdk;
    auto& rewarded = platform::rewarded_video::RewardedVideoService::Install(engine, values.rewarded);
    if (auto* kept = engine.GetSubsystem<AdsDeploymentValues>()) {
        kept->values = values;
    } else {
        engine.AddSubsystem<AdsDeploymentValues>(values);
    }
    if (renderer) {
        // Subsystems live as long as the engine and no frame runs while it tears down, so the
        // overlays can stay on the renderer until the end.
        renderer->AddPainter(&sdk.BannerPainter());
        renderer->AddPainter(&sdk.InterstitialPainter());
        renderer->AddPainter(&rewarded);
    }
}

void Configure(AdsCtrl& ctrl, const AdsDeployment& values) {
    ctrl.Android_Admob_Test_Banner_ID = values.Android_Admob_Test_Banner_ID;
    ctrl.Android_Admob_Test_Interstitial_ID = values.Android_Admob_Test_Interstitial_ID;
    ctrl.Android_Admob_Banner_ID = values.Android_Admob_Banner_ID;
    ctrl.Android_Admob_Interstitial_ID = values.Android_Admob_Interstitial_ID;
    ctrl.testMode = values.testMode;
    ctrl.showBanner = values.showBanner;
    ctrl.showInterstitial = values.showInterstitial;
}

AdsCtrl* AddAdsController(engine::Engine& engine) {
    engine::Object* object = engine.CreateObject("AdsCtrl");
    // Inactive while it is configured, so its enabled step already sees the fields.
    object->SetActive(false);
    AdsCtrl* added = object->AddComponent<AdsCtrl>();
    if (const auto* kept = engine.GetSubsystem<AdsDeploymentValues>()) Configure(*added, kept->values);
    object->SetActive(true);
    return added;
}

}  // namespace ads
