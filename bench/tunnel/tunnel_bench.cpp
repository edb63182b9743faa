// Cost of the tunnel game: a headless frame of a piloted run (the pilot's choice included),
// a growth step (one section added and the mesh rebuilt, paired with one row trimmed, so the
// tunnel stays a screen long), the collision check over a screen and a half of sections with
// 10 drops, and a whole frame drawn offscreen at 540 × 960.
#include <benchmark/benchmark.h>

#include "app/hub_runtime.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "tests/games/tunnel/tunnel_game.h"

namespace {

using tunnel::GameManager;
using tunneltest::TunnelGame;

void StartRun(TunnelGame& game) {
    game.M().Reset();
    game.M().Play();
    game.Run(1);
}

void BM_TunnelPilotedRunFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    TunnelGame game;
    game.Boot();
    StartRun(game);
    long restarts = 0;
    for (auto _ : state) {
        if (game.M().State() != GameManager::GameState::Playing) {
            state.PauseTiming();
            StartRun(game);
            ++restarts;
            state.ResumeTiming();
        }
        game.PilotFrame();
    }
    state.counters["restarts"] = static_cast<double>(restarts);
    state.counters["rows"] = static_cast<double>(game.Rows());
}
BENCHMARK(BM_TunnelPilotedRunFrame)->Unit(benchmark::kMicrosecond);

// Every 64 steps the run starts again (untimed), so the drops placed go back to the pool.
void BM_TunnelGrowthStep(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    TunnelGame game;
    game.Boot();
    GameManager& m = game.M();
    auto fillScreen = [&] {
        m.Reset();
        game.Run(1);
        for (int i = 0; i < 8; ++i) m.AddTunnel(0.0f, true);
        m.RefreshMesh();
    };
    fillScreen();
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 64 == 0) {
            state.PauseTiming();
            fillScreen();
            state.ResumeTiming();
        }
        m.AddTunnel(0.0f, true);
        m.RefreshMesh();
        m.TrimFirstRow();
    }
    state.counters["rows"] = static_cast<double>(game.Rows());
    state.counters["pool"] = static_cast<double>(m.DropObjectPool()->Objects().size());
}
BENCHMARK(BM_TunnelGrowthStep)->Unit(benchmark::kMicrosecond);

void BM_TunnelCheckCollisions(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    TunnelGame game;
    game.Boot([](GameManager& m) { m.dropChance = 1.0f; });
    GameManager& m = game.M();
    for (int i = 0; i < 10; ++i) m.AddTunnel(0.0f, true);
    m.Play();
    for (auto _ : state) m.CheckCollisions();
    if (m.State() != GameManager::GameState::Playing || m.Drops().size() != 10) state.SkipWithError("the ball hit something");
    state.counters["rows"] = static_cast<double>(game.Rows());
    state.counters["drops"] = static_cast<double>(m.Drops().size());
}
BENCHMARK(BM_TunnelCheckCollisions)->Unit(benchmark::kMicrosecond);

void BM_TunnelFrameOffscreen(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    app::RuntimeOptions options;
    options.backend = engine::BackendKind::Offscreen;
    options.settings = engine::SettingsStore::OpenInMemory();
    app::HubRuntime hub(options);
    engine::Engine& e = hub.Engine();
    hub.Boot(tunnel::kGameScene);
    e.RunFrames(2);
    tunneltest::Pilot pilot;
    auto start = [&] {
        GameManager* m = e.FindComponent<GameManager>();
        m->Reset();
        m->Play();
        e.RunFrame();
    };
    start();
    for (auto _ : state) {
        if (e.FindComponent<GameManager>()->State() != GameManager::GameState::Playing) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        pilot.Steer(e);
        e.RunFrame();
    }
    state.counters["width"] = e.screen.Width();
    state.counters["height"] = e.screen.Height();
}
BENCHMARK(BM_TunnelFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
