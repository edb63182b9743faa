/*
 * Passes both requests to the shared controller, whose own sequence runs the timed hide, so the
 * wait doesn't depend on this component.
 */
#include "ads/monetizer.h"

#include "ads/ads_ctrl.h"

namespace ads {

void Monetizer::OnFirstFrame() {
    if (AdsCtrl* ctrl = AdsCtrl::instance.Get()) ctrl->ShowBanner();
}

void Monetizer::OnDisabled() {
    AdsCtrl* ctrl = AdsCtrl::instance.Get();
    if (!ctrl) return;
    if (timedBanner) {
        ctrl->HideBanner(bannerDuration);
    } else {
        ctrl->HideBanner();
    }
}

}  // namespace ads
