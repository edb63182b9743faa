// Runs the timed sequences and delayed calls of all components. The frame loop resumes due
// sequences and runs due calls at its sequence step, and end-of-frame waiters after rendering.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/sequence.h"

namespace engine {

class Component;
class Engine;

struct SequenceRecord {
    std::coroutine_handle<Sequence::promise_type> frame;
    Component* owner = nullptr;
    class SequenceScheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0.0;               // game or real seconds, for timed waits
    std::int64_t waitFrame = 0;       // frame in which the wait began
    std::weak_ptr<SequenceRecord> waitingOn;
    // The sequence it started with `co_await Other()`: part of this one, stopped with it.
    std::weak_ptr<SequenceRecord> child;
    bool executing = false;
    bool stopRequested = false;
    bool finished = false;
};

class SequenceScheduler {
public:
    explicit SequenceScheduler(Engine& engine) : engine(engine) {}
    ~SequenceScheduler();

    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(const SequenceHandle& sequence);
    void StopAll(const Component& owner);
    size_t RunningCount() const;

    void CallLater(Component& owner, const std::string& name, float seconds, std::function<void()> call);
    void Cancel(const Component& owner, const std::string& name);
    bool IsPending(const Component& owner, const std::string& name) const;
    void DropCalls(const Component& owner);

    void ResumeDue();
    void RunDueCalls();
    void ResumeEndOfFrame();
    // Forgets finished sequences and spent calls.
    void Compact();

    // Used by the awaitables.
    void WaitGame(SequenceRecord& record, float seconds);
    void WaitReal(SequenceRecord& record, float seconds);
    void WaitFrame(SequenceRecord& record, WaitKind kind);
    void WaitSequence(SequenceRecord& record, const std::weak_ptr<SequenceRecord>& other);

private:
    struct DelayedCall {
        Handle<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        std::int64_t addedFrame;
        std::function<void()> call;
        bool spent = false;
    };

    void Resume(const std::shared_ptr<SequenceRecord>& record);
    void Finish(SequenceRecord& record);
    bool Due(const SequenceRecord& record) const;

    Engine& engine;
    std::vector<std::shared_ptr<SequenceRecord>> records;
    std::vector<DelayedCall> calls;
};

}  // namespace engine
