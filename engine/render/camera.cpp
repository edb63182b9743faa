/*
 * Converts points between world, camera, screen and viewport space, and builds the matching matrix
 * for drawing. A point goes from world to view by the object's position and rotation, then to
 * pixels by the size of the view at its depth; the reverse functions undo those steps in the
 * opposite order. Transform, lens settings and screen size are read afresh on every call, so
 * results follow changes at once. The point functions and the matrix share one half-height helper,
 * which keeps drawn pixels and computed positions in agreement.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"

namespace engine {
namespace {
// Keeps the projections finite for degenerate settings (zero size, zero or 180 degree views).
constexpr float kMinExtent = 1e-6f;
// Perspective views need a near plane in front of the eye.
constexpr float kMinPerspectiveNear = 1e-3f;

// Half the view's height in world units; an orthographic view ignores the depth. A 60 degree view
// at depth 10 gives tan(30°) * 10, about 5.77. Depths at or behind the eye give kMinExtent, so
// callers divide by a tiny number, not by zero.
float HalfHeightAtDepth(const Camera& camera, float viewDepth) {
    if (camera.orthographic) return std::max(camera.orthographicSize, kMinExtent);
    const float fov = std::clamp(camera.fieldOfView, 0.01f, 179.0f);
    return std::max(std::tan(glm::radians(fov) * 0.5f) * viewDepth, kMinExtent);
}
}  // namespace

Camera* Camera::Main(const Engine& engine) {
    for (Object* object : engine.FindAllWithTag("MainCamera")) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->IsActiveAndEnabled()) return camera;
        }
    }
    return nullptr;
}

float Camera::PixelWidth() const { return static_cast<float>(GetEngine().screen.Width()); }
float Camera::PixelHeight() const { return static_cast<float>(GetEngine().screen.Height()); }
float Camera::Aspect() const { return PixelWidth() / std::max(PixelHeight(), 1.0f); }

glm::vec3 Camera::WorldToView(const glm::vec3& world) const {
    const Transform& t = GetTransform();
    return glm::inverse(t.Rotation()) * (world - t.Position());
}

glm::vec3 Camera::ViewToWorld(const glm::vec3& view) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

glm::vec3 Camera::ViewToScreen(const glm::vec3& view) const {
    const float halfHeight = HalfHeightAtDepth(*this, view.z);
    const float halfWidth = halfHeight * Aspect();
    const float nx = view.x / halfWidth, ny = view.y / halfHeight;  // -1..1 across the view
    // With orthographicSize 5 on a 600 pixel high screen, view.y 2.5 gives ny 0.5 and lands at
    // pixel 450.
    return {(nx * 0.5f + 0.5f) * PixelWidth(), (ny * 0.5f + 0.5f) * PixelHeight(), view.z};
}

float Camera::WorldUnitsPerPixel(float viewDepth) const {
    return 2.0f * HalfHeightAtDepth(*this, viewDepth) / std::max(PixelHeight(), 1.0f);
}

glm::mat4 Camera::ViewProjection() const {
    const Transform& t = GetTransform();
    // Translation applies first, then the inverse rotation, as in WorldToView.
    const glm::mat4 worldToView = glm::mat4_cast(glm::inverse(t.Rotation())) * glm::translate(glm::mat4(1.0f), -t.Position());
    // A perspective near plane of 0 would give every point the same depth after the division by w.
    const float nearPlane = orthographic ? nearClipPlane : std::max(nearClipPlane, kMinPerspectiveNear);
    const float farPlane = std::max(farClipPlane, nearPlane + kMinExtent);
    const float depthRange = farPlane - nearPlane;
    // Columns first (glm's layout). x and y as ViewToScreen, before the division by w.
    glm::mat4 projection(0.0f);
    if (orthographic) {
        const float halfHeight = HalfHeightAtDepth(*this, 1.0f);
        projection[0][0] = 1.0f / (halfHeight * Aspect());
        projection[1][1] = 1.0f / halfHeight;
        // Maps near to -1 and far to 1: planes at 1 and 3 give z * 1 - 2.
        projection[2][2] = 2.0f / depthRange;
        projection[3][2] = -(farPlane + nearPlane) / depthRange;
        projection[3][3] = 1.0f;
    } else {
        const float halfHeight = HalfHeightAtDepth(*this, 1.0f);  // tan of half the view
        projection[0][0] = 1.0f / (halfHeight * Aspect());
        projection[1][1] = 1.0f / halfHeight;
        // Planes at 1 and 3 give z * 2 - 3, which divided by w = z is -1 at the near plane and 1
        // at the far one.
        projection[2][2] = (farPlane + nearPlane) / depthRange;
        projection[2][3] = 1.0f;  // w = distance along the view
        projection[3][2] = -2.0f * farPlane * nearPlane / depthRange;
    }
    return projection * worldToView;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return ViewToScreen(WorldToView(world)); }

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    // Perspective callers must pass a real depth in z: at 0 the view shrinks to almost a point and
    // the result is practically the camera's position.
    const float halfHeight = HalfHeightAtDepth(*this, screen.z);
    const float halfWidth = halfHeight * Aspect();
    const float nx = screen.x / std::max(PixelWidth(), 1.0f) * 2.0f - 1.0f;
    const float ny = screen.y / std::max(PixelHeight(), 1.0f) * 2.0f - 1.0f;
    return ViewToWorld({nx * halfWidth, ny * halfHeight, screen.z});
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 s = WorldToScreenPoint(world);
    return {s.x / std::max(PixelWidth(), 1.0f), s.y / std::max(PixelHeight(), 1.0f), s.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    return ScreenToWorldPoint({viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z});
}

}  // namespace engine
