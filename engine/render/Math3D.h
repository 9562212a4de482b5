#pragma once
// The 3D helpers the game states in its own terms (degrees, left-handed, y up) on top
// of glm. Look rotations and rotations about an axis live with the transform
// (engine/object/Rotation.h); moving along own axes is SceneObject::Translate.
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Spherical interpolation the short way; t is clamped to 0..1.
glm::quat SlerpClamped(const glm::quat& from, const glm::quat& to, float t);
// Interpolates angles in degrees the shorter way round; t is clamped to 0..1.
float LerpAngle(float fromDegrees, float toDegrees, float t);
// The smallest signed difference from one angle to another, in (-180, 180].
float DeltaAngle(float fromDegrees, float toDegrees);

}  // namespace engine
