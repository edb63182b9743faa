// The tunnel scene drawn offscreen: the corridor's repeating, turned texture fills the
// corridor, the scrolling pattern shows beyond its walls, and the ball, at the same depth as
// the tunnel, draws over the corridor.
#include <gtest/gtest.h>

#include "engine/backend/offscreen/offscreen_backend.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_system.h"
#include "games/tunnel/game_manager.h"
#include "games/tunnel/player.h"
#include "games/tunnel/tunnel_scene.h"
#include "tests/engine/backend/png_reader.h"
#include "tests/support/temp_dir.h"

namespace {

using tunnel::GameManager;

TEST(TunnelPicture, TheBallDrawsOverTheTexturedCorridorBetweenTheWalls) {
    auto backend = engine::OffscreenBackend::Create();
    ASSERT_NE(backend, nullptr);
    engine::Engine e(engine::SettingsStore::OpenInMemory(), std::move(backend));
    engine::Renderer& renderer = e.AddSubsystem<engine::Renderer>(e);
    tunnel::RegisterScenes(e.scenes);
    // The red ball stands out from the pale corridor.
    e.Settings().SetString(GameManager::kUnlockedPlayerInfosKey, "0;1");
    e.Settings().SetInt(GameManager::kCurrentPlayerIndexKey, 1);
    e.Boot(tunnel::kGameScene);
    e.RunFrames(2);

    testsupport::TempDir dir;
    bool saved = false;
    renderer.RequestScreenshot(dir / "shot.png", [&](bool ok) { saved = ok; });
    e.RunFrame();
    ASSERT_TRUE(saved);
    const engine::Image shot = backendtest::ReadPng(dir / "shot.png");
    const engine::Camera& camera = *engine::Camera::Main(e);
    auto at = [&](glm::vec2 world) {
        const glm::vec3 s = camera.WorldToScreenPoint({world.x, world.y, 0.0f});
        return backendtest::PixelAt(shot, static_cast<int>(s.x), shot.height - 1 - static_cast<int>(s.y));
    };
    const glm::ivec4 ball = at({0.0f, 0.0f});
    EXPECT_GT(ball.r, ball.g + 50) << ball.r << " " << ball.g << " " << ball.b;
    EXPECT_GT(ball.r, ball.b + 50);
    // Beside the ball, still inside the corridor (centre line along up-left): pale tiles.
    const glm::ivec4 floor = at({-0.8f, 0.8f});
    EXPECT_GT(floor.r + floor.g + floor.b, 3 * 150) << floor.r << " " << floor.g << " " << floor.b;
    // Beyond the right wall: the dark pattern.
    const glm::ivec4 wall = at({2.5f, 0.0f});
    EXPECT_LT(wall.r + wall.g + wall.b, 3 * 90) << wall.r << " " << wall.g << " " << wall.b;
}

}  // namespace
