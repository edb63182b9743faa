#include "engine/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/mass.h"

namespace engine {
namespace {
constexpr float kDegrees = 180.0f / b2_pi;
constexpr float kPoseTolerance = 1e-5f;

b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

float AngleGap(float a, float b) {
    float gap = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(gap, 360.0f - gap);
}

}  // namespace

// One Box2D body per object. `owner` is the object's Body2D, or none for the static body a
// bare collider gets. `written*` is the pose the world last left the transform at: a transform
// that differs from it was moved by code.
struct PhysicsWorld2D::Slot {
    Object* object = nullptr;
    b2Body* body = nullptr;
    Body2D* owner = nullptr;
    glm::vec2 writtenPosition{0.0f};
    float writtenAngle = 0.0f;
};

struct PhysicsWorld2D::Contact {
    bool begin = true;
    bool trigger = false;
    Handle<Collider2D> a;
    Handle<Collider2D> b;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};  // from a towards b
    glm::vec2 velocityA{0.0f};
    glm::vec2 velocityB{0.0f};
};

// Box2D forbids changing the world inside its callbacks, so contacts are only noted here.
// Box2D reports fixture pairs, but a collider of several fixtures (an edge chain, a polygon
// split into triangles) is one partner: touching fixtures are counted per collider pair, and
// each step turns the change in that count into events. None touching before and some after
// is an enter, the reverse an exit, and a touch that began and ended within the step an
// enter then an exit.
class PhysicsWorld2D::ContactQueue : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override { Note(*contact, true); }
    void EndContact(b2Contact* contact) override { Note(*contact, false); }

    // The events since the last call, in the order their pairs first changed.
    std::vector<Contact> TakeEvents() {
        std::vector<Contact> events;
        for (const Key& key : changed) {
            auto it = pairs.find(key);
            if (it == pairs.end()) continue;
            Pair& pair = it->second;
            const bool now = pair.touching > 0;
            if (!pair.wasTouching && (now || pair.touchedSince)) events.push_back(pair.firstTouch);
            if ((pair.wasTouching || pair.touchedSince) && !now) {
                Contact exit = pair.firstTouch;
                exit.begin = false;
                exit.point = exit.normal = exit.velocityA = exit.velocityB = glm::vec2(0.0f);
                events.push_back(exit);
            }
            pair.wasTouching = now;
            pair.touchedSince = false;
            if (!now) pairs.erase(it);
        }
        changed.clear();
        return events;
    }

private:
    using Key = std::pair<const Collider2D*, const Collider2D*>;
    struct Pair {
        int touching = 0;           // fixture pairs touching now
        bool wasTouching = false;   // as the last events left it
        bool touchedSince = false;  // a fixture pair began touching since the last events
        Contact firstTouch;         // the begin that made it touch (its partners, where, how fast)
    };

    static Collider2D* ColliderOf(b2Fixture* fixture) {
        return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    }
    static Contact Describe(b2Contact& contact) {
        b2Fixture* fa = contact.GetFixtureA();
        b2Fixture* fb = contact.GetFixtureB();
        Contact c;
        c.trigger = fa->IsSensor() || fb->IsSensor();
        c.a = ColliderOf(fa);
        c.b = ColliderOf(fb);
        if (!c.trigger) {
            b2WorldManifold manifold;
            contact.GetWorldManifold(&manifold);
            const int count = contact.GetManifold()->pointCount;
            b2Vec2 point(0.0f, 0.0f);
            for (int i = 0; i < count; ++i) point += manifold.points[i];
            if (count > 0) point *= 1.0f / static_cast<float>(count);
            c.point = FromB2(point);
            c.normal = FromB2(manifold.normal);
            c.velocityA = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(point));
            c.velocityB = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(point));
        }
        return c;
    }
    void Note(b2Contact& contact, bool begin) {
        const Collider2D* a = ColliderOf(contact.GetFixtureA());
        const Collider2D* b = ColliderOf(contact.GetFixtureB());
        const Key key = a < b ? Key(a, b) : Key(b, a);
        auto it = pairs.find(key);
        if (!begin && it == pairs.end()) return;  // an end without its begin: nothing to undo
        if (it == pairs.end()) it = pairs.emplace(key, Pair{}).first;
        Pair& pair = it->second;
        if (begin) {
            if (pair.touching++ == 0 && !pair.wasTouching && !pair.touchedSince) {
                pair.touchedSince = true;
                pair.firstTouch = Describe(contact);
            }
        } else if (pair.touching > 0) {
            --pair.touching;
        }
        if (std::find(changed.begin(), changed.end(), key) == changed.end()) changed.push_back(key);
    }

    std::map<Key, Pair> pairs;
    std::vector<Key> changed;
};

