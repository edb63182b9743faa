/*
 * Drives an engine on a headless backend, with the test deciding when frames run. Key and mouse
 * calls only queue events, which wait for the next frame. A click runs its own two frames.
 */
#include "tests/support/engine_harness.h"

#include <cmath>

#include "engine/store/settings_store.h"

namespace testsupport {

EngineHarness::EngineHarness(double step, std::shared_ptr<engine::SettingsStore> settings) {
    auto headless = std::make_unique<engine::HeadlessBackend>(step);
    // Taken before ownership moves to the engine; SetFrameSeconds uses it later.
    backend = headless.get();
    if (!settings) settings = engine::SettingsStore::OpenInMemory();
    engine = std::make_unique<engine::Engine>(std::move(settings), std::move(headless));
}

EngineHarness::~EngineHarness() = default;

void EngineHarness::Boot(const std::string& name, engine::SceneBuilder build) {
    engine->scenes.Register(name, std::move(build));
    engine->Boot(name);
}

void EngineHarness::RunSeconds(double seconds) {
    // The 1e-9 absorbs rounding: ten summed steps of 0.1 fall just short of 1.0 and would cost an
    // eleventh frame.
    const double start = engine->time.RealTime();
    while (engine->time.RealTime() - start + 1e-9 < seconds && !engine->QuitRequested()) engine->RunFrame();
}

void EngineHarness::MouseDown(glm::vec2 at, int button) {
    engine->QueueInput(engine::MouseButtonEvent{button, true, at});
}
void EngineHarness::MouseUp(glm::vec2 at, int button) {
    engine->QueueInput(engine::MouseButtonEvent{button, false, at});
}
void EngineHarness::Click(glm::vec2 at) {
    MouseDown(at);
    engine->RunFrame();
    MouseUp(at);
    engine->RunFrame();
}
void EngineHarness::Key(engine::Key key, bool down) { engine->QueueInput(engine::KeyEvent{key, down}); }

}  // namespace testsupport
