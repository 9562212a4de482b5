#pragma once

namespace engine {

// Registers the collider and rigid body component types by name, with their fields.
void RegisterPhysicsTypes();

}  // namespace engine
