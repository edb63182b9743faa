// Cost of one headless frame of tic-tac-toe in play: the full board, the clock running and the
// turn label spinning (a move every half second keeps it turning); a finished game is set up
// again untimed.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/store/settings_store.h"
#include "games/puzzles/tic_tac_toe/tac_tac_toe.h"
#include "games/puzzles/tic_tac_toe/tic_tac_toe_scene.h"

namespace {

using puzzles::tic_tac_toe::TacTacToe;

TacTacToe* StartGame(engine::Engine& e) {
    e.Boot(puzzles::tic_tac_toe::kSceneName);
    e.RunFrames(60);  // the board fills
    return e.FindByPath("Canvas/Game/Board")->GetComponent<TacTacToe>();
}

void BM_TicTacToeFrameInPlay(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    puzzles::tic_tac_toe::RegisterScenes(e.scenes);
    TacTacToe* game = StartGame(e);
    // A drawn game's order, so the board is full before any line completes.
    constexpr int kMoves[] = {0, 1, 2, 4, 3, 5, 7, 6, 8};
    int frame = 0, move = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0) {
            if (move == 9) {
                state.PauseTiming();
                game = StartGame(e);
                move = 0;
                state.ResumeTiming();
            }
            game->cellAction(*game->GetObject().Child(kMoves[move]), kMoves[move]);
            ++move;
        }
        e.RunFrame();
    }
}
BENCHMARK(BM_TicTacToeFrameInPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
