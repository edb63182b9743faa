// Scene objects as pointer targets. An object takes the pointer through its 2D collider (hit
// where the ray from the main camera through the pointer meets the object's plane, z = the
// object's z) or through a HitArea (a local box, by default its mesh's bounds). The UiSystem
// asks WorldPointerTargets what is under a pointer that no UI element takes, and sends that
// object the same events as a UI element. The UiSystem must be there (an app adds it; a
// canvas or a HitArea adds it on first use; a collider does not). Relies on the main camera
// (engine_render) and on the PhysicsWorld2D, when the engine has one.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/mesh.h"

namespace engine {

class Engine;
class Object;

// A box in the object's local space that takes the pointer, for objects without physics.
class HitArea : public Component {
public:
    // None: the bounds of the object's mesh (its MeshRenderer's); without a mesh it takes nothing.
    std::optional<Bounds> box;

    std::optional<Bounds> LocalBox() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

struct WorldHit {
    Object* object = nullptr;
    float distance = 0.0f;  // along the ray from the camera's near plane
    glm::vec3 point{0.0f};  // where the ray meets the collider's plane or the box, world space
};

class WorldPointerTargets {
public:
    explicit WorldPointerTargets(Engine& engine) : engine(engine) {}

    // The nearest collider or hit area under a screen point; on equal distances the one whose
    // object draws with the higher sorting order. None without a main camera.
    std::optional<WorldHit> Pick(glm::vec2 screenPoint) const;
    // The screen point of the centre of the object's collider or hit area seen through the
    // main camera; none without either, without a main camera, or behind it.
    std::optional<glm::vec2> ScreenCentre(const Object& object) const;

    void Add(HitArea& area);
    void Remove(HitArea& area);

private:
    Engine& engine;
    std::vector<Handle<HitArea>> areas;
};

}  // namespace engine
