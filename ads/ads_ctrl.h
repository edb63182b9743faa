// The long-lived ad controller: owns the banner and the current interstitial for the whole
// run and is reached by the rest of the hub through AdsCtrl::instance (skip the advertisement
// when it reads none). The first controller to start keeps itself and becomes persistent; a
// later copy destroys itself at its start. A closed interstitial is replaced at once; loads
// that fail are not retried. Relies on the engine core and the ad SDK stand-in.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "platform/ad_sdk/ad_sdk.h"

namespace ads {

class AdsCtrl : public engine::Component {
public:
    // The single live controller; none until the first controller has started.
    static inline engine::Handle<AdsCtrl> instance;

    // Ad unit identifiers ("publisher/unit"), from the deployment configuration.
    std::string Android_Admob_Test_Banner_ID;
    std::string Android_Admob_Test_Interstitial_ID;
    std::string Android_Admob_Banner_ID;
    std::string Android_Admob_Interstitial_ID;
    bool testMode = false;
    bool showBanner = false;
    bool showInterstitial = false;

    std::shared_ptr<platform::ad_sdk::BannerView> bannerView;
    std::shared_ptr<platform::ad_sdk::InterstitialAd> interstitial;

    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    // Hides the banner `duration` seconds of game time from now, also across scene loads.
    void HideBanner(float duration);
    engine::Sequence HideBannerRoutine(float duration);
    void RequestInterstitial();
    void HandleOnAdClosed(platform::ad_sdk::InterstitialAd& sender, const platform::ad_sdk::AdEventArgs& args);
    // Shows the current interstitial if interstitials are on and it has loaded.
    void ShowInterstitial();
    void ShowVideoAd() {}

protected:
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
};

}  // namespace ads
