// Shapes that give a 2D physics body its extent: box, circle, polygon and edge chain. A
// collider joins the Body2D on its own object; an object without one gets a static body of
// its own, so plain scenery collides and moves when code moves its transform.
// Relies on the PhysicsWorld2D subsystem. Shapes follow the object's scale: before each step
// a collider whose scale changed is resized in place, so an overlap that lasts through the
// change is not reported again. After changing a shape's fields, call Rebuild().
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsWorld2D;

class Collider2D : public Component {
public:
    // A trigger reports overlaps (OnTriggerEnter/Exit) and never pushes anything.
    bool isTrigger = false;
    glm::vec2 offset{0.0f};  // shape centre relative to the object, local units
    float density = 1.0f;    // kg per square unit
    float friction = 0.4f;
    float bounciness = 0.0f;  // 0: no bounce, 1: keeps all its speed

    // Makes the shape again from the current fields (and the object's scale); its contacts
    // start afresh.
    void Rebuild();
    bool HasShape() const { return !fixtures.empty(); }

    // Point queries against the object where its transform is now (not where the last step
    // left the body), so a pointer meets what was drawn this frame.
    // Whether the shape holds the world point (x, y); an edge chain holds none.
    bool ContainsPoint(glm::vec2 worldPoint) const;
    // The centre of the shape's bounds in world space, at the object's z; none without a shape.
    std::optional<glm::vec3> WorldCentre() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnGoingAway() override;

    // Adds this collider's shapes (already scaled to world units) through `add`; logs and
    // adds none when the fields describe no area or length.
    virtual void BuildShapes(glm::vec2 scale, const std::function<void(const b2Shape&)>& add) const = 0;

private:
    friend class PhysicsWorld2D;
    void Attach();
    void Detach();
    struct ShapeList;  // shapes made from the fields, before they become fixtures
    ShapeList Shapes(glm::vec2 scale) const;
    void CreateFixtures();
    void AddFixtures(const ShapeList& shapes);
    void DestroyFixtures();
    // Called by the world before each step: takes the object's new scale, if it changed.
    void FollowScale();
    glm::vec2 CurrentScale() const;

    PhysicsWorld2D* world = nullptr;
    bool attached = false;
    glm::vec2 builtScale{1.0f};  // the scale the fixtures were made for
    std::vector<b2Fixture*> fixtures;
};

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.0f};  // full width and height, local units; both must be > 0

protected:
    void BuildShapes(glm::vec2 scale, const std::function<void(const b2Shape&)>& add) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // local units, scaled by the larger of the object's x and y scale

protected:
    void BuildShapes(glm::vec2 scale, const std::function<void(const b2Shape&)>& add) const override;
};

// A closed outline. Up to eight points make one convex shape (their convex hull); more points
// are split into a fan of triangles from the first point, which covers convex and star-shaped
// outlines.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<glm::vec2> points;  // local units, counter-clockwise or clockwise

protected:
    void BuildShapes(glm::vec2 scale, const std::function<void(const b2Shape&)>& add) const override;
};

// An open line through the points: thin walls, slopes, the floor of a level. Its area is zero,
// so it adds no mass.
class EdgeCollider2D : public Collider2D {
public:
    std::vector<glm::vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};  // local units, at least two

protected:
    void BuildShapes(glm::vec2 scale, const std::function<void(const b2Shape&)>& add) const override;
};

}  // namespace engine
