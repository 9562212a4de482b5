#include "engine/object/Room.h"
#include "engine/object/World.h"
#include "engine/physics/PhysicsScene.h"

#include <memory>
#include <vector>

namespace engine {
namespace {

PhysicsScene* Current() {
    World* world = World::Current();
    return world ? &PhysicsScene::For(*world) : nullptr;
}

// For queries: the colliders moved this frame are where their objects are.
PhysicsScene* Synced() {
    PhysicsScene* s = Current();
    // This updates only colliders under objects listed as moved, which is cheaper than the full
    // SyncTransforms that compares every member's description.
    if (s) s->SyncMoved();
    return s;
}

}  // namespace

PhysicsScene* Physics::Queried() { return Synced(); }

bool Physics::QueriesHitTriggers() {
    PhysicsScene* s = Current();
    return s ? s->Physics().queriesHitTriggers : true;
}

void Physics::SetQueriesHitTriggers(bool on) {
    if (PhysicsScene* s = Current()) s->Physics().queriesHitTriggers = on;
}

glm::vec3 Physics::Gravity() {
    PhysicsScene* s = Current();
    return s ? s->Physics().gravity : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    if (PhysicsScene* s = Current()) s->Physics().gravity = gravity;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    PhysicsScene* s = Synced();
    return s ? s->OverlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

void Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out, LayerMask mask,
                            QueryTriggers triggers) {
    // Cleared before the scene lookup, so old results do not linger when there is no current
    // world.
    out.clear();
    if (PhysicsScene* s = Synced()) s->OverlapSphere(center, radius, mask, triggers, out);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, PhysicsHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggers triggers) {
    PhysicsScene* s = Synced();
    return s && s->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    PhysicsHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

std::vector<PhysicsHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
    PhysicsScene* s = Synced();
    return s ? s->RaycastAll(origin, direction, maxDistance, mask, triggers) : std::vector<PhysicsHit>{};
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, PhysicsHit& hit, LayerMask mask,
                       QueryTriggers triggers) {
    float length = glm::length(end - start);
    // The segment becomes a ray whose maximum distance is its own length: from (0, 0, 0) to (3, 0,
    // 4) that is 5. A segment of zero length has no direction, so it reports no hit and leaves hit
    // untouched.
    return length > 0.0f && Raycast(start, end - start, hit, length, mask, triggers);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, LayerMask mask, QueryTriggers triggers) {
    PhysicsHit hit;
    return Linecast(start, end, hit, mask, triggers);
}

std::vector<PhysicsHit> Physics::LinecastAll(const glm::vec3& start, const glm::vec3& end, LayerMask mask,
                                             QueryTriggers triggers) {
    float length = glm::length(end - start);
    return length > 0.0f ? RaycastAll(start, end - start, length, mask, triggers) : std::vector<PhysicsHit>{};
}

namespace {

constexpr std::size_t kBufferRoom = 256;

std::vector<std::unique_ptr<std::vector<Collider*>>>& SpareBuffers() {
    // As many buffers as a fight's routines hold at once across their waits, each with
    // room for a crowded query: a fight's peaks make none.
    static std::vector<std::unique_ptr<std::vector<Collider*>>> spare = [] {
        auto room = WithRoom<std::vector<std::unique_ptr<std::vector<Collider*>>>>(64);
        for (int i = 0; i < 16; ++i) {
            room.push_back(std::make_unique<std::vector<Collider*>>(WithRoom<std::vector<Collider*>>(kBufferRoom)));
        }
        return room;
    }();
    return spare;
}

}  // namespace

ColliderBuffer::ColliderBuffer() {
    auto& spare = SpareBuffers();
    if (spare.empty()) {
        items = new std::vector<Collider*>(WithRoom<std::vector<Collider*>>(kBufferRoom));
        return;
    }
    items = spare.back().release();
    spare.pop_back();
}

ColliderBuffer::~ColliderBuffer() {
    // clear keeps the capacity, so the next buffer to take this vector can often fill it without
    // allocating. The pool owns it again from here.
    items->clear();
    SpareBuffers().emplace_back(items);
}

void Physics::SyncTransforms() {
    if (PhysicsScene* s = Current()) s->SyncTransforms();
}

}  // namespace engine
