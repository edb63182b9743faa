// A 2D physics body on an object: dynamic (forces, gravity, contacts move it), kinematic
// (moved by its velocity only) or static (never moves by itself). Its colliders are the
// Collider2D components of the same object. Relies on the PhysicsWorld2D subsystem; settings
// made before the body exists (while a scene is built) are applied when it is made.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

enum class BodyType2D { Dynamic, Kinematic, Static };
// Force: applied over the next step (newtons). Impulse: an instant change of momentum (N·s).
enum class ForceMode2D { Force, Impulse };

class Body2D : public Component {
public:
    BodyType2D BodyType() const { return bodyType; }
    void SetBodyType(BodyType2D type);
    // Multiplies the world's gravity for this body (0: it floats).
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float scale);
    // Off: the body is taken out of the simulation (no motion, no contacts) but keeps its state.
    bool Simulated() const { return simulated; }
    void SetSimulated(bool on);
    bool FixedRotation() const { return fixedRotation; }
    void SetFixedRotation(bool on);
    // Velocity loss per second (0: none).
    float LinearDamping() const { return linearDamping; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return angularDamping; }
    void SetAngularDamping(float damping);
    // Continuous collision against other moving bodies, for fast small bodies.
    bool IsBullet() const { return bullet; }
    void SetBullet(bool on);

    // World units per second.
    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    // Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // At the centre of mass; ignored by kinematic and static bodies.
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // N·m counter-clockwise (Impulse: N·m·s).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Kilograms, from the colliders' densities and areas (0 until the body has colliders).
    float Mass() const;
    // The body's own pose in the world (world units; degrees counter-clockwise).
    glm::vec2 Position() const;
    float Rotation() const;
    bool IsAwake() const;
    void WakeUp();

    // The Box2D body, or none before creation / after going away. Physics internals only.
    b2Body* NativeBody() const { return body; }

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnGoingAway() override;

private:
    friend class PhysicsWorld2D;
    void ApplySettings();
    void RefreshEnabled();

    PhysicsWorld2D* world = nullptr;
    b2Body* body = nullptr;
    BodyType2D bodyType = BodyType2D::Dynamic;
    float gravityScale = 1.0f;
    bool simulated = true;
    bool fixedRotation = false;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool bullet = false;
    bool active = false;  // between the enabled and disabled hooks
    // Held until the body exists.
    glm::vec2 pendingVelocity{0.0f};
    float pendingAngularVelocity = 0.0f;
};

}  // namespace engine
