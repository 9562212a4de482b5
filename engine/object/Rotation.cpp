/*
 * Converts between Euler angles in degrees and quaternions, and builds rotations from an axis or a
 * viewing direction. Degenerate input, such as a zero axis or forward vector, gives the identity
 * rotation.
 */
#include "engine/object/Rotation.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {

float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    float length = glm::length(axis);
    if (length <= 0.0f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    // The rightmost factor acts first: z, then x, then y. QuatToEuler assumes the same order.
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R = Ry * Rx * Rz gives r12 = -sin(x).
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin returns NaN.
    sx = sx > 1.0f ? 1.0f : (sx < -1.0f ? -1.0f : sx);
    float x = std::asin(sx);
    float y, z;
    // The limit is reached at about 89.2 degrees of pitch, where both atan2 arguments get close to
    // zero.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: z folds into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return glm::vec3(Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z)));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float length = glm::length(forward);
    if (length <= 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) <= 1e-6f) {
        // Forward parallel to up: any right will do, keep it stable.
        x = glm::cross(std::fabs(z.y) < 0.999f ? kUp : kRight, z);
    }
    x = glm::normalize(x);
    // The result is perpendicular to forward even when the given up was tilted towards it.
    glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace engine
