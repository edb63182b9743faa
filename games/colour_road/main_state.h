// The colour-road game's global state and constants, and how it leaves or reloads its scene.
// MainState is the one game-wide state value (a static holder); GameDefine holds the road's
// measures. Relies on the engine's random source and scene loads.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Engine;
class Random;
}  // namespace engine

namespace colour_road {

class MainState {
public:
    enum class State : std::int32_t { Home = 0, Ingame = 1, GameOver = 2, Pause = 3, Waiting = 4 };

    static State GetState() { return state; }
    static void SetState(State newState) { state = newState; }

    static State state;
};

class GameDefine {
public:
    static constexpr float roadTall = 4.0f;       // height of every road piece
    static constexpr float roadWidth = 1.5f;      // across its direction of travel
    static constexpr float roadDistance = 3.0f;   // the switch's piece after each corner
    static constexpr float blockDistance = 4.0f;  // corner to the block on each branch
    static constexpr float roadRandMin = 9.5f;
    static constexpr float roadRandMax = 18.0f;
    // A new segment's length: uniform in [9.5, 18] on every call.
    static float roadRandSize(engine::Random& random);
};

// Leaves the game for `sceneName` at the time scale the hub's scenes expect.
void LeaveGame(engine::Engine& engine, const std::string& sceneName);
// Reloads the game's scene to its start screen.
void ReloadToStart(engine::Engine& engine);
// Reloads the game's scene and starts a run in it without the start screen. The start is
// carried by a persistent object, since the scene's own objects die with the reload.
void ReloadIntoRun(engine::Engine& engine);

}  // namespace colour_road
