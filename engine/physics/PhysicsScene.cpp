#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/loop/Host.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PerWorld.h"

namespace engine {
namespace {

// Describe() without its virtual call: the kinds are final, so the kind names the type.
ColliderDesc ShapeDesc(const Collider& c) {
    switch (c.Kind()) {
        case ShapeType::Sphere: return static_cast<const SphereCollider&>(c).SphereCollider::Describe();
        case ShapeType::Capsule: return static_cast<const CapsuleCollider&>(c).CapsuleCollider::Describe();
        case ShapeType::Box: return static_cast<const BoxCollider&>(c).BoxCollider::Describe();
    }
    return c.Describe();
}

// What the collider's own fields give; layer and owner come from its object.
ColliderDesc OwnDesc(const Collider& c, int layer, std::uint64_t owner) {
    ColliderDesc desc = ShapeDesc(c);
    desc.isTrigger = c.isTrigger;
    desc.center = c.center;
    desc.layer = layer;
    desc.owner = owner;
    return desc;
}

ColliderDesc FullDesc(const Collider& c) { return OwnDesc(c, c.Owner()->Layer(), c.Owner()->InstanceId()); }

Pose ObjectPose(const SceneObject& o) { return Pose{o.Position(), o.Rotation(), o.LossyScale()}; }

// Only the collider's own fields are read while its object stays put: they follow the
// behaviour's part and end with the largest kind.
void PrefetchFields(const Collider* c) {
    const char* at = reinterpret_cast<const char*>(c);
    __builtin_prefetch(at + sizeof(Behaviour));
    __builtin_prefetch(at + sizeof(CapsuleCollider) - 1);
}

// The children whose subtrees hold copies, in order; the walk ends once all the
// object's count is accounted for (a unit's collider is usually on its root).
template <class F>
void VisitCopiesBelow(SceneObject& object, const F& visit) {
    int left = object.PoseCopiesBelow() - static_cast<int>(object.PoseCopiesHere().size());
    for (int i = 0; left > 0 && i < object.ChildCount(); ++i) {
        SceneObject& child = *object.Child(i);
        const int here = child.PoseCopiesBelow();
        if (here == 0) continue;
        left -= here;
        visit(child);
    }
}

}  // namespace

PhysicsScene* PhysicsScene::Find(const World* world) { return PerWorld<PhysicsScene>::Find(world); }

PhysicsScene& PhysicsScene::For(World& world) {
    PhysicsScene& scene = PerWorld<PhysicsScene>::For(
        world, [] { return std::make_shared<PhysicsScene>(); },
        [](Host& host, const std::shared_ptr<PhysicsScene>& scene) {
            host.AddFrameStartHook([scene] { scene->SyncTransforms(); });
            host.AddFixedStepHook([scene] { scene->FixedStep(Time::FixedDeltaTime()); });
        });
    if (scene.world == nullptr) {
        scene.world = &world;
        world.TrackMoves();
    }
    return scene;
}

void PhysicsScene::Add(Collider& c) {
    if (c.InWorld()) {
        return;
    }
    SceneObject& o = *c.Owner();
    c.world = &o.GetWorld();
    Member m;
    m.collider = &c;
    m.lastDesc = FullDesc(c);
    m.lastPose = ObjectPose(o);
    c.poseDue = false;
    c.id = physics.AddCollider(m.lastDesc, m.lastPose);
    m.id = c.id;
    if (bySlot.size() <= c.id.slot) {
        bySlot.resize(c.id.slot + 1, nullptr);
    }
    bySlot[c.id.slot] = &c;
    c.member = static_cast<std::uint32_t>(members.size());
    members.push_back(m);
    o.AddPoseCopy(c);
    SyncBody(c);
}

void PhysicsScene::Remove(Collider& c) {
    if (!c.InWorld()) {
        return;
    }
    physics.RemoveCollider(c.id);
    bySlot[c.id.slot] = nullptr;
    c.Owner()->RemovePoseCopy(c);
    // The last one takes its place, as before.
    Member& gone = members[c.member];
    if (&gone != &members.back()) {
        gone = members.back();
        gone.collider->member = c.member;
    }
    members.pop_back();
    c.id = ColliderId{};
}

// A slot's collider holds the id it was added with until it leaves, so a matching id
// is one the physics world still holds.
Collider* PhysicsScene::ColliderOf(ColliderId id) const {
    if (id.slot >= bySlot.size()) {
        return nullptr;
    }
    Collider* c = bySlot[id.slot];
    return c && c->Id() == id ? c : nullptr;
}

Collider* PhysicsScene::UsableCollider(ColliderId id) const {
    Collider* c = ColliderOf(id);
    return c && !c->Leaving() ? c : nullptr;
}

std::uint16_t PhysicsScene::TagKey(std::string_view tag) const {
    if (!world) return kNoTagKey;
    if (world->TagChanges() != tagsTakenAt) {
        tagsTakenAt = world->TagChanges();
        physics.ForgetKeys();
    }
    for (size_t i = 0; i < tagNames.size(); ++i) {
        if (tagNames[i] == tag) return static_cast<std::uint16_t>(i);
    }
    if (tagNames.size() >= kNoTagKey) return kNoTagKey;
    tagNames.emplace_back(tag);
    return static_cast<std::uint16_t>(tagNames.size() - 1);
}

std::uint16_t PhysicsScene::SlotTag(ColliderId id) const {
    const Collider* c = ColliderOf(id);
    return c ? TagKey(c->Owner()->Tag()) : kNoTagKey;
}

void PhysicsScene::Sync(Collider& c) {
    if (!c.InWorld()) {
        return;
    }
    Member& m = MemberOf(c);
    SyncDesc(m);
    SyncPose(m);
}

PhysicsScene::Member& PhysicsScene::MemberOf(const Collider& c) { return members[c.member]; }

void PhysicsScene::SyncDesc(Member& m) {
    ColliderDesc desc = FullDesc(*m.collider);
    if (!(desc == m.lastDesc)) {
        physics.SetDesc(m.id, desc);
        m.lastDesc = desc;
    }
}

void PhysicsScene::SyncPose(Member& m) {
    m.collider->poseDue = false;
    Pose pose = ObjectPose(*m.collider->Owner());
    if (!(pose == m.lastPose)) {
        physics.SetPose(m.id, pose);
        m.lastPose = pose;
    }
}

// Fields change unseen, so every description is compared; a pose or layer can only have
// changed under an object listed as moved, so only those are recomputed.
void PhysicsScene::SyncTransforms() {
    if (world) {
        world->TakeMovedObjects(moved);
        for (SceneObject* o : moved) MarkPosesDue(*o);
        moved.clear();
    }
    // Colliders lie all over the heap: ask for one a few places ahead while this runs.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < members.size(); ++i) {
        if (i + kAhead < members.size()) PrefetchFields(members[i + kAhead].collider);
        Member& m = members[i];
        Collider& c = *m.collider;
        if (!c.InWorld()) continue;
        if (c.poseDue) {
            SyncDesc(m);
            SyncPose(m);
            continue;
        }
        // A layer change lists its object as moved and a collider keeps its owner, so
        // under no moved object only the collider's own fields can differ: its object
        // stays unread.
        ColliderDesc desc = OwnDesc(c, m.lastDesc.layer, m.lastDesc.owner);
        if (!(desc == m.lastDesc)) {
            physics.SetDesc(m.id, desc);
            m.lastDesc = desc;
        }
    }
}

