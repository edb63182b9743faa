// The per-object animator: named states that each play a clip, bool and trigger parameters,
// and transitions (from one state or from any state) taken when their conditions hold and,
// optionally, once an exit time is reached. Runs after the frame's updates in game time, or
// in real time (UI that animates during a pause). Relies on AnimationClip for the poses.
// Scenes build it in code:
//   auto* a = obj->AddComponent<engine::Animator>();
//   a->AddState("Idle", idleClip);            // the first state is the default
//   a->AddState("Flap", flapClip);
//   a->AddTrigger("Flap");
//   a->AddTransition("Idle", "Flap").WhenTrigger("Flap");
//   a->AddTransition("Flap", "Idle").AfterExitTime(1.0f);
#pragma once

#include <deque>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Object;

class AnimatorTransition {
public:
    // Conditions all have to hold; a trigger condition consumes the trigger when taken.
    AnimatorTransition& WhenTrigger(std::string trigger);
    AnimatorTransition& WhenBool(std::string name, bool value);
    // Waits until this fraction of the source state's clip has played (1 = its end).
    AnimatorTransition& AfterExitTime(float normalizedTime);

private:
    friend class Animator;
    struct Condition {
        std::string parameter;
        bool isTrigger;
        bool value;
    };
    std::optional<std::string> from;  // none: from any state
    std::string to;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
};

class Animator : public Component {
public:
    enum class UpdateMode { GameTime, UnscaledTime };

    UpdateMode updateMode = UpdateMode::GameTime;
    float speed = 1.0f;

    // --- building --------------------------------------------------------------------------
    // The first state added is where the animator starts (and restarts when re-enabled).
    Animator& AddState(std::string name, AnimationClip clip);
    Animator& AddBool(std::string name, bool initial = false);
    Animator& AddTrigger(std::string name);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    // --- parameters and playback (unknown names are logged and ignored) --------------------
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // Starts `state` from its beginning (or from `normalizedTime` of its clip) at once.
    void Play(const std::string& state, float normalizedTime = 0.0f);

    const std::string& CurrentState() const;
    bool IsInState(const std::string& name) const { return CurrentState() == name; }
    // Seconds played in the current state, and that as a fraction of its clip (past 1 when it ended or looped).
    float StateTime() const { return stateTime; }
    float NormalizedTime() const;
    bool HasState(const std::string& name) const;

    // Advances by `seconds` (what the frame does with its delta time); public for tools and tests.
    void Advance(float seconds);

protected:
    void OnEnabled() override;
    void OnAfterFrame() override;

private:
    struct State {
        std::string name;
        AnimationClip clip;
    };
    struct Parameter {
        bool isTrigger;
        bool value;
    };

    int IndexOf(const std::string& name) const;
    Parameter* FindParameter(const std::string& name, bool trigger, const char* action);
    void Enter(int index, float time);
    bool TryTransitions();
    void FireEvents(float from, float to);
    void ApplyPose();
    Object* TrackTarget(const std::string& path);

    std::vector<State> states;
    std::map<std::string, Parameter> parameters;
    std::deque<AnimatorTransition> transitions;  // stable: builders hold references
    int current = -1;
    float stateTime = 0.0f;
    bool entered = false;  // events at time 0 of the state are still due
    std::map<std::string, Handle<Object>> targets;
    std::set<std::string> missingTargets;  // warned once each
    unsigned entries = 0;                  // counts state entries, so events notice a switch
};

}  // namespace engine
