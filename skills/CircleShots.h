#pragma once
// The one-shot circles of skills and blows: a copy of a unit's circle template shown at a
// place, rising, then hidden and kept under its container for the next one. A fresh copy
// per blow would build its objects and components on most frames of a fight.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}

// A kept copy of `original` (or a new one when none is kept under `parent`), active at
// `at` turned by `turn`.
engine::SceneObject* ShowOneShotCircle(const engine::SceneObject* original, const glm::vec3& at, const glm::quat& turn,
                                       engine::SceneObject* parent);
// The copy's circle has risen: hidden and kept.
void KeepOneShotCircle(engine::SceneObject* copy);
