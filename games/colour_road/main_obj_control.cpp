/*
 * Publishes itself as the registry and gives each frame's tap to the first caller that asks.
 */
#include "games/colour_road/main_obj_control.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace colour_road {
namespace {
bool TapBeganAwayFromUi(engine::Engine& e) {
    // A mouse press settles the answer alone; touches are looked at only without one.
    if (e.input.GetMouseButtonDown(0)) return !engine::IsPointerOverUi(e, engine::kMousePointer);
    for (const engine::Touch& touch : e.input.Touches()) {
        if (touch.phase == engine::TouchPhase::Began && touch.fingerId == 0) {
            return !engine::IsPointerOverUi(e, touch.fingerId);
        }
    }
    return false;
}
}  // namespace

engine::Handle<MainObjControl> MainObjControl::main;

void MainObjControl::OnCreate() {
    GetEngine().time.SetTargetFrameRate(60);
    GetEngine().time.SetTimeScale(1.0f);
    main = this;
}

bool MainObjControl::TakeTap() {
    const std::int64_t frame = GetEngine().time.FrameCount();
    // In frame 120 the first successful caller stores 120 and the next one finds it and gets
    // false. A refused call stores nothing.
    if (tapTakenInFrame == frame || !TapBeganAwayFromUi(GetEngine())) return false;
    tapTakenInFrame = frame;
    return true;
}

}  // namespace colour_road
