#pragma once
// One physics world: colliders as plain data (shape, pose, layer, trigger flag), a
// uniform grid over x/z that finds candidates, exact shape tests that decide, trigger
// contacts and a few loose rigid bodies. Every result list comes in collider creation
// order, because callers take "the first found".
//
// Trigger rule: queries see trigger colliders when queriesHitTriggers is true (the
// default, as the original engine had it); each query can override that.
#include "engine/physics/CellStore.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Shapes.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct ColliderId {
    std::uint32_t slot = 0xffffffffu;
    std::uint32_t generation = 0;
    bool Valid() const { return slot != 0xffffffffu; }
    bool operator==(const ColliderId&) const = default;
};

struct ColliderDesc {
    ShapeType type = ShapeType::Sphere;
    glm::vec3 center{0.0f};  // local offset from the pose
    float radius = 0.5f;     // sphere, capsule
    float height = 2.0f;     // capsule, end caps included
    int direction = 1;       // capsule axis: 0 x, 1 y, 2 z
    glm::vec3 size{1.0f};    // box, full edge lengths
    bool isTrigger = false;
    int layer = kDefaultLayer;
    std::uint64_t owner = 0;  // the owning object's id; pairs of one owner never touch
    bool operator==(const ColliderDesc&) const = default;
};

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    bool operator==(const Pose&) const = default;
};

WorldShape MakeWorldShape(const ColliderDesc& desc, const Pose& pose);

enum class QueryTriggers { UseGlobal, Collide, Ignore };

struct RaycastHit {
    ColliderId collider;
    std::uint64_t owner = 0;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// A borrowed test of which colliders a query may answer with; it lives for one call
// and allocates nothing.
class ColliderFilter {
public:
    template <class F>
    ColliderFilter(const F& f)
        : context(&f), call([](const void* c, ColliderId id) { return (*static_cast<const F*>(c))(id); }) {}
    bool operator()(ColliderId id) const { return call(context, id); }

private:
    const void* context;
    bool (*call)(const void*, ColliderId);
};

// A borrowed visit of one query's colliders with their creation serials; returns false
// to stop. Like ColliderFilter it lives for one call and allocates nothing.
class ColliderVisit {
public:
    template <class F>
    ColliderVisit(const F& f)
        : context(&f), call([](const void* c, ColliderId id, std::uint64_t serial) {
              return (*static_cast<const F*>(c))(id, serial);
          }) {}
    bool operator()(ColliderId id, std::uint64_t serial) const { return call(context, id, serial); }

private:
    const void* context;
    bool (*call)(const void*, ColliderId, std::uint64_t);
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    ColliderId first;  // the earlier created of the pair
    ColliderId second;
};

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

struct BodyState {
    float mass = 1.0f;
    glm::vec3 velocity{0.0f};
    bool useGravity = true;
    bool isKinematic = false;  // kinematic bodies are moved by their owner only
    float drag = 0.0f;
    float friction = 0.6f;  // sliding on ground loses friction * |gravity| per second
    bool grounded = false;
};

class PhysicsWorld {
public:
    // The grid starts as cellsPerSide cells around the origin and grows (recentred,
    // with coarser cells if need be) to hold colliders placed outside it, so a zone
    // off the origin or wider than the grid keeps its colliders in cells. Colliders
    // spanning many cells, and any beyond tens of kilometres, are kept in a list every
    // query checks.
    explicit PhysicsWorld(float cellSize = 4.0f, int cellsPerSide = 128);

