/*
 * Animates a button by scaling it between its size at the first frame and that size times
 * `scaleZoom`. Pointer events track whether the pointer is on the button, OnFrame turns a mouse
 * release into a click, and each new animation stops the one before.
 */
#include "games/colour_road/effects/on_click_button.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/engine.h"

namespace colour_road {

void OnClickButton::OnFirstFrame() {
    fromScale = GetTransform().localScale;
    toScale = fromScale * scaleZoom;
    distanceScale = toScale.x - fromScale.x;
}

void OnClickButton::OnPointerEnter(const engine::PointerEvent&) {
    onPos = true;
    // A click animation must run to its end: stopping it here would leave `running` set and the
    // button dead to later clicks.
    if (running) return;
    StopAllSequences();
    StartSequence(Grow());
}

void OnClickButton::OnPointerExit(const engine::PointerEvent&) {
    onPos = false;
    if (running) return;
    StopAllSequences();
    StartSequence(Shrink());
}

void OnClickButton::OnFrame() {
    if (!GetEngine().input.GetMouseButtonUp(0) || !onPos || running) return;
    onPos = false;
    ClickedButton();
    StopAllSequences();
    StartSequence(ClickAnimation());
}

engine::Sequence OnClickButton::Grow() {
    // A half-grown button carries on from where it stands.
    float time = distanceScale == 0.0f ? 0.0f : timeZoomOut * (GetTransform().localScale.x - fromScale.x) / distanceScale;
    while (time < timeZoomOut) {
        GetTransform().localScale = glm::mix(fromScale, toScale, std::clamp(time / timeZoomOut, 0.0f, 1.0f));
        time += GetEngine().time.DeltaTime();
        co_await engine::NextFrame();
    }
}

engine::Sequence OnClickButton::Shrink() {
    // A button at scale 1.1 between 1 and 1.2 starts 0.1 s into a 0.2 s shrink.
    float time = distanceScale == 0.0f ? 0.0f : timeZoomIn * (toScale.x - GetTransform().localScale.x) / distanceScale;
    while (time < timeZoomIn) {
        GetTransform().localScale = glm::mix(toScale, fromScale, std::clamp(time / timeZoomIn, 0.0f, 1.0f));
        time += GetEngine().time.DeltaTime();
        co_await engine::NextFrame();
    }
}

engine::Sequence OnClickButton::ClickAnimation() {
    running = true;
    co_await Grow();
    // Grow's last step falls short of full size, and Shrink works out its starting point from the
    // scale it finds.
    GetTransform().localScale = toScale;
    co_await Shrink();
    running = false;
}

}  // namespace colour_road
