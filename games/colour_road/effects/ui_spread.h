// A spread: after `delayStart`, the object's scale and its graphic's alpha go from
// (`fromScale`, `fromOpacity`) to (`toScale`, `toOpacity`) over `Duration`, once, or back and
// forth forever when `repeating`. Game time, counted in its per-frame hook.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class UiGraphic;
}

namespace colour_road {

class UISpread : public engine::Component {
public:
    float Duration = 0.6f;
    float delayStart = 0.0f;
    float fromScale = 1.0f;
    float toScale = 1.0f;
    float fromOpacity = 1.0f;
    float toOpacity = 1.0f;
    bool repeating = false;

    bool EnableAnimating() const { return enableAnimating; }
    void EnableAnimating(bool value) { enableAnimating = value; }
    bool DoneAnimate() const { return Duration <= t; }

    void Reset();
    void StopAction() { enableAnimating = false; }
    void SetOpacity(float opacity);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Begin();

    bool enableAnimating = true;
    float t = 0.0f;
    bool starting = false;
    engine::Handle<engine::UiGraphic> image;
    glm::vec3 frSc{1.0f}, toSc{1.0f};
};

}  // namespace colour_road
