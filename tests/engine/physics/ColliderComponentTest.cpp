/*
 * Runs real frames through a Host and checks that collider components, rigidbodies, queries and
 * trigger callbacks agree with the scene objects that own them. Tests build small scenes with the
 * fixture's Box and Ball helpers, change them through the object API, then look at the result
 * through a query, a trigger log or the physics world's stored pose and description. Some changes
 * are followed by a frame or an explicit sync, others by a query alone, because both routes have
 * to bring the physics world up to date. The host belongs to the fixture, so loops that run
 * several cases in one test must empty the scene themselves before the next case.
 */
#include "engine/loop/Host.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Instantiate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Turns trigger callbacks into one string, so a single comparison checks their kind, number and
// order. Enter and exit carry the other object's name, while stay is a bare S that can be counted.
class TriggerLog : public Behaviour {
public:
    // Not owned, and written through without a null check. The test must point it at a string that
    // outlives the frames in which triggers fire.
    std::string* out = nullptr;
    void OnTriggerEnter(Collider* other) override { *out += "E:" + other->Owner()->Name() + " "; }
    void OnTriggerStay(Collider*) override { *out += "S "; }
    void OnTriggerExit(Collider* other) override { *out += "X:" + other->Owner()->Name() + " "; }
};

// Moves its owner by a fixed amount per fixed step, so a position follows from the number of steps
// alone: with the default step, a start at x = -3 gives -3 + 0.5 * n after n steps.
class StepMover : public Behaviour {
public:
    glm::vec3 step{0.5f, 0, 0};
    void FixedUpdate() override { Owner()->Translate(step, false); }
};

class PhysicsComponents : public ::testing::Test {
protected:
    // The trigger tests count callbacks per frame, so their expected strings hold only while a
    // frame contains exactly one fixed step.
    PhysicsComponents() { host.SetFrameDelta(0.02f); }  // one fixed step per frame

    SceneObject* Box(const char* name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
        SceneObject* o = SceneObject::Create(name);
        o->SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        // Size and trigger flag are written after the collider was added, as plain fields with no
        // setter call. They count only because a later sync compares the fields with what the
        // physics world holds.
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }
    SceneObject* Ball(const char* name, glm::vec3 at, float radius = 0.5f) {
        SceneObject* o = SceneObject::Create(name);
        o->SetPosition(at);
        o->AddComponent<SphereCollider>()->radius = radius;
        return o;
    }
    Host host;
};

TEST_F(PhysicsComponents, SphereThroughBoxTriggerTellsBothObjects) {
    std::string zoneLog, ballLog;
    SceneObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->AddComponent<TriggerLog>()->out = &zoneLog;
    SceneObject* ball = Ball("ball", {-3, 0, 0});
    ball->AddComponent<TriggerLog>()->out = &ballLog;
    auto* mover = ball->AddComponent<StepMover>();
    // Holds the ball at x = -3 for the first frame, which shows that objects apart from each other
    // log nothing. It also makes the twelve steps below start from a known place.
    mover->SetEnabled(false);
    host.RunFrames(1);
    EXPECT_EQ(zoneLog, "");
    mover->SetEnabled(true);
    host.RunFrames(12);  // x = -2.5 ... 3: touching from -1.5 to 1.5
    // The box reaches 1 from its centre and the ball's radius is 0.5, so they touch while |x| <=
    // 1.5, the limit included. Steps of 0.5 give E at -1.5, S at -1, -0.5, 0, 0.5, 1 and 1.5, then
    // X at 2. These values are exact in floating point, so the contact at the limit does not
    // depend on rounding.
    EXPECT_EQ(zoneLog, "E:ball S S S S S S X:ball ");
    EXPECT_EQ(ballLog, "E:zone S S S S S S X:zone ");
}

