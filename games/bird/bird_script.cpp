/*
 * Turns button presses and physics events into the bird's flight, score and death. A press only
 * sets a flag, which the next physics step consumes, so velocity changes happen in step with the
 * physics. Sideways motion is written straight to the position, while gravity and flaps act
 * through the body's vertical velocity. Contacts are told apart by tag, and results go on to
 * GameplayController.
 */
#include "games/bird/bird_script.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/body_2d.h"
#include "engine/ui/ui_button.h"
#include "games/bird/camera_script.h"
#include "games/bird/gameplay_controller.h"

namespace bird {

engine::Handle<BirdScript> BirdScript::instance;

float BirdScript::TiltFor(float verticalSpeed) {
    // Half the full speed gives half the tilt: -3.5 / -7 = 0.5, so -45 degrees.
    if (verticalSpeed >= 0.0f) return 0.0f;
    const float t = std::clamp(verticalSpeed / kFullTiltSpeed, 0.0f, 1.0f);
    return -90.0f * t;
}

void BirdScript::OnCreate() {
    // The first living bird keeps the slot; a later one does not replace it.
    if (!instance) instance = this;
    score = 0;
    isAlive = true;
    engine::Object* holder = GetEngine().FindWithTag("FlapButton");
    flapButton = holder ? holder->GetComponent<engine::UiButton>() : nullptr;
    if (engine::UiButton* button = flapButton.Get()) {
        // The listener may outlast the bird, so it goes through a handle.
        engine::Handle<BirdScript> self(this);
        button->onClick.AddListener([self] {
            if (BirdScript* bird = self.Get()) bird->didFlap = true;
        });
    } else {
        engine::Log::Warning("No button tagged FlapButton: the bird cannot flap");
    }
    CameraScript::SetOffsetFromBird(GetEngine(), GetPositionX());
}

void BirdScript::FlapTheBird() { didFlap = true; }

float BirdScript::GetPositionX() const { return GetTransform().Position().x; }

void BirdScript::OnPhysicsStep() {
    if (!isAlive) return;
    engine::Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    position.x += forwardSpeed * GetEngine().time.FixedDeltaTime();
    transform.SetPosition(position);

    engine::Body2D* body = myRigidBody.Get();
    if (didFlap) {
        didFlap = false;
        // Replaces the velocity instead of adding to it, so a flap lifts equally from a slow or a
        // fast fall. Several presses between two steps count as one.
        if (body) body->SetVelocity({0.0f, bounceSpeed});
        PlayOnce(flapClick);
        if (engine::Animator* a = anim.Get()) a->SetTrigger("Flap");
    }
    const float vy = body ? body->Velocity().y : 0.0f;
    transform.SetEulerAngles({0.0f, 0.0f, TiltFor(vy)});
}

void BirdScript::OnTriggerEnter(const engine::Collision2D& target) {
    if (target.otherTag != "PipeHolder") return;
    ++score;
    if (GameplayController* controller = GameplayController::instance.Get()) controller->SetScore(score);
    PlayOnce(pointClip);
}

void BirdScript::OnCollisionEnter(const engine::Collision2D& target) {
    // The alive check lets only the first fatal contact through, so death is reported once.
    if (!isAlive || (target.otherTag != "Ground" && target.otherTag != "Pipe")) return;
    isAlive = false;
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Bird Died");
    PlayOnce(diedClip);
    if (GameplayController* controller = GameplayController::instance.Get()) controller->PlayerDiedShowScore(score);
}

void BirdScript::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (engine::AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
}

}  // namespace bird
