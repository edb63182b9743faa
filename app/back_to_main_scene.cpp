/*
 * Polls the back key each frame and loads the main scene when it goes down.
 */
#include "app/back_to_main_scene.h"

#include "app/dont_destroy.h"
#include "engine/core/engine.h"

namespace app {

void BackToMainScene::OnFrame() {
    engine::Engine& engine = GetEngine();
    if (engine.input.GetKeyDown(engine::Key::Back)) engine.scenes.Load(kMainScene);
}

}  // namespace app
