// Position, rotation and scale of an object relative to its parent. World values are derived
// on demand by walking the parents. Axes: x right, y up, z forward (away from a default camera).
// Euler angles are degrees, applied z first, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(Object& owner) : owner(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    Object& GetObject() const { return owner; }
    Transform* Parent() const;

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 LossyScale() const;

    glm::vec3 LocalEulerAngles() const;  // each in [0, 360)
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    // Turns by Euler angles (degrees) about the object's own axes or the world's.
    void Rotate(const glm::vec3& degrees, Space space = Space::Self);
    void RotateAround(const glm::vec3& worldPoint, const glm::vec3& worldAxis, float degrees);
    void Translate(const glm::vec3& offset, Space space = Space::Self);

    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    // The inverse of LocalToWorld, built parent by parent. An axis scaled to 0 (here or on a
    // parent) has no inverse: points are flattened onto its plane (a pseudo-inverse), never NaN.
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& rotation);

private:
    Object& owner;
};

}  // namespace engine