    ColliderId AddCollider(const ColliderDesc& desc, const Pose& pose);
    // Leaves at once: later queries and contacts no longer see it, and its open
    // contacts end without an exit.
    void RemoveCollider(ColliderId id);
    bool Contains(ColliderId id) const;
    void SetPose(ColliderId id, const Pose& pose);
    void SetDesc(ColliderId id, const ColliderDesc& desc);
    const ColliderDesc* Desc(ColliderId id) const;
    const Pose* PoseOf(ColliderId id) const;
    const WorldShape* Shape(ColliderId id) const;
    std::optional<Aabb> BoundsOf(ColliderId id) const;
    std::uint64_t OwnerOf(ColliderId id) const;
    int ColliderCount() const { return liveCount; }
    // The grid's square in x/z and the colliders outside the cells (for checks).
    glm::vec2 GridMin() const { return gridOrigin; }
    float GridSide() const { return cellSize * static_cast<float>(cellsPerSide); }
    int UncelledCount() const { return static_cast<int>(oversized.size()); }
    // Grows whenever a collider of the mask's layers (triggers only when asked) comes,
    // goes, moves or changes, or the grid is refiled; never the same in two worlds. A
    // query over those layers asked again with the same count gets the same hits.
    std::uint64_t EditsOf(LayerMask mask, bool triggers) const;

