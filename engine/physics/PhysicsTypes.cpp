/*
 * Ties each of four physics component classes to a string name equal to its class name, through
 * RegisterSceneType.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneFields.h"

namespace engine {

void RegisterPhysicsTypes() {
    RegisterSceneType<SphereCollider>("SphereCollider");
    RegisterSceneType<CapsuleCollider>("CapsuleCollider");
    RegisterSceneType<BoxCollider>("BoxCollider");
    RegisterSceneType<Rigidbody>("Rigidbody");
}

}  // namespace engine
