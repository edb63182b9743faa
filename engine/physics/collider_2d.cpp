/*
 * Turns collider components into Box2D fixtures on their object's body and keeps them in step with
 * its scale. Attach and Detach follow the enabled hooks, and AddFixtures makes one fixture for
 * each shape that the subclass's BuildShapes emits. Scale is baked into the shapes, since a Box2D
 * body has a position and a rotation but no scale; FollowScale reshapes the fixtures when the
 * scale is no longer builtScale. A collider without area logs a warning and has no fixtures, so
 * methods here have to cope with an empty list.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include <glm/trigonometric.hpp>

#include <box2d/box2d.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/mass.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {
namespace {
// Box2D treats points closer than this as one; shapes thinner than it have no area.
constexpr float kWeld = 0.5f * b2_linearSlop;
constexpr float kMinExtent = 0.001f;

b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }

std::vector<glm::vec2> Scaled(const std::vector<glm::vec2>& points, glm::vec2 scale, glm::vec2 offset) {
    std::vector<glm::vec2> out;
    out.reserve(points.size());
    // The offset is added before scaling, so it grows with the object: point (1, 0) with offset
    // (1, 0) at scale 2 lands on (4, 0).
    for (glm::vec2 p : points) out.push_back((p + offset) * scale);
    return out;
}

// Drops points that Box2D would weld to an earlier one.
std::vector<glm::vec2> Welded(const std::vector<glm::vec2>& points) {
    std::vector<glm::vec2> out;
    for (glm::vec2 p : points) {
        bool close = std::any_of(out.begin(), out.end(), [&](glm::vec2 q) { return glm::length(p - q) < kWeld; });
        if (!close) out.push_back(p);
    }
    return out;
}

// True when the points span an area Box2D can make a convex hull of (not all on one line).
bool SpansArea(const std::vector<glm::vec2>& points) {
    if (points.size() < 3) return false;
    const glm::vec2 p0 = points[0];
    glm::vec2 far = p0;
    for (glm::vec2 p : points) {
        if (glm::length(p - p0) > glm::length(far - p0)) far = p;
    }
    const glm::vec2 axis = far - p0;
    const float length = glm::length(axis);
    // Guards the division below: when the points all lie this close to the first there is no
    // usable axis.
    if (length < b2_linearSlop) return false;
    float widest = 0.0f;
    for (glm::vec2 p : points) {
        const glm::vec2 d = p - p0;
        // The cross product divided by the axis length is the point's distance from the line
        // through p0 and `far`. For (0,0), (4,0), (2,1) the axis is (4,0) and the last point gives
        // 4 * 1 / 4 = 1.
        widest = std::max(widest, std::fabs(axis.x * d.y - axis.y * d.x) / length);
    }
    return widest > b2_linearSlop;
}

// Takes at most b2_maxPolygonVertices points, as the array has no room for more, and they must
// have passed SpansArea. Set builds the convex hull itself.
void AddPolygon(const std::vector<glm::vec2>& points, const std::function<void(const b2Shape&)>& add) {
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (size_t i = 0; i < points.size(); ++i) vertices[i] = ToB2(points[i]);
    b2PolygonShape shape;
    shape.Set(vertices, static_cast<int32>(points.size()));
    add(shape);
}
}  // namespace

void Collider2D::OnEnabled() { Attach(); }
void Collider2D::OnDisabled() { Detach(); }
void Collider2D::OnGoingAway() { Detach(); }

void Collider2D::Rebuild() {
    // Detaching comes first even for an inactive collider; Attach does nothing while `attached` is
    // still true.
    Detach();
    if (IsActiveAndEnabled()) Attach();
}

void Collider2D::Attach() {
    if (!world) world = PhysicsWorld2D::Of(GetEngine());
    if (!world || attached) return;
    attached = true;
    world->Track(*this);
    CreateFixtures();
}

void Collider2D::Detach() {
    // Disabling and going away both end here; the flag makes the second call do nothing.
    if (!world || !attached) return;
    attached = false;
    world->Untrack(*this);
    DestroyFixtures();
}

glm::vec2 Collider2D::CurrentScale() const {
    const glm::vec3 lossy = GetTransform().LossyScale();
    // Signs are dropped so that extents stay positive: a scale of (-2, 1) builds the same shapes
    // as (2, 1).
    return {std::fabs(lossy.x), std::fabs(lossy.y)};
}

namespace {
using AnyShape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

const b2Shape& AsShape(const AnyShape& any) {
    // The explicit return type lets each alternative come back as a reference to the common base;
    // without it the lambda would return copies of different types.
    return std::visit([](const auto& shape) -> const b2Shape& { return shape; }, any);
}

// Copies `shape` over the fixture's own (of the same kind). Box2D keeps the fixture's
// contacts, and the next step judges them with the new shape.
void Overwrite(b2Fixture& fixture, const AnyShape& shape) {
    // The cast holds only if the fixture's shape is of the same class, which FollowScale checks
    // before it calls this.
    std::visit([&](const auto& s) { *static_cast<std::decay_t<decltype(s)>*>(fixture.GetShape()) = s; }, shape);
}
}  // namespace

struct Collider2D::ShapeList {
    std::vector<AnyShape> shapes;
};

Collider2D::ShapeList Collider2D::Shapes(glm::vec2 scale) const {
    ShapeList list;
    // Each shape is copied because BuildShapes passes a local that is gone after the callback.
    // Overrides may emit circles, polygons and edges only: the default branch casts whatever else
    // comes to an edge.
    BuildShapes(scale, [&](const b2Shape& shape) {
        switch (shape.GetType()) {
            case b2Shape::e_circle: list.shapes.emplace_back(static_cast<const b2CircleShape&>(shape)); break;
            case b2Shape::e_polygon: list.shapes.emplace_back(static_cast<const b2PolygonShape&>(shape)); break;
            default: list.shapes.emplace_back(static_cast<const b2EdgeShape&>(shape)); break;
        }
    });
    return list;
}

void Collider2D::CreateFixtures() {
    builtScale = CurrentScale();
    AddFixtures(Shapes(builtScale));
}

void Collider2D::AddFixtures(const ShapeList& list) {
    b2Body* body = world->BodyOf(GetObject());
    for (const AnyShape& shape : list.shapes) {
        b2FixtureDef def;
        // CreateFixture clones the shape, so pointing into `list` is enough for the length of the
        // call.
        def.shape = &AsShape(shape);
        def.density = std::max(0.0f, density);
        def.friction = std::max(0.0f, friction);
        def.restitution = std::max(0.0f, bounciness);
        def.isSensor = isTrigger;
        // Leads from a Box2D fixture back to its collider, so the fixture must not outlive this
        // object.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures.push_back(body->CreateFixture(&def));
    }
    physics_detail::KeepPositiveMass(*body);
    if (fixtures.empty()) world->ShapesChanged(GetObject());
}

void Collider2D::DestroyFixtures() {
    if (fixtures.empty()) return;
    // Box2D destroys a body's fixtures along with it, so the stored pointers hold only while that
    // body lives.
    b2Body* body = fixtures.front()->GetBody();
    for (b2Fixture* fixture : fixtures) body->DestroyFixture(fixture);
    fixtures.clear();
    physics_detail::KeepPositiveMass(*body);
    world->ShapesChanged(GetObject());
}

void Collider2D::FollowScale() {
    const glm::vec2 scale = CurrentScale();
    if (scale == builtScale) return;
    builtScale = scale;
    const ShapeList list = Shapes(scale);
    const std::vector<AnyShape>& shapes = list.shapes;
    // Empty lists count as different, so the code after the check can rely on fixtures.front().
    bool sameKinds = !shapes.empty() && shapes.size() == fixtures.size();
    for (size_t i = 0; sameKinds && i < shapes.size(); ++i) {
        sameKinds = fixtures[i]->GetType() == AsShape(shapes[i]).GetType();
    }
    if (!sameKinds) {
        // Shapes lost, regained or split differently (an outline whose points weld): made anew.
        DestroyFixtures();
        AddFixtures(list);
        return;
    }
    for (size_t i = 0; i < shapes.size(); ++i) Overwrite(*fixtures[i], shapes[i]);
    b2Body* body = fixtures.front()->GetBody();
    // Overwriting a shape leaves the body's mass as it was. At density 1, a 1 x 1 box scaled by 2
    // has to go from mass 1 to 4.
    body->ResetMassData();
    physics_detail::KeepPositiveMass(*body);
    // Refreshes the broad-phase boxes for the new extent.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    world->WakeAround(*body);
}

namespace {
// The object's pose as Box2D places its body: world x, y and the rotation about z.
b2Transform PoseOf(const Object& object) {
    const glm::vec3 position = object.transform.Position();
    return b2Transform(b2Vec2(position.x, position.y), b2Rot(glm::radians(object.transform.EulerAngles().z)));
}
}  // namespace

// Tests against the object's transform, not the body's own pose. An edge has no inside in Box2D,
// so an EdgeCollider2D contains no point.
bool Collider2D::ContainsPoint(glm::vec2 worldPoint) const {
    if (fixtures.empty()) return false;
    const b2Transform pose = PoseOf(GetObject());
    return std::any_of(fixtures.begin(), fixtures.end(),
                       [&](b2Fixture* f) { return f->GetShape()->TestPoint(pose, ToB2(worldPoint)); });
}

std::optional<glm::vec3> Collider2D::WorldCentre() const {
    if (fixtures.empty()) return std::nullopt;
    const b2Transform pose = PoseOf(GetObject());
    // The box is measured unrotated and only its centre is moved into the world, so turning the
    // object does not shift the centre within the shape. A local box from (0,0) to (2,1) has its
    // centre at (1, 0.5); at position (10, 0), turned by 90 degrees, that becomes (9.5, 1).
    const b2Transform local(b2Vec2_zero, b2Rot(0.0f));
    b2AABB box;
    // b2AABB starts out uninitialised, so the first shape has to fill it before Combine can grow
    // it.
    fixtures.front()->GetShape()->ComputeAABB(&box, local, 0);
    for (b2Fixture* fixture : fixtures) {
        const b2Shape& shape = *fixture->GetShape();
        for (int32 child = 0; child < shape.GetChildCount(); ++child) {
            b2AABB part;
            shape.ComputeAABB(&part, local, child);
            box.Combine(part);
        }
    }
    const b2Vec2 centre = b2Mul(pose, box.GetCenter());
    return glm::vec3(centre.x, centre.y, GetObject().transform.Position().z);
}

void BoxCollider2D::BuildShapes(glm::vec2 scale, const std::function<void(const b2Shape&)>& add) const {
    const glm::vec2 extent = size * scale;
    // Written as a negated >= so that NaN is refused too, along with zero and negative sizes.
    if (!(extent.x >= kMinExtent && extent.y >= kMinExtent)) {
        Log::Warning("BoxCollider2D on '" + GetObject().name + "' has no area: it collides with nothing");
        return;
    }
    b2PolygonShape shape;
    // SetAsBox takes half extents: size (2, 1) at scale (3, 2) is 6 x 2 and goes in as 3 and 1.
    shape.SetAsBox(extent.x / 2, extent.y / 2, ToB2(offset * scale), 0.0f);
    add(shape);
}

void CircleCollider2D::BuildShapes(glm::vec2 scale, const std::function<void(const b2Shape&)>& add) const {
    // A circle cannot become an ellipse, so the larger axis decides: radius 0.5 at scale (2, 3)
    // gives 1.5.
    const float r = radius * std::max(scale.x, scale.y);
    if (!(r >= kMinExtent / 2)) {
        Log::Warning("CircleCollider2D on '" + GetObject().name + "' has no area: it collides with nothing");
        return;
    }
    b2CircleShape shape;
    shape.m_p = ToB2(offset * scale);
    shape.m_radius = r;
    add(shape);
}

void PolygonCollider2D::BuildShapes(glm::vec2 scale, const std::function<void(const b2Shape&)>& add) const {
    const std::vector<glm::vec2> outline = Welded(Scaled(points, scale, offset));
    if (!SpansArea(outline)) {
        Log::Warning("PolygonCollider2D on '" + GetObject().name + "' has no area: it collides with nothing");
        return;
    }
    if (outline.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
        AddPolygon(outline, add);
        return;
    }
    // Too many points for one Box2D polygon: cut into a fan of triangles around the first point,
    // so 10 points give up to 8, from (0,1,2) to (0,8,9). Triangles that are too thin are left
    // out.
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        std::vector<glm::vec2> triangle{outline[0], outline[i], outline[i + 1]};
        if (SpansArea(triangle)) AddPolygon(triangle, add);
    }
}

void EdgeCollider2D::BuildShapes(glm::vec2 scale, const std::function<void(const b2Shape&)>& add) const {
    std::vector<glm::vec2> line;
    for (glm::vec2 p : Scaled(points, scale, offset)) {
        // Compares with the last point kept, so a run of tiny steps is not lost: a point is added
        // once the distance reaches b2_linearSlop.
        if (line.empty() || glm::length(p - line.back()) >= b2_linearSlop) line.push_back(p);
    }
    if (line.size() < 2) {
        Log::Warning("EdgeCollider2D on '" + GetObject().name + "' needs two points apart: it collides with nothing");
        return;
    }
    // Neighbouring points make one edge each, so 4 kept points give 3 fixtures.
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        b2EdgeShape shape;
        shape.SetTwoSided(ToB2(line[i]), ToB2(line[i + 1]));
        add(shape);
    }
}

}  // namespace engine
