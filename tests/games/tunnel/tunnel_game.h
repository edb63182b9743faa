// The tunnel scene run headless for the tests and the benchmark: boot with the scene's tuning
// (or changed before the start), taps, and a pilot that heads the ball the way the section it
// is in runs, so a run lasts as long as a test needs.
#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/store/settings_store.h"
#include "games/tunnel/game_manager.h"
#include "games/tunnel/player.h"
#include "games/tunnel/tunnel_scene.h"
#include "tests/support/engine_harness.h"

namespace tunneltest {

using tunnel::GameManager;

inline glm::vec2 Xy(const glm::vec3& v) { return {v.x, v.y}; }
inline float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

inline const glm::vec2 kLeft{-0.70710677f, 0.70710677f};
inline const glm::vec2 kRight{0.70710677f, 0.70710677f};

// Heads the ball the way the section it is in runs, turning where the next section's centre
// line crosses its own (the middle of the corner's row), so every turn centres the ball again.
// A wrong heading gets a press, released the next frame.
class Pilot {
public:
    static GameManager::Direction SectionHeading(const GameManager& m) {
        const auto& v = m.TunnelVertices();
        const engine::Object* t = m.TunnelObject();
        const glm::vec2 offset = t ? Xy(t->transform.Position()) : glm::vec2(0.0f);
        auto wall = [&](size_t row, size_t side) { return Xy(v[4 * row + side]) + offset; };
        const size_t rows = v.size() / 4;
        const glm::vec2 ball = Xy(m.CurrentPlayer()->GetTransform().Position());
        // The section from row k to k + 1 runs along this unit vector.
        auto along = [&](size_t k) { return glm::normalize(wall(k + 1, 1) - wall(k, 1)); };
        auto heading = [&](size_t k) {
            return along(k).x < 0.0f ? GameManager::Direction::Left : GameManager::Direction::Right;
        };
        // The ball has come to corner k's middle along the section that leads into it.
        auto reached = [&](size_t k) { return glm::dot(ball - (wall(k, 1) + wall(k, 2)) * 0.5f, along(k - 1)) >= 0.0f; };
        size_t k = 0;
        for (size_t row = rows - 1; row-- > 0;) {
            const glm::vec2 l = wall(row, 1), r = wall(row, 2);
            if (Cross(r - l, ball - l) >= 0.0f) {
                k = row;
                break;
            }
        }
        if (k + 2 < rows && reached(k + 1)) return heading(k + 1);
        if (k >= 1 && !reached(k)) return heading(k - 1);
        return heading(k);
    }

    // Queues this frame's input; the caller then runs the frame.
    void Steer(engine::Engine& e) {
        const GameManager* m = e.FindComponent<GameManager>();
        if (pressed) {
            e.QueueInput(engine::MouseButtonEvent{0, false, {270.0f, 480.0f}});
            pressed = false;
        } else if (m && m->CurrentPlayer() && m->State() == GameManager::GameState::Playing &&
                   m->PlayerDirection() != SectionHeading(*m)) {
            e.QueueInput(engine::MouseButtonEvent{0, true, {270.0f, 480.0f}});
            pressed = true;
        }
    }

private:
    bool pressed = false;
};

class TunnelGame {
public:
    explicit TunnelGame(std::shared_ptr<engine::SettingsStore> store = nullptr) : harness(1.0 / 60.0, std::move(store)) {
        tunnel::RegisterScenes(E().scenes);
    }
    engine::Engine& E() { return harness.Engine(); }
    engine::SettingsStore& Store() { return E().Settings(); }
    GameManager& M() { return *E().FindComponent<GameManager>(); }
    tunnel::Player& Ball() { return *M().CurrentPlayer(); }

    // Builds the scene; `configure` may change the manager before its start (first frame).
    void Boot(const std::function<void(GameManager&)>& configure = {}) {
        E().Boot(tunnel::kGameScene);
        if (configure) configure(M());
        harness.Run(1);
    }
    void Run(int frames) { harness.Run(frames); }

    // The world position of vertex `i` (the tunnel object moves down as the ball climbs).
    glm::vec2 Vertex(size_t i) { return Xy(M().TunnelVertices()[i]) + TunnelOffset(); }
    glm::vec2 TunnelOffset() {
        const engine::Object* t = M().TunnelObject();
        return t ? Xy(t->transform.Position()) : glm::vec2(0.0f);
    }
    size_t Rows() { return M().TunnelVertices().size() / 4; }

    // One frame of a piloted run.
    void PilotFrame() {
        pilot.Steer(E());
        harness.Run(1);
    }

    testsupport::EngineHarness harness;

private:
    Pilot pilot;
};

}  // namespace tunneltest
