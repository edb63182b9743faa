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

// Heads the ball the way the section it is in runs: the last row whose corner line lies
// below the ball starts that section. A wrong heading gets a press, released the next frame.
class Pilot {
public:
    static GameManager::Direction SectionHeading(const GameManager& m) {
        const auto& v = m.TunnelVertices();
        const engine::Object* t = m.TunnelObject();
        const glm::vec2 offset = t ? Xy(t->transform.Position()) : glm::vec2(0.0f);
        auto at = [&](size_t i) { return Xy(v[i]) + offset; };
        const glm::vec2 ball = Xy(m.CurrentPlayer()->GetTransform().Position());
        for (size_t k = v.size() / 4 - 1; k-- > 0;) {
            const glm::vec2 l = at(4 * k + 1), r = at(4 * k + 2);
            if (Cross(r - l, ball - l) >= 0.0f) {
                return at(4 * k + 5).x < l.x ? GameManager::Direction::Left : GameManager::Direction::Right;
            }
        }
        return GameManager::Direction::Left;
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
