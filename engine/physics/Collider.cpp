/*
 * Connects collider and rigid body components to the physics scene of their world. Enabling a
 * collider registers it and gives it an id, while disabling or destroying it takes it out again.
 * Bounds and ClosestPoint first bring moved objects up to date, then look the shape up by that id.
 * A rigid body holds only its settings: velocity, grounded state and forces live in the physics
 * world under the id of a collider on the same object, so its calls yield zero or false, or do
 * nothing, while that collider is out of the scene.
 */
#include "engine/physics/Collider.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

Collider::~Collider() {
    // The scene may already be gone with its host; it is looked up, never kept.
    if (PhysicsScene* scene = InWorld() ? PhysicsScene::Find(world) : nullptr) {
        scene->Remove(*this);
    }
}

void Collider::OnEnable() { PhysicsScene::For(Owner()->GetWorld()).Add(*this); }

void Collider::OnDisable() {
    if (PhysicsScene* scene = PhysicsScene::Find(world)) {
        scene->Remove(*this);
    }
    // Remove has already cleared the id when the scene was found; this also covers a scene that is
    // gone, so InWorld is false either way.
    id = ColliderId{};
}

bool Collider::Leaving() const { return DestroyPending() || (Owner() && Owner()->DestroyPending()); }

Aabb Collider::Bounds() const {
    PhysicsScene* scene = PhysicsScene::Find(world);
    // Without this, a query made after a move in the same frame would still see the old pose.
    if (scene) scene->SyncMoved();
    auto box = scene && InWorld() ? scene->Physics().BoundsOf(id) : std::nullopt;
    return box.value_or(Aabb{});
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& p) const {
    PhysicsScene* scene = PhysicsScene::Find(world);
    if (scene) scene->SyncMoved();
    const WorldShape* shape = scene && InWorld() ? scene->Physics().Shape(id) : nullptr;
    // The engine:: prefix is needed because the member of the same name hides the free function. A
    // collider outside the scene returns p itself.
    return shape ? engine::ClosestPoint(*shape, p) : p;
}

Rigidbody* Collider::AttachedRigidbody() const {
    Rigidbody* rb = Owner() ? Owner()->GetComponent<Rigidbody>() : nullptr;
    return rb && rb->IsActiveAndEnabled() ? rb : nullptr;
}

ColliderDesc SphereCollider::Describe() const {
    ColliderDesc d;
    d.type = ShapeType::Sphere;
    d.radius = radius;
    return d;
}

ColliderDesc CapsuleCollider::Describe() const {
    ColliderDesc d;
    d.type = ShapeType::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}

ColliderDesc BoxCollider::Describe() const {
    ColliderDesc d;
    d.type = ShapeType::Box;
    d.size = size;
    return d;
}

BodyState Rigidbody::Settings() const {
    // Velocity and grounded are left alone here. SyncBody copies just these four values onto a
    // running body, so its motion survives a settings change.
    BodyState s;
    s.mass = mass;
    s.drag = drag;
    s.useGravity = useGravity;
    s.isKinematic = isKinematic;
    return s;
}

void Rigidbody::OnEnable() {
    PhysicsScene& scene = PhysicsScene::For(Owner()->GetWorld());
    for (Collider* c : Owner()->GetComponents<Collider>()) {
        // SyncBody skips a collider that is not in the scene yet; Add calls it again when that
        // collider joins, so either may be enabled first.
        scene.SyncBody(*c);
    }
}

void Rigidbody::OnDisable() {
    PhysicsScene* scene = PhysicsScene::Find(&Owner()->GetWorld());
    if (!scene) {
        return;
    }
    for (Collider* c : Owner()->GetComponents<Collider>()) {
        // This discards the velocity too; a later enable attaches a new body built from Settings.
        scene->Physics().DetachBody(c->Id());
    }
}

namespace {

// The physics world and collider id that carry a rigid body's state.
struct BodyHandle {
    PhysicsScene* scene = nullptr;
    ColliderId id;
    explicit operator bool() const { return scene != nullptr; }
};

BodyHandle HandleOf(const Rigidbody& body) {
    PhysicsScene* scene = PhysicsScene::Find(&body.Owner()->GetWorld());
    Collider* c = body.Owner()->GetComponent<Collider>();
    return scene && c && c->InWorld() ? BodyHandle{scene, c->Id()} : BodyHandle{};
}

}  // namespace

BodyState* Rigidbody::State() const {
    BodyHandle h = HandleOf(*this);
    return h ? h.scene->Physics().Body(h.id) : nullptr;
}

glm::vec3 Rigidbody::Velocity() const {
    BodyState* s = State();
    return s ? s->velocity : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (BodyState* s = State()) {
        s->velocity = velocity;
    }
}

bool Rigidbody::Grounded() const {
    BodyState* s = State();
    return s && s->grounded;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (BodyHandle h = HandleOf(*this)) {
        h.scene->Physics().AddForce(h.id, force, mode);
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (BodyHandle h = HandleOf(*this)) {
        h.scene->Physics().AddExplosionForce(h.id, force, position, radius, upwardsModifier, mode);
    }
}

}  // namespace engine
