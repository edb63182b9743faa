// Recycles background and ground tiles: a tile whose collider enters the collector's trigger
// area (behind the camera's left edge) moves to the right of the right-most tile of its kind,
// so a fixed set of tiles makes an endless course. Relies on the tiles' box colliders and the
// tags "Background" and "Ground".
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}

namespace bird {

class BGCollector : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> backgrounds;
    std::vector<engine::Handle<engine::Object>> grounds;
    float lastBGX = 0.0f;      // x of the right-most background tile
    float lastGroundX = 0.0f;  // x of the right-most ground tile

    void OnTriggerEnter(const engine::Collision2D& target) override;

protected:
    void OnCreate() override;
};

}  // namespace bird