TEST_F(PhysicsComponents, DisabledBehavioursStillHearTriggers) {
    std::string log;
    SceneObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* listener = zone->AddComponent<TriggerLog>();
    listener->out = &log;
    // Disabling stops the frame callbacks of a behaviour but must not stop trigger callbacks. The
    // object stays active and its collider stays enabled, so the contact itself is unaffected.
    listener->SetEnabled(false);
    Ball("ball", {0, 0, 0});
    host.RunFrames(1);
    // The frame that finds a new contact reports the enter alone; a stay would come with the next
    // step at the earliest.
    EXPECT_EQ(log, "E:ball ");
}

TEST_F(PhysicsComponents, CollidersFollowTheirObjectAndItsLayer) {
    SceneObject* ball = Ball("ball", {0, 0, 0});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    ball->SetPosition({10, 0, 0});
    host.RunFrames(1);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
    auto found = Physics::OverlapSphere({10, 0, 0}, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Owner(), ball);
    ball->SetLayer(kEnemyLayer);
    ball->SetPosition({20, 0, 0});
    Physics::SyncTransforms();  // mid-frame moves are seen after a sync
    // The same place is asked twice, once with the new layer masked out and once with only that
    // layer. Together they show that the ball was filed under its new layer and is not simply
    // missing.
    EXPECT_TRUE(Physics::OverlapSphere({20, 0, 0}, 0.1f, ~LayerBit(kEnemyLayer)).empty());
    EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f, LayerBit(kEnemyLayer)).size(), 1u);
    // A capsule's height counts its caps, also when scaled with its object.
    SceneObject* unit = SceneObject::Create("unit");
    unit->SetPosition({0, 0, 30});
    unit->SetLocalScale({1, 2, 1});
    unit->AddComponent<CapsuleCollider>();
    PhysicsHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 30}, {0, -1, 0}, hit));
    // The top at 2 under a y scale of 2 means the unscaled capsule reaches 1 above its centre,
    // caps included. Caps added on top of the height would put the hit higher.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    EXPECT_EQ(hit.collider->Owner(), unit);
    // The line crosses at y = 0.5, on the straight part of the capsule. From x = -5, a distance of
    // 4.5 puts the surface at x = -0.5, so the doubled y scale has not widened the radius.
    auto all = Physics::LinecastAll({-5, 0.5f, 30}, {5, 0.5f, 30});
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NEAR(all[0].distance, 4.5f, 1e-4f);
    // Start and end coincide, so the line has no length and no direction to work with. The
    // expected answer is an empty list.
    EXPECT_TRUE(Physics::LinecastAll({0, 5, 0}, {0, 5, 0}).empty());
}

TEST_F(PhysicsComponents, LeavingObjectsLeaveAtOnce) {
    std::string log;
    SceneObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->AddComponent<TriggerLog>()->out = &log;
    SceneObject* a = Ball("a", {0, 0, 0});
    SceneObject* b = Ball("b", {0, 0, 0});
    host.RunFrames(1);
    // The zone is a trigger around the same point. Ignoring triggers leaves it out, so the count
    // is that of the two balls.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f, kAllLayers, QueryTriggers::Ignore).size(), 2u);
    a->SetActive(false);
    Destroy(b);
    // No frame has run since the two balls left. Deactivating and marking for destruction must
    // both take effect on queries immediately, although the destroyed object is still waiting to
    // be removed.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f, kAllLayers, QueryTriggers::Ignore).empty());
    EXPECT_FALSE(Physics::Linecast({0, 5, 0}, {0, -5, 0}, kAllLayers, QueryTriggers::Ignore));
    log.clear();
    host.RunFrames(2);
    EXPECT_EQ(log, "");  // no stay and no exit for colliders that left
    a->SetActive(true);
    host.RunFrames(1);
    // Coming back counts as a new contact, so the log shows an enter and not a stay. Had the old
    // pair been remembered while the ball was inactive, this would read S.
    EXPECT_EQ(log, "E:a ");
}

