// Components placed in a scene that fix the screen's orientation when the scene starts; the
// setting stays in force after the scene is left. Relies on the engine's screen.
#pragma once

#include "engine/core/component.h"

namespace app {

// Sets portrait at start.
class RotationPortrait : public engine::Component {
protected:
    void OnFirstFrame() override;
};

// Sets portrait at start (the same as RotationPortrait, kept for the scenes that carry it).
class RotationSampleScene : public engine::Component {
protected:
    void OnFirstFrame() override;
};

// Forbids automatic rotation into either portrait at start; landscape permissions stay.
class Rot3 : public engine::Component {
protected:
    void OnFirstFrame() override;
};

}  // namespace app