void PhysicsScene::MarkPosesDue(SceneObject& object) {
    if (object.PoseCopiesBelow() == 0) return;
    for (Component* c : object.PoseCopiesHere()) static_cast<Collider*>(c)->poseDue = true;
    VisitCopiesBelow(object, [this](SceneObject& child) { MarkPosesDue(child); });
}

void PhysicsScene::SyncMoved() {
    if (!world) return;
    world->TakeMovedObjects(moved);
    // Nothing here calls back into the game, so nothing listed can be destroyed meanwhile.
    if (!members.empty()) {
        for (SceneObject* o : moved) SyncTree(*o);
    }
    moved.clear();
}


// Only subtrees holding colliders in this world are walked (units carry dozens of
// model and effect objects and one collider).
void PhysicsScene::SyncTree(SceneObject& object) {
    if (object.PoseCopiesBelow() == 0) return;
    SyncObject(object);
    VisitCopiesBelow(object, [this](SceneObject& child) { SyncTree(child); });
}

// The object's own colliders in this world, in component order (only they are listed).
void PhysicsScene::SyncObject(SceneObject& object) {
    for (Component* c : object.PoseCopiesHere()) Sync(*static_cast<Collider*>(c));
}

void PhysicsScene::SyncBody(Collider& c) {
    if (!c.InWorld()) {
        return;
    }
    Rigidbody* rb = c.AttachedRigidbody();
    BodyState* body = physics.Body(c.id);
    if (!rb) {
        physics.DetachBody(c.id);
        return;
    }
    BodyState settings = rb->Settings();
    if (!body) {
        physics.AttachBody(c.id, settings);
        return;
    }
    body->mass = settings.mass;
    body->drag = settings.drag;
    body->useGravity = settings.useGravity;
    body->isKinematic = settings.isKinematic;
}

