// The hub's runtime: the engine with the backend, settings store, deployment configuration
// and the subsystems the hub needs (web client, 2D physics, audio, UI, rendering), and the
// full scene list. main(), the end-to-end tests and the benchmarks all build it here, so
// they run the same hub. Relies on every engine module and app/hub_sections.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/deployment_config.h"
#include "app/hub_sections.h"
#include "engine/backend/backend_table.h"
#include "engine/core/engine.h"
#include "engine/driver/automation_driver.h"
#include "engine/driver/monkey.h"

namespace engine {
class Renderer;
class SettingsStore;
class UiSystem;
}  // namespace engine

namespace app {

struct RuntimeOptions {
    engine::BackendKind backend = engine::BackendKind::Headless;
    double frameSeconds = 1.0 / 60.0;             // fixed step of headless runs
    std::optional<std::uint32_t> seed;            // engine random; its own default otherwise
    std::optional<std::filesystem::path> dataDir;  // settings folder (see SettingsStore::DefaultFile)
    std::shared_ptr<engine::SettingsStore> settings;  // overrides dataDir when given (tests)
    std::filesystem::path configFile;             // empty: DeploymentConfig::DefaultFile()
    bool echoTrace = false;
};

class HubRuntime {
public:
    explicit HubRuntime(const RuntimeOptions& options);
    ~HubRuntime();
    HubRuntime(const HubRuntime&) = delete;
    HubRuntime& operator=(const HubRuntime&) = delete;

    engine::Engine& Engine() { return *engine; }
    engine::Renderer& Renderer() { return *renderer; }
    engine::UiSystem& Ui() { return *ui; }
    const DeploymentConfig& Config() const { return *config; }
    const char* BackendName() const { return engine->GetBackend().Name(); }

    // Loads `scene` as the start scene; false (logged) when it is not in the build.
    bool Boot(const std::string& scene = kBootstrapScene);
    // Plays `script` (already parsed without errors); dumps go to `out`.
    engine::AutomationDriver& AttachDriver(engine::Script script, std::ostream& out);
    // Feeds random input and walks every section of the menu in turn; reports go to `out`.
    engine::Monkey& AttachMonkey(const engine::MonkeyOptions& options, std::ostream& out);
    // Writes the next drawn frame as a PNG and calls back with the outcome.
    void Screenshot(const std::filesystem::path& file, std::function<void(bool)> done = {});

private:
    engine::DriverProbes Probes();

    std::unique_ptr<engine::Engine> engine;
    engine::UiSystem* ui = nullptr;
    engine::Renderer* renderer = nullptr;
    DeploymentConfig* config = nullptr;
};

}  // namespace app
