#pragma once
// The physics world of one engine world (every loaded scene shares it). Created on
// first use; when the world belongs to the current host it hooks itself into the
// frame: colliders follow their objects at frame start and before each fixed step,
// and queries first bring the colliders of objects moved since then up to date
// (moves, warps, parent and layer changes mark their objects); each fixed step (after FixedUpdate) moves rigid bodies and delivers trigger
// enter, stay and exit to the behaviours of both objects of a pair.
//
// Trigger messages reach every behaviour on the object, enabled or not, as the
// original engine did. A collider that leaves (disabled, deactivated, destroyed)
// ends its contacts without an exit; objects marked for destruction are skipped by
// queries and contacts at once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Behaviour;
class Collider;
class SceneObject;
class World;

struct PhysicsHit {
    Collider* collider = nullptr;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

class PhysicsScene {
public:
    static PhysicsScene& For(World& world);
    static PhysicsScene* Find(const World* world);

    PhysicsWorld& Physics() { return physics; }
    const PhysicsWorld& Physics() const { return physics; }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // The collider component behind an id, or null once it left.
    Collider* ColliderOf(ColliderId id) const;

    // Every collider: its object's pose and its fields (frame start, fixed steps).
    void SyncTransforms();
    // The colliders under objects moved or re-layered since the last sync; queries
    // call it first, so they see a move, warp or layer change of the same frame.
    void SyncMoved();
    void SyncObject(SceneObject& object);
    void Sync(Collider& collider);
    // Moves the object's bodies' settings (mass, gravity...) into the world.
    void SyncBody(Collider& collider);
    void FixedStep(float dt);

    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                         QueryTriggers triggers) const;
    // `out` is cleared and refilled.
    void OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                       std::vector<Collider*>& out) const;
    // The same colliders in no set order, with their creation serials (the order the
    // lists above follow); the visit returns false to stop and must not query physics.
    template <class F>
    void VisitOverlapSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                            const F& visit) const {
        physics.VisitOverlapSphere(center, radius, mask, triggers, UsableVisit(visit));
    }
    // Of those, only the colliders of objects tagged `tag`. Each slot's tag number is filed
    // in the physics world's own per-collider marks (until any tag in the world changes), so
    // a collider of another tag is passed over without reading its slot, collider or object.
    template <class F>
    void VisitOverlapSphereTagged(const glm::vec3& center, float radius, std::string_view tag, LayerMask mask,
                                  QueryTriggers triggers, const F& visit) const {
        const std::uint16_t key = TagKey(tag);
        if (key == kNoTagKey) {
            VisitOverlapSphere(center, radius, mask, triggers, visit);
            return;
        }
        const auto admit = [&](ColliderId id) {
            const std::uint16_t slotKey = SlotTag(id);
            physics.FileKey(id, slotKey);
            return slotKey == key;
        };
        physics.VisitOverlapSphereKeyed(center, radius, mask, triggers, key, admit, UsableVisit(visit));
    }
    // The nearest hit; colliders on `skip` are passed through (a ray from inside a body).
    // Nothing is allocated.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, PhysicsHit& hit, float maxDistance,
                 LayerMask mask, QueryTriggers triggers, const SceneObject* skip = nullptr) const;
    std::vector<PhysicsHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       LayerMask mask, QueryTriggers triggers) const;
    // Raycast with the direction (0, -1, 0), the same hit, cheaper (a ground probe).
    bool RaycastDown(const glm::vec3& origin, PhysicsHit& hit, float maxDistance, LayerMask mask,
                     QueryTriggers triggers, const SceneObject* skip = nullptr) const;