    bool queriesHitTriggers = true;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<ColliderId> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // Allocation-free form: out is cleared and refilled.
    void OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                       std::vector<ColliderId>& out) const;
    // The same colliders unsorted, each with its creation serial, for a search that keeps
    // the best by a key and breaks ties by the serial: no list, no sort. The visit must
    // not query this world.
    void VisitOverlapSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                            ColliderVisit visit) const;
    // A small number a caller files per collider (a tag's, say); kNoKey until filed, and
    // again once the slot holds a new collider or its description changes.
    static constexpr std::uint16_t kNoKey = 0xffff;
    void FileKey(ColliderId id, std::uint16_t key) const;
    // Every filed number is dropped (what they stood for changed).
    void ForgetKeys() const;
    // The same, where a collider filed under `key` is admitted and one filed under another
    // number refused, both without reading its slot; `admit` is asked only of a collider
    // with no number yet (and may file one). One refused gets neither shape test nor visit.
    void VisitOverlapSphereKeyed(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                                 std::uint16_t key, ColliderFilter admit, ColliderVisit visit) const;

    // The nearest hit (equal distances: the earlier created collider).
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = INFINITY, LayerMask mask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // The nearest hit among the colliders `accept` takes.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      LayerMask mask, QueryTriggers triggers, ColliderFilter accept) const;
    // Raycast straight down, the same hit: such a ray meets one cell, so no cells are
    // walked and no collider needs marking as tested.
    std::optional<RaycastHit> RaycastDown(const glm::vec3& origin, float maxDistance, LayerMask mask,
                                          QueryTriggers triggers, ColliderFilter accept) const;
    // Every hit, in creation order.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = INFINITY, LayerMask mask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    std::optional<RaycastHit> Linecast(const glm::vec3& start, const glm::vec3& end,
                                       LayerMask mask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    std::vector<RaycastHit> LinecastAll(const glm::vec3& start, const glm::vec3& end,
                                        LayerMask mask = kDefaultRaycastLayers,
                                        QueryTriggers triggers = QueryTriggers::UseGlobal) const;

    // One fixed step of trigger contacts: each touching pair with a trigger in it gets
    // one event, Enter, Stay or Exit, ordered by the pair's creation order.
    void StepContacts(std::vector<ContactEvent>& out);

    bool AttachBody(ColliderId id, const BodyState& body);
    void DetachBody(ColliderId id);
    BodyState* Body(ColliderId id);
    void AddForce(ColliderId id, const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // The force falls off linearly from the explosion to the body's nearest surface
    // point and pushes along the line from a point upwardsModifier below the explosion.
    void AddExplosionForce(ColliderId id, float force, const glm::vec3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    // Integrates every non-kinematic body and lets it rest on colliders below it.
    void StepBodies(float dt);

private:
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    };
    struct Slot {
        ColliderDesc desc;
        Pose pose;
        WorldShape shape;
        Aabb bounds;
        std::uint64_t serial = 0;
        std::uint32_t generation = 0;
        bool alive = false;
        bool oversize = false;
        bool outside = false;  // not within the grid's square
        CellRange cells;
        std::optional<BodyState> body;
        glm::vec3 pendingForce{0.0f};
    };
    struct Pair {
        std::uint64_t firstSerial, secondSerial;
        ColliderId first, second;
        auto operator<=>(const Pair& o) const {
            if (auto c = firstSerial <=> o.firstSerial; c != 0) return c;
            return secondSerial <=> o.secondSerial;
        }
        bool operator==(const Pair& o) const {
            return firstSerial == o.firstSerial && secondSerial == o.secondSerial;
        }
    };

    const Slot* Find(ColliderId id) const;
    Slot* Find(ColliderId id);
    ColliderId IdOf(std::uint32_t slot) const { return {slot, slots[slot].generation}; }
    bool SeesTriggers(QueryTriggers triggers) const;
    struct Mark;
    static bool Passes(const Mark& m, LayerMask mask, bool triggers) {
        return (mask & m.layerBit) != 0 && (triggers || !m.trigger);
    }
    CellRange RangeOf(const Aabb& box) const;
    void Insert(std::uint32_t slot);
    void Unlink(std::uint32_t slot);
    void Refresh(std::uint32_t slot);
    // Grows the grid when the slot lies outside it and files every collider anew
    // (the slot included); false when the grid stays as it was.
    bool GrowFor(std::uint32_t slot);
    void Refile();
    std::uint32_t NextStamp() const;
    void ResetCells();
    // Whether a collider of the cell can pass the mask and trigger rule.
    bool CellMayPass(std::size_t cell, LayerMask mask, bool triggers) const;
    template <typename CellPasses, typename Visit>
    void VisitBox(const Aabb& box, const CellPasses& cellPasses, Visit&& visit) const;
    template <typename Admit>
    void VisitSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                     const Admit& admit, ColliderVisit visit) const;
    void GatherBox(const Aabb& box, std::vector<std::uint32_t>& out) const;
    bool ClipToGrid(const glm::vec3& o, const glm::vec3& d, float& tEnter, float& tExit) const;
    template <typename CellPasses, typename Visit>
    void VisitRay(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, const CellPasses& cellPasses,
                  Visit&& visit) const;
    template <class OnHit>
    void CastEach(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, LayerMask mask, bool triggers,
                  OnHit&& onHit) const;
    std::optional<RaycastHit> Nearest(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                                      LayerMask mask, bool triggers, ColliderFilter accept) const;
    void CollectPairs(std::vector<Pair>& out) const;
    void StepBody(std::uint32_t slot, float dt);

    float cellSize;
    int cellsPerSide;
    glm::vec2 gridOrigin;
    CellStore cells;
    // Per cell the layers of its colliders, solid and trigger apart, so a query of other
    // layers passes the cell over unread; and one bit per cell that holds any collider,
    // wordsPerRow words a row, so a wide box skips the empty cells of the field.
    struct CellLayers {
        LayerMask solid = 0;
        LayerMask trigger = 0;
    };
    std::vector<CellLayers> cellLayers;
    std::vector<std::uint64_t> occupied;
    int wordsPerRow = 1;
    std::vector<std::uint32_t> oversized;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t nextSerial = 1;
    int liveCount = 0;
    std::vector<Pair> openPairs;
    std::vector<Pair> stepPairs;  // this step's, swapped with openPairs
    // Per slot: the query's stamp, so a collider spanning several cells is tested once,
    // and the layer and trigger flag next to it, so a candidate of another layer is
    // passed over without reading its slot.
    struct Mark {
        std::uint32_t stamp = 0;
        LayerMask layerBit = 0;
        bool trigger = false;
        std::uint16_t key = kNoKey;
    };
    mutable std::vector<Mark> marks;
    mutable std::uint32_t stamp = 0;
    // Edits per layer, solid colliders' and triggers' apart (see EditsOf).
    void NoteEdit(const ColliderDesc& desc);
    std::uint64_t firstEdit;
    std::uint64_t refiles = 0;
    std::uint64_t edits[2][kLayerCount] = {};
    mutable std::vector<std::pair<std::uint64_t, std::uint32_t>> scratch;
    mutable std::vector<std::uint32_t> candidates;
};

}  // namespace engine
