/*
 * Steps one timer, t, through two stages: it counts the delay, goes back to 0, then counts the
 * animation. Begin() sets up both stages for the first frame and for Reset(), and `starting` tells
 * OnFrame() which stage it is in.
 */
#include "games/colour_road/effects/ui_spread.h"

#include <algorithm>
#include <utility>

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/ui_graphic.h"

namespace colour_road {

void UISpread::OnFirstFrame() { Begin(); }

void UISpread::Reset() {
    enableAnimating = true;
    Begin();
}

void UISpread::Begin() {
    if (!enableAnimating) return;
    starting = false;
    t = 0.0f;
    image = GetObject().GetComponent<engine::UiGraphic>();
    SetOpacity(fromOpacity);
    frSc = glm::vec3(1.0f) * fromScale;
    toSc = glm::vec3(1.0f) * toScale;
    GetTransform().localScale = frSc;
}

void UISpread::SetOpacity(float opacity) {
    // An object without a graphic is still scaled; only the alpha is skipped.
    if (engine::UiGraphic* g = image.Get()) g->SetAlpha(opacity);
}

void UISpread::OnFrame() {
    if (!enableAnimating) return;
    const float dt = GetEngine().time.DeltaTime();
    if (!starting) {
        t += dt;
        if (t < delayStart) return;
        starting = true;
        // There is no return here, so the frame that ends the delay also takes the first animation
        // step.
        t = 0.0f;
    }
    if (t >= Duration) return;
    t += dt;
    const float u = Duration <= 0.0f ? 1.0f : std::min(1.0f, t / Duration);
    GetTransform().localScale = glm::mix(frSc, toSc, u);
    SetOpacity(fromOpacity + (toOpacity - fromOpacity) * u);
    if (t >= Duration && repeating) {
        t = 0.0f;
        // Swapping the ends makes the next pass run backwards from where this one stopped, without
        // a jump: a scale pass from 1 to 1.2 is followed by one from 1.2 to 1.
        std::swap(frSc, toSc);
        std::swap(fromOpacity, toOpacity);
    }
}

}  // namespace colour_road
