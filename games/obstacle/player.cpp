/*
 * Runs the piece: x is set straight from a cosine each frame, while the climb is driven by forces
 * on the physics body. Trigger contacts either take an item, for a point and a new background hue,
 * or end the run through Die, after which OnFrame does nothing. Climb and AddVerticalForce share a
 * record of the force already queued for the coming physics step, so that braking cannot turn into
 * falling. The score and the view's width come from the manager object found in the first frame.
 */
#include "games/obstacle/player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "games/obstacle/display_manager.h"
#include "games/obstacle/game_manager_valet.h"
#include "games/obstacle/primary_pointer.h"

namespace obstacle {
namespace {
constexpr const char* kManagerName = "GameManagerValet";

template <class T>
T* ComponentOf(const engine::Handle<engine::Object>& object) {
    engine::Object* o = object.Get();
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void Player::OnFirstFrame() {
    GameManagerObj = GetEngine().Find(kManagerName);
    if (!GameManagerObj) engine::Log::Warning("Player: no object named GameManagerValet; nothing scores");
    rb = GetObject().GetComponent<engine::Body2D>();
    source = GetObject().GetComponent<engine::AudioSource>();
    hueValue = static_cast<float>(GetEngine().random.Range(0, 10)) / 10.0f;
    ChangeBackgroundColor();
}

void Player::ChangeBackgroundColor() {
    // Counted in whole tenths: adding 0.1 to a float ten times need not reach 1 exactly.
    hueValue = std::round(hueValue * 10.0f + 1.0f) / 10.0f;
    // Hues cycle through 0, 0.1 and so on to 0.9; the next step gives 1.0, the same red as 0, and
    // wraps.
    if (hueValue >= 1.0f) hueValue = 0.0f;
    if (engine::Camera* camera = engine::Camera::Main(GetEngine())) {
        camera->backgroundColor = engine::ColorFromHsv(hueValue, kSaturation, kValue);
    }
}

void Player::OnFrame() {
    if (isDead) return;
    const DisplayManager* display = ComponentOf<DisplayManager>(GameManagerObj);
    const float right = display ? display->RIGHT : 0.0f;
    engine::Transform& transform = GetTransform();
    const glm::vec3 at = transform.Position();
    // x depends on the phase alone, so the swing cannot drift. Without a DisplayManager, right is
    // 0 and the piece stays in the middle but still climbs.
    transform.SetPosition({std::cos(angle) * (right * kSwingReach), at.y + kCreepPerFrame, 0.0f});
    angle += GetEngine().time.DeltaTime() * Xspeed;
    Climb();
}

void Player::Climb() {
    engine::Body2D* body = rb.Get();
    if (!body) return;
    const float vy = body->Velocity().y;
    if (PrimaryPointerHeld(GetEngine().input)) {
        // The limit is tested before pushing and the speed is not clamped, so the last push may
        // carry the piece slightly past it.
        if (vy < static_cast<float>(YspeedMax)) AddVerticalForce(static_cast<float>(YaccelerationForce));
        return;
    }
    if (vy > 0.0f) {
        // The whole braking force could take a step below zero, and the piece never moves
        // down: brake at most what stops it in the next step (a hair less, for rounding).
        const float stopping = body->Mass() * vy / GetEngine().time.FixedDeltaTime() + PendingForce();
        // For 1 kg at speed 0.2 with a 0.02 s step and nothing queued, stopping is 10, so the
        // brake is 9.999 instead of the full 30. At speed 12 stopping is 600 and the full force
        // applies.
        const float brake = std::min(static_cast<float>(YdecelerationForce), std::max(0.0f, stopping * 0.9999f));
        AddVerticalForce(-brake);
    } else {
        body->SetVelocity({body->Velocity().x, 0.0f});
    }
}

long Player::StepCount() const {
    const engine::PhysicsWorld2D* world = engine::PhysicsWorld2D::Of(GetEngine());
    return world ? world->StepCount() : 0;
}

// Queued force counts only until the next physics step uses it. If two frames fall before one
// step, the second sees the first one's brake and adds only what is still needed.
float Player::PendingForce() const { return StepCount() == pendingBeforeStep ? pendingForce : 0.0f; }

void Player::AddVerticalForce(float force) {
    // The old sum must be read before the step number is updated, or force from a finished step
    // would count as still queued.
    pendingForce = PendingForce() + force;
    pendingBeforeStep = StepCount();
    if (engine::Body2D* body = rb.Get()) body->AddForce({0.0f, force});
}

void Player::OnTriggerEnter(const engine::Collision2D& other) {
    engine::Object* touched = other.other.Get();
    if (!touched) return;
    if (other.otherTag == kItemTag) {
        // The effect takes its position from the item, so it is placed before the item is
        // destroyed.
        PlaceEffect(fx_ColorChange, touched->transform.Position());
        // The item's root is the trigger's parent; a trigger placed on its own is the item.
        engine::Object* root = touched->Parent() ? touched->Parent() : touched;
        GetEngine().Destroy(root);
        ChangeBackgroundColor();
        if (auto* valet = ComponentOf<GameManagerValet>(GameManagerObj)) valet->addScore();
        PlayOnce(ItemClip);
    } else if (other.otherTag == kObstacleTag && !isDead) {
        Die();
    }
}

void Player::Die() {
    // Set first, so touching a second obstacle cannot end the run twice.
    isDead = true;
    PlaceEffect(fx_Dead, GetTransform().Position());
    // Still dynamic, so contacts keep arriving; with no speed, gravity or force it stays put.
    if (engine::Body2D* body = rb.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
        body->SetGravityScale(0.0f);
    }
    if (auto* valet = ComponentOf<GameManagerValet>(GameManagerObj)) valet->Gameover();
    PlayOnce(DeadClip);
}

void Player::PlaceEffect(const engine::Template& effect, glm::vec3 at) {
    if (!effect) return;
    engine::Object* made = GetEngine().Instantiate(effect, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (made) GetEngine().Destroy(made, kEffectSeconds);
}

void Player::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (engine::AudioSource* s = source.Get(); s && clip) s->PlayOneShot(clip, 1.0f);
}

}  // namespace obstacle
