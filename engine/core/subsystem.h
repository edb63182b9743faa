// A service the frame loop drives at fixed points of every frame (physics world, UI event
// system, renderer, mixer, web client, platform overlays). Modules add theirs to the Engine;
// the core knows none of them. Every hook has an empty default.
#pragma once

namespace engine {

class Engine;
class Object;

class Subsystem {
public:
    virtual ~Subsystem() = default;

    // After input is polled and time advanced, before first-frame hooks (downloads, audio feed).
    virtual void OnFrameBegin(Engine&) {}
    // One fixed step of `stepSeconds` game seconds, after the components' per-step hooks.
    virtual void OnPhysicsStep(Engine&, float /*stepSeconds*/) {}
    // Pointer events to UI elements, once per frame before the per-frame hooks.
    virtual void OnUiDispatch(Engine&) {}
    // Lay out and draw; called in the order the subsystems were added.
    virtual void OnRender(Engine&) {}
    // After pending destroys and a pending scene load were applied.
    virtual void OnFrameEnd(Engine&) {}
    // Just before the objects of the outgoing scene go away.
    virtual void OnSceneUnloading(Engine&) {}
    // An object is about to go away (destroyed, or its scene unloaded): its components and
    // children still live. Called for the object, then for each of its children.
    virtual void OnObjectGoingAway(Engine&, Object&) {}
    // A scene was built and its objects created, before any of their first-frame hooks.
    virtual void OnSceneBuilt(Engine&) {}
};

}  // namespace engine
