// The plain headless backend: no window, no sound device, a fixed screen size and a fixed
// frame step, so runs are reproducible. Inputs come only from Engine::QueueInput.
#pragma once

#include "engine/core/backend.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(double frameSeconds = 1.0 / 60.0) : step(frameSeconds) {}
    const char* Name() const override { return "headless"; }
    void Attach(Engine& engine) override;
    bool PollEvents(InputState&) override { return true; }
    double FrameSeconds() override { return step; }
    void SetFrameSeconds(double seconds) { step = seconds; }

private:
    double step;
};

}  // namespace engine
