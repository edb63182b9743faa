/*
 * Drives a step on the calling thread until a condition holds or a monotonic deadline passes.
 */
#include "tests/support/step_until.h"

#include <thread>

namespace testsupport {

bool StepUntil(const std::function<void()>& step, const std::function<bool()>& done, std::chrono::milliseconds limit,
               std::chrono::milliseconds pause) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // `done` is asked before the deadline, so a late success still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        step();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

}  // namespace testsupport
