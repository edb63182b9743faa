// The piece: swings sideways along a cosine across 90 % of the half width while it creeps up;
// holding the pointer pushes it up to a top speed, releasing brakes it to a stop (it never
// moves down). Items score and turn the background's hue; the first obstacle ends the run.
// Relies on its Body2D (gravity scale 0), the scene object "GameManagerValet" (with
// GameManagerValet and DisplayManager), the main camera and its AudioSource.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace engine {
class AudioClip;
class AudioSource;
class Body2D;
class Object;
}  // namespace engine

namespace obstacle {

class Player : public engine::Component {
public:
    static constexpr const char* kItemTag = "Item_ColorChange";
    static constexpr const char* kObstacleTag = "Obstacle";
    static constexpr float kEffectSeconds = 0.5f;
    static constexpr float kCreepPerFrame = 0.002f;
    static constexpr float kSwingReach = 0.9f;  // of the distance from the centre to the right edge
    static constexpr float kSaturation = 0.6f;
    static constexpr float kValue = 0.8f;

    engine::Template fx_Dead;
    engine::Template fx_ColorChange;
    engine::Handle<engine::Object> GameManagerObj;
    std::shared_ptr<engine::AudioClip> DeadClip;
    std::shared_ptr<engine::AudioClip> ItemClip;
    engine::Handle<engine::AudioSource> source;
    engine::Handle<engine::Body2D> rb;
    float angle = 0.0f;   // phase of the swing, radians
    float Xspeed = 0.0f;  // radians per second
    int YaccelerationForce = 0;  // newtons, up
    int YdecelerationForce = 0;  // newtons, down
    int YspeedMax = 0;           // world units per second
    float hueValue = 0.0f;  // in tenths, 0 to 0.9
    bool isDead = false;

    // The next hue (a tenth on, 0 after 0.9) as the camera's background.
    void ChangeBackgroundColor();

    void OnTriggerEnter(const engine::Collision2D& other) override;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Climb();
    // Adds a vertical force for the next physics step, keeping count of what is already
    // waiting for that step (frames without a step add up).
    void AddVerticalForce(float force);
    // Vertical force added since the last physics step (newtons, up positive).
    float PendingForce() const;
    long StepCount() const;
    void Die();
    void PlaceEffect(const engine::Template& effect, glm::vec3 at);
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);

    float pendingForce = 0.0f;
    long pendingBeforeStep = -1;  // the world's step count when pendingForce was gathered
};

}  // namespace obstacle
