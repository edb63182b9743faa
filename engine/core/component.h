// The base of every behaviour placed on an object. The frame loop calls the hooks below in
// the order fixed by the engine contract (creation, enabled, first frame, per frame, per
// physics step, after the frame, disabled, going away); all default to doing nothing.
// Components also own their timed sequences and delayed calls.
#pragma once

#include <functional>
#include <string>

#include "engine/core/collision.h"
#include "engine/core/handle.h"
#include "engine/core/sequence.h"

namespace engine {

class Engine;
class Object;
class Transform;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    Object& GetObject() const { return *owner; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool IsEnabled() const { return enabled; }
    // Calls the enabled / disabled hook when the object is active.
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Starts a sequence; it runs at once up to its first wait. Ignored (and the sequence never
    // runs) while the component's object is inactive or going away.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& sequence);
    void StopAllSequences();

    // Runs `call` once after `seconds` of game time, under `name` for cancelling.
    void CallLater(const std::string& name, float seconds, std::function<void()> call);
    void CancelCall(const std::string& name);
    bool IsCallPending(const std::string& name) const;

    // 2D contacts, delivered after the physics step in which they began or ended.
    virtual void OnTriggerEnter(const Collision2D&) {}
    virtual void OnTriggerExit(const Collision2D&) {}
    virtual void OnCollisionEnter(const Collision2D&) {}
    virtual void OnCollisionExit(const Collision2D&) {}

protected:
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnAfterFrame() {}
    virtual void OnDisabled() {}
    virtual void OnGoingAway() {}

private:
    friend class Engine;
    friend class Object;

    Object* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool live = false;  // the enabled hook ran and the disabled hook has not since
    bool goingAway = false;
};

}  // namespace engine
