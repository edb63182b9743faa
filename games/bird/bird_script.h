// The bird: flies right at a constant speed (moved directly each physics step), flaps up at a
// fixed speed when the flap button was pressed, tilts nose-down as it falls, scores through a
// pipe pair's gap and dies on the ground or a pipe. Relies on the physics body set on it, the
// button tagged "FlapButton", GameplayController and CameraScript.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class AudioClip;
class Body2D;
class AudioSource;
class UiButton;
}  // namespace engine

namespace bird {

class BirdScript : public engine::Component {
public:
    static engine::Handle<BirdScript> instance;

    engine::Handle<engine::Body2D> myRigidBody;  // gravity acts on it
    engine::Handle<engine::Animator> anim;       // triggers "Flap" and "Bird Died"
    float forwardSpeed = 3.0f;                   // world units per second
    float bounceSpeed = 4.0f;                    // upward speed right after a flap, units per second
    bool didFlap = false;                        // a flap waits for the next physics step
    bool isAlive = false;
    engine::Handle<engine::UiButton> flapButton;  // found by its tag at creation
    engine::Handle<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> flapClick;
    std::shared_ptr<engine::AudioClip> pointClip;
    std::shared_ptr<engine::AudioClip> diedClip;
    int score = 0;

    // Falling this fast (units per second) or faster points the bird straight down.
    static constexpr float kFullTiltSpeed = -7.0f;
    // Degrees about the screen axis for a vertical speed: 0 while rising, down to -90.
    static float TiltFor(float verticalSpeed);

    // The same as a press of the flap button.
    void FlapTheBird();
    float GetPositionX() const;

    void OnTriggerEnter(const engine::Collision2D& target) override;
    void OnCollisionEnter(const engine::Collision2D& target) override;

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace bird
