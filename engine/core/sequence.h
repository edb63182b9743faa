// Timed sequences: C++20 coroutines started on a component and resumed by the frame loop.
//
//   engine::Sequence Blink() {
//       co_await engine::WaitSeconds(0.5f);      // game time, stops while the time scale is 0
//       co_await engine::WaitRealSeconds(0.5f);  // unscaled time
//       co_await engine::NextFrame();
//       co_await engine::EndOfFrame();
//       co_await Other();                        // runs another sequence to its end; stopping
//                                                // this one stops it too
//       co_await otherHandle;                    // waits for a sequence started elsewhere
//   }
//   SequenceHandle h = StartSequence(Blink());  // runs synchronously up to the first wait
//
// A stopped sequence never resumes; its frame is destroyed (locals' destructors run).
#pragma once

#include <coroutine>
#include <memory>
#include <utility>

namespace engine {

class Component;
class SequenceScheduler;
struct SequenceRecord;

// Refers to a started sequence; reads as not running once it ended or was stopped.
class SequenceHandle {
public:
    SequenceHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

    // Waiting on a handle resumes once that sequence has ended.
    bool await_ready() const noexcept { return !IsRunning(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) const {
        WaitFrom(waiter.promise().record);
    }
    void await_resume() const noexcept {}

private:
    friend class SequenceScheduler;
    friend class Sequence;
    explicit SequenceHandle(std::weak_ptr<SequenceRecord> record) : record(std::move(record)) {}
    void WaitFrom(SequenceRecord* waiter) const;
    std::weak_ptr<SequenceRecord> record;
};

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Sequence };

class Sequence {
public:
    struct promise_type {
        SequenceRecord* record = nullptr;  // set when the scheduler takes the sequence

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // `co_await Other()` inside a sequence: starts it on the same component and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> waiter);
    void await_resume() const noexcept {}

private:
    friend class SequenceScheduler;
    explicit Sequence(std::coroutine_handle<promise_type> handle) : handle(handle) {}
    std::coroutine_handle<promise_type> handle;
};

// Awaitables. Seconds <= 0 wait until the next frame.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> waiter) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> waiter) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> waiter) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> waiter) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
