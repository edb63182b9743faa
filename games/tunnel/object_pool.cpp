/*
 * Treats an object's active flag as the sole record of use: an inactive object is free. The list
 * holds weak handles, so an entry can outlive its object and is checked before use. New objects
 * are switched off before they are listed.
 */
#include "games/tunnel/object_pool.h"

#include <algorithm>

#include "engine/core/object.h"

namespace tunnel {

ObjectPool::ObjectPool(engine::Engine& e, engine::Template made, int initialSize, engine::Object* holder)
    : engine(e), objectTemplate(std::move(made)), parent(holder) {
    for (int i = 0; i < initialSize; ++i) CreateObject();
}

// Marks nothing as taken: unless the caller activates the object before asking again, the same one
// comes back. Gives null when a new object is needed and can't be built.
engine::Object* ObjectPool::GetObject() {
    // Objects destroyed elsewhere (with their scene) are dropped rather than handed out.
    std::erase_if(instantiatedObjects, [](const engine::Handle<engine::Object>& o) { return !o || o->IsGoingAway(); });
    for (const auto& handle : instantiatedObjects) {
        if (!handle->ActiveSelf()) return handle.Get();
    }
    return CreateObject();
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (const auto& handle : instantiatedObjects) {
        engine::Object* o = handle.Get();
        if (!o) continue;
        o->SetActive(false);
        // An object may have been moved under another parent while in use, so it goes back to the
        // holder.
        o->SetParent(parent.Get());
    }
}

void ObjectPool::DestroyAllObjects() {
    for (const auto& handle : instantiatedObjects) {
        if (engine::Object* o = handle.Get()) engine.Destroy(o);
    }
    instantiatedObjects.clear();
}

std::vector<engine::Object*> ObjectPool::Objects() const {
    std::vector<engine::Object*> live;
    for (const auto& handle : instantiatedObjects) {
        if (engine::Object* o = handle.Get()) live.push_back(o);
    }
    return live;
}

engine::Object* ObjectPool::CreateObject() {
    engine::Object* o = engine.Instantiate(objectTemplate, parent.Get());
    if (!o) return nullptr;
    o->SetActive(false);
    instantiatedObjects.emplace_back(o);
    return o;
}

}  // namespace tunnel
