#pragma once
// Rotations as the game states them: degrees, y up, left-handed, forward +z.
// Euler angles apply z, then x, then y.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees);
// Angles in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& q);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Rotation whose forward is `forward` and whose up leans to `up`; identity for a zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

inline constexpr glm::vec3 kForward(0, 0, 1);
inline constexpr glm::vec3 kRight(1, 0, 0);
inline constexpr glm::vec3 kUp(0, 1, 0);

}  // namespace engine
