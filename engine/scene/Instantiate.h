#pragma once
// Instantiate: copies an object's whole hierarchy (names, tags, layers, active flags,
// transforms, components and their field values). References that point inside the
// copied tree are moved onto the copies; references to anything else stay. The
// copies' created callbacks run when the copy is placed, seeing the copied fields.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

// Without a parent the copy is a root of the active scene at the original's world
// position and rotation; under a parent it keeps the original's local transform.
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr);
SceneObject* Instantiate(const SceneObject* original, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent = nullptr);

}  // namespace engine
