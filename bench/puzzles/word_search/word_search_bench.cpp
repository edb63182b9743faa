// Word search: one headless frame in play on a 15 x 15 board with 12 lines while a 13th is
// drawn; 12 words placed in all eight directions on 15 x 15 with the letters filled in; and
// the whole start of such a level with its 225 cells.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "games/puzzles/word_search/draw_lines.h"
#include "games/puzzles/word_search/word_search.h"
#include "games/puzzles/word_search/word_search_scene.h"

namespace {

using puzzles::word_search::WordSearch;

// Animals, level 4: 15 x 15 with 12 words.
void BootLargestLevel(engine::Engine& e) {
    e.Settings().SetInt(WordSearch::kCategoryKey, 1);
    e.Settings().SetInt(WordSearch::LevelKey(0), 3);
    e.Boot(puzzles::word_search::kSceneName);
}

glm::vec2 CellOnScreen(WordSearch& w, int i) {
    return w.characters[static_cast<size_t>(i)].label->GetObject().GetComponent<engine::UiRect>()->LocalToScreen({0, 0});
}

void DrawLine(engine::Engine& e, glm::vec2 from, glm::vec2 to) {
    e.QueueInput(engine::MouseButtonEvent{0, true, from});
    e.RunFrame();
    e.QueueInput(engine::MouseMoveEvent{to});
    e.RunFrame();
    e.QueueInput(engine::MouseButtonEvent{0, false, to});
    e.RunFrame();
}

void BM_WordSearchFrameDrawingALine(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    puzzles::word_search::RegisterScenes(e.scenes);
    BootLargestLevel(e);
    e.RunFrames(120);  // the category screen has faded
    WordSearch& w = *e.FindComponent<WordSearch>();
    // Lines that find nothing, so the level stays in play: each from a word's start to a cell beside it.
    for (int k = 0; k < 12; ++k) DrawLine(e, CellOnScreen(w, k * 15), CellOnScreen(w, k * 15 + 7));
    const glm::vec2 a = CellOnScreen(w, 224), b = CellOnScreen(w, 210), c = CellOnScreen(w, 14);
    e.QueueInput(engine::MouseButtonEvent{0, true, a});
    e.RunFrame();
    if (e.FindComponent<puzzles::word_search::DrawLinesMouseInput>()->lines.size() != 12) {
        state.SkipWithError("the twelve lines were not drawn");
    }
    bool toB = true;
    for (auto _ : state) {
        e.QueueInput(engine::MouseMoveEvent{toB ? b : c});
        toB = !toB;
        e.RunFrame();
    }
}
BENCHMARK(BM_WordSearchFrameDrawingALine)->Unit(benchmark::kMicrosecond);

void BM_WordSearchPlaceTwelveWords(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    auto* w = e.CreateObject("Board")->AddComponent<WordSearch>();
    w->enabledDirections.fill(true);
    w->size = 15;
    w->fillDirections();
    const char* words[] = {"ELEPHANT", "GIRAFFE", "KANGAROO", "CROCODILE", "PENGUIN", "DOLPHIN",
                           "SQUIRREL", "CHEETAH", "LEOPARD", "OSTRICH", "HAMSTER", "TURTLE"};
    std::uint32_t seed = 0;
    double resets = 0;
    for (auto _ : state) {
        e.random.Seed(++seed);
        w->allWordData.clear();
        for (const char* word : words) w->allWordData.push_back({word, false, 0, 0, {}});
        w->resetCharacters();
        while (!w->placedCharacters()) {
            w->resetCharacters();
            resets += 1;
        }
        benchmark::DoNotOptimize(w->characters.data());
    }
    state.counters["resets"] = benchmark::Counter(resets, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WordSearchPlaceTwelveWords)->Unit(benchmark::kMicrosecond);

// The first frame of the scene: the start reads the stored category and starts its level,
// choosing 12 words, placing them and building 225 cells.
void BM_WordSearchStartLevel(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    puzzles::word_search::RegisterScenes(e.scenes);
    for (auto _ : state) {
        state.PauseTiming();
        BootLargestLevel(e);
        state.ResumeTiming();
        e.RunFrame();
    }
}
BENCHMARK(BM_WordSearchStartLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
