/*
 * Converts between an object's local position, rotation and scale and their world values. Only
 * local values are stored: each world getter recurses up through the parents, and each world
 * setter converts its argument into the parent's space first. Nothing is cached, so a change to a
 * parent shows in the next read of its children.
 */
#include "engine/core/transform.h"

#include <cmath>

#include "engine/core/object.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

namespace engine {
namespace {
// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 by adding a full turn.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Tiny negative rounding errors must not read as 359.99999.
    if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
    return wrapped;
}

// 1/s, or 0 for an axis squashed flat: the pseudo-inverse of a scale.
float InverseScale(float s) { return s == 0.0f ? 0.0f : 1.0f / s; }
}  // namespace

Transform* Transform::Parent() const {
    Object* parent = owner.Parent();
    return parent ? &parent->transform : nullptr;
}

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // Builds Ry * Rx * Rz; the rightmost factor acts on a vector first, which gives the order z,
    // x, y.
    return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::mat4_cast(localRotation);
    // Scaling the columns of the rotation equals R * S, so scale applies before rotation.
    m[0] *= localScale.x;
    m[1] *= localScale.y;
    m[2] *= localScale.z;
    m[3] = glm::vec4(localPosition, 1.0f);
    return m;
}

glm::mat4 Transform::LocalToWorld() const {
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::mat4 Transform::WorldToLocal() const {
    // (T R S)^-1 = S^-1 R^T T^-1, with S^-1 taken per axis.
    glm::mat4 m = glm::transpose(glm::mat4_cast(localRotation));
    // Rotates the negated position, giving R^T T^-1, before the scale is divided out.
    m[3] = m * glm::vec4(-localPosition, 1.0f);
    const glm::vec3 inverseScale{InverseScale(localScale.x), InverseScale(localScale.y), InverseScale(localScale.z)};
    // Multiplying each column by component scales the rows, which is S^-1 from the left. The 1 in
    // w leaves the bottom row intact.
    for (int column = 0; column < 4; ++column) m[column] *= glm::vec4(inverseScale, 1.0f);
    const Transform* parent = Parent();
    // The parent's inverse acts first on a world point, the reverse of the order in LocalToWorld.
    return parent ? m * parent->WorldToLocal() : m;
}

glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = Parent();
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = Parent();
    localRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    // Multiplies per axis and ignores rotation: 2 on the parent and 3 here give 6, which is exact
    // only while the axes stay aligned.
    return parent ? parent->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerToQuat(degrees); }
glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::Rotate(const glm::vec3& degrees, Space space) {
    const glm::quat turn = EulerToQuat(degrees);
    // A turn multiplied on the right acts about the object's own axes, one on the left about the
    // world's. Normalizing keeps rounding errors from building up over repeated turns.
    if (space == Space::Self) {
        localRotation = glm::normalize(localRotation * turn);
    } else {
        SetRotation(glm::normalize(turn * Rotation()));
    }
}

void Transform::RotateAround(const glm::vec3& worldPoint, const glm::vec3& worldAxis, float degrees) {
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(worldAxis));
    SetPosition(worldPoint + turn * (Position() - worldPoint));
    SetRotation(glm::normalize(turn * Rotation()));
}

void Transform::Translate(const glm::vec3& offset, Space space) {
    if (space == Space::Self) {
        // The offset is rotated but not scaled, so its length is in world units even under a
        // scaled parent.
        SetPosition(Position() + Rotation() * offset);
    } else {
        SetPosition(Position() + offset);
    }
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

}  // namespace engine