// Destroying a body takes its joints and shapes with it; the components holding them let go.
class PhysicsWorld2D::JointWatcher : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) hinge->joint = nullptr;
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer)) {
            std::erase(collider->fixtures, fixture);
        }
    }
};

PhysicsWorld2D::PhysicsWorld2D(glm::vec2 gravity)
    : world(std::make_unique<b2World>(ToB2(gravity))),
      contacts(std::make_unique<ContactQueue>()),
      jointWatcher(std::make_unique<JointWatcher>()) {
    world->SetContactListener(contacts.get());
    world->SetDestructionListener(jointWatcher.get());
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components still holding bodies (none in a normal shutdown) must not touch them later.
    for (auto& slot : slots) {
        if (slot->owner) slot->owner->body = nullptr;
    }
    world->SetDestructionListener(nullptr);
    world->SetContactListener(nullptr);
}

PhysicsWorld2D* PhysicsWorld2D::Of(const Engine& engine) {
    PhysicsWorld2D* found = engine.GetSubsystem<PhysicsWorld2D>();
    static bool warned = false;
    if (!found && !warned) {
        warned = true;
        Log::Error("No PhysicsWorld2D was added to the engine: 2D bodies and colliders stay still");
    }
    return found;
}

PhysicsWorld2D& PhysicsWorld2D::Ensure(Engine& engine) {
    if (PhysicsWorld2D* found = engine.GetSubsystem<PhysicsWorld2D>()) return *found;
    return engine.AddSubsystem<PhysicsWorld2D>();
}

glm::vec2 PhysicsWorld2D::Gravity() const { return FromB2(world->GetGravity()); }
void PhysicsWorld2D::SetGravity(glm::vec2 gravity) { world->SetGravity(ToB2(gravity)); }
int PhysicsWorld2D::BodyCount() const { return world->GetBodyCount(); }

std::vector<Collider2D*> PhysicsWorld2D::Colliders() const {
    std::vector<Collider2D*> found;
    for (const auto& slot : slots) {
        // A collider's fixtures are made one after another, so they sit together in the list.
        for (b2Fixture* f = slot->body->GetFixtureList(); f; f = f->GetNext()) {
            auto* collider = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            if (collider && (found.empty() || found.back() != collider)) found.push_back(collider);
        }
    }
    return found;
}

PhysicsWorld2D::Slot* PhysicsWorld2D::SlotOf(Object& object) const {
    for (const auto& slot : slots) {
        if (slot->object == &object) return slot.get();
    }
    return nullptr;
}

PhysicsWorld2D::Slot& PhysicsWorld2D::MakeSlot(Object& object, bool enabled) {
    const glm::vec3 position = object.transform.Position();
    const float angle = object.transform.EulerAngles().z;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = b2Vec2(position.x, position.y);
    def.angle = angle / kDegrees;
    def.enabled = enabled;
    auto slot = std::make_unique<Slot>();
    slot->object = &object;
    slot->body = world->CreateBody(&def);
    slot->body->GetUserData().pointer = reinterpret_cast<uintptr_t>(slot.get());
    slot->writtenPosition = {position.x, position.y};
    slot->writtenAngle = angle;
    slots.push_back(std::move(slot));
    return *slots.back();
}

b2Body* PhysicsWorld2D::BodyOf(Object& object) {
    if (Slot* slot = SlotOf(object)) return slot->body;
    if (Body2D* component = object.GetComponent<Body2D>()) return Adopt(*component);
    return MakeSlot(object, true).body;
}

b2Body* PhysicsWorld2D::Adopt(Body2D& component) {
    Object& object = component.GetObject();
    Slot* slot = SlotOf(object);
    // Made static and off; ApplySettings gives it the component's type and state.
    if (!slot) slot = &MakeSlot(object, false);
    if (slot->owner != &component) {
        slot->owner = &component;
        component.world = this;
        component.body = slot->body;
        component.ApplySettings();
    }
    return slot->body;
}

void PhysicsWorld2D::Release(Body2D& component) {
    Slot* slot = SlotOf(component.GetObject());
    component.body = nullptr;
    if (!slot || slot->owner != &component) return;
    slot->owner = nullptr;
    if (slot->body->GetFixtureList()) {
        // The colliders stay behind as scenery.
        slot->body->SetType(b2_staticBody);
        slot->body->SetEnabled(true);
    } else {
        DestroySlot(*slot);
    }
}

void PhysicsWorld2D::ShapesChanged(Object& object) {
    Slot* slot = SlotOf(object);
    if (slot && !slot->owner && !slot->body->GetFixtureList()) DestroySlot(*slot);
}

