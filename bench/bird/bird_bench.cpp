// Cost of one frame of a bird run, headless, physics included: the bird flaps to hold its
// height, pipes and tiles are recycled as it flies; a dead bird's scene is restarted (untimed).
#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_button.h"
#include "games/bird/bird_scenes.h"
#include "games/bird/bird_script.h"
#include "games/bird/gameplay_controller.h"

namespace {

void StartRun(engine::Engine& e) {
    e.Boot(bird::kPlayScenes[0]);
    e.RunFrame();
    bird::GameplayController::instance->PlayGame();
}

void BM_BirdRunFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    e.AddSubsystem<engine::PhysicsWorld2D>();
    bird::RegisterScenes(e.scenes);
    StartRun(e);
    long restarts = 0;
    for (auto _ : state) {
        bird::BirdScript* bird = bird::BirdScript::instance.Get();
        if (!bird || !bird->isAlive) {
            state.PauseTiming();
            StartRun(e);
            ++restarts;
            state.ResumeTiming();
            bird = bird::BirdScript::instance.Get();
        }
        if (bird->GetTransform().Position().y < 0.5f && bird->myRigidBody->Velocity().y < 0.0f) bird->FlapTheBird();
        e.RunFrame();
    }
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_BirdRunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
