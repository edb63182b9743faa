// The ball game's run: scene start, the first target and ball, flippers turned by a held
// pointer, targets moved after every hit with a fresh countdown, difficulty steps (colour,
// obstacles, shorter countdown, extra balls) and the end of a run. One per scene, on the
// object tagged "GameController". Relies on ScoreManager, SoundManager, UIManager's
// program-wide `firstLoad`, 2D physics, particles and the UI's target points.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/render/draw_list.h"
#include "games/ball/template_lib/static_event.h"

namespace engine {
class Body2D;
class Object;
class SpriteRenderer;
}  // namespace engine

namespace ball {

class BallController;

class GameManager : public engine::Component {
public:
    enum class GameState { Prepare = 0, Playing = 1, Paused = 2, PreGameOver = 3, GameOver = 4 };

    // (new state, old state), raised when the state changes.
    static Tavmo::StaticEvent<GameState, GameState> GameStateChanged;
    // Runs started in this program (every StartGame).
    static int GameCount;

    GameState GetGameState() const { return gameState; }
    void SetGameState(GameState state);

    engine::Template ballTemplate;
    engine::Handle<engine::Object> ballPoint;
    engine::Handle<engine::Object> obstacleManager;
    engine::Handle<engine::Object> targetPointManager;
    engine::Handle<engine::Object> leftFlipper, rightFlipper;
    engine::Template targetTemplate;
    engine::Handle<engine::Object> ushape, background, fence;
    engine::Handle<engine::Object> currentTargetPoint;
    engine::Handle<engine::Object> currentTarget;
    engine::Template die, hitGold;
    bool gameOver = false;
    std::vector<engine::Color> backgroundColor;
    float torqueForce = 0.0f;
    int scoreToIncreaseDifficulty = 10;
    float targetAliveTime = 20.0f;
    float targetAliveTimeDecreaseValue = 2.0f;
    int minTargetAliveTime = 3;
    int scoreToAddedBall = 15;
    std::vector<engine::Handle<engine::Object>> listBall;
    engine::Handle<engine::Body2D> leftFlipperRigid, rightFlipperRigid;
    engine::Handle<engine::SpriteRenderer> ushapeSpriteRenderer, backgroundSpriteRenderer, fenceSpriteRenderer,
        leftFlipperSpriteRenderer, rightFlipperSpriteRenderer;
    int obstacleCounter = 0;

    void StartGame();
    void CreateBall();
    // After a hit: the target moves to another point with a fresh countdown.
    void CreateTarget();
    // `ball` is lost: the run ends when it was the last one.
    void CheckGameOver(BallController& ball);
    void CheckAndUpdateValue();
    void GameOver();
    void AddTorque(engine::Body2D& rigid, float force);

    // A ball entered `target`: true for the live target, once; a second ball entering it in
    // the same step, or a target already replaced, scores nothing.
    bool TakeTarget(const engine::Object& target);
    // Seconds the running countdown has counted; 0 when none runs.
    float CountdownTime() const { return countdownTime; }
    bool CountdownRunning() const { return countdown.IsRunning(); }
    // A copy of `effect` at `position` with its particles tinted, removed after a second.
    void Burst(const engine::Template& effect, glm::vec3 position, const engine::Color& tint);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Object* PickTargetPoint(bool differFromCurrent);
    void PlaceTarget(engine::Object& point);
    void StartCountdown();
    engine::Sequence Countdown();
    void EndRun(bool burstAllBalls);
    void Tint(const engine::Color& color);
    void TintRandomly();

    GameState gameState = GameState::Prepare;
    engine::SequenceHandle countdown;
    float countdownTime = 0.0f;
};

}  // namespace ball
