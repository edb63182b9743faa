/*
 * Requests the enabled kinds of ad when the component is enabled, shows or hides them when callers
 * ask, and destroys them when it is disabled. The instance is settled only in the first-frame
 * step, so a surplus copy can already have requests of its own. When an interstitial closes, its
 * callback leads back to a new request, which keeps one loading or ready.
 */
#include "ads/ads_ctrl.h"

#include "engine/core/engine.h"

namespace ads {

using platform::ad_sdk::AdPosition;
using platform::ad_sdk::AdRequest;
using platform::ad_sdk::AdSize;
using platform::ad_sdk::BannerView;
using platform::ad_sdk::InterstitialAd;

void AdsCtrl::OnEnabled() {
    if (showBanner) RequestBanner();
    if (showInterstitial) RequestInterstitial();
}

void AdsCtrl::OnFirstFrame() {
    if (!instance) {
        instance = this;
        GetEngine().MarkPersistent(&GetObject());
    } else {
        GetEngine().Destroy(&GetObject());
    }
}

void AdsCtrl::OnDisabled() {
    if (showBanner && bannerView) bannerView->Destroy();
    if (showInterstitial && interstitial) interstitial->Destroy();
}

void AdsCtrl::RequestBanner() {
    // Both choices are string members, so the reference binds to the chosen one without a copy.
    const std::string& unit = testMode ? Android_Admob_Test_Banner_ID : Android_Admob_Banner_ID;
    bannerView = BannerView::Create(GetEngine(), unit, AdSize::SmartBanner, AdPosition::Bottom);
    bannerView->LoadAd(AdRequest::Builder().Build());
}

void AdsCtrl::ShowBanner() {
    if (showBanner && bannerView) bannerView->Show();
}

void AdsCtrl::HideBanner() {
    if (showBanner && bannerView) bannerView->Hide();
}

void AdsCtrl::HideBanner(float duration) { StartSequence(HideBannerRoutine(duration)); }

engine::Sequence AdsCtrl::HideBannerRoutine(float duration) {
    co_await engine::WaitSeconds(duration);
    // Tested after the wait, because RequestBanner may have replaced the view meanwhile; whichever
    // is current gets hidden.
    if (bannerView) bannerView->Hide();
}

void AdsCtrl::RequestInterstitial() {
    const std::string& unit = testMode ? Android_Admob_Test_Interstitial_ID : Android_Admob_Interstitial_ID;
    interstitial = InterstitialAd::Create(GetEngine(), unit);
    interstitial->LoadAd(AdRequest::Builder().Build());
    // Through a handle: the SDK may outlive this controller (a destroyed second copy).
    engine::Handle<AdsCtrl> self(this);
    interstitial->OnAdClosed([self](InterstitialAd& sender, const platform::ad_sdk::AdEventArgs& args) {
        if (AdsCtrl* ctrl = self.Get()) ctrl->HandleOnAdClosed(sender, args);
    });
}

void AdsCtrl::HandleOnAdClosed(InterstitialAd& sender, const platform::ad_sdk::AdEventArgs&) {
    // The closed ad is destroyed first, then the request overwrites `interstitial` with a
    // successor that must load before ShowInterstitial accepts it.
    sender.Destroy();
    RequestInterstitial();
}

void AdsCtrl::ShowInterstitial() {
    if (showInterstitial && interstitial && interstitial->IsLoaded()) interstitial->Show();
}

}  // namespace ads
