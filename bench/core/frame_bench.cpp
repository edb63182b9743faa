// Cost of one frame of the engine loop for a scene of N objects, each with a trivial
// per-frame component, on the headless backend.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace {

// Two benchmarks run the same populated scene through the engine loop, so their times can be set
// side by side. Both give every object a Spinner, whose OnFrame adds to its angle; the second also
// has a coroutine per object that is resumed frame after frame.
struct Spinner : engine::Component {
    float angle = 0.0f;
    void OnFrame() override { angle += 90.0f * GetEngine().time.DeltaTime(); }
};

void BM_FrameWithTrivialComponents(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    const int count = static_cast<int>(state.range(0));
    e.scenes.Register("Bench", [count](engine::Engine& en) {
        for (int i = 0; i < count; ++i) en.CreateObject("Spinner")->AddComponent<Spinner>();
    });
    e.Boot("Bench");
    // One frame runs untimed, so first-frame work stays out of the measured loop.
    e.RunFrame();
    for (auto _ : state) e.RunFrame();
    // Counts component updates, not frames: 10 iterations over 1000 objects report 10,000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithTrivialComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SequenceResumePerFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    const int count = static_cast<int>(state.range(0));
    e.scenes.Register("Bench", [count](engine::Engine& en) {
        for (int i = 0; i < count; ++i) {
            auto* s = en.CreateObject("Ticker")->AddComponent<Spinner>();
            // The component goes in as a parameter because a coroutine keeps its parameters, while
            // captures would die with this temporary lambda.
            s->StartSequence([](Spinner* self) -> engine::Sequence {
                for (;;) {
                    self->angle += 1.0f;
                    // Without this suspension the endless loop would never hand control back.
                    co_await engine::NextFrame();
                }
            }(s));
        }
    });
    e.Boot("Bench");
    for (auto _ : state) e.RunFrame();
}
BENCHMARK(BM_SequenceResumePerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
