// The engine: owns the objects of the running scene (and the persistent ones), the frame
// loop, time, screen, input, random source, trace, scene registry, settings store and the
// subsystems that modules add (physics, UI, rendering, audio, web, platform overlays).
//
// Frame order (RunFrame): poll input; advance time; subsystems' frame begin; first-frame
// hooks; fixed physics steps (components' per-step hooks, then subsystems' step); UI dispatch;
// per-frame hooks; due sequences and delayed calls; after-frame hooks; render; end-of-frame
// sequences; pending destroys, then a pending scene load; subsystems' frame end; backend.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/backend.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "engine/core/screen.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input_state.h"
#include "engine/input/pointer_blockers.h"

namespace engine {

class SettingsStore;
class SequenceScheduler;

// A factory for a fresh object tree: builds it with its components, fields and internal
// references, and returns its root. Hooks run after the builder returns.
using Template = std::function<Object*(Engine&)>;

class Engine {
public:
    // Neither may be null; backends come from engine/backend (the engine core knows none).
    Engine(std::shared_ptr<SettingsStore> settings, std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- objects -------------------------------------------------------------------------
    // Outside a scene load or template the object is live at once: components added to it
    // get their creation and enabled hooks immediately.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    Object* Instantiate(const Template& make);
    Object* Instantiate(const Template& make, Object* parent);
    Object* Instantiate(const Template& make, const glm::vec3& position, const glm::quat& rotation,
                        Object* parent = nullptr);
    // Takes effect at the end of the frame, or once `delaySeconds` of game time have passed.
    void Destroy(Object* object, float delaySeconds = 0.0f);
    void Destroy(Component* component, float delaySeconds = 0.0f);
    // Keeps the object's root, its children and its sequences across scene loads.
    void MarkPersistent(Object* object);

    const std::vector<Object*>& RootObjects() const { return roots; }
    // First active object with this name (depth first over the roots in creation order).
    Object* Find(std::string_view name) const;
    // A path "Canvas/Menu/Play" from a root, active or not.
    Object* FindByPath(std::string_view path) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent() const {
        for (Component* c : components) {
            if (c->IsAlive() && c->GetObject().ActiveInHierarchy()) {
                if (auto* match = dynamic_cast<T*>(c)) return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (Component* c : components) {
            if (c->IsAlive() && c->GetObject().ActiveInHierarchy()) {
                if (auto* match = dynamic_cast<T*>(c)) found.push_back(match);
            }
        }
        return found;
    }
    size_t ObjectCount() const { return objects.size(); }

    // --- frames --------------------------------------------------------------------------
    // Loads `sceneName` now (before the first frame), as a start-up does. After every load the
    // subsystems hear OnSceneBuilt (the UI lays out), before the scene's first-frame hooks.
    void Boot(const std::string& sceneName);
    void RunFrame();
    void RunFrames(int count);
    bool QuitRequested() const { return quitRequested; }
    void RequestQuit() { quitRequested = true; }
    // Which of the frame's steps is running; tests use it to pin the order.
    enum class Phase { Idle, Input, FirstFrame, Physics, UiDispatch, Frame, Sequences, AfterFrame, Render, EndOfFrame, Cleanup };
    Phase CurrentPhase() const { return phase; }

    // --- services ------------------------------------------------------------------------
    Trace trace;
    Time time{trace};
    Screen screen{trace};
    InputState input;
    // Overlays that keep the pointer from what is drawn beneath them; outlives the subsystems.
    PointerBlockers pointerBlockers;
    Random random;
    SceneRegistry scenes{trace};
    SettingsStore& Settings() const { return *settings; }
    Backend& GetBackend() const { return *backend; }
    SequenceScheduler& Sequences() const { return *scheduler; }

    template <class T, class... Args>
    T& AddSubsystem(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *made;
        subsystems.push_back(std::move(made));
        return ref;
    }
    template <class T>
    T* GetSubsystem() const {
        for (const auto& s : subsystems) {
            if (auto* match = dynamic_cast<T*>(s.get())) return match;
        }
        return nullptr;
    }

    // Inputs that arrive between frames (automation driver, tests): applied at the next poll.
    void QueueInput(const InputEvent& event) { queuedInput.push_back(event); }

private:
    friend class Object;
    friend class Component;

    struct PendingDestroy {
        Handle<Object> object;
        Handle<Component> component;
        double dueGameTime;
    };

    // Object bookkeeping used by Object and Component.
    void Register(Component* component);
    void OnAttached(Object& object, Component& component);
    void OnActiveChanged(Object& object, bool nowActive);
    void OnComponentEnabledChanged(Component& component);
    void Reparented(Object& object, Object* oldParent);
    bool Building() const { return buildDepth > 0; }

    void BeginBuild();
    void EndBuild();
    void RunCreationHooks(Object& object);
    void CreateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);

    void DestroyNow(Object& object);
    void DestroyComponentNow(Component& component);
    void ApplyPendingDestroys();
    void ApplyPendingSceneLoad();
    void LoadScene(int index);
    void ReleaseDestroyed();

    void RunFirstFrameHooks();
    void RunPhysics();
    template <class Hook>
    void ForEachRunning(Hook hook);
    template <class Hook>
    void ForEachSubsystem(Hook hook);

    std::shared_ptr<SettingsStore> settings;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<SequenceScheduler> scheduler;
    std::vector<std::unique_ptr<Subsystem>> subsystems;  // in the order added: the order they run

    std::vector<std::unique_ptr<Object>> objects;
    std::vector<Object*> roots;
    std::vector<Component*> components;       // creation order: per-frame and first-frame order
    std::vector<Handle<Component>> pendingStart;
    std::vector<Object*> awaitingCreation;     // made inside the current build
    std::vector<PendingDestroy> pendingDestroys;
    std::vector<InputEvent> queuedInput;
    bool releaseNeeded = false;
    int buildDepth = 0;
    double physicsAccumulator = 0.0;
    bool quitRequested = false;
    Phase phase = Phase::Idle;
};

}  // namespace engine
