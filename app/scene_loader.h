// A timed, automatic switch to another scene (splash screens and the like). Relies on the
// engine's delayed calls, which are dropped when the component goes away with its scene.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace app {

class SceneLoader : public engine::Component {
public:
    std::string sceneName;
    float sleepTime = 0.0f;  // game seconds from the first frame to the switch

    // Loads `sceneName` unless it is empty.
    void LoadScene();

protected:
    void OnFirstFrame() override;
};

}  // namespace app
