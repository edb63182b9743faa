// The colour-square game's costs on one core: a headless frame of "Game" in TIME_RUSH
// (target under 50 µs), a frame of it rendered offscreen at 540 x 960 (under 2 ms) and
// NewRound() over 25 squares (under 1 µs).
#include <memory>

#include <benchmark/benchmark.h>

#include "app/hub_runtime.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "games/colour_square/colour_square_scenes.h"
#include "games/colour_square/game.h"

namespace {

using colour_square::Game;

std::unique_ptr<engine::Engine> MakeEngine(int columns) {
    engine::Log::SetStderrEnabled(false);
    auto e = std::make_unique<engine::Engine>(engine::SettingsStore::OpenInMemory(),
                                              std::make_unique<engine::HeadlessBackend>());
    e->Settings().SetInt(colour_square::kGameModeKey, 1);
    colour_square::RegisterScenes(e->scenes);
    e->scenes.Register("Bench", [columns](engine::Engine& engine) { colour_square::BuildGameScene(engine, columns); });
    e->Boot("Bench");
    e->RunFrame();
    return e;
}

// The round's clock is held back each frame, so the game never runs out of time.
void BM_TimeRushFrame(benchmark::State& state) {
    auto e = MakeEngine(colour_square::kColumns);
    Game* game = e->FindComponent<Game>();
    for (auto _ : state) {
        game->timer = 0.0f;
        e->RunFrame();
    }
    state.counters["squares"] = static_cast<double>(game->colorSquares.size());
}
BENCHMARK(BM_TimeRushFrame)->Unit(benchmark::kMicrosecond);

void BM_TimeRushFrameOffscreen(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    app::RuntimeOptions options;
    options.backend = engine::BackendKind::Offscreen;
    options.settings = engine::SettingsStore::OpenInMemory();
    options.settings->SetInt(colour_square::kGameModeKey, 1);
    app::HubRuntime hub(options);
    if (!hub.Boot(colour_square::kGameScene)) state.SkipWithError("the game's scene is not in the build");
    engine::Engine& e = hub.Engine();
    e.RunFrame();
    Game* game = e.FindComponent<Game>();
    for (auto _ : state) {
        game->timer = 0.0f;
        e.RunFrame();
    }
    state.counters["width"] = e.screen.Width();
    state.counters["height"] = e.screen.Height();
}
BENCHMARK(BM_TimeRushFrameOffscreen)->Unit(benchmark::kMillisecond);

// A game of 50 rounds at a time, so the difference stays in the range a player meets.
void BM_NewRound25Squares(benchmark::State& state) {
    auto e = MakeEngine(5);
    Game* game = e->FindComponent<Game>();
    long rounds = 0;
    for (auto _ : state) {
        if (++rounds % 50 == 0) game->difficultyModifier = 40.0f;
        game->NewRound();
    }
    benchmark::DoNotOptimize(game->curOddColor);
    state.counters["squares"] = static_cast<double>(game->colorSquares.size());
}
BENCHMARK(BM_NewRound25Squares)->Unit(benchmark::kNanosecond);

}  // namespace
