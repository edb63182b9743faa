// Cost of the obstacle game, headless, physics included: a frame of a held run (a dead
// piece's scene is started again, untimed), a frame high up the course with about 40 groups
// alive, and the placing of one group.
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/store/settings_store.h"
#include "games/obstacle/obstacle_manager.h"
#include "games/obstacle/obstacle_parent.h"
#include "games/obstacle/obstacle_scene.h"
#include "games/obstacle/player.h"

namespace {

std::unique_ptr<engine::Engine> MakeEngine() {
    engine::Log::SetStderrEnabled(false);
    auto e = std::make_unique<engine::Engine>(engine::SettingsStore::OpenInMemory(),
                                              std::make_unique<engine::HeadlessBackend>());
    e->AddSubsystem<engine::PhysicsWorld2D>();
    obstacle::RegisterScenes(e->scenes);
    return e;
}

// Loads the scene and holds the pointer down from its first frame.
void StartHeldRun(engine::Engine& e) {
    e.Boot(obstacle::kGameScene);
    e.QueueInput(engine::MouseButtonEvent{0, true, {270.0f, 480.0f}});
    e.RunFrame();
}

void BM_ObstacleHeldRunFrame(benchmark::State& state) {
    auto e = MakeEngine();
    StartHeldRun(*e);
    long restarts = 0;
    for (auto _ : state) {
        if (e->FindComponent<obstacle::Player>()->isDead) {
            state.PauseTiming();
            StartHeldRun(*e);
            ++restarts;
            state.ResumeTiming();
        }
        e->RunFrame();
    }
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_ObstacleHeldRunFrame)->Unit(benchmark::kMicrosecond);

// The piece, untouchable, is lifted one 25-unit band at a time to `height`, half a second
// per band, so groups are placed and the passed ones remove themselves as in a real climb.
void ClimbTo(engine::Engine& e, float height) {
    e.Boot(obstacle::kGameScene);
    e.RunFrame();
    auto* piece = e.FindComponent<obstacle::Player>();
    piece->GetObject().GetComponent<engine::Collider2D>()->SetEnabled(false);
    for (float y = 25.0f; y <= height; y += 25.0f) {
        piece->GetTransform().SetPosition({0.0f, y, 0.0f});
        e.RunFrames(30);
    }
}

size_t GroupsAlive(const engine::Engine& e) { return e.FindComponents<obstacle::ObstacleParent>().size(); }

void BM_ObstacleFrameAtHeight2000(benchmark::State& state) {
    auto e = MakeEngine();
    ClimbTo(*e, 2000.0f);
    state.counters["groups_before"] = static_cast<double>(GroupsAlive(*e));
    for (auto _ : state) e->RunFrame();
    state.counters["groups_after"] = static_cast<double>(GroupsAlive(*e));
}
BENCHMARK(BM_ObstacleFrameAtHeight2000)->Unit(benchmark::kMicrosecond);

// Placing one group into a scene holding about 40; every 40 placements the oldest 40 go
// (untimed), so the scene stays at that size.
void BM_ObstaclePlaceGroup(benchmark::State& state) {
    auto e = MakeEngine();
    ClimbTo(*e, 2000.0f);
    auto* manager = e->FindComponent<obstacle::ObstacleManager>();
    long count = 0;
    for (auto _ : state) {
        manager->PlaceNext();
        if (++count % 40 != 0) continue;
        state.PauseTiming();
        // Oldest first: the components are kept in creation order.
        const auto groups = e->FindComponents<obstacle::ObstacleParent>();
        for (size_t i = 0; i + 40 < groups.size(); ++i) e->Destroy(&groups[i]->GetObject());
        e->RunFrame();
        state.ResumeTiming();
    }
    state.counters["groups"] = static_cast<double>(GroupsAlive(*e));
}
BENCHMARK(BM_ObstaclePlaceGroup)->Unit(benchmark::kMicrosecond);

}  // namespace
