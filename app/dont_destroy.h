// The bootstrap object's component: keeps its object alive for the whole run and moves on to
// the start menu. Only the bootstrap scene holds one. Relies on the engine's scene registry.
#pragma once

#include "engine/core/component.h"

namespace app {

inline constexpr const char* kMainScene = "MainScene";

class DontDestroy : public engine::Component {
protected:
    // Marks the object persistent, then requests "MainScene".
    void OnCreate() override;
};

}  // namespace app
