#include "app/interstitial.h"

#include "ads/ads_ctrl.h"
#include "engine/core/engine.h"

namespace app {

void RequestInterstitial(engine::Engine& engine) {
    // Recorded whatever happens next, so the order of a changer's steps can be checked.
    engine.trace.Record("app", "interstitial requested");
    if (ads::AdsCtrl* ctrl = ads::AdsCtrl::instance.Get()) ctrl->ShowInterstitial();
}

}  // namespace app