// A ground probe from inside a unit passes through the unit's own collider, and any
// ray through one marked for destruction.
TEST_F(PhysicsComponents, RaycastPassesThroughTheSkippedAndTheLeaving) {
    Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    SceneObject* ball = Ball("ball", {0, 1, 0});
    host.RunFrames(1);
    PhysicsScene& scene = PhysicsScene::For(host.GetWorld());
    PhysicsHit hit;
    // The ball spans y = 0.5 to 1.5 and lies between the ray's start and the ground, so a plain
    // ray must stop at it. This proves that the next call reaches the ground because of its last
    // argument.
    ASSERT_TRUE(scene.Raycast({0, 3, 0}, {0, -1, 0}, hit, 10.0f, kAllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->Owner(), ball);
    ASSERT_TRUE(scene.Raycast({0, 3, 0}, {0, -1, 0}, hit, 10.0f, kAllLayers, QueryTriggers::Ignore, ball));
    EXPECT_EQ(hit.collider->Owner()->Name(), "ground");
    // The ground box is centred at y = -0.5 with height 1, which puts its top face at 0.
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
    Destroy(ball);
    // No object is skipped in this call and no frame has run, so being marked for destruction is
    // the only thing that lets the ray past the ball.
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit, 10.0f, kAllLayers));
    EXPECT_EQ(hit.collider->Owner()->Name(), "ground");
}

TEST_F(PhysicsComponents, RigidbodyRestsOnGroundAndExplosionPushesIt) {
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject* rock = Ball("rock", {0, 3, 0});
    auto* body = rock->AddComponent<Rigidbody>();
    host.RunSeconds(2.0f);
    // The ground's top is at 0 and the ball's radius is 0.5, so its centre comes to rest at 0.5
    // after falling 2.5.
    EXPECT_NEAR(rock->Position().y, 0.5f, 1e-3f);
    EXPECT_TRUE(body->Grounded());
    // The blast is centred 2 to the left at the rock's own resting height, so a straight push
    // would be along +x only. The upward speed checked below has to come from the last argument.
    body->AddExplosionForce(500.0f, {-2, 0.5f, 0}, 5.0f, 1.0f);
    host.RunFrames(1);
    EXPECT_GT(body->Velocity().x, 0.0f);
    EXPECT_GT(body->Velocity().y, 0.0f);
    host.RunSeconds(1.0f);
    EXPECT_GT(rock->Position().x, 0.5f);
    // From here on the simulation must leave the position alone. The rock is put in mid-air, and
    // the comparison is exact because even a tiny fall over the half second would be an error.
    body->isKinematic = true;
    rock->SetPosition({5, 5, 5});
    host.RunSeconds(0.5f);
    EXPECT_EQ(rock->Position(), glm::vec3(5, 5, 5));
}

