/*
 * Applies each component's orientation setting to the engine's shared screen on its first frame,
 * so the component that runs last wins.
 */
#include "app/orientation_starters.h"

#include "engine/core/engine.h"

namespace app {

void RotationPortrait::OnFirstFrame() { GetEngine().screen.SetOrientation(engine::ScreenOrientation::Portrait); }

void RotationSampleScene::OnFirstFrame() {
    GetEngine().screen.SetOrientation(engine::ScreenOrientation::Portrait);
}

// Withdraws permissions without choosing an orientation itself.
void Rot3::OnFirstFrame() {
    engine::Screen& screen = GetEngine().screen;
    screen.SetAutorotateToPortrait(false);
    screen.SetAutorotateToPortraitUpsideDown(false);
}

}  // namespace app
