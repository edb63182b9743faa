// The template library's long-lived single instances: the first one created registers itself
// and survives scene loads; a later copy (the scene loaded again) removes its own object.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace ball::Tavmo {

// True when `self` is (now) the instance; false for a copy, whose object is removed.
template <class T>
bool KeepFirstInstance(T& self, engine::Handle<T>& instance) {
    if (instance && instance.Get() != &self) {
        self.GetEngine().Destroy(&self.GetObject());
        return false;
    }
    instance = &self;
    self.GetEngine().MarkPersistent(&self.GetObject());
    return true;
}

}  // namespace ball::Tavmo
