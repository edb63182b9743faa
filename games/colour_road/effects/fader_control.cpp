/*
 * Runs a fade as one sequence in two timed halves with the callback between them. The cover is
 * looked up at each change, and without one the timing and the callback go on as before.
 */
#include "games/colour_road/effects/fader_control.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui_image.h"

namespace colour_road {
namespace {
float Ratio(float timer, float duration) { return duration <= 0.0f ? 1.0f : std::clamp(timer / duration, 0.0f, 1.0f); }
}  // namespace

void FaderControl::Fade(Callback0 fn) { StartSequence(StartFade(std::move(fn))); }

void FaderControl::SetActive(bool isActive) {
    if (engine::UiImage* cover = image.Get()) cover->SetEnabled(isActive);
}

engine::Sequence FaderControl::StartFade(Callback0 fn) {
    const auto setAlpha = [this](float alpha) {
        if (engine::UiImage* cover = image.Get()) cover->SetAlpha(alpha);
    };
    SetActive(true);
    float timer = 0.0f;
    setAlpha(0.0f);
    while (timer <= durationFade) {
        timer += GetEngine().time.UnscaledDeltaTime();
        setAlpha(Ratio(timer, durationFade));
        co_await engine::NextFrame();
    }
    setAlpha(1.0f);
    // The loop above waited a frame after setting full alpha, so the callback's changes come only
    // once the cover has been opaque for a frame.
    if (fn) fn();
    timer = 0.0f;
    while (timer <= durationFade) {
        timer += GetEngine().time.UnscaledDeltaTime();
        setAlpha(1.0f - Ratio(timer, durationFade));
        co_await engine::NextFrame();
    }
    setAlpha(0.0f);
    SetActive(false);
}

}  // namespace colour_road
