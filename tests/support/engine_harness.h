// Runs an engine headless for a test: scenes built in code, N frames of a chosen step,
// injected input, the log capture and the trace.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
class SettingsStore;
}

namespace testsupport {

class EngineHarness {
public:
    // An in-memory settings store unless one is given.
    explicit EngineHarness(double frameSeconds = 1.0 / 60.0, std::shared_ptr<engine::SettingsStore> settings = nullptr);
    ~EngineHarness();

    engine::Engine& Engine() { return *engine; }
    engine::LogCapture& Log() { return log; }

    // Registers a scene under `name` and loads it at once.
    void Boot(const std::string& name, engine::SceneBuilder build);
    void Run(int frames) { engine->RunFrames(frames); }
    // Runs whole frames until at least `seconds` of real time have passed.
    void RunSeconds(double seconds);
    void SetFrameSeconds(double seconds) { backend->SetFrameSeconds(seconds); }

    // Input for the next frame, in screen pixels (origin bottom left).
    void MouseDown(glm::vec2 at, int button = 0);
    void MouseUp(glm::vec2 at, int button = 0);
    void Click(glm::vec2 at);  // down in one frame, up in the next
    void Key(engine::Key key, bool down);

private:
    engine::LogCapture log;  // first, so it sees the engine's whole life
    engine::HeadlessBackend* backend = nullptr;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testsupport
