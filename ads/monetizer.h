// Shows the banner while its scene is up: asks the ad controller to show it at start, and to
// hide it (at once, or `bannerDuration` seconds of game time later) when it goes away.
// Relies on ads/ads_ctrl.h.
#pragma once

#include "engine/core/component.h"

namespace ads {

class Monetizer : public engine::Component {
public:
    bool timedBanner = false;
    float bannerDuration = 0.0f;  // seconds of game time

protected:
    void OnFirstFrame() override;
    void OnDisabled() override;
};

}  // namespace ads
