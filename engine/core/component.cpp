/*
 * Connects a component to its object and its engine. State changes, sequences and delayed calls
 * are passed on to the engine or its scheduler, with this component as their owner. Both are
 * reached through `owner`, so a component has to be attached to an object before these methods are
 * used.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/sequence_scheduler.h"

namespace engine {

Transform& Component::GetTransform() const { return owner->transform; }
Engine& Component::GetEngine() const { return owner->GetEngine(); }

void Component::SetEnabled(bool value) {
    // The engine hears of real changes only, so repeating a value runs no hook.
    if (enabled == value) return;
    enabled = value;
    owner->GetEngine().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabled && owner->ActiveInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!IsAlive() || goingAway || !owner->ActiveInHierarchy()) {
        Log::Warning("A timed sequence couldn't be started because the object '" + owner->name + "' is inactive");
        return {};
    }
    return GetEngine().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& sequence) { GetEngine().Sequences().Stop(sequence); }
void Component::StopAllSequences() { GetEngine().Sequences().StopAll(*this); }

void Component::CallLater(const std::string& name, float seconds, std::function<void()> call) {
    // Unlike StartSequence, this accepts a component whose object is inactive.
    if (!IsAlive() || goingAway) return;
    GetEngine().Sequences().CallLater(*this, name, seconds, std::move(call));
}
void Component::CancelCall(const std::string& name) { GetEngine().Sequences().Cancel(*this, name); }
bool Component::IsCallPending(const std::string& name) const {
    return GetEngine().Sequences().IsPending(*this, name);
}

}  // namespace engine