private:
    void Deliver(ContactPhase phase, ColliderId self, ColliderId other);
    bool Usable(ColliderId id) const { return UsableCollider(id) != nullptr; }
    // The collider behind the id while queries may see it, else null.
    Collider* UsableCollider(ColliderId id) const;
    // `visit` over the colliders queries may see; a slot whose collider is leaving is
    // passed over (true: go on).
    template <class F>
    auto UsableVisit(const F& visit) const {
        return [this, &visit](ColliderId id, std::uint64_t serial) {
            Collider* c = UsableCollider(id);
            return !c || visit(c, serial);
        };
    }
    static constexpr std::uint16_t kNoTagKey = 0xffff;
    // The tag's small number (tags are few), with the numbers filed in the physics world
    // dropped if any tag in the world changed since they were filed; kNoTagKey when the
    // tags are too many to number.
    std::uint16_t TagKey(std::string_view tag) const;
    // The number of the tag of the slot's collider's object; kNoTagKey once it left. Asked
    // once per collider between tag changes: the physics world files the answer.
    std::uint16_t SlotTag(ColliderId id) const;
    bool TakeHit(const std::optional<RaycastHit>& first, PhysicsHit& hit) const;
    void WriteBackBodies();

    // Every collider in the world with what the physics world was last given for it,
    // in one list walked in turn (the colliders themselves lie all over the heap).
    struct Member {
        Collider* collider = nullptr;
        ColliderId id;
        ColliderDesc lastDesc;
        Pose lastPose;
    };
    void SyncTree(SceneObject& object);
    void SyncDesc(Member& member);
    void SyncPose(Member& member);
    Member& MemberOf(const Collider& collider);
    void MarkPosesDue(SceneObject& object);

    World* world = nullptr;
    PhysicsWorld physics;
    std::vector<SceneObject*> moved;  // taken from the world and walked at once
    std::vector<Collider*> bySlot;
    std::vector<Member> members;
    std::vector<ContactEvent> events;
    std::vector<ContactEvent> delivering;
    std::vector<Ref<Behaviour>> receivers;
    mutable std::vector<ColliderId> found;
    mutable std::vector<std::string> tagNames;
    mutable std::uint64_t tagsTakenAt = 0;
};

// A list of colliders borrowed for one scope: a query made every frame fills it
// without allocating, and a query made while another's list is walked borrows
// one of its own.
class ColliderBuffer {
public:
    ColliderBuffer();
    ~ColliderBuffer();
    ColliderBuffer(const ColliderBuffer&) = delete;
    ColliderBuffer& operator=(const ColliderBuffer&) = delete;
    std::vector<Collider*>& operator*() const { return *items; }
    std::vector<Collider*>* operator->() const { return items; }

private:
    std::vector<Collider*>* items;
};

// The current world's physics, for game code. Query results are valid this frame.
class Physics {
public:
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);

    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The same colliders into a list the caller keeps (`out` is cleared first).
    static void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                              LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Each of those colliders with its creation serial, unsorted: a nearest or any-of
    // search needs no list and no sort. The visit returns false to stop.
    template <class F>
    static void VisitOverlapSphere(const glm::vec3& center, float radius, const F& visit, LayerMask mask = kAllLayers,
                                   QueryTriggers triggers = QueryTriggers::UseGlobal) {
        if (const PhysicsScene* s = Queried()) s->VisitOverlapSphere(center, radius, mask, triggers, visit);
    }
    // Only those of objects tagged `tag`: a search among one side's units passes over
    // the other side's colliders cheaply.
    template <class F>
    static void VisitOverlapSphereTagged(const glm::vec3& center, float radius, std::string_view tag, const F& visit,
                                         LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal) {
        if (const PhysicsScene* s = Queried()) s->VisitOverlapSphereTagged(center, radius, tag, mask, triggers, visit);
    }
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, PhysicsHit& hit,
                        float maxDistance = INFINITY, LayerMask mask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = INFINITY,
                        LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<PhysicsHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = INFINITY, LayerMask mask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, PhysicsHit& hit,
                         LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, LayerMask mask = kDefaultRaycastLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    static std::vector<PhysicsHit> LinecastAll(const glm::vec3& start, const glm::vec3& end,
                                               LayerMask mask = kDefaultRaycastLayers,
                                               QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Makes every collider follow its object now (after moving objects mid-frame).
    static void SyncTransforms();
    // The current world's physics with the colliders moved this frame caught up, as
    // every query sees it; null without a world.
    static PhysicsScene* Queried();
};

}  // namespace engine
