// Sudoku: one headless frame in play while the 81 covers fade; generation by our rules
// (simple and efficient, target 50) over 1,000 seeded puzzles beside the qqwing library's
// generator; and what the floor of the "max clues" slider costs in passes.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <qqwing.hpp>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "games/puzzles/sudoku/sudoku.h"
#include "games/puzzles/sudoku/sudoku_scene.h"

namespace {

using puzzles::sudoku::clueGenerator;
using puzzles::sudoku::Sudoku;

void BM_SudokuFrameWhileCoversFade(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    puzzles::sudoku::RegisterScenes(e.scenes);
    e.Boot(puzzles::sudoku::kSceneName);
    e.RunFrame();
    Sudoku* sudoku = e.FindComponent<Sudoku>();
    sudoku->fadeSpeed = 0.0f;  // the covers stay up, so every measured frame fades all 81
    e.RunFrames(300);
    if (!sudoku->fade) state.SkipWithError("the board never reached its fade");
    for (auto _ : state) e.RunFrame();
}
BENCHMARK(BM_SudokuFrameWhileCoversFade)->Unit(benchmark::kMicrosecond);

// One puzzle per iteration from seed = iteration number, like a fresh scene.
void GenerateOurs(benchmark::State& state, clueGenerator method, int target) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    Sudoku* sudoku = e.CreateObject("Board")->AddComponent<Sudoku>();
    std::uint32_t seed = 0;
    double clues = 0, passes = 0;
    for (auto _ : state) {
        e.random.Seed(++seed);
        sudoku->clueGeneratorType = method;
        sudoku->maxClues = target;
        sudoku->clueAttempts = 0;
        sudoku->generate();
        sudoku->getClues();
        clues += sudoku->clues();
        passes += sudoku->Passes();
    }
    state.counters["clues"] = benchmark::Counter(clues, benchmark::Counter::kAvgIterations);
    state.counters["passes"] = benchmark::Counter(passes, benchmark::Counter::kAvgIterations);
}

void BM_SudokuGenerateSimple50(benchmark::State& state) { GenerateOurs(state, clueGenerator::simple, 50); }
void BM_SudokuGenerateEfficient50(benchmark::State& state) { GenerateOurs(state, clueGenerator::efficient, 50); }
// The slider's floor: passes (and time) until a puzzle of at most 22 clues comes up.
void BM_SudokuGenerateSimpleFloor(benchmark::State& state) {
    GenerateOurs(state, clueGenerator::simple, Sudoku::kFewestMaxClues);
}
void BM_SudokuGenerateEfficientFloor(benchmark::State& state) {
    GenerateOurs(state, clueGenerator::efficient, Sudoku::kFewestMaxClues);
}
// A target no unique puzzle meets: the worst case, ended by the pass cap.
void BM_SudokuGenerateSimpleUnreachable(benchmark::State& state) { GenerateOurs(state, clueGenerator::simple, 16); }
void BM_SudokuGenerateEfficientUnreachable(benchmark::State& state) { GenerateOurs(state, clueGenerator::efficient, 16); }
BENCHMARK(BM_SudokuGenerateSimpleUnreachable)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SudokuGenerateEfficientUnreachable)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SudokuGenerateSimple50)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SudokuGenerateEfficient50)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SudokuGenerateSimpleFloor)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SudokuGenerateEfficientFloor)->Iterations(100)->Unit(benchmark::kMillisecond);

// The library's generator makes a puzzle with a unique solution from which no clue can go.
void BM_QqwingGenerate(benchmark::State& state) {
    std::srand(1);
    double clues = 0;
    for (auto _ : state) {
        qqwing::SudokuBoard board;
        board.setRecordHistory(false);
        board.generatePuzzle();
        clues += board.getGivenCount();
    }
    state.counters["clues"] = benchmark::Counter(clues, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QqwingGenerate)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
