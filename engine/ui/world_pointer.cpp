/*
 * Finds the scene object under a screen point, and the screen point where an object's centre
 * appears. Picking turns the point into a ray bounded by the camera's clip planes, measures
 * colliders and enabled hit areas along it, and keeps one best hit. Hit areas join and leave a
 * shared list as they are enabled and disabled, while colliders are read from the physics world at
 * each pick. The list holds handles, so an entry whose area is gone is skipped.
 */
#include "engine/ui/world_pointer.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

struct Ray {
    glm::vec3 origin;     // on the near plane
    glm::vec3 direction;  // unit length
    float length;         // to the far plane
};

std::optional<Ray> RayThrough(const Camera& camera, glm::vec2 screenPoint) {
    const glm::vec3 nearPoint = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera.nearClipPlane});
    const glm::vec3 farPoint = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera.farClipPlane});
    const float length = glm::length(farPoint - nearPoint);
    // The negated comparison also rejects NaN, and a zero length must not reach the division
    // below.
    if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
    return Ray{nearPoint, (farPoint - nearPoint) / length, length};
}

// Where the ray meets the plane z = `planeZ`, as a distance along it.
std::optional<float> PlaneDistance(const Ray& ray, float planeZ) {
    if (std::fabs(ray.direction.z) < 1e-6f) return std::nullopt;
    const float t = (planeZ - ray.origin.z) / ray.direction.z;
    // Only the stretch between the clip planes counts; a negative t lies behind the near plane.
    if (t < 0.0f || t > ray.length) return std::nullopt;
    return t;
}

// Slab test of the ray against a box in the space that `toWorld` maps to the world. The box
// becomes a parallelepiped whose faces are tested along their normals, which needs no inverse:
// an object scaled to zero on one axis still takes the pointer on its flat face.
std::optional<float> BoxDistance(const Ray& ray, const Bounds& box, const glm::mat4& toWorld) {
    const glm::vec3 centre(toWorld * glm::vec4(box.center, 1.0f));
    glm::vec3 half[3];
    for (int axis = 0; axis < 3; ++axis) half[axis] = glm::vec3(toWorld[axis]) * (box.size[axis] * 0.5f);
    // A flattened axis still needs a direction to span the faces across it.
    glm::vec3 edge[3];
    int flat = 0;
    for (int axis = 0; axis < 3; ++axis) {
        edge[axis] = half[axis];
        if (!(glm::length(half[axis]) > 1e-9f)) ++flat;
    }
    if (flat > 1) return std::nullopt;  // a line or a point: nothing to hit
    for (int axis = 0; axis < 3; ++axis) {
        if (glm::length(half[axis]) > 1e-9f) continue;
        // With a single flat axis, the other two span the face and their normal stands in for the
        // missing edge. If those two are parallel this yields NaN, and the area test below rejects
        // the box.
        edge[axis] = glm::normalize(glm::cross(half[(axis + 1) % 3], half[(axis + 2) % 3]));
    }
    // These limits clip the hit to the ray's own stretch; an origin inside the box gives distance
    // 0.
    float enter = 0.0f, leave = ray.length;
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 across = glm::cross(edge[(axis + 1) % 3], edge[(axis + 2) % 3]);
        const float area = glm::length(across);
        if (!(area > 1e-12f)) return std::nullopt;
        const glm::vec3 normal = across / area;
        // Half the box's extent along this normal. For a flattened axis it is about 0, so both
        // faces nearly coincide; the final test is strict, so enter equal to leave still counts as
        // a hit.
        const float thickness = std::fabs(glm::dot(normal, half[axis]));
        const float from = glm::dot(normal, ray.origin - centre);
        const float speed = glm::dot(normal, ray.direction);
        // A ray parallel to these two faces either misses the slab entirely or is not limited by
        // it.
        if (std::fabs(speed) < 1e-9f) {
            if (std::fabs(from) > thickness) return std::nullopt;
            continue;
        }
        const float a = (-thickness - from) / speed;
        const float b = (thickness - from) / speed;
        // The sign of speed decides which face comes first, hence min and max. Thickness 1, from
        // -5 and speed 1 give a = 4 and b = 6. The latest entry and the earliest exit over the
        // three slabs bound the part inside the box.
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    if (enter > leave) return std::nullopt;
    return enter;
}

int SortingOrderOf(const Object& object) {
    const auto* renderer = object.GetComponent<WorldRenderer>();
    return renderer ? renderer->sortingOrder : 0;
}