TEST_F(PhysicsComponents, QueriesSeeMovesOfTheSameFrame) {
    SceneObject* unit = Ball("unit", {0, 0, 0});
    SceneObject* hand = Ball("hand", {0, 0, 0}, 0.2f);
    hand->SetParent(unit);
    host.RunFrames(1);
    // Names are returned in the order the query found them, without sorting, so expectations with
    // two names also fix that order: unit before hand. No frame or sync runs between the moves and
    // these calls, so the query has to catch up by itself.
    auto at = [](glm::vec3 p, LayerMask mask = kAllLayers) {
        std::vector<std::string> names;
        for (Collider* c : Physics::OverlapSphere(p, 0.1f, mask)) names.push_back(c->Owner()->Name());
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(at({0, 0, 0}), (Names{"unit", "hand"}));

    unit->SetPosition({10, 0, 0});  // the child goes with it
    EXPECT_EQ(at({0, 0, 0}), Names{});
    EXPECT_EQ(at({10, 0, 0}), (Names{"unit", "hand"}));
    // The parent is at (10, 0, 0), so the hand lands at (10, 0, 3), too far away for a search
    // there to touch the unit's 0.5 radius.
    hand->SetLocalPosition({0, 0, 3});
    EXPECT_EQ(at({10, 0, 3}), Names{"hand"});
    unit->SetLayer(kEnemyLayer);
    EXPECT_EQ(at({10, 0, 0}, LayerBit(kEnemyLayer)), Names{"unit"});
    hand->SetParent(nullptr, false);  // its local place is now a world place
    EXPECT_EQ(at({0, 0, 3}), Names{"hand"});
    // A quarter turn about y carries forward from +z to +x, so the unit step that follows takes it
    // from x = 10 to 11. Its bounds then end at 11.5.
    unit->Rotate({0, 90, 0});
    unit->Translate({0, 0, 1});  // along its own forward, now +x
    EXPECT_EQ(at({11, 0, 0}), Names{"unit"});
    PhysicsHit hit;
    EXPECT_TRUE(Physics::Raycast({11, 5, 0}, {0, -1, 0}, hit, 10.0f, kAllLayers));
    EXPECT_NEAR(unit->GetComponent<Collider>()->Bounds().max.x, 11.5f, 1e-5f);

    // A copy made and moved in one frame.
    RegisterPhysicsTypes();
    SceneObject* copy = Instantiate(unit);
    copy->SetPosition({-5, 0, 0});
    // The copy keeps the name of its source, which is itself at x = 11 and out of reach. The name
    // found here can therefore only be the copy's.
    EXPECT_EQ(at({-5, 0, 0}), (Names{"unit"}));
}

// Moves are followed only through subtrees that hold colliders, so the counts must
// follow reparenting, enabling and destruction.
TEST_F(PhysicsComponents, MovesReachCollidersBelowObjectsWithoutColliders) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* middle = SceneObject::Create("middle", root);
    SceneObject* leaf = Ball("leaf", {0, 0, 0}, 0.2f);
    leaf->SetParent(middle);
    SceneObject* carrier = SceneObject::Create("carrier");
    host.RunFrames(1);
    // Exactly one hit is required, so a collider filed twice fails as surely as one left behind.
    auto found = [](glm::vec3 p) { return Physics::OverlapSphere(p, 0.1f).size() == 1; };

    root->SetPosition({10, 0, 0});
    EXPECT_TRUE(found({10, 0, 0}));
    // Keeps the local position of zero, so the leaf sits exactly where the carrier is. The leaf
    // must be taken off the counts of both middle and root and added to the carrier's.
    leaf->SetParent(carrier, false);
    carrier->SetPosition({0, 0, 20});
    EXPECT_TRUE(found({0, 0, 20}));
    root->SetPosition({0, 0, 0});
    EXPECT_TRUE(found({0, 0, 20}));
    // Root still has middle below it, but no collider, so its count has to be back at zero. A
    // leftover count would keep its moves being followed for nothing.
    EXPECT_EQ(root->PoseCopiesBelow(), 0);

    leaf->GetComponent<Collider>()->SetEnabled(false);
    // Moves while the collider is out of the physics world, when there is nothing to follow.
    // Enabling it again has to take the current pose, not the one it had when it left. The
    // inactive carrier below checks the same for a whole subtree.
    carrier->SetPosition({0, 0, 30});
    leaf->GetComponent<Collider>()->SetEnabled(true);
    EXPECT_TRUE(found({0, 0, 30}));
    carrier->SetActive(false);
    carrier->SetPosition({0, 0, 40});
    carrier->SetActive(true);
    EXPECT_TRUE(found({0, 0, 40}));

    Destroy(leaf);
    host.RunFrames(1);
    EXPECT_EQ(carrier->PoseCopiesBelow(), 0);
}

