/*
 * Wraps a Box2D body as a component whose settings can be made before the body exists. OnCreate
 * hands the component to the physics world; the setters store their value and pass it on if there
 * is a body, and ApplySettings pushes the stored values into it. Velocities wait in the pending
 * fields, while forces and torques given without a body are dropped. Angles are degrees on this
 * side and radians in Box2D.
 */
#include "engine/physics/body_2d.h"

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/mass.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {
namespace {
// Degrees in one radian, about 57.3: multiply on the way out of Box2D, divide on the way in, so 90
// degrees go in as about 1.571.
constexpr float kDegrees = 180.0f / b2_pi;

b2BodyType NativeType(BodyType2D type) {
    switch (type) {
        case BodyType2D::Dynamic: return b2_dynamicBody;
        case BodyType2D::Kinematic: return b2_kinematicBody;
        case BodyType2D::Static: break;
    }
    return b2_staticBody;
}
}  // namespace

void Body2D::OnCreate() {
    if (!world) world = PhysicsWorld2D::Of(GetEngine());
    if (world) world->Adopt(*this);
}

void Body2D::OnEnabled() {
    active = true;
    RefreshEnabled();
}

void Body2D::OnDisabled() {
    active = false;
    RefreshEnabled();
}

void Body2D::OnGoingAway() {
    if (world && body) world->Release(*this);
    // Cleared so that later calls take the path for a component without a body.
    body = nullptr;
}

void Body2D::ApplySettings() {
    if (!body) return;
    // The type goes first: Box2D ignores velocities set on a static body, and it recomputes the
    // mass on a type change, hence the mass check right after.
    body->SetType(NativeType(bodyType));
    physics_detail::KeepPositiveMass(*body);
    body->SetGravityScale(gravityScale);
    body->SetFixedRotation(fixedRotation);
    body->SetLinearDamping(linearDamping);
    body->SetAngularDamping(angularDamping);
    body->SetBullet(bullet);
    body->SetLinearVelocity(b2Vec2(pendingVelocity.x, pendingVelocity.y));
    body->SetAngularVelocity(pendingAngularVelocity / kDegrees);
    RefreshEnabled();
}

void Body2D::RefreshEnabled() {
    if (!body) return;
    // Both switches have to be on, so enabling the component does not bring back a body whose
    // simulation was turned off.
    const bool on = active && simulated;
    if (body->IsEnabled() != on) body->SetEnabled(on);
}

void Body2D::SetBodyType(BodyType2D type) {
    bodyType = type;
    if (body) {
        body->SetType(NativeType(type));
        physics_detail::KeepPositiveMass(*body);
    }
}

void Body2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (body) {
        body->SetGravityScale(scale);
        // Box2D does not wake a sleeping body for a new gravity scale; without this, one at rest
        // would stay where it is.
        body->SetAwake(true);
    }
}

void Body2D::SetSimulated(bool on) {
    simulated = on;
    RefreshEnabled();
}

void Body2D::SetFixedRotation(bool on) {
    fixedRotation = on;
    if (body) body->SetFixedRotation(on);
}

void Body2D::SetLinearDamping(float damping) {
    linearDamping = damping;
    if (body) body->SetLinearDamping(damping);
}

void Body2D::SetAngularDamping(float damping) {
    angularDamping = damping;
    if (body) body->SetAngularDamping(damping);
}

void Body2D::SetBullet(bool on) {
    bullet = on;
    if (body) body->SetBullet(on);
}

glm::vec2 Body2D::Velocity() const {
    if (!body) return pendingVelocity;
    const b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

void Body2D::SetVelocity(glm::vec2 velocity) {
    pendingVelocity = velocity;
    if (body) {
        body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        // Box2D itself wakes the body only for a velocity other than zero; this covers zero too.
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
    }
}

float Body2D::AngularVelocity() const { return body ? body->GetAngularVelocity() * kDegrees : pendingAngularVelocity; }

void Body2D::SetAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity = degreesPerSecond;
    if (body) body->SetAngularVelocity(degreesPerSecond / kDegrees);
}

void Body2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (!body || body->GetType() != b2_dynamicBody) return;
    const b2Vec2 f(force.x, force.y);
    // A force acts through the next step, an impulse at once. On 2 kg, 6 N over a step of 0.02 s
    // adds 0.06 to the speed, while an impulse of 6 adds 3.
    if (mode == ForceMode2D::Force) {
        body->ApplyForceToCenter(f, true);
    } else {
        body->ApplyLinearImpulseToCenter(f, true);
    }
}

void Body2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode) {
    if (!body || body->GetType() != b2_dynamicBody) return;
    const b2Vec2 f(force.x, force.y);
    const b2Vec2 at(worldPoint.x, worldPoint.y);
    if (mode == ForceMode2D::Force) {
        body->ApplyForce(f, at, true);
    } else {
        body->ApplyLinearImpulse(f, at, true);
    }
}

void Body2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body || body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Force) {
        body->ApplyTorque(torque, true);
    } else {
        body->ApplyAngularImpulse(torque, true);
    }
}

float Body2D::Mass() const { return body ? body->GetMass() : 0.0f; }

glm::vec2 Body2D::Position() const {
    if (!body) {
        const glm::vec3 p = GetTransform().Position();
        return {p.x, p.y};
    }
    const b2Vec2 p = body->GetPosition();
    return {p.x, p.y};
}

float Body2D::Rotation() const { return body ? body->GetAngle() * kDegrees : GetTransform().EulerAngles().z; }

bool Body2D::IsAwake() const { return body && body->IsAwake(); }

void Body2D::WakeUp() {
    if (body) body->SetAwake(true);
}

}  // namespace engine

namespace engine::physics_detail {

// A dynamic body with no shapes, or only shapes of density 0, has no mass, and neither forces nor
// gravity would move it. It gets 1 kg at its origin; with an inertia of 0, torque does not turn
// it. Box2D recomputes the mass when fixtures or the type change, so this has to run again after
// such a change.
void KeepPositiveMass(b2Body& body) {
    if (body.GetType() != b2_dynamicBody || body.GetMass() > 0.0f) return;
    b2MassData data;
    data.mass = 1.0f;
    data.center = b2Vec2(0.0f, 0.0f);
    data.I = 0.0f;
    body.SetMassData(&data);
}

}  // namespace engine::physics_detail
