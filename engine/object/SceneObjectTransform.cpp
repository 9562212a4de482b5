/*
 * Derives world poses from local ones up the parent chain and caches each part, with one bit in
 * `stale` per part. A reader that finds its bit set computes the part, clears the bit and calls
 * NoteCached, so that a later change above knows to come down here. World-space setters convert to
 * local values and end in the local setters, which forget the cached poses and mark the move.
 * Const getters therefore write to the object.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/object/Rotation.h"
#include "engine/object/SceneObject.h"

namespace engine {

glm::vec3 SceneObject::LocalEulerAngles() const { return QuatToEuler(localRotation); }

void SceneObject::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

void SceneObject::ForgetWorldPoseBelow() const {
    stale = kStaleAll;
    // With the flag clear everything below is stale already, so the walk can stop here.
    if (!freshBelow) return;
    freshBelow = false;
    for (const auto& child : children) child->ForgetWorldPose();
}

glm::vec3 SceneObject::ComputePosition() const {
    // Goes through the parent's matrix, so the scale and rotation of all ancestors count.
    // Position() calls this only when there is a parent.
    worldPosition = parent->TransformPoint(localPosition);
    stale &= static_cast<unsigned char>(~kStalePosition);
    NoteCached();
    return worldPosition;
}

void SceneObject::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

glm::quat SceneObject::ComputeRotation() const {
    worldRotation = parent->Rotation() * localRotation;
    stale &= static_cast<unsigned char>(~kStaleRotation);
    NoteCached();
    return worldRotation;
}

void SceneObject::SetRotation(const glm::quat& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Under a
    // parent turned 90 degrees about y, a wanted 120 about y is stored as 30.
    SetLocalRotation(parent ? glm::normalize(glm::inverse(parent->Rotation()) * q) : q);
}

glm::vec3 SceneObject::EulerAngles() const { return QuatToEuler(Rotation()); }

void SceneObject::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 SceneObject::ComputeScale() const {
    // Multiplied axis by axis, ignoring rotations in between: (2, 2, 2) over (1, 3, 1) gives (2,
    // 6, 2).
    worldScale = parent->LossyScale() * localScale;
    stale &= static_cast<unsigned char>(~kStaleScale);
    NoteCached();
    return worldScale;
}

glm::vec3 SceneObject::Forward() const { return Rotation() * kForward; }
glm::vec3 SceneObject::Right() const { return Rotation() * kRight; }
glm::vec3 SceneObject::Up() const { return Rotation() * kUp; }

void SceneObject::SetForward(const glm::vec3& direction) { SetRotation(LookRotation(direction)); }

glm::mat4 SceneObject::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved: with scale 2, no rotation and position
    // (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m = m * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

const glm::mat4& SceneObject::LocalToWorld() const {
    if (stale & kStaleMatrix) {
        worldMatrix = parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
        stale &= static_cast<unsigned char>(~kStaleMatrix);
        NoteCached();
    }
    return worldMatrix;
}

const glm::mat4& SceneObject::WorldToLocal() const {
    if (stale & kStaleInverse) {
        worldInverse = glm::inverse(LocalToWorld());
        stale &= static_cast<unsigned char>(~kStaleInverse);
        NoteCached();
    }
    return worldInverse;
}

glm::vec3 SceneObject::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 SceneObject::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}

// Directions take the rotation only; scale and position leave them alone.
glm::vec3 SceneObject::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }

glm::vec3 SceneObject::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(Rotation()) * d;
}

void SceneObject::Translate(const glm::vec3& delta, bool relativeToSelf) {
    SetPosition(Position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void SceneObject::Rotate(const glm::vec3& eulerDegrees, bool relativeToSelf) {
    glm::quat q = EulerToQuat(eulerDegrees);
    if (relativeToSelf) {
        // On the right, q turns about the object's own axes; on the left, as below, about the
        // world's. Normalizing keeps rounding errors from building up over repeated turns.
        SetLocalRotation(glm::normalize(localRotation * q));
    } else {
        SetRotation(glm::normalize(q * Rotation()));
    }
}

void SceneObject::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat q = AngleAxis(degrees, axis);
    // Turns the offset from the point, then the object itself by the same amount. At (2, 0, 0),
    // half a turn about y around (1, 0, 0) ends at the origin.
    SetPosition(point + q * (Position() - point));
    SetRotation(glm::normalize(q * Rotation()));
}

void SceneObject::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 direction = target - Position();
    // A squared length, so a target within about 1e-6 units gives no usable direction and the
    // rotation stays.
    if (glm::dot(direction, direction) <= 1e-12f) return;
    SetRotation(LookRotation(direction, up));
}

}  // namespace engine
