/*
 * Plays clips as the states of a small state machine. After a frame, Advance takes transitions
 * that are due, moves the state's time on, fires the events passed, tries transitions again and
 * finally writes the pose through the clip's tracks. Enter is the one place that switches state,
 * whether by transition, Play or enabling. Event callbacks may call back into the animator, so the
 * event code watches for a state change or a switched-off object after a call.
 */
#include "engine/anim/animator.h"

#include <cmath>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string trigger) {
    conditions.push_back({std::move(trigger), true, true});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenBool(std::string name, bool value) {
    conditions.push_back({std::move(name), false, value});
    return *this;
}

// Counted in clip lengths. A looping state's time is not wrapped, so 2 means after the second
// pass.
AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    exitTime = normalizedTime;
    return *this;
}

// --- building -----------------------------------------------------------------------------

Animator& Animator::AddState(std::string name, AnimationClip clip) {
    // Adding a known name replaces its clip in place, which keeps the state's index, and so
    // `current`, valid.
    if (const int i = IndexOf(name); i >= 0) {
        states[static_cast<size_t>(i)].clip = std::move(clip);
    } else {
        states.push_back({std::move(name), std::move(clip)});
    }
    // The first state added is the default; it starts at once if the animator is already enabled,
    // since OnEnabled found no state to enter.
    if (current < 0 && IsActiveAndEnabled()) Enter(0, 0.0f);
    return *this;
}

Animator& Animator::AddBool(std::string name, bool initial) {
    // Declaring a name again overwrites its value and its kind, as bools and triggers share one
    // map.
    parameters[std::move(name)] = {false, initial};
    return *this;
}

Animator& Animator::AddTrigger(std::string name) {
    parameters[std::move(name)] = {true, false};
    return *this;
}

AnimatorTransition& Animator::AddTransition(std::string from, std::string to) {
    // Transitions are tried in the order they were added, so an earlier one has priority.
    AnimatorTransition& t = transitions.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

AnimatorTransition& Animator::AddAnyStateTransition(std::string to) {
    // `from` stays unset, which TryTransitions reads as a match for any current state.
    AnimatorTransition& t = transitions.emplace_back();
    t.to = std::move(to);
    return t;
}

// --- parameters ---------------------------------------------------------------------------

Animator::Parameter* Animator::FindParameter(const std::string& name, bool trigger, const char* action) {
    auto it = parameters.find(name);
    // A parameter of the other kind counts as missing, so SetBool cannot set a trigger and
    // SetTrigger cannot set a bool.
    if (it == parameters.end() || it->second.isTrigger != trigger) {
        Log::Warning(std::string("Animator on ") + GetObject().Path() + " cannot " + action + ": it has no " +
                     (trigger ? "trigger" : "bool") + " parameter \"" + name + "\"");
        return nullptr;
    }
    return &it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Parameter* p = FindParameter(name, false, "set a bool")) p->value = value;
}

bool Animator::GetBool(const std::string& name) const {
    const auto it = parameters.find(name);
    // An unknown name or a trigger reads as false without a warning, unlike the setters.
    return it != parameters.end() && !it->second.isTrigger && it->second.value;
}

void Animator::SetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name, true, "set a trigger")) p->value = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name, true, "reset a trigger")) p->value = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const auto it = parameters.find(name);
    return it != parameters.end() && it->second.isTrigger && it->second.value;
}

// --- states -------------------------------------------------------------------------------

int Animator::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool Animator::HasState(const std::string& name) const { return IndexOf(name) >= 0; }

const std::string& Animator::CurrentState() const {
    // A static empty string, because the method returns a reference and needs something lasting to
    // refer to when no state is current.
    static const std::string none;
    return current >= 0 ? states[static_cast<size_t>(current)].name : none;
}

float Animator::NormalizedTime() const {
    if (current < 0) return 0.0f;
    const float d = states[static_cast<size_t>(current)].clip.duration;
    // Three seconds into a two-second clip gives 1.5, also when it does not loop. A clip of no
    // length counts as finished, so a transition with an exit time of 1 can leave it at once.
    return d > 0.0f ? stateTime / d : 1.0f;
}

void Animator::Enter(int index, float time) {
    current = index;
    stateTime = time;
    entered = true;
    // The count rises even when the same state is entered again, which comparing `current` would
    // miss; FireEvents uses it to notice a restart.
    ++entries;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const int i = IndexOf(state);
    if (i < 0) {
        Log::Warning("Animator on " + GetObject().Path() + " has no state \"" + state + "\"");
        return;
    }
    // A start of 0.5 in a two-second clip enters it at one second. Conditions and exit times are
    // not consulted.
    Enter(i, normalizedTime * states[static_cast<size_t>(i)].clip.duration);
}

void Animator::OnEnabled() {
    // A re-enabled animator starts over in its default state; parameters keep their values.
    if (!states.empty()) Enter(0, 0.0f);
}

void Animator::OnAfterFrame() {
    // Unscaled mode uses the engine's unscaled frame time, so the time scale does not affect the
    // playback.
    const Time& t = GetEngine().time;
    Advance(updateMode == UpdateMode::UnscaledTime ? t.UnscaledDeltaTime() : t.DeltaTime());
}

