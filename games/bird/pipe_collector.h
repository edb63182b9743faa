// Recycles pipe pairs: every pair gets a random height at the start, and a pair whose trigger
// area enters the collector's (behind the camera's left edge) moves `distance` to the right
// of the right-most pair at a new random height. Relies on the tag "PipeHolder" and the
// engine's random source.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}

namespace bird {

class PipeCollector : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> pipeHolders;
    float distance = 2.5f;  // spacing of consecutive pairs along x, world units
    float lastPipesX = 0.0f;
    float pipeMin = -1.5f;  // range of a pair's height y, bounds included
    float pipeMax = 2.4f;

    void OnTriggerEnter(const engine::Collision2D& target) override;

protected:
    void OnCreate() override;
};

}  // namespace bird
