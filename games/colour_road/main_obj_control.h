// The registry through which the colour-road game's controllers find one another, set up on
// the scene before them. At creation it sets the frame rate to 60 and the time scale to 1.
// It also hands out each frame's tap once, so one tap never acts twice (a run's start is not
// also its first switch turn). Relies on the engine's input and the UI's over-UI test.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace colour_road {

class ArrowControl;
class BoomControl;
class CameraController;
class ColorBlockControl;
class PlayerControl;
class RoadControl;

class MainObjControl : public engine::Component {
public:
    static engine::Handle<MainObjControl> main;
    static MainObjControl* Instant() { return main.Get(); }

    engine::Handle<BoomControl> boomControl;
    engine::Handle<RoadControl> roadCrt;
    engine::Handle<PlayerControl> playerCrt;
    engine::Handle<CameraController> camCrt;
    engine::Handle<ColorBlockControl> colorBlockCrt;
    engine::Handle<ArrowControl> arrowCrt;

    // True once per frame when a primary touch or click began this frame away from the UI;
    // false for every later caller in the same frame.
    bool TakeTap();

protected:
    void OnCreate() override;

private:
    std::int64_t tapTakenInFrame = -1;
};

}  // namespace colour_road