void PhysicsScene::WriteBackBodies() {
    for (size_t i = 0; i < members.size(); ++i) {
        const ColliderId id = members[i].id;
        const BodyState* body = physics.Body(id);
        if (!body || body->isKinematic) {
            continue;
        }
        // Moving the object may list it as moved, never add or remove a collider.
        Collider* c = members[i].collider;
        const Pose* pose = physics.PoseOf(id);
        c->Owner()->SetPosition(pose->position);
        members[i].lastPose = ObjectPose(*c->Owner());
        physics.SetPose(id, members[i].lastPose);
    }
}

void PhysicsScene::FixedStep(float dt) {
    SyncTransforms();
    for (size_t i = 0; i < members.size(); ++i) {
        if (physics.Body(members[i].id)) {
            SyncBody(*members[i].collider);
        }
    }
    physics.StepBodies(dt);
    WriteBackBodies();
    physics.StepContacts(events);
    delivering.assign(events.begin(), events.end());  // callbacks may add or remove colliders
    for (const ContactEvent& e : delivering) {
        Deliver(e.phase, e.first, e.second);
        Deliver(e.phase, e.second, e.first);
    }
}

void PhysicsScene::Deliver(ContactPhase phase, ColliderId self, ColliderId other) {
    if (!Usable(self) || !Usable(other)) {
        return;
    }
    const unsigned call = phase == ContactPhase::Enter  ? kCallsTriggerEnter
                          : phase == ContactPhase::Stay ? kCallsTriggerStay
                                                        : kCallsTriggerExit;
    // Taken before the first call, which may add or remove components; the list is
    // reused, so a steady contact allocates nothing.
    const size_t first = receivers.size();
    for (const auto& component : ColliderOf(self)->Owner()->Components()) {
        Behaviour* b = component->AsBehaviour();
        if (b && b->Declares(call)) receivers.emplace_back(b);
    }
    const size_t end = receivers.size();
    for (size_t i = first; i < end; ++i) {
        Behaviour* b = receivers[i].Get();
        if (!b || !Usable(self) || !Usable(other)) {
            continue;
        }
        Collider* otherCollider = ColliderOf(other);
        switch (phase) {
            case ContactPhase::Enter: b->OnTriggerEnter(otherCollider); break;
            case ContactPhase::Stay: b->OnTriggerStay(otherCollider); break;
            case ContactPhase::Exit: b->OnTriggerExit(otherCollider); break;
        }
    }
    receivers.erase(receivers.begin() + static_cast<long>(first), receivers.end());
}

std::vector<Collider*> PhysicsScene::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) const {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, mask, triggers, out);
    return out;
}

void PhysicsScene::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers,
                                 std::vector<Collider*>& out) const {
    out.clear();
    physics.OverlapSphere(center, radius, mask, triggers, found);
    for (ColliderId id : found) {
        if (Usable(id)) {
            out.push_back(ColliderOf(id));
        }
    }
}

bool PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, PhysicsHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers, const SceneObject* skip) const {
    // Objects marked for destruction are already gone.
    auto counts = [&](ColliderId id) { return Usable(id) && ColliderOf(id)->Owner() != skip; };
    return TakeHit(physics.Raycast(origin, direction, maxDistance, mask, triggers, counts), hit);
}

bool PhysicsScene::RaycastDown(const glm::vec3& origin, PhysicsHit& hit, float maxDistance, LayerMask mask,
                               QueryTriggers triggers, const SceneObject* skip) const {
    auto counts = [&](ColliderId id) { return Usable(id) && ColliderOf(id)->Owner() != skip; };
    return TakeHit(physics.RaycastDown(origin, maxDistance, mask, triggers, counts), hit);
}

bool PhysicsScene::TakeHit(const std::optional<RaycastHit>& first, PhysicsHit& hit) const {
    if (!first) {
        return false;
    }
    hit = PhysicsHit{ColliderOf(first->collider), first->distance, first->point, first->normal};
    return true;
}

std::vector<PhysicsHit> PhysicsScene::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, LayerMask mask, QueryTriggers triggers) const {
    std::vector<PhysicsHit> out;
    for (const RaycastHit& h : physics.RaycastAll(origin, direction, maxDistance, mask, triggers)) {
        if (Usable(h.collider)) {
            out.push_back(PhysicsHit{ColliderOf(h.collider), h.distance, h.point, h.normal});
        }
    }
    return out;
}

}  // namespace engine
