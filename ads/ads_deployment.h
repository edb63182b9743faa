// The advertising part of the deployment configuration: the controller's identifiers and
// switches (keys "ads.<field>", e.g. "ads.Android_Admob_Banner_ID", "ads.showBanner") and the
// stand-ins' behaviour ("ads.sdk.fillRate", "ads.rewarded.videoSeconds", ...). InstallAds puts
// the stand-ins' overlays on the renderer and keeps the values, from which AddAdsController
// builds a configured controller in whichever scene holds one.
// Relies on ads_ctrl.h, the ad stand-ins, the renderer and platform/deployment.
#pragma once

#include <string>

#include "ads/ads_ctrl.h"
#include "engine/core/subsystem.h"
#include "platform/ad_sdk/ad_sdk.h"
#include "platform/deployment/required_keys.h"
#include "platform/rewarded_video/rewarded_video_service.h"

namespace engine {
class Engine;
class Object;
class Renderer;
}  // namespace engine

namespace ads {

struct AdsDeployment {
    std::string Android_Admob_Test_Banner_ID;
    std::string Android_Admob_Test_Interstitial_ID;
    std::string Android_Admob_Banner_ID;
    std::string Android_Admob_Interstitial_ID;
    bool testMode = false;
    bool showBanner = false;
    bool showInterstitial = false;
    platform::ad_sdk::AdSdkSettings sdk;
    platform::rewarded_video::RewardedVideoSettings rewarded;
};

template <class Config>
AdsDeployment ReadAdsDeployment(const Config& config) {
    const platform::deployment::RequiredKeys<Config> keys(config);
    AdsDeployment d;
    d.Android_Admob_Test_Banner_ID = keys.String("ads.Android_Admob_Test_Banner_ID");
    d.Android_Admob_Test_Interstitial_ID = keys.String("ads.Android_Admob_Test_Interstitial_ID");
    d.Android_Admob_Banner_ID = keys.String("ads.Android_Admob_Banner_ID");
    d.Android_Admob_Interstitial_ID = keys.String("ads.Android_Admob_Interstitial_ID");
    d.testMode = keys.Bool("ads.testMode", d.testMode);
    d.showBanner = keys.Bool("ads.showBanner", d.showBanner);
    d.showInterstitial = keys.Bool("ads.showInterstitial", d.showInterstitial);
    d.sdk.fillRate = keys.Number("ads.sdk.fillRate", d.sdk.fillRate);
    d.sdk.loadLatencySeconds = keys.Number("ads.sdk.loadLatencySeconds", d.sdk.loadLatencySeconds);
    d.sdk.failLoads = keys.OptionalBool("ads.sdk.failLoads", d.sdk.failLoads);
    d.rewarded.fillRate = keys.Number("ads.rewarded.fillRate", d.rewarded.fillRate);
    d.rewarded.loadLatencySeconds = keys.Number("ads.rewarded.loadLatencySeconds", d.rewarded.loadLatencySeconds);
    d.rewarded.failLoads = keys.OptionalBool("ads.rewarded.failLoads", d.rewarded.failLoads);
    d.rewarded.videoSeconds = keys.Number("ads.rewarded.videoSeconds", d.rewarded.videoSeconds);
    return d;
}

// The values InstallAds kept, for scenes that place a controller.
class AdsDeploymentValues : public engine::Subsystem {
public:
    explicit AdsDeploymentValues(AdsDeployment values) : values(std::move(values)) {}
    AdsDeployment values;
};

// Sets up both stand-ins with the deployment's settings and, given a renderer, puts their
// overlays on it (for the engine's lifetime). Calling it again replaces the kept values.
void InstallAds(engine::Engine& engine, engine::Renderer* renderer, const AdsDeployment& values);
// Copies identifiers and switches onto a controller.
void Configure(AdsCtrl& ctrl, const AdsDeployment& values);
// A root object "AdsCtrl" whose controller is configured from the installed values (all
// switches off when nothing was installed).
AdsCtrl* AddAdsController(engine::Engine& engine);

}  // namespace ads
