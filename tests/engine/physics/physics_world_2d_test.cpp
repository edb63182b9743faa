// The 2D physics world driven by the frame loop: gravity, contacts delivered after the step,
// hinges with limits, transforms moved by code, time scale 0, removal inside callbacks.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Body2D;
using engine::BodyType2D;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collision2D;
using engine::Object;

// Notes every contact event its object receives as "enter:Tag", "exit:Tag", "hit:Tag", "left:Tag".
class ContactLog : public engine::Component {
public:
    explicit ContactLog(std::vector<std::string>& events) : events(events) {}
    std::function<void(const Collision2D&)> onHit;

    void OnTriggerEnter(const Collision2D& c) override { events.push_back("enter:" + c.otherTag); }
    void OnTriggerExit(const Collision2D& c) override { events.push_back("exit:" + c.otherTag); }
    void OnCollisionEnter(const Collision2D& c) override {
        events.push_back("hit:" + c.otherTag);
        // Runs after the event has been noted, so the hit is on record even if the callback
        // destroys this object.
        if (onHit) onHit(c);
    }
    void OnCollisionExit(const Collision2D& c) override { events.push_back("left:" + c.otherTag); }

private:
    // Refers to a vector of the test, so that the events can still be read after the object that
    // received them is gone.
    std::vector<std::string>& events;
};

// Calls `step` in every per-step hook (forces and torques belong there).
class EachStep : public engine::Component {
public:
    explicit EachStep(std::function<void()> step) : step(std::move(step)) {}

protected:
    void OnPhysicsStep() override { step(); }

private:
    std::function<void()> step;
};

class PhysicsTest : public ::testing::Test {
protected:
    // The world is added before any scene is booted, so it is there when the builders add
    // colliders. Gravity of 10 keeps the expected numbers round.
    PhysicsTest() { world = &harness.Engine().AddSubsystem<engine::PhysicsWorld2D>(glm::vec2(0.0f, -10.0f)); }

    engine::Engine& E() { return harness.Engine(); }
    void Boot(engine::SceneBuilder build) { harness.Boot("Physics", std::move(build)); }

    // Makes a root object, so its local position is also its place in the world. The tag is what
    // the ContactLog of a partner writes down.
    static Object* Make(engine::Engine& e, const std::string& name, glm::vec2 at, const std::string& tag = "Untagged") {
        Object* o = e.CreateObject(name);
        o->tag = tag;
        o->transform.localPosition = {at.x, at.y, 0.0f};
        return o;
    }

    testsupport::EngineHarness harness;
    engine::PhysicsWorld2D* world = nullptr;
};

