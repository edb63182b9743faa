// Cost of one frame of the ball game, headless, physics included: five balls in play, every
// obstacle in, the pointer held on the right half and then the left in turn. Balls that get
// low go back to the top so five stay in play; a run that ends anyway is started again (untimed).
#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/store/settings_store.h"
#include "games/ball/ball_scene.h"
#include "games/ball/game_manager.h"
#include "games/ball/ui_manager.h"

namespace {

constexpr size_t kBalls = 5;
constexpr int kHoldFrames = 30;  // frames on each half before the pointer moves over

ball::GameManager& StartRun(engine::Engine& e) {
    e.Boot(ball::kGameScene);
    e.RunFrame();
    ball::GameManager& game = *e.FindComponent<ball::GameManager>();
    game.targetAliveTime = 1e9f;  // the countdown never ends the run
    game.scoreToAddedBall = 0;    // and points add no sixth ball
    for (engine::Object* obstacle : game.obstacleManager->Children()) obstacle->SetActive(true);
    while (game.listBall.size() < kBalls) game.CreateBall();
    e.RunFrame();
    return game;
}

void BM_BallRunFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    ball::ResetProgramState();
    ball::UIManager::firstLoad = false;
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::make_unique<engine::HeadlessBackend>());
    e.AddSubsystem<engine::PhysicsWorld2D>();
    ball::RegisterScenes(e.scenes);
    ball::GameManager* game = &StartRun(e);
    const float width = static_cast<float>(e.screen.Width());
    long frame = 0, restarts = 0;
    e.QueueInput(engine::MouseButtonEvent{0, true, {width * 0.75f, 100.0f}});
    for (auto _ : state) {
        if (game->gameOver || game->listBall.size() < kBalls) {
            state.PauseTiming();
            game = &StartRun(e);
            ++restarts;
            state.ResumeTiming();
        }
        if (++frame % kHoldFrames == 0) {
            const bool right = frame / kHoldFrames % 2 == 0;
            e.QueueInput(engine::MouseMoveEvent{{width * (right ? 0.75f : 0.25f), 100.0f}});
        }
        for (const auto& b : game->listBall) {
            if (b && b->transform.Position().y < -4.2f) {
                b->transform.SetPosition({0.0f, 3.0f, 0.0f});
                b->GetComponent<engine::Body2D>()->SetVelocity({0.0f, 0.0f});
            }
        }
        e.RunFrame();
    }
    state.counters["restarts"] = static_cast<double>(restarts);
    ball::ResetProgramState();
}
BENCHMARK(BM_BallRunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