// The frame's sync recomputes the poses of moved subtrees only and compares every
// collider's fields; the physics world must hold what each collider says now.
TEST_F(PhysicsComponents, FrameSyncCatchesEveryMoveAndFieldChange) {
    SceneObject* unit = Ball("unit", {0, 0, 0});
    // Sits between the two colliders in component order, so finding them cannot rely on their
    // being neighbours. No log string is set: the one frame this test runs comes before any
    // collider is a trigger.
    unit->AddComponent<TriggerLog>();
    auto* second = unit->AddComponent<BoxCollider>();  // two on one object, after a behaviour
    SceneObject* arm = SceneObject::Create("arm", unit);
    SceneObject* hand = Ball("hand", {0, 0, 0}, 0.2f);
    hand->SetParent(arm);
    SceneObject* still = Ball("still", {5, 0, 5});
    SceneObject* carrier = SceneObject::Create("carrier");
    host.RunFrames(1);
    PhysicsScene& scene = PhysicsScene::For(unit->GetWorld());
    // Only objects with colliders are compared. Arm and carrier have none, and their moves show up
    // through the hand.
    const std::vector<SceneObject*> all{unit, hand, still};
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes are applied in turn to the same scene and never undone, so their order matters.
    // For instance, the new parent's move reaches the hand only because the entry before it moved
    // the hand there.
    const std::vector<Change> changes{
        {"root moves", [&] { unit->SetPosition({3, 0, 1}); }},
        {"middle turns", [&] { arm->SetLocalEulerAngles({0, 45, 0}); }},
        {"middle grows", [&] { arm->SetLocalScale({2, 2, 2}); }},
        {"leaf moves", [&] { hand->SetLocalPosition({0, 1, 2}); }},
        {"leaf changes parent", [&] { hand->SetParent(carrier, false); }},
        {"new parent moves", [&] { carrier->SetPosition({-4, 0, 0}); }},
        {"layer", [&] { still->SetLayer(kEnemyLayer); }},
        {"field of an unmoved collider", [&] { still->GetComponent<SphereCollider>()->radius = 2.0f; }},
        {"second collider's field", [&] { second->size = glm::vec3(3.0f); }},
        {"trigger flag and centre of an unmoved collider",
         [&] {
             second->isTrigger = true;
             second->center = {0, 1, 0};
         }},
        {"layer caught up by a query first",
         [&] {
             still->SetLayer(kDefaultLayer);
             // The result is ignored. The query is there to take up the layer change before the
             // sync does, and the sync must then still leave the right layer in place.
             Physics::OverlapSphere({5, 0, 5}, 0.1f);
         }},
        {"layer and field together",
         [&] {
             still->SetLayer(kEnemyLayer);
             still->GetComponent<SphereCollider>()->radius = 1.0f;
         }},
        {"back under the middle", [&] { hand->SetParent(arm, true); }},
    };
    for (const Change& change : changes) {
        change.apply();
        Physics::SyncTransforms();
        for (SceneObject* o : all) {
            for (Collider* c : o->GetComponents<Collider>()) {
                const Pose* pose = scene.Physics().PoseOf(c->Id());
                // A null pose means the collider is not in the physics world. Asserting here stops
                // the test before the pose and the description are read through their pointers.
                ASSERT_NE(pose, nullptr) << change.what;
                // Compared exactly, without a tolerance: the stored pose must be the very value
                // the object reports, not one that drifted through repeated updates.
                EXPECT_EQ(pose->position, o->Position()) << change.what << ": " << o->Name();
                EXPECT_EQ(pose->rotation, o->Rotation()) << change.what << ": " << o->Name();
                EXPECT_EQ(pose->scale, o->LossyScale()) << change.what << ": " << o->Name();
                const ColliderDesc* desc = scene.Physics().Desc(c->Id());
                EXPECT_EQ(desc->layer, o->Layer()) << change.what << ": " << o->Name();
                EXPECT_EQ(desc->radius, c->Describe().radius) << change.what << ": " << o->Name();
                EXPECT_EQ(desc->size, c->Describe().size) << change.what << ": " << o->Name();
                EXPECT_EQ(desc->isTrigger, c->isTrigger) << change.what << ": " << o->Name();
                EXPECT_EQ(desc->center, c->center) << change.what << ": " << o->Name();
            }
        }
    }
    // Listed in component order, whichever joined the world first.
    auto* first = unit->GetComponent<SphereCollider>();
    // Leaving and rejoining makes the sphere the later of the two to enter the physics world. The
    // list must still put it first, as it was added to the object before the box.
    first->SetEnabled(false);
    EXPECT_EQ(unit->PoseCopiesHere().size(), 1u);
    first->SetEnabled(true);
    ASSERT_EQ(unit->PoseCopiesHere().size(), 2u);
    EXPECT_EQ(unit->PoseCopiesHere()[0], first);
    EXPECT_EQ(unit->PoseCopiesHere()[1], second);
}

