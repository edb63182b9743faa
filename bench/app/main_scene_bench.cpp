// The start menu's cost: one frame of "MainScene" (UI layout, painting and the offscreen GL
// render at 540 x 960; target under 1 ms), and start-up from nothing to the first
// rendered frame of "MainScene" (runtime, settings store, scenes; target under 300 ms).
#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/hub_runtime.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_system.h"

namespace {

app::RuntimeOptions Offscreen() {
    app::RuntimeOptions options;
    options.backend = engine::BackendKind::Offscreen;
    return options;
}

void BM_MainSceneFrameOffscreen(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    auto options = Offscreen();
    options.settings = engine::SettingsStore::OpenInMemory();
    app::HubRuntime hub(options);
    hub.Boot();
    hub.Engine().RunFrames(3);
    if (hub.Engine().scenes.ActiveName() != "MainScene") state.SkipWithError("MainScene did not load");
    for (auto _ : state) hub.Engine().RunFrame();
    state.counters["width"] = hub.Engine().screen.Width();
    state.counters["height"] = hub.Engine().screen.Height();
}
BENCHMARK(BM_MainSceneFrameOffscreen)->Unit(benchmark::kMillisecond);

// The same frame without a render device: the UI's own share (layout and draw list).
void BM_MainSceneFrameHeadless(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    app::RuntimeOptions options;
    options.backend = engine::BackendKind::Headless;
    options.settings = engine::SettingsStore::OpenInMemory();
    app::HubRuntime hub(options);
    hub.Boot();
    hub.Engine().RunFrames(3);
    for (auto _ : state) {
        hub.Engine().RunFrame();
        benchmark::DoNotOptimize(hub.Ui().BuildDrawList());
    }
}
BENCHMARK(BM_MainSceneFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstMainSceneFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const auto dataDir = std::filesystem::temp_directory_path() / "hub-startup-bench";
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);  // a first start: the settings file is created
        auto options = Offscreen();
        options.dataDir = dataDir;
        app::HubRuntime hub(options);
        hub.Boot();
        // Frame 1 runs the bootstrap, whose load of the menu happens at its end; frame 2 draws it.
        while (hub.Engine().scenes.ActiveName() != "MainScene" && hub.Engine().time.FrameCount() < 10) hub.Engine().RunFrame();
        hub.Engine().RunFrame();
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartupToFirstMainSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
