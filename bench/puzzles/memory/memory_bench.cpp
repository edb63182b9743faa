// Cost of one headless frame of the memory game in play on its 6 x 6 level: the clock running,
// the 36 tiles on the board and two of them turning face up and back again in turn.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/store/settings_store.h"
#include "games/puzzles/memory/memory_game.h"
#include "games/puzzles/memory/memory_scene.h"

namespace {

using puzzles::memory::MemoryGame;
using puzzles::memory::MemoryTile;

void BM_MemoryFrameInPlay(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    const int lastLevel = static_cast<int>(puzzles::memory::Levels().size()) - 1;
    e.Settings().SetInt(MemoryGame::kLevelKey, lastLevel);
    puzzles::memory::RegisterScenes(e.scenes);
    e.Boot(puzzles::memory::kSceneName);
    e.RunFrame();
    auto* game = e.FindByPath("Canvas/Board")->GetComponent<MemoryGame>();
    game->startLevel();
    e.RunFrames(150);  // the reveal
    engine::Object& board = game->GetObject();
    if (board.ChildCount() != 36) state.SkipWithError("the board is not full");
    // Two tiles of different pictures: a mismatch that turns back, over and over.
    MemoryTile* first = board.Child(0)->Child(0)->GetComponent<MemoryTile>();
    MemoryTile* second = nullptr;
    for (engine::Object* slot : board.Children()) {
        auto* t = slot->Child(0)->GetComponent<MemoryTile>();
        if (t->pairIndex != first->pairIndex) second = t;
    }
    int frame = 0;
    for (auto _ : state) {
        const int step = frame++ % 90;
        if (step == 0) first->flip();
        if (step == 45) second->flip();
        e.RunFrame();
    }
}
BENCHMARK(BM_MemoryFrameInPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