// The scene keeps its colliders in one list, a leaving one's place taken by the last:
// whichever leave (first, middle, last, the same frame as a move, many at once), the
// rest keep following their objects and fields.
TEST_F(PhysicsComponents, CollidersLeavingAnywhereKeepTheOthersInStep) {
    struct Case {
        const char* what;
        std::vector<int> leave;  // indexes of the balls that leave, in turn
        bool destroy;            // destroyed, or only their collider disabled
    };
    const std::vector<Case> cases{
        {"first", {0}, false},
        {"middle", {3}, true},
        {"last", {5}, false},
        {"first and last", {0, 5}, true},
        {"every other", {1, 3, 5}, false},
        {"all but one", {0, 1, 2, 4, 5}, true},
    };
    PhysicsScene& scene = PhysicsScene::For(host.GetWorld());
    for (const Case& c : cases) {
        std::vector<SceneObject*> balls;
        // The balls are 3 apart with radius 0.5, so none overlaps its neighbour.
        for (int i = 0; i < 6; ++i) balls.push_back(Ball("ball", {static_cast<float>(i) * 3.0f, 0, 0}));
        host.RunFrames(1);
        for (int i : c.leave) {
            // Leaves a pending move on a collider that is about to go. If that move were still
            // applied, the search around y = 50 below would find it.
            balls[static_cast<size_t>(i)]->SetPosition({0, 50, 0});  // moved, then gone in one frame
            if (c.destroy) {
                Destroy(balls[static_cast<size_t>(i)]);
            } else {
                balls[static_cast<size_t>(i)]->GetComponent<Collider>()->SetEnabled(false);
            }
        }
        host.RunFrames(1);
        int staying = 0;
        for (int i = 0; i < 6; ++i) {
            if (std::find(c.leave.begin(), c.leave.end(), i) != c.leave.end()) continue;
            SceneObject* o = balls[static_cast<size_t>(i)];
            o->SetPosition({static_cast<float>(i) * 3.0f, 0, 10});
            // Radius and x differ from ball to ball, so a mix-up of list places shows. In the
            // middle case, ball 5 must still end at x = 15 with radius 6 after ball 3 has gone.
            o->GetComponent<SphereCollider>()->radius = 1.0f + static_cast<float>(i);
            ++staying;
        }
        Physics::SyncTransforms();
        EXPECT_EQ(scene.Physics().ColliderCount(), staying) << c.what;
        EXPECT_TRUE(Physics::OverlapSphere({0, 50, 0}, 1.0f).empty()) << c.what;
        for (int i = 0; i < 6; ++i) {
            if (std::find(c.leave.begin(), c.leave.end(), i) != c.leave.end()) continue;
            Collider* collider = balls[static_cast<size_t>(i)]->GetComponent<Collider>();
            const Pose* pose = scene.Physics().PoseOf(collider->Id());
            ASSERT_NE(pose, nullptr) << c.what << " " << i;
            EXPECT_EQ(pose->position, glm::vec3(static_cast<float>(i) * 3.0f, 0, 10)) << c.what << " " << i;
            EXPECT_EQ(scene.Physics().Desc(collider->Id())->radius, 1.0f + static_cast<float>(i)) << c.what;
            EXPECT_EQ(scene.ColliderOf(collider->Id()), collider) << c.what << " " << i;
        }
        for (int i = 0; i < 6; ++i) {
            // Destroyed balls were removed by the frame above, so their pointers may no longer be
            // used. Those with only a disabled collider still exist and must be destroyed here, or
            // they would stay in the scene for the next case.
            const bool gone = c.destroy && std::find(c.leave.begin(), c.leave.end(), i) != c.leave.end();
            if (!gone) Destroy(balls[static_cast<size_t>(i)]);
        }
        host.RunFrames(1);
        EXPECT_EQ(scene.Physics().ColliderCount(), 0) << c.what;
    }
}