void PhysicsWorld2D::DestroySlot(Slot& slot) {
    world->DestroyBody(slot.body);
    auto it = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s.get() == &slot; });
    std::iter_swap(it, slots.end() - 1);
    slots.pop_back();
}

b2Body* PhysicsWorld2D::GroundBody() {
    if (!ground) {
        b2BodyDef def;
        ground = world->CreateBody(&def);
    }
    return ground;
}

void PhysicsWorld2D::Teleport(Slot& slot) {
    const glm::vec3 position = slot.object->transform.Position();
    const float angle = slot.object->transform.EulerAngles().z;
    const glm::vec2 at{position.x, position.y};
    if (glm::vec2 gap = at - slot.writtenPosition;
        std::fabs(gap.x) <= kPoseTolerance && std::fabs(gap.y) <= kPoseTolerance &&
        AngleGap(angle, slot.writtenAngle) <= 1e-3f) {
        return;
    }
    slot.body->SetTransform(ToB2(at), angle / kDegrees);
    slot.writtenPosition = at;
    slot.writtenAngle = angle;
    WakeAround(*slot.body);
}

void PhysicsWorld2D::WakeAround(b2Body& body) {
    if (body.GetType() != b2_staticBody) {
        body.SetAwake(true);
    } else {
        // A sleeping body would not notice scenery arriving next to it.
        for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    }
}

void PhysicsWorld2D::Track(Collider2D& collider) { colliders.push_back(&collider); }
void PhysicsWorld2D::Untrack(Collider2D& collider) { std::erase(colliders, &collider); }

void PhysicsWorld2D::SyncPose(Object& object) {
    if (Slot* slot = SlotOf(object)) Teleport(*slot);
}

void PhysicsWorld2D::SyncFromTransforms() {
    for (auto& slot : slots) {
        if (slot->body->IsEnabled()) Teleport(*slot);
    }
}

void PhysicsWorld2D::WriteBackPoses() {
    for (auto& slot : slots) {
        b2Body* body = slot->body;
        if (!slot->owner || body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) continue;
        Transform& transform = slot->object->transform;
        const glm::vec3 was = transform.Position();
        const b2Vec2 p = body->GetPosition();
        transform.SetPosition({p.x, p.y, was.z});
        const float angle = body->GetAngle() * kDegrees;
        glm::vec3 euler = transform.EulerAngles();
        if (AngleGap(euler.z, angle) > 1e-4f) transform.SetEulerAngles({euler.x, euler.y, angle});
        // Read back, so rounding in the transform never looks like a move by code.
        const glm::vec3 now = transform.Position();
        slot->writtenPosition = {now.x, now.y};
        slot->writtenAngle = transform.EulerAngles().z;
    }
}

namespace {
void DeliverTo(Object& receiver, const Collision2D& info, bool begin, bool trigger) {
    if (!receiver.IsAlive() || !receiver.ActiveInHierarchy()) return;
    // Callbacks may add components; walk a snapshot.
    std::vector<Handle<Component>> targets;
    targets.reserve(receiver.Components().size());
    for (const auto& c : receiver.Components()) targets.emplace_back(c.get());
    for (auto& handle : targets) {
        Component* c = handle.Get();
        if (!c) continue;
        if (trigger) {
            begin ? c->OnTriggerEnter(info) : c->OnTriggerExit(info);
        } else {
            begin ? c->OnCollisionEnter(info) : c->OnCollisionExit(info);
        }
    }
}
}  // namespace

void PhysicsWorld2D::DeliverContacts() {
    for (const Contact& c : contacts->TakeEvents()) {
        Collider2D* a = c.a.Get();
        Collider2D* b = c.b.Get();
        if (!a || !b) continue;  // one side went away; nobody is told about a vanished partner
        Handle<Object> objectA(&a->GetObject());
        Handle<Object> objectB(&b->GetObject());
        if (objectA.Get() == nullptr || objectB.Get() == nullptr) continue;

        Collision2D forA{objectB, objectB->tag, c.point, -c.normal, c.velocityB - c.velocityA};
        DeliverTo(*objectA, forA, c.begin, c.trigger);
        if (!objectB || !objectA) continue;
        Collision2D forB{objectA, objectA->tag, c.point, c.normal, c.velocityA - c.velocityB};
        DeliverTo(*objectB, forB, c.begin, c.trigger);
    }
}

void PhysicsWorld2D::OnPhysicsStep(Engine&, float stepSeconds) {
    for (Collider2D* collider : colliders) collider->FollowScale();
    SyncFromTransforms();
    world->Step(stepSeconds, velocityIterations, positionIterations);
    ++steps;
    WriteBackPoses();
    DeliverContacts();
}

}  // namespace engine
