// Repeats a step (a frame, a web poll) with a short real-time pause until a condition holds,
// for tests whose data arrives in real time from a loopback or display server.
#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// True as soon as `done` holds; false once `limit` of real time has passed without it.
bool StepUntil(const std::function<void()>& step, const std::function<bool()>& done, std::chrono::milliseconds limit,
               std::chrono::milliseconds pause = std::chrono::milliseconds(1));

}  // namespace testsupport
