// A pool of copies of one template: objects are made inactive under a holder, handed out
// while inactive (the caller activates them) and made anew only when all are in use.
// Relies on the engine's templates and weak handles.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace tunnel {

class ObjectPool {
public:
    // Makes `initialSize` objects under `parent`, each switched off.
    ObjectPool(engine::Engine& engine, engine::Template objectTemplate, int initialSize, engine::Object* parent);

    // The first inactive object made so far, else a new one (inactive either way).
    engine::Object* GetObject();
    // Switches every object off and puts it back under the holder.
    void ReturnAllObjectsToPool();
    // Destroys every object and forgets them, so none is handed out again.
    void DestroyAllObjects();

    // Every live object made so far, in the order made.
    std::vector<engine::Object*> Objects() const;

private:
    engine::Object* CreateObject();

    engine::Engine& engine;
    engine::Template objectTemplate;
    std::vector<engine::Handle<engine::Object>> instantiatedObjects;
    engine::Handle<engine::Object> parent;
};

}  // namespace tunnel
