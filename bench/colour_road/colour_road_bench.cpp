// The colour-road game's costs, headless on one core: one frame of a run on the true road
// (`isTest`; target under 0.1 ms), one departure's road work in steady state (`PlayerCall`,
// the pools filled and the previous sinks finished; target under 10 µs), and one frame of a
// run rendered offscreen at 540 x 960 (target under 4 ms).
#include <benchmark/benchmark.h>

#include "app/hub_runtime.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "games/colour_road/color_block_control.h"
#include "games/colour_road/colour_road_scene.h"
#include "games/colour_road/main_canvas.h"
#include "games/colour_road/main_obj_control.h"
#include "games/colour_road/player_control.h"
#include "games/colour_road/road_control.h"

namespace {

using colour_road::MainObjControl;

// Starts a run that follows the true road for as long as it is measured, and runs it until
// the pools hold what a run needs (the first pieces sink from the third corner on).
void StartTestRun(engine::Engine& e) {
    MainObjControl::Instant()->playerCrt->isTest = true;
    colour_road::MainCanvas::Main()->Reset(true);
    e.RunFrames(900);
}

void BM_IsTestRunFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    colour_road::RegisterScenes(e.scenes);
    e.Boot(colour_road::kSceneName);
    e.RunFrame();
    StartTestRun(e);
    const size_t objects = e.ObjectCount();
    for (auto _ : state) e.RunFrame();
    state.counters["objects_made"] = static_cast<double>(e.ObjectCount() - objects);
}
BENCHMARK(BM_IsTestRunFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayerCallSteadyState(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    colour_road::RegisterScenes(e.scenes);
    e.Boot(colour_road::kSceneName);
    e.RunFrame();
    MainObjControl& registry = *MainObjControl::Instant();
    colour_road::RoadControl& road = *registry.roadCrt;
    colour_road::ColorBlockControl& blocks = *registry.colorBlockCrt;
    // The ball bursts and pools the block it passes; the sinks of one departure take a second.
    const auto settle = [&] {
        blocks.SetBlock(*road.listBlock.front());
        e.RunFrames(66);
    };
    for (int warm = 0; warm < 8; ++warm) {
        road.PlayerCall();
        settle();
    }
    const size_t objects = e.ObjectCount();
    for (auto _ : state) {
        road.PlayerCall();
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    state.counters["objects_made"] = static_cast<double>(e.ObjectCount() - objects);
}
// Each timed call is followed by a second of untimed frames, so the count is kept small.
BENCHMARK(BM_PlayerCallSteadyState)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_RunFrameOffscreen(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    app::RuntimeOptions options;
    options.backend = engine::BackendKind::Offscreen;
    options.settings = engine::SettingsStore::OpenInMemory();
    app::HubRuntime hub(options);
    if (!hub.Boot(colour_road::kSceneName)) state.SkipWithError("the game's scene is not in the build");
    hub.Engine().RunFrame();
    StartTestRun(hub.Engine());
    for (auto _ : state) hub.Engine().RunFrame();
    state.counters["width"] = hub.Engine().screen.Width();
    state.counters["height"] = hub.Engine().screen.Height();
}
BENCHMARK(BM_RunFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
