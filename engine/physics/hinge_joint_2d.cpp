/*
 * Builds a Box2D revolute joint while the component is enabled and destroys it when it is disabled
 * or going away. The public fields hold the settings in degrees and outlive the joint, so each new
 * one starts from them. The setters update the fields first, then a live joint, converting to
 * radians on the way in; the getters convert back.
 */
#include "engine/physics/hinge_joint_2d.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {
namespace {
constexpr float kRadians = b2_pi / 180.0f;
}  // namespace

void HingeJoint2D::OnEnabled() { Make(); }
void HingeJoint2D::OnDisabled() { Unmake(); }
void HingeJoint2D::OnGoingAway() { Unmake(); }

void HingeJoint2D::Make() {
    if (!world) world = PhysicsWorld2D::Of(GetEngine());
    if (!world || joint) return;
    Body2D* own = GetObject().GetComponent<Body2D>();
    if (!own) {
        Log::Warning("HingeJoint2D on '" + GetObject().name + "' needs a Body2D on the same object");
        return;
    }
    Body2D* other = connectedBody.Get();
    b2Body* bodyB = world->Adopt(*own);
    // Box2D measures the joint angle as body B relative to body A, so this object's own body must
    // be B for positive angles to mean it turns counter-clockwise.
    b2Body* bodyA = other ? world->Adopt(*other) : world->GroundBody();
    if (bodyA == bodyB) {
        Log::Warning("HingeJoint2D on '" + GetObject().name + "' is connected to its own body");
        return;
    }
    // The hinge is fixed where the objects stand now, even if they moved since their bodies were made.
    world->SyncPose(GetObject());
    // Both poses must be current before Initialize, which derives the local anchors and the zero
    // angle from them.
    if (other) world->SyncPose(other->GetObject());

    const glm::vec3 pivot = GetTransform().TransformPoint({anchor.x, anchor.y, 0.0f});
    b2RevoluteJointDef def;
    def.Initialize(bodyA, bodyB, b2Vec2(pivot.x, pivot.y));
    def.enableLimit = useLimits;
    // Limits may be given in either order: 30 and -45 become -45 to 30 degrees, about -0.785 to
    // 0.524 radians.
    def.lowerAngle = std::min(lowerAngle, upperAngle) * kRadians;
    def.upperAngle = std::max(lowerAngle, upperAngle) * kRadians;
    def.enableMotor = useMotor;
    def.motorSpeed = motorSpeed * kRadians;
    def.maxMotorTorque = std::max(0.0f, maxMotorTorque);
    // Lets the world's destruction listener find this hinge and null `joint` when a body's
    // destruction takes the joint with it, so Unmake doesn't destroy it twice.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint = static_cast<b2RevoluteJoint*>(world->Native().CreateJoint(&def));
}

void HingeJoint2D::Unmake() {
    if (world && joint) world->Native().DestroyJoint(joint);
    joint = nullptr;
}

void HingeJoint2D::SetLimits(bool on, float lowerDegrees, float upperDegrees) {
    useLimits = on;
    lowerAngle = lowerDegrees;
    upperAngle = upperDegrees;
    if (!joint) return;
    joint->EnableLimit(on);
    joint->SetLimits(std::min(lowerDegrees, upperDegrees) * kRadians, std::max(lowerDegrees, upperDegrees) * kRadians);
}

void HingeJoint2D::SetMotor(bool on, float speedDegreesPerSecond, float maxTorque) {
    useMotor = on;
    motorSpeed = speedDegreesPerSecond;
    maxMotorTorque = maxTorque;
    if (!joint) return;
    joint->EnableMotor(on);
    joint->SetMotorSpeed(speedDegreesPerSecond * kRadians);
    // A negative torque counts as 0, leaving the motor without force.
    joint->SetMaxMotorTorque(std::max(0.0f, maxTorque));
}

float HingeJoint2D::JointAngle() const { return joint ? joint->GetJointAngle() / kRadians : 0.0f; }
float HingeJoint2D::JointSpeed() const { return joint ? joint->GetJointSpeed() / kRadians : 0.0f; }

}  // namespace engine
