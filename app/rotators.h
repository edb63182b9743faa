// Decorative rotators that turn their object every frame about its own axes, by game time.
// Rates are degrees per game second. Relies on the engine's transform, time and random source.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace app {

// 90 degrees per second about the object's own z axis.
class Rot4 : public engine::Component {
protected:
    void OnFrame() override;
};

// Turns by direction × speed degrees per second about the own axes while `interactable`;
// switched off, it stops where it is.
class Rotate : public engine::Component {
public:
    float speed = 10.0f;
    bool interactable = true;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

protected:
    void OnFrame() override;
};

// Turns about the own y axis by −speed × rotateRight degrees per second; with randomDirect it
// picks rotateRight afresh (+1 or −1) each time it is enabled.
class RotateY : public engine::Component {
public:
    float speed = 0.0f;
    bool randomDirect = false;
    int rotateRight = 1;

protected:
    void OnEnabled() override;
    void OnFrame() override;
};

}  // namespace app
