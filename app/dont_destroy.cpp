/*
 * Marks the object persistent before requesting the scene, so the change doesn't take it away.
 */
#include "app/dont_destroy.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace app {

void DontDestroy::OnCreate() {
    engine::Engine& engine = GetEngine();
    engine.MarkPersistent(&GetObject());
    engine.scenes.Load(kMainScene);
}

}  // namespace app
