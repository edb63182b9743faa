/*
 * Hands the caller's scene name to the engine's scene registry, then runs any follow-up steps
 * within the same call. The load is a request carried out at the end of the frame, so those steps
 * still run in the old scene.
 */
#include "app/scene_changers.h"

#include "app/interstitial.h"
#include "engine/core/engine.h"

namespace app {

void HyrjaMeRekllam::ChangeScene(const std::string& sceneName) { GetEngine().scenes.Load(sceneName); }

void StartIlahi::ChangeScene(const std::string& sceneName) { GetEngine().scenes.Load(sceneName); }

void StartRadio::ChangeScene(const std::string& sceneName) {
    engine::Engine& engine = GetEngine();
    engine.scenes.Load(sceneName);
    RequestInterstitial(engine);
}

void StartLandscape::ChangeScene(const std::string& sceneName) {
    engine::Engine& engine = GetEngine();
    engine.scenes.Load(sceneName);
    RequestInterstitial(engine);
    // Last, so the advertisement is requested while the screen is still upright.
    engine.screen.SetOrientation(engine::ScreenOrientation::LandscapeLeft);
}

void RotationLandscape::ChangeScene(const std::string& sceneName) {
    engine::Engine& engine = GetEngine();
    engine.scenes.Load(sceneName);
    // No advertisement is requested here, so the orientation can change right after the load
    // request.
    engine.screen.SetOrientation(engine::ScreenOrientation::LandscapeLeft);
}

}  // namespace app
