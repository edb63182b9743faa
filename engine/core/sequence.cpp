/*
 * Runs coroutines as timed sequences, and delayed calls beside them. Starting a sequence moves its
 * coroutine frame into a shared record and resumes it at once. Each co_await then writes into that
 * record what it waits for, and the resume passes poll the records and continue those that are
 * due. Handles hold weak pointers to records, so they never keep one alive. Finished records and
 * spent calls stay in their lists, only marked, until Compact erases them.
 */
#include "engine/core/sequence.h"

#include <exception>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/sequence_scheduler.h"

namespace engine {
namespace {
// Game time is a sum of float frame steps; this keeps 60 × (1/60 s) from missing 1 s.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

// --- Sequence ---------------------------------------------------------------------------

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle) handle.destroy();  // never started
}

// Rethrows to recover the exception's type, logs it and returns. The coroutine then goes on to its
// final suspend, so Resume sees it as done and a sequence waiting for it continues as after a
// normal end.
void Sequence::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed sequence ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A timed sequence ended with an unknown exception");
    }
}

// Returning false resumes the waiter at once, true leaves it suspended. Moving *this hands the
// child's frame to the scheduler. The child runs nested inside the waiter's own resume, up to its
// first wait.
bool Sequence::await_suspend(std::coroutine_handle<promise_type> waiter) {
    SequenceRecord* parent = waiter.promise().record;
    if (!parent || !parent->owner) return false;
    SequenceHandle child = parent->owner->StartSequence(std::move(*this));
    if (!child.IsRunning()) return false;  // ran to its end synchronously
    parent->child = child.record;
    parent->scheduler->WaitSequence(*parent, child.record);
    return true;
}

void WaitSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> waiter) const {
    if (auto* r = waiter.promise().record) r->scheduler->WaitGame(*r, seconds);
}
void WaitRealSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> waiter) const {
    if (auto* r = waiter.promise().record) r->scheduler->WaitReal(*r, seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> waiter) const {
    if (auto* r = waiter.promise().record) r->scheduler->WaitFrame(*r, WaitKind::NextFrame);
}
void EndOfFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> waiter) const {
    if (auto* r = waiter.promise().record) r->scheduler->WaitFrame(*r, WaitKind::EndOfFrame);
}

// The weak pointer no longer locks once Compact has dropped the record, which also reads as not
// running.
bool SequenceHandle::IsRunning() const {
    auto r = record.lock();
    return r && !r->finished;
}

void SequenceHandle::WaitFrom(SequenceRecord* waiter) const {
    if (waiter) waiter->scheduler->WaitSequence(*waiter, record);
}

// --- SequenceScheduler ------------------------------------------------------------------

SequenceScheduler::~SequenceScheduler() {
    for (auto& r : records) {
        if (!r->finished && !r->executing) Finish(*r);
    }
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
    auto record = std::make_shared<SequenceRecord>();
    // Emptying the parameter's handle keeps its destructor from destroying the frame the record
    // now owns.
    record->frame = std::exchange(sequence.handle, {});
    if (!record->frame) return {};
    record->owner = &owner;
    record->scheduler = this;
    // Must be set before the first Resume: the awaitables reach the scheduler only through this
    // pointer and register no wait while it is null.
    record->frame.promise().record = record.get();
    records.push_back(record);
    Resume(record);
    return SequenceHandle(record);
}

// Clears the old wait first, so whatever the body awaits next sets a fresh one.
void SequenceScheduler::Resume(const std::shared_ptr<SequenceRecord>& record) {
    if (record->finished) return;
    record->wait = WaitKind::None;
    record->executing = true;
    record->frame.resume();
    record->executing = false;
    // The final suspend keeps a completed frame alive, so done() can still be read here before
    // Finish destroys it.
    if (record->frame.done() || record->stopRequested) Finish(*record);
}

// Destroying a coroutine that is not suspended is undefined behaviour, so a sequence that stops
// itself, directly or through a call, is only flagged here and finished by Resume.
void SequenceScheduler::Finish(SequenceRecord& record) {
    if (record.finished) return;
    if (record.executing) {
        record.stopRequested = true;  // its frame is destroyed as soon as it suspends
        return;
    }
    // Set before any frame is destroyed, so a destructor that stops this sequence again returns at
    // the check above.
    record.finished = true;
    // The awaited chain goes too, innermost first, as a stack unwinds.
    if (auto child = record.child.lock()) Finish(*child);
    // The child is gone by now, as it may hold references to locals in this frame.
    if (record.frame) record.frame.destroy();
    record.frame = {};
    record.owner = nullptr;
}

void SequenceScheduler::Stop(const SequenceHandle& sequence) {
    if (auto r = sequence.record.lock()) Finish(*r);
}

void SequenceScheduler::StopAll(const Component& owner) {
    // Index loop: destroying a frame may run destructors that start or stop other sequences.
    for (size_t i = 0; i < records.size(); ++i) {
        // The copied pointer keeps the record valid if `records` grows and reallocates meanwhile.
        auto r = records[i];
        if (r->owner == &owner) Finish(*r);
    }
}

size_t SequenceScheduler::RunningCount() const {
    size_t n = 0;
    for (const auto& r : records) n += r->finished ? 0 : 1;
    return n;
}

