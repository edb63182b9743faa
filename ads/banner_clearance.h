// Room kept free for the banner, which the ad SDK draws over the bottom of the app: a scene
// that shows it keeps its controls and lists above it, so every row of a list can be
// scrolled into view and pressed. The banner's height comes from the ad SDK for the current
// screen, turned into reference pixels of the canvas.
// Relies on the ad SDK stand-in, the installed ad deployment and the engine's UI.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_rect.h"

namespace engine {
class Engine;
}

namespace ads {

// Reference pixels of a canvas on the current screen that the banner covers from the bottom
// (rounded up); 0 when the installed deployment shows no banner.
int BannerClearance(const engine::Engine& engine);

// Keeps an area's bottom edge the banner's clearance above where the scene put it, following
// the screen's size and orientation. The area must stretch over its parent's height.
class BannerClearanceKeeper : public engine::Component {
public:
    engine::Handle<engine::UiRect> area;
    float ownHeight = 0.0f;  // the area's size delta and anchored position without the clearance
    float ownY = 0.0f;

    void Apply();

protected:
    void OnEnabled() override { Apply(); }
    void OnFrame() override { Apply(); }
};

// Puts a keeper on `area`'s object that takes its present height and position as its own.
void KeepClearOfBanner(engine::UiRect& area);

}  // namespace ads
