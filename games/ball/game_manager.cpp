/*
 * Runs one round of the game, from preparation to its end. The first frame gathers components and,
 * except on the first load, starts play at once; after that each frame turns the pointer into
 * flipper torque. One target is live at a time, with a countdown that is stopped and restarted
 * whenever a new target replaces it. The round ends when the countdown runs out or the last ball
 * is lost, and both paths meet in EndRun. The gameOver flag set there stops input, new targets and
 * a countdown still running.
 */
#include "games/ball/game_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/body_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "games/ball/ball_controller.h"
#include "games/ball/template_lib/score_manager.h"
#include "games/ball/template_lib/sound_manager.h"
#include "games/ball/ui_manager.h"

namespace ball {
namespace {

using engine::Object;

// Takes a pointer to a SoundManager member, so callers name a sound without holding the manager.
// With no manager present the call does nothing.
void PlaySound(Tavmo::Sound Tavmo::SoundManager::*sound) {
    if (Tavmo::SoundManager* sounds = Tavmo::SoundManager::Instance.Get()) sounds->PlaySound(sounds->*sound);
}

// An unset or destroyed object gives an empty handle, so scenery that was never assigned is simply
// skipped later.
template <class T>
engine::Handle<T> ComponentOf(const engine::Handle<Object>& object) {
    return object ? engine::Handle<T>(object->GetComponent<T>()) : engine::Handle<T>();
}

// The primary pointer: the left mouse button, or else the first finger.
struct Pointer {
    bool wentDown = false;
    bool held = false;
    glm::vec2 position{0.0f};
};

Pointer PrimaryPointer(const engine::InputState& input) {
    // The press is tested as well as the hold, so `held` is true on any frame where `wentDown` is.
    // While the button is in use, touches are ignored.
    if (input.GetMouseButton(0) || input.GetMouseButtonDown(0)) {
        return {input.GetMouseButtonDown(0), true, input.MousePosition()};
    }
    if (input.TouchCount() == 0) return {};
    const engine::Touch& touch = input.Touches().front();
    // A lifted finger may still be listed for a frame; it then counts as not held, so the flipper
    // gets no extra push.
    const bool ended = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    return {touch.phase == engine::TouchPhase::Began, !ended, touch.position};
}

}  // namespace

// Static, so subscribers and the run count are shared across reloads of the scene and do not start
// afresh with a new GameManager.
Tavmo::StaticEvent<GameManager::GameState, GameManager::GameState> GameManager::GameStateChanged;
int GameManager::GameCount = 0;

// The new state is stored before the event is raised, so a listener that reads it sees the new
// value. Setting the current state again raises nothing.
void GameManager::SetGameState(GameState state) {
    if (state == gameState) return;
    const GameState old = gameState;
    gameState = state;
    GameStateChanged.Raise(state, old);
}

void GameManager::OnFirstFrame() {
    SetGameState(GameState::Prepare);
    if (Tavmo::ScoreManager* score = Tavmo::ScoreManager::Instance.Get()) score->Reset();
    currentTargetPoint.Reset();
    leftFlipperRigid = ComponentOf<engine::Body2D>(leftFlipper);
    rightFlipperRigid = ComponentOf<engine::Body2D>(rightFlipper);
    ushapeSpriteRenderer = ComponentOf<engine::SpriteRenderer>(ushape);
    backgroundSpriteRenderer = ComponentOf<engine::SpriteRenderer>(background);
    fenceSpriteRenderer = ComponentOf<engine::SpriteRenderer>(fence);
    leftFlipperSpriteRenderer = ComponentOf<engine::SpriteRenderer>(leftFlipper);
    rightFlipperSpriteRenderer = ComponentOf<engine::SpriteRenderer>(rightFlipper);
    // Must follow the lookups above, since Tint writes through those renderer handles.
    TintRandomly();
    // On the first load the round waits, and OnFrame ignores input for as long as the flag is set.
    if (!UIManager::firstLoad) {
        StartGame();
        CreateBall();
    }
}

void GameManager::OnFrame() {
    if (gameOver || UIManager::firstLoad) return;
    const Pointer pointer = PrimaryPointer(GetEngine().input);
    if (pointer.wentDown) PlaySound(&Tavmo::SoundManager::flipping);
    if (!pointer.held) return;
    // The exact middle counts as right: on a screen 1080 wide, x = 540 moves the right flipper.
    // With a single pointer, one flipper is driven per frame.
    const bool rightHalf = pointer.position.x >= static_cast<float>(GetEngine().screen.Width()) * 0.5f;
    engine::Body2D* flipper = rightHalf ? rightFlipperRigid.Get() : leftFlipperRigid.Get();
    if (flipper) AddTorque(*flipper, rightHalf ? -torqueForce : torqueForce);
}

void GameManager::StartGame() {
    SetGameState(GameState::Playing);
    ++GameCount;
    Object* point = PickTargetPoint(false);
    // Without a target point no countdown starts, so the round can then end only through the loss
    // of its balls.
    if (!point) return;
    PlaceTarget(*point);
    StartCountdown();
}

void GameManager::CreateBall() {
    if (!ballTemplate) {
        engine::Log::Error("GameManager: no ball template; no ball created");
        return;
    }
    const glm::vec3 at = ballPoint ? ballPoint->transform.Position() : glm::vec3(0.0f);
    Object* ball = GetEngine().Instantiate(ballTemplate, glm::vec3(at.x, at.y, 0.0f), glm::quat(1, 0, 0, 0));
    // Each ball in play must be in this list; CheckGameOver ends the round once it is empty.
    listBall.emplace_back(ball);
}

void GameManager::CreateTarget() {
    if (gameOver) return;
    // Stopped before anything else changes: the old countdown shares countdownTime with the new
    // one and could otherwise end the round early.
    StopSequence(countdown);
    countdownTime = 0.0f;
    if (Object* old = currentTargetPoint.Get()) old->SetActive(false);
    Object* point = PickTargetPoint(true);
    if (!point) return;
    PlaceTarget(*point);
    StartCountdown();
}

// Claims the live target for one caller. If two balls enter it together, the first gets true and
// clears the handle, and the second gets false. The object itself is not destroyed here.
bool GameManager::TakeTarget(const Object& target) {
    if (gameOver || currentTarget.Get() != &target) return false;
    currentTarget.Reset();
    return true;
}

// Another point than the current one when asked and there is another; a single point is
// used again, and without any the run has no target (and no countdown).
Object* GameManager::PickTargetPoint(bool differFromCurrent) {
    Object* manager = targetPointManager.Get();
    const int count = manager ? manager->ChildCount() : 0;
    if (count == 0) {
        engine::Log::Error("GameManager: targetPointManager has no target points; no target placed");
        return nullptr;
    }
    Object* current = currentTargetPoint.Get();
    // A current point that no longer belongs to this manager gives -1, and the draw is then made
    // over all points.
    const int currentIndex = current && current->Parent() == manager ? current->SiblingIndex() : -1;
    if (!differFromCurrent || count == 1 || currentIndex < 0) {
        return manager->Child(GetEngine().random.Range(0, count));
    }
    // Uniform over the other points, as drawing again until one differs would be.
    int index = GetEngine().random.Range(0, count - 1);
    // Shifts the draw past the current point. With 5 points and current index 2 the draw is 0 to
    // 3: 0 and 1 stay, 2 becomes 3 and 3 becomes 4.
    if (index >= currentIndex) ++index;
    return manager->Child(index);
}

void GameManager::PlaceTarget(Object& point) {
    // Activated before the position is read, because the layout below passes over hidden
    // rectangles.
    point.SetActive(true);
    currentTargetPoint = &point;
    glm::vec3 at(0.0f);
    engine::UiRect* rect = point.GetComponent<engine::UiRect>();
    engine::Camera* camera = engine::Camera::Main(GetEngine());
    if (rect && camera) {
        // The point was hidden, so the last layout skipped it.
        if (engine::UiSystem* ui = engine::UiSystem::Find(GetEngine())) ui->Layout();
        const glm::vec2 screen = rect->LocalToScreen(rect->LocalRect().Center());
        // The depth is the camera's distance to the plane z = 0: with the camera at z = -10 it is
        // 10.
        at = camera->ScreenToWorldPoint({screen.x, screen.y, -camera->GetTransform().Position().z});
    } else {
        engine::Log::Warning("GameManager: target point without a rectangle or no main camera; target at the origin");
    }
    at.z = 0.0f;
    if (!targetTemplate) {
        engine::Log::Error("GameManager: no target template; no target created");
        return;
    }
    currentTarget = GetEngine().Instantiate(targetTemplate, at, glm::quat(1, 0, 0, 0));
}

void GameManager::StartCountdown() {
    countdownTime = 0.0f;
    // The handle is kept so CreateTarget can stop this sequence when the target is replaced.
    countdown = StartSequence(Countdown());
}

engine::Sequence GameManager::Countdown() {
    Object* point = currentTargetPoint.Get();
    // Held as a handle because the point may be destroyed while the sequence waits between frames.
    engine::Handle<engine::UiImage> image(point ? point->GetComponent<engine::UiImage>() : nullptr);
    if (engine::UiImage* i = image.Get()) i->fillAmount = 0.0f;
    countdownTime = 0.0f;
    // The limit is read anew each frame, so a difficulty step also shortens a countdown in
    // progress. With a limit of 5 seconds, 2 elapsed seconds fill 0.4 of the ring.
    while (countdownTime < targetAliveTime) {
        co_await engine::NextFrame();
        countdownTime += GetEngine().time.DeltaTime();
        if (engine::UiImage* i = image.Get()) i->fillAmount = std::clamp(countdownTime / targetAliveTime, 0.0f, 1.0f);
    }
    // Losing the last ball does not stop this sequence, so the check keeps the round from ending
    // twice.
    if (!gameOver) EndRun(true);
}

void GameManager::CheckGameOver(BallController& ball) {
    // Drops the given ball together with handles whose objects are already gone, so stale entries
    // cannot keep the round alive.
    std::erase_if(listBall, [&ball](const engine::Handle<Object>& b) { return !b || b.Get() == &ball.GetObject(); });
    if (!listBall.empty()) return;
    EndRun(false);
}

void GameManager::EndRun(bool burstAllBalls) {
    PlaySound(&Tavmo::SoundManager::gameOver);
    // Set before the balls burst, so code reached from Exploring already sees the round as over.
    gameOver = true;
    if (burstAllBalls) {
        // Iterates over a copy, so a change to listBall during Exploring cannot invalidate the
        // loop.
        const auto balls = listBall;
        for (const auto& b : balls) {
            if (BallController* ball = b ? b->GetComponent<BallController>() : nullptr) ball->Exploring();
        }
        listBall.clear();
    }
    if (Object* point = currentTargetPoint.Get()) point->SetActive(false);
    if (Object* target = currentTarget.Get()) {
        const auto* picture = target->GetComponent<engine::SpriteRenderer>();
        Burst(hitGold, target->transform.Position(), picture ? picture->color : engine::Color(1.0f));
        GetEngine().Destroy(target);
        currentTarget.Reset();
    }
    // Comes last, so listeners to the state change find the balls, ring and target already dealt
    // with.
    GameOver();
}

void GameManager::GameOver() { SetGameState(GameState::GameOver); }

// Applies the score rules, and expects one call per score change, since a second call at the same
// score would apply them again. With a step of 5 they act at 5, 10 and 15; a score of 0 also
// counts as a multiple.
void GameManager::CheckAndUpdateValue() {
    const Tavmo::ScoreManager* scores = Tavmo::ScoreManager::Instance.Get();
    if (!scores) return;
    const int score = scores->Score;
    // A step of 0 points (or less) would never come round: those rules are off.
    if (scoreToIncreaseDifficulty > 0 && score % scoreToIncreaseDifficulty == 0) {
        TintRandomly();
        Object* obstacles = obstacleManager.Get();
        // Reveals one obstacle per step in child order, and none once all are out.
        if (obstacles && obstacleCounter < obstacles->ChildCount()) obstacles->Child(obstacleCounter++)->SetActive(true);
        // Never falls below the minimum: with 3.2 seconds left, a decrease of 0.5 and a minimum of
        // 3, the result is 3.
        targetAliveTime = std::max(targetAliveTime - targetAliveTimeDecreaseValue, static_cast<float>(minTargetAliveTime));
    }
    if (scoreToAddedBall > 0 && score % scoreToAddedBall == 0) CreateBall();
}

void GameManager::AddTorque(engine::Body2D& rigid, float force) { rigid.AddTorque(force); }

void GameManager::TintRandomly() {
    // Protects the draw below, which needs at least one colour to index.
    if (backgroundColor.empty()) return;
    Tint(backgroundColor[static_cast<size_t>(GetEngine().random.Range(0, static_cast<int>(backgroundColor.size())))]);
}

// Recolours the scenery as one set. A further tinted piece needs its handle filled in OnFirstFrame
// and listed here.
void GameManager::Tint(const engine::Color& color) {
    for (const auto* renderer : {&ushapeSpriteRenderer, &backgroundSpriteRenderer, &fenceSpriteRenderer,
                                 &leftFlipperSpriteRenderer, &rightFlipperSpriteRenderer}) {
        if (engine::SpriteRenderer* r = renderer->Get()) r->color = color;
    }
}

void GameManager::Burst(const engine::Template& effect, glm::vec3 position, const engine::Color& tint) {
    if (!effect) return;
    Object* burst = GetEngine().Instantiate(effect, position, glm::quat(1, 0, 0, 0));
    // Colours this instance only, so the same template can serve differently tinted bursts.
    if (auto* particles = burst->GetComponent<engine::ParticleEmitter>()) particles->startColor = tint;
    GetEngine().Destroy(burst, 1.0f);
}

}  // namespace ball
