/*
 * Keeps the list of scene builders and a single slot for the next scene to load. Load checks a
 * request and stores its index without building anything; the engine takes the index later and
 * marks the scene active through SetActive. A rejected request leaves an earlier pending one in
 * place.
 */
#include "engine/core/scene_registry.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace engine {

void SceneRegistry::Register(const std::string& name, SceneBuilder build) {
    const int index = IndexOf(name);
    if (index >= 0) {
        // Replacing in place keeps pending and active indices pointing at the same scene name.
        scenes[static_cast<size_t>(index)].build = std::move(build);
    } else {
        scenes.push_back({name, std::move(build)});
    }
}

int SceneRegistry::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void SceneRegistry::Load(const std::string& name) {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build");
        return;
    }
    // Requests are traced too, so callers can check what they asked for before the load ran.
    trace.Record("scene", "request " + name);
    pending = index;
}

void SceneRegistry::Load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= Count()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build");
        return;
    }
    trace.Record("scene", "request " + NameAt(buildIndex));
    pending = buildIndex;
}

// The index is not checked here, so it must already be valid.
void SceneRegistry::SetActive(int index) {
    activeIndex = index;
    activeName = scenes[static_cast<size_t>(index)].name;
    trace.Record("scene", "load " + activeName);
}

}  // namespace engine
