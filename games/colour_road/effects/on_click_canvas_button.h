// The game's UI button: a click swells it to `scaleZoom` and back, and its actions run once
// it has swelled, with the click sound. Clicks during the animation are ignored. Real time,
// so it works while the game is paused. Needs a raycast-target graphic on its object.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_action.h"
#include "engine/ui/ui_events.h"

namespace colour_road {

class OnClickCanvasButton : public engine::Component, public engine::PointerClickHandler {
public:
    engine::UiAction<> onClick;
    glm::vec3 scaleZoom{1.2f, 1.2f, 1.2f};
    float timeZoomOut = 0.05f;
    float timeZoomIn = 0.1f;

    void OnPointerClick(const engine::PointerEvent&) override;
    bool IsRunning() const { return running; }

protected:
    void OnEnabled() override;

private:
    engine::Sequence Press();
    engine::Sequence ScaleBetween(glm::vec3 from, glm::vec3 to, float duration);

    bool running = false;
};

}  // namespace colour_road