TEST_F(PhysicsTest, FallingBodyCoversHalfGTSquaredInOneSecond) {
    Body2D* body = nullptr;
    Object* ball = nullptr;
    Boot([&](engine::Engine& e) {
        ball = Make(e, "Ball", {0.0f, 0.0f});
        // A depth other than 0, to show that writing the body's place back to the transform leaves
        // z alone.
        ball->transform.localPosition.z = 3.0f;
        body = ball->AddComponent<Body2D>();
        ball->AddComponent<CircleCollider2D>();
    });
    harness.Run(60);  // 1 s of 1/60 s frames = 50 steps of 0.02 s
    EXPECT_EQ(world->StepCount(), 50);
    // The speed grows by 0.2 in each step before the move, so the fall is 0.004 * (1 + ... + 50) =
    // 5.1 and not exactly 5. The tolerance of 0.15 leaves room for that.
    EXPECT_NEAR(body->Position().y, -0.5f * 10.0f * 1.0f, 0.15f);
    EXPECT_NEAR(body->Velocity().y, -10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(ball->transform.Position().y, body->Position().y);
    EXPECT_FLOAT_EQ(ball->transform.Position().z, 3.0f) << "the depth is the scene's, not the physics'";
}

TEST_F(PhysicsTest, TriggerCrossedOnceGivesOneEnterAndOneExitToBothSides) {
    std::vector<std::string> runner, gate;
    Boot([&](engine::Engine& e) {
        Object* area = Make(e, "Gate", {0.0f, 0.0f}, "PipeHolder");
        // The gate has a collider and no Body2D, which makes it fixed scenery; it still receives
        // its own events.
        auto* box = area->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {1.0f, 4.0f};
        area->AddComponent<ContactLog>(gate);

        Object* bird = Make(e, "Bird", {-3.0f, 0.0f}, "Player");
        auto* body = bird->AddComponent<Body2D>();
        // Without gravity the bird flies level. The two shapes overlap from x = -0.8 to x = 0.8,
        // half the gate's width plus the radius, so the flight to +6 enters once and leaves once.
        body->SetGravityScale(0.0f);
        body->SetVelocity({6.0f, 0.0f});
        bird->AddComponent<CircleCollider2D>()->radius = 0.3f;
        bird->AddComponent<ContactLog>(runner);
    });
    harness.Run(90);  // x goes from -3 to about +6
    EXPECT_EQ(runner, (std::vector<std::string>{"enter:PipeHolder", "exit:PipeHolder"}));
    EXPECT_EQ(gate, (std::vector<std::string>{"enter:Player", "exit:Player"}));
}

// Colliders of several Box2D fixtures (an edge chain has one per segment, a polygon of more
// than eight points a fan of triangles) are still one partner each.
TEST_F(PhysicsTest, ACollidersManyShapesMakeOneEnterAndOneExit) {
    struct Case {
        const char* name;
        std::function<void(Object&)> shape;  // the scenery's collider
        glm::vec2 ballAt, ballVelocity;
        float gravity;
        std::vector<std::string> ball, scenery;
    };
    // Gives `count` points on a circle, counterclockwise from the positive x axis. With a radius
    // of 1.5 and 12 points, point 0 is (1.5, 0) and point 3 is (0, 1.5).
    const auto ring = [](float radius, int count) {
        std::vector<glm::vec2> points;
        for (int i = 0; i < count; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(count);
            points.push_back({radius * std::cos(a), radius * std::sin(a)});
        }
        return points;
    };
    const Case cases[] = {
        {"a ball rolling along a six-segment edge",
         [](Object& o) {
             // At 5 units/s for 2 s the ball gets from x = -6 to x = 4 at most. It is still on the
             // edge, which ends at 5, so a hit and no exit is expected although it crosses several
             // segments.
             o.AddComponent<engine::EdgeCollider2D>()->points = {{-7, 0}, {-5, 0}, {-3, 0}, {-1, 0}, {1, 0}, {3, 0}, {5, 0}};
         },
         {-6.0f, 0.5f}, {5.0f, 0.0f}, -10.0f, {"hit:Scenery"}, {"hit:Ball"}},
        {"a ball crossing a twelve-point trigger",
         [&](Object& o) {
             auto* outline = o.AddComponent<engine::PolygonCollider2D>();
             // Twelve points are split into several triangles. The ball passes from one to the
             // next inside the outline, and none of these changes may show up as an event.
             outline->points = ring(1.5f, 12);
             outline->isTrigger = true;
         },
         {-4.0f, 0.2f}, {6.0f, 0.0f}, 0.0f, {"enter:Scenery", "exit:Scenery"}, {"enter:Ball", "exit:Ball"}},
        {"a ball rolling over a twelve-point solid and off it",
         [&](Object& o) { o.AddComponent<engine::PolygonCollider2D>()->points = ring(0.4f, 12); },
         {-3.0f, 0.1f}, {6.0f, 0.0f}, 0.0f, {"hit:Scenery", "left:Scenery"}, {"hit:Ball", "left:Ball"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> ball, scenery;
        // Each case needs its own world because gravity differs. The harness is declared after the
        // two logs and so is destroyed before them, while its components still refer to them.
        testsupport::EngineHarness h;
        h.Engine().AddSubsystem<engine::PhysicsWorld2D>(glm::vec2(0.0f, c.gravity));
        h.Boot("Shapes", [&](engine::Engine& e) {
            Object* thing = Make(e, "Scenery", {0.0f, 0.0f}, "Scenery");
            c.shape(*thing);
            thing->AddComponent<ContactLog>(scenery);
            Object* b = Make(e, "Ball", c.ballAt, "Ball");
            auto* body = b->AddComponent<Body2D>();
            body->SetVelocity(c.ballVelocity);
            b->AddComponent<CircleCollider2D>()->radius = 0.5f;
            b->AddComponent<ContactLog>(ball);
        });
        h.Run(120);
        EXPECT_EQ(ball, c.ball) << c.name;
        EXPECT_EQ(scenery, c.scenery) << c.name;
    }
}

TEST_F(PhysicsTest, AColliderSwitchedOffAndOnWithinAStepKeepsItsOverlapUnreported) {
    std::vector<std::string> events;
    engine::Collider2D* gate = nullptr;
    bool toggle = false;
    Boot([&](engine::Engine& e) {
        Object* area = Make(e, "Gate", {0.0f, 0.0f}, "Gate");
        auto* box = area->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {4.0f, 4.0f};
        gate = box;
        // The switch is made inside the step hook, so off and on both fall before the same step is
        // solved. The flag is cleared first and the switch happens once, not in each later step.
        area->AddComponent<EachStep>([&] {
            if (!toggle) return;
            toggle = false;
            gate->SetEnabled(false);
            gate->SetEnabled(true);
        });
        Object* b = Make(e, "Ball", {0.0f, 0.0f}, "Ball");
        b->AddComponent<Body2D>()->SetGravityScale(0.0f);
        b->AddComponent<CircleCollider2D>()->radius = 0.3f;
        b->AddComponent<ContactLog>(events);
    });
    harness.Run(10);
    // The ball sits in the middle of the gate without gravity, so the overlap lasts and just one
    // enter is due. The later checks build on it, hence ASSERT.
    ASSERT_EQ(events, std::vector<std::string>{"enter:Gate"});
    toggle = true;
    harness.Run(10);
    EXPECT_EQ(events, std::vector<std::string>{"enter:Gate"});
    gate->SetEnabled(false);  // between steps: the exit follows the next step
    // Two frames are 0.033 s, longer than a step of 0.02 s, so at least one step runs and can
    // deliver the exit.
    harness.Run(2);
    EXPECT_EQ(events, (std::vector<std::string>{"enter:Gate", "exit:Gate"}));
}

TEST_F(PhysicsTest, SolidContactReportsTheOtherTagOnceWhileResting) {
    std::vector<std::string> ball, ground;
    Collision2D first;
    Boot([&](engine::Engine& e) {
        Object* floor = Make(e, "Floor", {0.0f, -2.0f}, "Ground");
        floor->AddComponent<BoxCollider2D>()->size = {10.0f, 1.0f};
        floor->AddComponent<ContactLog>(ground);

        Object* b = Make(e, "Ball", {0.0f, 1.0f}, "Ball");
        b->AddComponent<Body2D>();
        b->AddComponent<CircleCollider2D>()->radius = 0.5f;
        // The collision is copied out, because the reference given to the callback need not last
        // beyond the call.
        b->AddComponent<ContactLog>(ball)->onHit = [&](const Collision2D& c) { first = c; };
    });
    // Two seconds are far more than the fall takes, so the ball rests on the floor for most of the
    // run. A contact that lasts must not be reported again.
    harness.Run(120);
    EXPECT_EQ(ball, std::vector<std::string>{"hit:Ground"});
    EXPECT_EQ(ground, std::vector<std::string>{"hit:Ball"});
    ASSERT_TRUE(first.other);
    EXPECT_EQ(first.other->name, "Floor");
    // The floor's centre is at -2 and it is 1 high, so its top is at -1.5.
    EXPECT_NEAR(first.point.y, -1.5f, 0.05f);
    EXPECT_NEAR(first.normal.y, 1.0f, 1e-3f) << "points from the floor towards the ball";
    // The ball drops 2 units before it touches, which gives about sqrt(2 * 10 * 2) = 6.3 units/s
    // downwards. The velocity is the other object's as seen from the ball, hence the positive
    // sign.
    EXPECT_GT(first.relativeVelocity.y, 5.0f) << "the floor approaches the falling ball from below";
}

TEST_F(PhysicsTest, HingedFlipperDrivenByTorqueOrMotorStopsAtItsLimit) {
    struct Case {
        const char* name;
        float torque;
        float motorSpeed;
        float expectedAngle;
    };
    for (const Case& c : {Case{"torque up", 200.0f, 0.0f, 30.0f}, Case{"motor down", 0.0f, -360.0f, -20.0f}}) {
        SCOPED_TRACE(c.name);
        testsupport::EngineHarness h;
        // No gravity, so the torque or the motor alone turns the flipper.
        h.Engine().AddSubsystem<engine::PhysicsWorld2D>(glm::vec2(0.0f, 0.0f));
        Object* flipper = nullptr;
        engine::HingeJoint2D* hinge = nullptr;
        h.Boot("Flipper", [&](engine::Engine& e) {
            flipper = Make(e, "Flipper", {2.0f, 1.0f});
            Body2D* body = flipper->AddComponent<Body2D>();
            flipper->AddComponent<BoxCollider2D>()->size = {2.0f, 0.3f};
            hinge = flipper->AddComponent<engine::HingeJoint2D>();
            // The object is at (2, 1), so this anchor puts the pivot at (1, 1) in the world, the
            // point checked at the end of the case.
            hinge->anchor = {-1.0f, 0.0f};  // the flipper's left end
            hinge->SetLimits(true, -20.0f, 30.0f);
            if (c.motorSpeed != 0.0f) hinge->SetMotor(true, c.motorSpeed, 1000.0f);
            // The torque is applied anew in each step. The lambda runs long after the scene
            // builder has returned, so it holds copies of the pointer and the torque and not
            // references to the builder's locals.
            flipper->AddComponent<EachStep>([body, t = c.torque] { body->AddTorque(t); });
        });
        h.Run(90);
        EXPECT_NEAR(hinge->JointAngle(), c.expectedAngle, 1.0f);
        const float z = flipper->transform.EulerAngles().z;
        // Euler angles may come back in the range 0 to 360, where -20 degrees reads as 340; 340 -
        // 360 gives the signed angle again.
        EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, c.expectedAngle, 1.0f);
        // The pivot stays put while the flipper turns about it.
        const glm::vec3 pivot = flipper->transform.TransformPoint({-1.0f, 0.0f, 0.0f});
        EXPECT_NEAR(pivot.x, 1.0f, 0.02f);
        EXPECT_NEAR(pivot.y, 1.0f, 0.02f);
    }
}

TEST_F(PhysicsTest, TransformMovedByCodeTeleportsTheBodyAndKeepsItsVelocity) {
    Object* mover = nullptr;
    Body2D* body = nullptr;
    std::vector<std::string> gate;
    Boot([&](engine::Engine& e) {
        mover = Make(e, "Mover", {0.0f, 0.0f}, "Mover");
        body = mover->AddComponent<Body2D>();
        body->SetGravityScale(0.0f);
        // A slow upward speed that should outlast the jump: a body that lost it would stay at
        // exactly y = 5 and fail the checks on position and velocity.
        body->SetVelocity({0.0f, 1.0f});
        mover->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};

        Object* area = Make(e, "Area", {20.0f, 0.0f});
        auto* box = area->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        area->AddComponent<ContactLog>(gate);
    });
    harness.Run(3);
    mover->transform.SetPosition({10.0f, 5.0f, 0.0f});
    harness.Run(3);  // 2 or 3 steps at 1 unit/s after the jump
    EXPECT_NEAR(body->Position().x, 10.0f, 1e-4f);
    // Three steps of 0.02 s at 1 unit/s add 0.06, which is why the tolerance is 0.07.
    EXPECT_NEAR(body->Position().y, 5.0f, 0.07f);
    EXPECT_GT(body->Position().y, 5.0f);
    EXPECT_FLOAT_EQ(body->Velocity().y, 1.0f);

    // Scenery (a bare collider) moved onto the body by code is noticed too.
    E().Find("Area")->transform.SetPosition(mover->transform.Position());
    harness.Run(2);
    EXPECT_EQ(gate, std::vector<std::string>{"enter:Mover"});
}

TEST_F(PhysicsTest, NothingMovesOrStepsAtTimeScaleZero) {
    Body2D* body = nullptr;
    Boot([&](engine::Engine& e) {
        body = Make(e, "Ball", {0.0f, 4.0f})->AddComponent<Body2D>();
        // The sideways speed would move the ball even without gravity, so an unchanged position
        // means that no step was taken at all.
        body->SetVelocity({1.0f, 0.0f});
    });
    E().time.SetTimeScale(0.0f);
    harness.Run(30);
    EXPECT_EQ(world->StepCount(), 0);
    // Exact equality is right here: with no step there is no rounding.
    EXPECT_EQ(body->Position(), glm::vec2(0.0f, 4.0f));
    E().time.SetTimeScale(1.0f);
    harness.Run(3);
    EXPECT_GT(world->StepCount(), 0);
    EXPECT_LT(body->Position().y, 4.0f);
}

TEST_F(PhysicsTest, DestroyingFromACallbackRemovesTheBodyAndItsContactsSafely) {
    std::vector<std::string> floorEvents, ballEvents;
    Boot([&](engine::Engine& e) {
        Object* floor = Make(e, "Floor", {0.0f, -1.0f}, "Ground");
        floor->AddComponent<BoxCollider2D>()->size = {10.0f, 1.0f};
        floor->AddComponent<ContactLog>(floorEvents);
        for (float x : {-2.0f, 0.0f, 2.0f}) {
            Object* b = Make(e, "Ball", {x, 0.2f}, "Ball");
            b->AddComponent<Body2D>();
            b->AddComponent<CircleCollider2D>()->radius = 0.5f;
            // The ball is destroyed while the contacts of the step are still being delivered. `b`
            // is captured by value because the loop variable is gone by then.
            b->AddComponent<ContactLog>(ballEvents)->onHit = [b, &e](const Collision2D&) { e.Destroy(b); };
        }
    });
    // The count includes the floor: a collider without a Body2D gets a body in the world too, so 1
    // + 3 = 4.
    EXPECT_EQ(world->BodyCount(), 4);
    // The balls have 0.2 to fall to the floor's top at -0.5, which takes about 0.2 s of the 0.5 s
    // run.
    harness.Run(30);
    EXPECT_EQ(world->BodyCount(), 1) << "only the floor is left";
    EXPECT_EQ(floorEvents, (std::vector<std::string>{"hit:Ball", "hit:Ball", "hit:Ball"}))
        << "a destroyed partner sends no exit";
    EXPECT_EQ(ballEvents.size(), 3u);
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsCollidersAsStaticScenery) {
    Object* crate = nullptr;
    Boot([&](engine::Engine& e) {
        crate = Make(e, "Crate", {0.0f, 3.0f});
        crate->AddComponent<Body2D>();
        crate->AddComponent<BoxCollider2D>();
    });
    harness.Run(6);
    const float y = crate->transform.Position().y;
    EXPECT_LT(y, 3.0f);
    // Just the component goes; the object and its box stay. The world has to turn the box into
    // scenery at the place the crate had reached.
    E().Destroy(crate->GetComponent<Body2D>());
    harness.Run(30);
    EXPECT_FLOAT_EQ(crate->transform.Position().y, y);
    // Still 1, since the box now stands as a fixed body. It goes when the last collider is
    // destroyed and a frame has run.
    EXPECT_EQ(world->BodyCount(), 1);
    E().Destroy(crate->GetComponent<BoxCollider2D>());
    harness.Run(1);
    EXPECT_EQ(world->BodyCount(), 0);
}

TEST_F(PhysicsTest, SimulatedOffStopsTheBodyAndItsContacts) {
    std::vector<std::string> events;
    Body2D* body = nullptr;
    Boot([&](engine::Engine& e) {
        Object* b = Make(e, "Ball", {0.0f, 2.0f});
        body = b->AddComponent<Body2D>();
        b->AddComponent<CircleCollider2D>();
        b->AddComponent<ContactLog>(events);
        Object* floor = Make(e, "Floor", {0.0f, -1.0f}, "Ground");
        floor->AddComponent<BoxCollider2D>()->size = {10.0f, 1.0f};
    });
    harness.Run(3);
    body->SetSimulated(false);
    const glm::vec2 held = body->Position();
    // Two seconds would be plenty to reach the floor, so the unchanged position and the empty log
    // show that the body is left out of the simulation.
    harness.Run(120);
    EXPECT_EQ(body->Position(), held);
    EXPECT_TRUE(events.empty());
    body->SetSimulated(true);
    // Switched on again, the body falls from where it was held, and the floor is reported once.
    harness.Run(120);
    EXPECT_EQ(events, std::vector<std::string>{"hit:Ground"});
}

TEST_F(PhysicsTest, ShapesWithoutAreaAreLoggedAndCollideWithNothing) {
    struct Case {
        const char* message;
        std::function<engine::Collider2D*(Object&)> add;
    };
    // Each entry adds one collider with a degenerate shape and returns it, so that the loop can
    // ask that very collider whether it has a shape.
    const std::vector<Case> cases{
        {"BoxCollider2D on 'Shape' has no area", [](Object& o) { auto* c = o.AddComponent<BoxCollider2D>(); c->size = {0.0f, 1.0f}; return c; }},
        {"CircleCollider2D on 'Shape' has no area", [](Object& o) { auto* c = o.AddComponent<CircleCollider2D>(); c->radius = -1.0f; return c; }},
        {"PolygonCollider2D on 'Shape' has no area", [](Object& o) {
             auto* c = o.AddComponent<engine::PolygonCollider2D>();
             // Four points on one line: enough of them for a polygon, but they enclose nothing.
             c->points = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
             return c;
         }},
        {"EdgeCollider2D on 'Shape' needs two points apart", [](Object& o) {
             auto* c = o.AddComponent<engine::EdgeCollider2D>();
             // Two points in the same place make a segment of length 0.
             c->points = {{1, 1}, {1, 1}};
             return c;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        testsupport::EngineHarness h;
        auto& w = h.Engine().AddSubsystem<engine::PhysicsWorld2D>();
        engine::Collider2D* made = nullptr;
        h.Boot("Bad", [&](engine::Engine& e) { made = c.add(*Make(e, "Shape", {0, 0})); });
        h.Run(2);
        EXPECT_TRUE(h.Log().Contains(c.message, engine::LogLevel::Warning));
        EXPECT_FALSE(made->HasShape());
        // A collider without a shape leaves no body behind in the world either.
        EXPECT_EQ(w.BodyCount(), 0);
    }
}

TEST_F(PhysicsTest, PolygonsAndEdgesMakeShapesThatHoldABodyUp) {
    Body2D* body = nullptr;
    Boot([&](engine::Engine& e) {
        Object* slope = Make(e, "Slope", {0.0f, 0.0f});
        // The middle point lies straight below the rock, so the rock lands where two segments
        // meet.
        slope->AddComponent<engine::EdgeCollider2D>()->points = {{-5, -1}, {0, -1}, {5, -1}};
        Object* rock = Make(e, "Rock", {0.0f, 1.0f});
        body = rock->AddComponent<Body2D>();
        auto* outline = rock->AddComponent<engine::PolygonCollider2D>();
        for (int i = 0; i < 12; ++i) {  // twelve points: more than one convex shape holds
            const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
            outline->points.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
        }
    });
    harness.Run(120);
    // The line is at y = -1 and the rock's radius is 0.5. Resting on a flat side and not on a
    // corner it sits at about -0.517, since 0.5 * cos(15 degrees) = 0.483, and the tolerance
    // covers both.
    EXPECT_NEAR(body->Position().y, -0.5f, 0.05f);
    // The area is 3 * 0.5 * 0.5 = 0.75. That the mass equals it shows a density of 1 and that the
    // pieces of the outline neither overlap nor leave gaps.
    EXPECT_NEAR(body->Mass(), 3.0f * 0.25f, 0.01f) << "a dodecagon of circumradius r has area 3 r^2";
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsScaleAndKeepAnOverlapThroughTheChange) {
    std::vector<std::string> events;
    Object* pulse = nullptr;
    Object* holder = nullptr;
    Boot([&](engine::Engine& e) {
        holder = Make(e, "Holder", {0.0f, 0.0f});
        pulse = e.CreateObject("Pulse", holder);
        pulse->tag = "Obstacle";
        auto* disc = pulse->AddComponent<CircleCollider2D>();
        disc->isTrigger = true;
        disc->radius = 0.5f;
        Object* piece = Make(e, "Piece", {1.0f, 0.0f}, "Player");
        piece->AddComponent<Body2D>()->SetGravityScale(0.0f);
        piece->AddComponent<CircleCollider2D>()->radius = 0.1f;
        piece->AddComponent<ContactLog>(events);
    });
    harness.Run(5);
    EXPECT_TRUE(events.empty()) << "a disc of radius 0.5 is 0.4 short of the piece";

    // Pulsing between 2 and 3 times the size, through the parent too: always over the piece.
    for (int frame = 0; frame < 60; ++frame) {
        // The sine keeps the size between 2 and 3, so the radius is at least 0.5 * 2 = 1 and the
        // disc reaches the piece at x = 1. Parent and child take turns in carrying the scale while
        // the other has 1, so the product is the size either way.
        const float size = 2.0f + 0.5f * (1.0f + std::sin(static_cast<float>(frame) * 0.7f));
        (frame % 2 ? holder : pulse)->transform.localScale = {size, size, 0.0f};
        (frame % 2 ? pulse : holder)->transform.localScale = {1.0f, 1.0f, 1.0f};
        harness.Run(1);
    }
    EXPECT_EQ(events, std::vector<std::string>{"enter:Obstacle"}) << "one overlap, however often it was resized";

    // The last pass left the holder at a scale of about 2.28, so the disc's radius is now 0.5 *
    // 0.5 * 2.28 = 0.57. With the piece's 0.1 that is short of the distance of 1, and the overlap
    // ends.
    pulse->transform.localScale = {0.5f, 0.5f, 1.0f};
    harness.Run(3);
    EXPECT_EQ(events, (std::vector<std::string>{"enter:Obstacle", "exit:Obstacle"}));

    // Squashed to nothing it has no shape; grown back it has one again.
    pulse->transform.localScale = {0.0f, 0.0f, 1.0f};
    harness.Run(3);
    EXPECT_FALSE(pulse->GetComponent<CircleCollider2D>()->HasShape());
    // Together with the holder's scale the radius is about 3.4, well over the piece, so a new
    // enter is due.
    pulse->transform.localScale = {3.0f, 3.0f, 1.0f};
    harness.Run(3);
    EXPECT_TRUE(pulse->GetComponent<CircleCollider2D>()->HasShape());
    EXPECT_EQ(events, (std::vector<std::string>{"enter:Obstacle", "exit:Obstacle", "enter:Obstacle"}));
}

TEST_F(PhysicsTest, AResizedBodyWeighsAndRestsByItsNewSize) {
    Body2D* body = nullptr;
    Object* crate = nullptr;
    Boot([&](engine::Engine& e) {
        // The floor's top is at y = 0, so a crate one unit high starts at rest with its centre at
        // 0.5.
        Make(e, "Floor", {0.0f, -0.5f})->AddComponent<BoxCollider2D>()->size = {10.0f, 1.0f};
        crate = Make(e, "Crate", {0.0f, 0.5f});
        body = crate->AddComponent<Body2D>();
        crate->AddComponent<BoxCollider2D>();
    });
    harness.Run(60);
    EXPECT_NEAR(body->Mass(), 1.0f, 1e-4f);
    EXPECT_NEAR(body->Position().y, 0.5f, 0.02f);
    // Growing about its centre, the crate now reaches 1.5 below it, down to y = -1 and deep into
    // the floor. The world has to push it out again.
    crate->transform.localScale = {2.0f, 3.0f, 1.0f};
    harness.Run(90);
    // The mass follows the scaled area, 2 * 3 = 6, where the unit box weighed 1.
    EXPECT_NEAR(body->Mass(), 6.0f, 1e-3f);
    EXPECT_NEAR(body->Position().y, 1.5f, 0.02f) << "pushed up out of the floor to rest on its new bottom";
}

}  // namespace
