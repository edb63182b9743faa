// A component base that keeps one instance per type T: the instance registers itself when it
// is created, and Instance finds one in the scene when none is held. T names itself for the
// log with a `kTypeName` constant. Relies on the engine's weak handles and component lookup.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"

namespace tunnel {

template <class T>
class SingletonComponent : public engine::Component {
public:
    // The held instance; else any T in the scene, which is then held; else none, with a warning.
    static T* Instance(const engine::Engine& engine) {
        if (T* held = instance.Get()) return held;
        instance = engine.FindComponent<T>();
        if (T* found = instance.Get()) return found;
        engine::Log::Warning(std::string("[SingletonComponent] Returning null instance for component of type ") +
                             T::kTypeName + ".");
        return nullptr;
    }
    static bool Exists() { return instance.Get() != nullptr; }

    // Holds this object's T unless another live one is held already (then warns, false).
    bool SetInstance() {
        T* own = GetObject().template GetComponent<T>();
        T* held = instance.Get();
        if (held && held != own) {
            engine::Log::Warning(std::string("[SingletonComponent] Instance already set for type ") + T::kTypeName);
            return false;
        }
        instance = own;
        return true;
    }

protected:
    void OnCreate() override { SetInstance(); }

private:
    static inline engine::Handle<T> instance;
};

}  // namespace tunnel
