// A world camera: orthographic (half height in world units) or perspective (vertical field
// of view), near/far planes, background colour and depth (lower draws first). It looks
// along its object's +z with y up, and maps between world points and screen pixels
// (origin bottom left) over the whole Screen.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class Engine;

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view's height, world units
    float fieldOfView = 60.0f;      // vertical, degrees (perspective only)
    float nearClipPlane = 0.3f;     // world units in front of the camera
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;             // cameras draw in increasing depth; the first one clears

    // The first enabled camera on an active object tagged "MainCamera"; none if there is none.
    static Camera* Main(const Engine& engine);

    // Width / height of the screen it draws to.
    float Aspect() const;
    float PixelWidth() const;
    float PixelHeight() const;

    // Screen pixels and, in z, the distance in front of the camera along its view direction.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // Viewport coordinates: 0..1 across the screen, z as above.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

    // Camera space: x right, y up, z forward, in world units (the object's scale is ignored).
    glm::vec3 WorldToView(const glm::vec3& world) const;
    glm::vec3 ViewToWorld(const glm::vec3& view) const;
    // Screen pixels of a camera-space point; z passes through. Perspective needs view.z > 0.
    glm::vec3 ViewToScreen(const glm::vec3& view) const;
    // World units per screen pixel at `viewDepth` in front of the camera.
    float WorldUnitsPerPixel(float viewDepth) const;
    // World points to clip space (x, y, z in -w..w between the near and far planes), placing
    // points where WorldToScreenPoint does.
    glm::mat4 ViewProjection() const;
};

}  // namespace engine
