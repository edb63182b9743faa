// A hinge that pins the Body2D of its object to a connected body, or to the world, at an
// anchor point, with optional angle limits and a motor (flippers, doors, wheels).
// Relies on the PhysicsWorld2D subsystem and a Body2D on the same object.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class b2RevoluteJoint;

namespace engine {

class Body2D;
class PhysicsWorld2D;

class HingeJoint2D : public Component {
public:
    // The other body; none pins the object to the world.
    Handle<Body2D> connectedBody;
    // The pivot in this object's local units.
    glm::vec2 anchor{0.0f};

    // Angles in degrees of this body relative to the connected one, counter-clockwise, measured
    // from the pose at the moment the hinge was made.
    bool useLimits = false;
    float lowerAngle = 0.0f;
    float upperAngle = 0.0f;
    // The motor drives the relative turn at `motorSpeed` degrees per second using at most
    // `maxMotorTorque` N·m.
    bool useMotor = false;
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;

    // Live changes; also fine before the hinge is made.
    void SetLimits(bool on, float lowerDegrees, float upperDegrees);
    void SetMotor(bool on, float speedDegreesPerSecond, float maxTorque);

    // Current relative angle (degrees) and speed (degrees per second); 0 without a hinge.
    float JointAngle() const;
    float JointSpeed() const;
    bool IsConnected() const { return joint != nullptr; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnGoingAway() override;

private:
    friend class PhysicsWorld2D;
    void Make();
    void Unmake();

    PhysicsWorld2D* world = nullptr;
    b2RevoluteJoint* joint = nullptr;
};

}  // namespace engine