bool Animator::TryTransitions() {
    const std::string& now = CurrentState();
    // The first transition that passes is taken and ends the search; Advance calls again to follow
    // a chain.
    for (AnimatorTransition& t : transitions) {
        if (t.from && *t.from != now) continue;
        bool hasTrigger = false;
        bool holds = true;
        for (const auto& c : t.conditions) {
            const auto it = parameters.find(c.parameter);
            // A missing parameter, or one of the other kind, reads as false. A bool condition that
            // asks for false therefore holds for it.
            const bool value = it != parameters.end() && it->second.isTrigger == c.isTrigger && it->second.value;
            hasTrigger = hasTrigger || c.isTrigger;
            if (c.isTrigger ? !value : value != c.value) holds = false;
        }
        // Only a trigger restarts the current state from "any state"; a bool would every frame.
        if (!t.from && t.to == now && !hasTrigger) continue;
        // Without conditions a transition waits for the end of the clip.
        const std::optional<float> exit = t.conditions.empty() && !t.exitTime ? std::optional<float>(1.0f) : t.exitTime;
        // If the conditions hold but the exit time has not come, the transition is passed over
        // with its triggers still set, so it can fire later.
        if (!holds || (exit && NormalizedTime() < *exit)) continue;
        const int target = IndexOf(t.to);
        if (target < 0) {
            Log::Warning("Animator on " + GetObject().Path() + " has no state \"" + t.to + "\"");
            continue;
        }
        for (const auto& c : t.conditions) {
            // Triggers are used up only by the transition that is taken; those set for others stay
            // waiting.
            if (c.isTrigger) parameters[c.parameter].value = false;
        }
        Enter(target, 0.0f);
        return true;
    }
    return false;
}

void Animator::FireEvents(float from, float to) {
    const AnimationClip& clip = states[static_cast<size_t>(current)].clip;
    if (clip.Events().empty()) {
        entered = false;
        return;
    }
    const auto events = clip.Events();  // a callback may rebuild the animator's states
    // Remembered so that a callback which enters a state, even this same one, can be detected
    // after it returns.
    const unsigned entry = entries;
    const float d = clip.duration;
    auto fireRange = [&](float a, float b, bool inclusive) {
        for (const auto& e : events) {
            // The range leaves out its start and takes in its end, so an event on the border of
            // two steps fires in the first and not again in the second. `inclusive` adds the
            // start, without which an event at time 0 would be missed.
            if ((e.time > a || (inclusive && e.time >= a)) && e.time <= b) {
                try {
                    e.call();
                } catch (const std::exception& ex) {
                    Log::Error("Animation event on " + GetObject().Path() + " failed: " + ex.what());
                } catch (...) {
                    Log::Error("Animation event on " + GetObject().Path() + " failed");
                }
                // Playing another state or switching the object off ends this clip's events.
                if (entries != entry || !IsActiveAndEnabled()) return false;
            }
        }
        return true;
    };
    const bool first = entered;
    entered = false;
    // Without looping the state's time is compared with the event times directly. It keeps growing
    // past the end, so an event already passed is not met again.
    if (!clip.loop || d <= 0.0f) {
        fireRange(from, to, first);
        return;
    }
    float start = from;
    // Splits the step at the loop borders and maps the pieces to clip time. With a length of 2, a
    // step from 1.5 to 4.5 covers 1.5 to 2, then 0 to 2, then 0 to 0.5. The guard limits one step
    // to 1000 pieces, so a huge step over a tiny clip cannot stall the frame; events beyond that
    // are skipped.
    for (int guard = 0; start < to && guard < 1000; ++guard) {
        const float loopIndex = std::floor(start / d);
        const float segmentEnd = std::min(to, (loopIndex + 1.0f) * d);
        const float a = start - loopIndex * d;
        if (!fireRange(a, segmentEnd - loopIndex * d, (first && start == from) || (a == 0.0f && start > 0.0f))) return;
        start = segmentEnd;
    }
}

Object* Animator::TrackTarget(const std::string& path) {
    if (path.empty()) return &GetObject();
    Handle<Object>& cached = targets[path];
    // An empty handle is looked up again at each use, so a child added later is picked up. The set
    // of missing paths keeps the warning to one per path.
    if (!cached) {
        cached = GetObject().FindChild(path);
        if (!cached && missingTargets.insert(path).second) {
            Log::Warning("Animator on " + GetObject().Path() + " has no child \"" + path + "\" to animate");
        }
    }
    return cached.Get();
}

void Animator::ApplyPose() {
    if (current < 0) return;
    const AnimationClip& clip = states[static_cast<size_t>(current)].clip;
    float t = stateTime;
    if (clip.duration > 0.0f) {
        // Looping wraps the time, so exactly one length shows the first pose again; otherwise it
        // is clamped and the end pose is held.
        t = clip.loop ? std::fmod(stateTime, clip.duration) : std::min(stateTime, clip.duration);
    }
    for (const auto& track : clip.Tracks()) {
        if (Object* target = TrackTarget(track->Path())) track->Apply(*target, t);
    }
}

void Animator::Advance(float seconds) {
    if (states.empty()) return;
    if (current < 0) Enter(0, 0.0f);
    // Parameters set since the last step act first; exit times reached by this step next.
    for (int i = 0; i < 4 && TryTransitions(); ++i) {
    }
    const float from = stateTime;
    stateTime += seconds * speed;
    // Events go before the second round of transitions, so those near the end of a clip still fire
    // before its exit time leads away.
    FireEvents(from, stateTime);
    if (!IsActiveAndEnabled()) return;
    for (int i = 0; i < 4 && TryTransitions(); ++i) {
        FireEvents(0.0f, 0.0f);
    }
    // Comes last so that the pose shown belongs to the state that this step ended in.
    ApplyPose();
}

}  // namespace engine