// Waiting 0.5 s at game time 2.0 sets `until` to 2.5. The frame number is kept as well, so that
// even a tiny wait lasts into a later frame.
void SequenceScheduler::WaitGame(SequenceRecord& record, float seconds) {
    if (seconds <= 0.0f) return WaitFrame(record, WaitKind::NextFrame);
    record.wait = WaitKind::GameSeconds;
    record.until = engine.time.GameTime() + seconds;
    record.waitFrame = engine.time.FrameCount();
}

void SequenceScheduler::WaitReal(SequenceRecord& record, float seconds) {
    if (seconds <= 0.0f) return WaitFrame(record, WaitKind::NextFrame);
    record.wait = WaitKind::RealSeconds;
    record.until = engine.time.RealTime() + seconds;
    record.waitFrame = engine.time.FrameCount();
}

void SequenceScheduler::WaitFrame(SequenceRecord& record, WaitKind kind) {
    record.wait = kind;
    record.waitFrame = engine.time.FrameCount();
    // An end-of-frame wait begun before this frame's end-of-frame step resumes in it.
    if (kind == WaitKind::EndOfFrame && engine.CurrentPhase() != Engine::Phase::EndOfFrame) --record.waitFrame;
}

void SequenceScheduler::WaitSequence(SequenceRecord& record, const std::weak_ptr<SequenceRecord>& other) {
    record.wait = WaitKind::Sequence;
    record.waitingOn = other;
    record.waitFrame = engine.time.FrameCount();
}

// Sequence waits have no frame check: a waiter placed after the awaited record can resume in the
// same pass, one placed before it in the next. End-of-frame waits are never due here, as
// ResumeEndOfFrame handles them.
bool SequenceScheduler::Due(const SequenceRecord& record) const {
    const std::int64_t frame = engine.time.FrameCount();
    switch (record.wait) {
        case WaitKind::GameSeconds:
            return frame > record.waitFrame && engine.time.GameTime() + kTimeTolerance >= record.until;
        case WaitKind::RealSeconds:
            return frame > record.waitFrame && engine.time.RealTime() + kTimeTolerance >= record.until;
        case WaitKind::NextFrame: return frame > record.waitFrame;
        case WaitKind::Sequence: {
            auto other = record.waitingOn.lock();
            return !other || other->finished;
        }
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

void SequenceScheduler::ResumeDue() {
    const size_t count = records.size();  // sequences started now wait for a later frame
    for (size_t i = 0; i < count; ++i) {
        auto r = records[i];
        if (!r->finished && !r->executing && Due(*r)) Resume(r);
    }
}

void SequenceScheduler::ResumeEndOfFrame() {
    const std::int64_t frame = engine.time.FrameCount();
    const size_t count = records.size();
    for (size_t i = 0; i < count; ++i) {
        auto r = records[i];
        // A wait begun earlier in frame 10 was stored as 9 and resumes now. One begun during the
        // end-of-frame step was stored as 10 and resumes in frame 11.
        if (!r->finished && !r->executing && r->wait == WaitKind::EndOfFrame && r->waitFrame < frame) Resume(r);
    }
}

void SequenceScheduler::CallLater(Component& owner, const std::string& name, float seconds,
                                  std::function<void()> call) {
    // The raw pointer serves only for comparing owners, while the handle tells at run time whether
    // the owner still exists.
    calls.push_back({Handle<Component>(&owner), &owner, name,
                     engine.time.GameTime() + std::max(0.0f, seconds), engine.time.FrameCount(),
                     std::move(call)});
}

// Marks every matching call instead of erasing it, so a running call can cancel others without
// shifting the indexes in RunDueCalls.
void SequenceScheduler::Cancel(const Component& owner, const std::string& name) {
    for (auto& c : calls) {
        if (c.ownerKey == &owner && c.name == name) c.spent = true;
    }
}

bool SequenceScheduler::IsPending(const Component& owner, const std::string& name) const {
    for (const auto& c : calls) {
        if (!c.spent && c.ownerKey == &owner && c.name == name && c.owner) return true;
    }
    return false;
}

void SequenceScheduler::DropCalls(const Component& owner) {
    for (auto& c : calls) {
        if (c.ownerKey == &owner) c.spent = true;
    }
}

void SequenceScheduler::RunDueCalls() {
    const double now = engine.time.GameTime();
    const std::int64_t frame = engine.time.FrameCount();
    for (size_t i = 0; i < calls.size(); ++i) {
        DelayedCall& c = calls[i];
        // Calls added by a running call are reached by this loop too, but their frame number holds
        // them back until a later frame.
        if (c.spent || c.addedFrame >= frame || now + kTimeTolerance < c.due) continue;
        // Marked before it runs, so IsPending no longer counts this call from inside it.
        c.spent = true;
        if (!c.owner) continue;
        auto call = std::move(c.call);  // `calls` may grow while it runs
        call();
    }
}

// Erasing shifts the entries, so this must not run while one of the index loops above is in
// progress.
void SequenceScheduler::Compact() {
    std::erase_if(records, [](const auto& r) { return r->finished; });
    std::erase_if(calls, [](const DelayedCall& c) { return c.spent || !c.owner; });
}

}  // namespace engine