// Nearer wins; on a tie (a flat 2D scene) the one drawn on top.
bool Better(const WorldHit& candidate, const std::optional<WorldHit>& best) {
    if (!best) return true;
    // The tolerance grows with distance: 0.0001 up to distance 1, 0.002 at distance 20.
    const float tie = 1e-4f * std::max(1.0f, best->distance);
    if (std::fabs(candidate.distance - best->distance) > tie) return candidate.distance < best->distance;
    // Equal orders keep the earlier hit, so a collider wins over a hit area, because Pick tests
    // colliders first.
    return SortingOrderOf(*candidate.object) > SortingOrderOf(*best->object);
}

}  // namespace

// An explicit box wins over the mesh. The bounds are read on each call, so a replaced mesh takes
// effect at the next pick.
std::optional<Bounds> HitArea::LocalBox() const {
    if (box) return box;
    const auto* renderer = GetObject().GetComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh) return std::nullopt;
    return renderer->mesh->bounds;
}

void HitArea::OnEnabled() { UiSystem::Ensure(GetEngine()).WorldTargets().Add(*this); }

void HitArea::OnDisabled() {
    // Looks the system up without Ensure, so disabling an area does not create one just to leave
    // its list.
    if (UiSystem* ui = UiSystem::Find(GetEngine())) ui->WorldTargets().Remove(*this);
}

void WorldPointerTargets::Add(HitArea& area) {
    // Adding an area twice leaves one entry.
    if (std::none_of(areas.begin(), areas.end(), [&](const Handle<HitArea>& a) { return a.Get() == &area; })) {
        areas.emplace_back(&area);
    }
}

void WorldPointerTargets::Remove(HitArea& area) {
    // Entries whose area no longer exists are dropped in the same pass.
    std::erase_if(areas, [&](const Handle<HitArea>& a) { return !a || a.Get() == &area; });
}

std::optional<WorldHit> WorldPointerTargets::Pick(glm::vec2 screenPoint) const {
    const Camera* camera = Camera::Main(engine);
    if (!camera) return std::nullopt;
    const std::optional<Ray> ray = RayThrough(*camera, screenPoint);
    if (!ray) return std::nullopt;

    std::optional<WorldHit> best;
    if (const PhysicsWorld2D* physics = engine.GetSubsystem<PhysicsWorld2D>()) {
        for (Collider2D* collider : physics->Colliders()) {
            Object& object = collider->GetObject();
            if (object.IsGoingAway()) continue;
            const std::optional<float> t = PlaneDistance(*ray, object.transform.Position().z);
            if (!t) continue;
            const glm::vec3 point = ray->origin + *t * ray->direction;
            // The collider is tested in x and y only, at the point where the ray crosses the
            // object's own z plane.
            if (!collider->ContainsPoint({point.x, point.y})) continue;
            const WorldHit hit{&object, *t, point};
            if (Better(hit, best)) best = hit;
        }
    }
    for (const Handle<HitArea>& handle : areas) {
        const HitArea* area = handle.Get();
        if (!area || !area->IsActiveAndEnabled() || area->GetObject().IsGoingAway()) continue;
        const std::optional<Bounds> box = area->LocalBox();
        if (!box) continue;
        Object& object = area->GetObject();
        const std::optional<float> t = BoxDistance(*ray, *box, object.transform.LocalToWorld());
        if (!t) continue;
        const WorldHit hit{&object, *t, ray->origin + *t * ray->direction};
        if (Better(hit, best)) best = hit;
    }
    return best;
}

std::optional<glm::vec2> WorldPointerTargets::ScreenCentre(const Object& object) const {
    std::optional<glm::vec3> centre;
    for (const Collider2D* collider : object.GetComponents<Collider2D>()) {
        // The assignment is intended: the first collider that yields a centre ends the search, and
        // hit areas are consulted only when none does.
        if ((centre = collider->WorldCentre())) break;
    }
    if (!centre) {
        for (const HitArea* area : object.GetComponents<HitArea>()) {
            if (!area->IsActiveAndEnabled()) continue;
            if (const std::optional<Bounds> box = area->LocalBox()) {
                centre = object.transform.TransformPoint(box->center);
                break;
            }
        }
    }
    const Camera* camera = Camera::Main(engine);
    if (!centre || !camera) return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(*centre);
    // A point behind the camera could still project to plausible x and y, so depth must be
    // positive.
    if (!(screen.z > 0.0f)) return std::nullopt;
    return glm::vec2(screen.x, screen.y);
}

}  // namespace engine