// A search among one side's units: the tag filed per slot in the physics world's own marks
// follows tag changes, objects marked for destruction and slots taken over by new colliders.
TEST_F(PhysicsComponents, TaggedVisitFollowsTagsLeavingAndReusedSlots) {
    using Seen = std::vector<std::pair<std::uint64_t, std::string>>;
    using Visit = void (*)(Seen&);
    // The entries are plain function pointers, which works because the lambdas capture nothing and
    // receive their result list as an argument.
    const std::pair<const char*, Visit> visits[] = {
        {"filed in the marks",
         [](Seen& seen) {
             Physics::VisitOverlapSphereTagged({0, 0, 0}, 1.0f, "Enemy", [&](Collider* c, std::uint64_t serial) {
                 seen.emplace_back(serial, c->Owner()->Name());
                 return true;
             });
         }},
    };
    for (const auto& [what, visit] : visits) {
        // The init-capture makes an ordinary copy, since C++17 does not let a lambda capture a
        // structured binding by name.
        const auto enemies = [visit = visit] {
            Seen seen;
            visit(seen);
            // Sorting the pairs orders them by serial, so the expected names do not depend on the
            // order in which the search visits colliders.
            std::sort(seen.begin(), seen.end());
            std::string names;
            for (const auto& entry : seen) names += entry.second + " ";
            return names;
        };
        SceneObject* a = Ball("a", {0, 0, 0});
        SceneObject* b = Ball("b", {0.2f, 0, 0});
        SceneObject* c = Ball("c", {-0.2f, 0, 0});
        SceneObject* far = Ball("far", {9, 0, 0});
        // Has the right tag but lies 9 away from a search of radius 1, so it must stay out of the
        // results.
        far->SetTag("Enemy");
        // Tagged before it has a collider: it takes c's slot later with no tag change between.
        SceneObject* d = SceneObject::Create("d");
        d->SetPosition({0, 0, 0.2f});
        d->SetTag("Player");
        a->SetTag("Enemy");
        b->SetTag("Player");
        c->SetTag("Enemy");
        host.RunFrames(1);
        EXPECT_EQ(enemies(), "a c ") << what;
        b->SetTag("Enemy");
        EXPECT_EQ(enemies(), "a b c ") << what;
        a->SetTag("Player");
        EXPECT_EQ(enemies(), "b c ") << what;
        Destroy(c);
        // Runs before the frame that removes c, so the mark for destruction alone has to hide it.
        EXPECT_EQ(enemies(), "b ") << what;
        host.RunFrames(1);
        d->AddComponent<SphereCollider>();
        // If the slot still carried c's tag, d would be listed as an enemy. Taking over a slot
        // must therefore file the new owner's tag, even though d's tag was set long before.
        EXPECT_EQ(enemies(), "b ") << what;
        SceneObject* e = Ball("e", {0, 0, -0.2f});
        e->SetTag("Enemy");
        EXPECT_EQ(enemies(), "b e ") << what;
        b->SetActive(false);
        EXPECT_EQ(enemies(), "e ") << what;
        // c is missing from this list because it was destroyed earlier and a frame has run since,
        // so its pointer is no longer valid.
        for (SceneObject* o : {a, b, far, d, e}) Destroy(o);
        host.RunFrames(1);
    }
}

}  // namespace
}  // namespace engine
