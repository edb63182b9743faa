// Keeps the main camera at a fixed horizontal distance from the living bird (the camera stops
// when the bird dies). Relies on BirdScript's instance; placed on the main camera.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Engine;
}

namespace bird {

class CameraScript : public engine::Component {
public:
    // The camera's x minus the bird's x while following.
    static float offsetX;

    // At the bird's creation: the main camera's x − `birdX` − 1, so the camera follows one unit
    // further left, relative to the bird, than the scene placed it.
    static void SetOffsetFromBird(const engine::Engine& engine, float birdX);

protected:
    void OnAfterFrame() override;
};

}  // namespace bird
