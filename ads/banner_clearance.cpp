/*
 * Converts the banner's height from screen pixels to canvas units and shrinks an area by that
 * much, again on each frame. The area's original height and position are stored once, and Apply
 * works from those, so repeated calls don't add up.
 */
#include "ads/banner_clearance.h"

#include <cmath>

#include "ads/ads_deployment.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "platform/ad_sdk/ad_sdk.h"

namespace ads {

int BannerClearance(const engine::Engine& engine) {
    const auto* kept = engine.GetSubsystem<AdsDeploymentValues>();
    if (!kept || !kept->values.showBanner) return 0;
    const int height = engine.screen.Height();
    const glm::vec2 screen(static_cast<float>(engine.screen.Width()), static_cast<float>(height));
    return static_cast<int>(std::ceil(platform::ad_sdk::BannerHeight(height) / engine::Canvas::ScaleFor(screen)));
}

void BannerClearanceKeeper::Apply() {
    engine::UiRect* rect = area.Get();
    if (!rect) return;
    const float clearance = static_cast<float>(BannerClearance(GetEngine()));
    // Shorter by the clearance, with the top edge where it was.
    rect->sizeDelta.y = ownHeight - clearance;
    // With clearance 100 and pivot.y 0.5 the area loses 100 in height and moves up 50: the top
    // edge stays, the bottom rises 100.
    rect->anchoredPosition.y = ownY + clearance * (1.0f - rect->pivot.y);
}

void KeepClearOfBanner(engine::UiRect& area) {
    auto* keeper = area.GetObject().AddComponent<BannerClearanceKeeper>();
    keeper->area = &area;
    keeper->ownHeight = area.sizeDelta.y;
    keeper->ownY = area.anchoredPosition.y;
    keeper->Apply();
}

}  // namespace ads
