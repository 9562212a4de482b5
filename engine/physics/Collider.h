#pragma once
// Collider components: a sphere, capsule or box on a scene object, with a trigger
// flag; tag and layer are the object's. While enabled on an active object a collider
// is in its world's physics scene and follows the object's transform and layer: a
// move or layer change is seen by the next query. Fields are plain so scene files
// can set them; a change of a field reaches the physics world at the next frame
// start or fixed step.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class PhysicsScene;
class Rigidbody;
class World;

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};

    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;

    // The shape part of the description (layer, trigger and owner are filled in).
    virtual ColliderDesc Describe() const = 0;
    ShapeType Kind() const { return kind; }
    // Valid while the collider is in the physics scene.
    ColliderId Id() const { return id; }
    bool InWorld() const { return id.Valid(); }
    // Marked for destruction (with its object or alone): queries no longer see it.
    bool Leaving() const;
    // World-space bounds and nearest point of the volume where the object is now.
    Aabb Bounds() const;
    glm::vec3 ClosestPoint(const glm::vec3& p) const;
    Rigidbody* AttachedRigidbody() const;

protected:
    explicit Collider(ShapeType kind) : kind(kind) {}
    // Copies come from the serialized fields; the world membership is never copied.
    Collider& operator=(const Collider&) = delete;

private:
    friend class PhysicsScene;
    // The physics scene compares every collider's fields each step: they sit together
    // with the id, and the copies it compares them with are kept in its own list.
    World* world = nullptr;
    ColliderId id;
    std::uint32_t member = 0;  // its place in the scene's list while in the world
    ShapeType kind;
    // Its object or one above moved since its pose was last taken.
    bool poseDue = false;
};

// Final: the physics scene reads their shapes by their kind, without a virtual call.
class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ShapeType::Sphere) {}
    float radius = 0.5f;
    ColliderDesc Describe() const override;
    FIELDS(isTrigger, center, radius)
};

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ShapeType::Capsule) {}
    float radius = 0.5f;
    float height = 2.0f;  // end caps included
    int32_t direction = 1;  // 0 x, 1 y, 2 z
    ColliderDesc Describe() const override;
    FIELDS(isTrigger, center, radius, height, direction)
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ShapeType::Box) {}
    glm::vec3 size{1.0f};
    ColliderDesc Describe() const override;
    FIELDS(isTrigger, center, size)
};

// A loose piece moved by the physics world: gravity, velocity, forces, explosions,
// resting on colliders below. It drives the collider on its own object.
class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;
    FIELDS(mass, drag, useGravity, isKinematic)

    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    bool Grounded() const;
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    BodyState Settings() const;

private:
    BodyState* State() const;
};

}  // namespace engine
