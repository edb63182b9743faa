/*
 * Runs a click as one sequence: swell, invoke the actions, play the sound if there is a player,
 * shrink back; `running` turns away further clicks until it ends.
 */
#include "games/colour_road/effects/on_click_canvas_button.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "games/colour_road/main_audio.h"

namespace colour_road {

void OnClickCanvasButton::OnEnabled() {
    // Reset on every enable, so a press cut short by hiding the button cannot leave it deaf to
    // clicks.
    running = false;
    GetTransform().localScale = glm::vec3(1.0f);
}

void OnClickCanvasButton::OnPointerClick(const engine::PointerEvent&) {
    if (running) return;
    StartSequence(Press());
}

engine::Sequence OnClickCanvasButton::ScaleBetween(glm::vec3 from, glm::vec3 to, float duration) {
    float timer = 0.0f;
    while (timer < duration) {
        GetTransform().localScale = glm::mix(from, to, std::clamp(timer / duration, 0.0f, 1.0f));
        timer += GetEngine().time.UnscaledDeltaTime();
        co_await engine::NextFrame();
    }
    // The loop stops before reaching `to`, and with a duration of 0 does not run at all.
    GetTransform().localScale = to;
}

engine::Sequence OnClickCanvasButton::Press() {
    running = true;
    co_await ScaleBetween(glm::vec3(1.0f), scaleZoom, timeZoomOut);
    onClick.Invoke();
    if (MainAudio* audio = MainAudio::Main()) audio->PlaySound(TypeAudio::SoundClick);
    co_await ScaleBetween(scaleZoom, glm::vec3(1.0f), timeZoomIn);
    running = false;
}

}  // namespace colour_road
