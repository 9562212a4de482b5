#pragma once
// Base of everything a Ref can point to (scene objects and components). The
// handle outlives the object: the object clears it when it dies, so every Ref
// reads null from then on.
#include <cstdint>

#include "engine/memory/Kept.h"

namespace engine {

class Object;

struct ObjectHandle {
    Object* target = nullptr;
    uint32_t refs = 0;
    ENGINE_KEPT_ALLOCATION
};

// Scene objects and components are made and destroyed all through a battle: their
// memory is kept for the next one of the same size (each is still built fresh).
class Object {
public:
    ENGINE_KEPT_ALLOCATION
    Object();
    virtual ~Object();
    Object(const Object&) = delete;

    uint64_t InstanceId() const { return instanceId; }
    ObjectHandle* Handle() const { return handle; }
    // False once the object has been destroyed (handles already read null).
    bool Alive() const { return handle->target != nullptr; }

protected:
    friend class World;
    // Copying field values between two live objects keeps each one's identity.
    Object& operator=(const Object&) { return *this; }
    // Refs read null from here on; the world calls it after the destroyed callbacks.
    void Invalidate() { handle->target = nullptr; }

private:
    ObjectHandle* handle;
    uint64_t instanceId;
};

}  // namespace engine
