// Cost of one headless frame of the sliding puzzle in play on its 5 x 5 level with a tile being
// dragged: the mouse holds the pressed tile and moves it back and forth towards the gap.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_rect.h"
#include "games/puzzles/sliding_puzzle/sliding_puzzle.h"
#include "games/puzzles/sliding_puzzle/sliding_puzzle_scene.h"

namespace {

using puzzles::sliding_puzzle::SlidingPuzzle;

void BM_SlidingPuzzleFrameWhileDragging(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    const int lastLevel = static_cast<int>(puzzles::sliding_puzzle::Levels().size()) - 1;
    e.Settings().SetInt(SlidingPuzzle::kLevelKey, lastLevel);
    puzzles::sliding_puzzle::RegisterScenes(e.scenes);
    e.Boot(puzzles::sliding_puzzle::kSceneName);
    e.RunFrames(90);  // base tiles, the deal and the reveal
    auto* game = e.FindByPath("Canvas/Board")->GetComponent<SlidingPuzzle>();
    // The base tile left of the gap's corner cell holds a tile whenever the gap is home.
    const int gap = game->totalLength - 1;
    const glm::vec2 from = game->baseTiles[static_cast<size_t>(gap - 1)]->GetComponent<engine::UiRect>()->ScreenRect().Center();
    const float reach = game->cellWidth * 0.5f * game->baseTiles[0]->GetComponent<engine::UiRect>()->CanvasScale();
    e.QueueInput(engine::MouseButtonEvent{0, true, from});
    e.RunFrame();
    if (!game->canMove) state.SkipWithError("no drag started");
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 40) / 40.0f;
        e.QueueInput(engine::MouseMoveEvent{from + glm::vec2(reach * (t < 0.5f ? t : 1.0f - t) * 2.0f, 0.0f)});
        e.RunFrame();
    }
}
BENCHMARK(BM_SlidingPuzzleFrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
