// The 2D physics world: one Box2D world stepped once per fixed frame-loop step (0.02 s of game
// time; none while the time scale is 0). 1 world unit = 1 metre.
// Each step: colliders whose object's scale changed take the new size; bodies whose transform
// code moved are teleported there; the world steps; moving
// bodies write their pose back to their transform (x, y and the z rotation); then the contacts
// that began or ended during the step reach every component of both objects, as trigger events
// if either shape is a trigger, else as collision events. Contacts are only queued inside the
// step, so a callback may move, create and destroy objects freely.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/collision.h"
#include "engine/core/handle.h"
#include "engine/core/subsystem.h"

class b2Body;
class b2World;

namespace engine {

class Body2D;
class Collider2D;
class HingeJoint2D;
class Object;

class PhysicsWorld2D : public Subsystem {
public:
    explicit PhysicsWorld2D(glm::vec2 gravity = {0.0f, -9.81f});
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The engine's world; none (and an error in the log, once) if the app added none.
    static PhysicsWorld2D* Of(const Engine& engine);
    // The engine's world, added (with standard gravity) if there is none yet. Call it from a
    // scene builder or at start-up, never from inside another subsystem's hook.
    static PhysicsWorld2D& Ensure(Engine& engine);

    glm::vec2 Gravity() const;
    void SetGravity(glm::vec2 gravity);
    int velocityIterations = 8;
    int positionIterations = 3;

    // Bodies in the world, including the static ones made for bare colliders.
    int BodyCount() const;
    // Every collider with a shape in the world (the ones of active, enabled objects).
    std::vector<Collider2D*> Colliders() const;
    // Steps taken since the world was made.
    long StepCount() const { return steps; }

    void OnPhysicsStep(Engine& engine, float stepSeconds) override;

private:
    friend class Body2D;
    friend class Collider2D;
    friend class HingeJoint2D;
    struct Slot;
    struct Contact;
    class ContactQueue;
    class JointWatcher;

    // The body of an object: its Body2D's (made now if needed) or a static one of its own.
    b2Body* BodyOf(Object& object);
    // A Body2D takes over its object's body, or gives it up (it turns static while colliders
    // remain, else it goes).
    b2Body* Adopt(Body2D& component);
    void Release(Body2D& component);
    // A collider's shapes came or went: a bare static body with no shapes left goes.
    void ShapesChanged(Object& object);
    // Enabled colliders, whose scale is checked before each step.
    void Track(Collider2D& collider);
    void Untrack(Collider2D& collider);
    // Wakes a moved or resized body, or (for scenery) the bodies touching it.
    static void WakeAround(b2Body& body);
    b2Body* GroundBody();
    // Brings an object's body to its transform now (before making a joint).
    void SyncPose(Object& object);
    b2World& Native() { return *world; }

    Slot* SlotOf(Object& object) const;
    Slot& MakeSlot(Object& object, bool enabled);
    // Moves the body to its transform if code moved the transform since the last step.
    void Teleport(Slot& slot);
    void DestroySlot(Slot& slot);
    void SyncFromTransforms();
    void WriteBackPoses();
    void DeliverContacts();

    std::unique_ptr<b2World> world;
    std::unique_ptr<ContactQueue> contacts;
    std::unique_ptr<JointWatcher> jointWatcher;
    std::vector<std::unique_ptr<Slot>> slots;
    std::vector<Collider2D*> colliders;
    b2Body* ground = nullptr;
    long steps = 0;
};

}  // namespace engine
