// The base of buttons that are scene objects with a pointer hit area: the button grows while
// the pointer is on it, shrinks when it leaves, and on a release over it runs ClickedButton()
// with a grow-and-shrink click animation. Game time. Relies on pointer events reaching scene
// objects through the main camera.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_events.h"

namespace colour_road {

class OnClickButton : public engine::Component,
                      public engine::PointerEnterHandler,
                      public engine::PointerExitHandler,
                      public engine::PointerDownHandler {
public:
    float scaleZoom = 1.2f;
    float timeZoomOut = 0.1f;  // seconds to grow
    float timeZoomIn = 0.2f;   // seconds to shrink

    void OnPointerEnter(const engine::PointerEvent&) override;
    void OnPointerExit(const engine::PointerEvent&) override;
    void OnPointerDown(const engine::PointerEvent&) override { onPos = true; }

    bool IsRunning() const { return running; }
    bool IsOnButton() const { return onPos; }

protected:
    // The button's action.
    virtual void ClickedButton() = 0;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Sequence Grow();
    engine::Sequence Shrink();
    engine::Sequence ClickAnimation();

    glm::vec3 fromScale{1.0f}, toScale{1.0f};
    float distanceScale = 0.0f;
    bool onPos = false;
    bool running = false;
};

}  // namespace colour_road
