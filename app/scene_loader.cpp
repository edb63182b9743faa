/*
 * The first frame fixes the delay from sleepTime, but sceneName is read when the delayed call
 * runs.
 */
#include "app/scene_loader.h"

#include "engine/core/engine.h"

namespace app {

void SceneLoader::OnFirstFrame() {
    CallLater("LoadScene", sleepTime, [this] { LoadScene(); });
}

void SceneLoader::LoadScene() {
    if (sceneName.empty()) return;
    GetEngine().scenes.Load(sceneName);
}

}  // namespace app
