#include "engine/physics/PhysicsTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<Rigidbody>("Rigidbody");
}

}  // namespace engine
