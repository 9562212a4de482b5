/*
 * Checks the physics world's spatial queries, edit counts and layer masks with GoogleTest. Small
 * builders turn a few numbers into a collider descriptor or a pose, and a fixture lays five
 * colliders along x for cases whose answers are worked out by hand. Later tests fill worlds from
 * seeded generators and hold the grid queries against a plain loop over the shapes, or against a
 * second query that must agree. Expected ids are gathered in creation order, since that is the
 * order OverlapSphere must return and the one that settles ties between equally near hits.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shapes.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <algorithm>
#include <cstring>
#include <optional>
#include <random>

namespace engine {
namespace {

// Fields not set here keep the defaults of ColliderDesc; a test that needs more changes the
// returned copy before adding it.
ColliderDesc Sphere(float radius, int layer = kDefaultLayer, bool trigger = false) {
    ColliderDesc d;
    d.type = ShapeType::Sphere;
    d.radius = radius;
    d.layer = layer;
    d.isTrigger = trigger;
    return d;
}

// The height runs from tip to tip and includes both caps: radius 0.5 and height 3 leave a straight
// part of 2 and put the top 1.5 above the centre.
ColliderDesc Capsule(float radius, float height) {
    ColliderDesc d;
    d.type = ShapeType::Capsule;
    d.radius = radius;
    d.height = height;
    return d;
}

// The size holds full edge lengths, not half extents: {2, 2, 2} reaches 1 from the centre along
// each of the box's own axes.
ColliderDesc Box(glm::vec3 size, bool trigger = false) {
    ColliderDesc d;
    d.type = ShapeType::Box;
    d.size = size;
    d.isTrigger = trigger;
    return d;
}

// The yaw turns about the y axis. A box 2 wide turned by 45 degrees reaches sqrt(2), about 1.414,
// along x and z, while its faces stay 1 from the centre along the diagonals; many expected values
// below rest on this.
Pose At(glm::vec3 p, float yawDegrees = 0.0f) {
    Pose pose;
    pose.position = p;
    pose.rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return pose;
}

// A sphere, a capsule, a turned box, a trigger box and an enemy sphere along x.
class QueryWorld : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each TEST_F, so a collider added or a flag changed in
    // one test does not reach the next. The order of these calls is the creation order, and the
    // ids arrays in the tests list the colliders in the same order.
    void SetUp() override {
        sphere = world.AddCollider(Sphere(1.0f), At({0, 0, 0}));
        capsule = world.AddCollider(Capsule(0.5f, 3.0f), At({10, 0, 0}));
        turnedBox = world.AddCollider(Box({2, 2, 2}), At({20, 0, 0}, 45.0f));
        trigger = world.AddCollider(Box({2, 2, 2}, true), At({30, 0, 0}));
        enemy = world.AddCollider(Sphere(1.0f, kEnemyLayer), At({40, 0, 0}));
    }
    PhysicsWorld world;
    ColliderId sphere, capsule, turnedBox, trigger, enemy;
};

// The flag globalTriggers is written to the world before the query, while triggers is passed to
// the query itself, so a row can set one against the other.
struct OverlapCase {
    const char* name;
    glm::vec3 center;
    float radius;
    LayerMask mask;
    QueryTriggers triggers;
    bool globalTriggers;
    int expected;  // index into the fixture's colliders, -1 for none
};

// Contact counts as overlap: at x = 2.5 the radii 1 and 1.5 add up to exactly the distance, and
// 2.51 misses. The point (21, 0, 1) is 1.414 from the turned box's centre, straight out from a
// face that lies at 1, so it misses by about 0.41; a box left unturned would have its edge there.
TEST_F(QueryWorld, OverlapSphereCases) {
    const LayerMask notEnemy = kAllLayers & ~LayerBit(kEnemyLayer);
    const OverlapCase cases[] = {
        {"touching", {2.5f, 0, 0}, 1.5f, kAllLayers, QueryTriggers::UseGlobal, true, 0},
        {"just outside", {2.51f, 0, 0}, 1.5f, kAllLayers, QueryTriggers::UseGlobal, true, -1},
        {"inside capsule cap", {10, 1.3f, 0}, 0.01f, kAllLayers, QueryTriggers::UseGlobal, true, 1},
        {"just above capsule cap", {10, 1.55f, 0}, 0.01f, kAllLayers, QueryTriggers::UseGlobal, true, -1},
        {"turned box corner", {21.3f, 0, 0}, 0.01f, kAllLayers, QueryTriggers::UseGlobal, true, 2},
        {"outside turned box", {21, 0, 1}, 0.01f, kAllLayers, QueryTriggers::UseGlobal, true, -1},
        {"trigger seen by default", {30, 0, 0}, 0.5f, kAllLayers, QueryTriggers::UseGlobal, true, 3},
        {"trigger ignored by query", {30, 0, 0}, 0.5f, kAllLayers, QueryTriggers::Ignore, true, -1},
        {"trigger ignored globally", {30, 0, 0}, 0.5f, kAllLayers, QueryTriggers::UseGlobal, false, -1},
        {"trigger forced by query", {30, 0, 0}, 0.5f, kAllLayers, QueryTriggers::Collide, false, 3},
        {"enemy in mask", {40, 0, 0}, 0.5f, LayerBit(kEnemyLayer), QueryTriggers::UseGlobal, true, 4},
        {"enemy masked out", {40, 0, 0}, 0.5f, notEnemy, QueryTriggers::UseGlobal, true, -1},
    };
    const ColliderId ids[] = {sphere, capsule, turnedBox, trigger, enemy};
    for (const OverlapCase& c : cases) {
        // Set anew for every case, because the world is shared by the whole loop and a false left
        // by one row would change the next. UseGlobal follows this flag; Ignore and Collide
        // override it.
        world.queriesHitTriggers = c.globalTriggers;
        auto found = world.OverlapSphere(c.center, c.radius, c.mask, c.triggers);
        if (c.expected < 0) {
            EXPECT_TRUE(found.empty()) << c.name;
        } else {
            // ASSERT leaves the test here, so found[0] is not read from an empty list.
            ASSERT_EQ(found.size(), 1u) << c.name;
            EXPECT_EQ(found[0], ids[c.expected]) << c.name;
        }
    }
}

// An expected of -1 means a miss, and then distance and normal are not read. The distance is in
// world units, whatever the length of dir.
struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 dir;
    float maxDistance;
    int expected;
    float distance;
    glm::vec3 normal;
};

// For the turned box the near faces satisfy |x| + |z| = 1.4142 around its centre, so a ray 0.5 off
// centre meets one at z = -0.9142, which is 5 - 0.9142 from its start. The direction (0, -7, 0)
// must still give 4, not 4 / 7. A ray that starts inside a sphere does not hit that sphere.
TEST_F(QueryWorld, RaycastCases) {
    const RayCase cases[] = {
        {"sphere front", {-5, 0, 0}, {1, 0, 0}, 100, 0, 4.0f, {-1, 0, 0}},
        {"sphere out of reach", {-5, 0, 0}, {1, 0, 0}, 3.99f, -1, 0, {}},
        {"capsule top counts its cap", {10, 5, 0}, {0, -1, 0}, 100, 1, 3.5f, {0, 1, 0}},
        {"capsule side", {10, 0, -5}, {0, 0, 1}, 100, 1, 4.5f, {0, 0, -1}},
        {"turned box face", {20.5f, 0, -5}, {0, 0, 1}, 100, 2, 5.0f - 0.9142136f, {0.7071068f, 0, -0.7071068f}},
        {"starts inside the sphere", {0, 0, 0}, {0, 1, 0}, 100, -1, 0, {}},
        {"unnormalised direction", {0, 5, 0}, {0, -7, 0}, 100, 0, 4.0f, {0, 1, 0}},
    };
    const ColliderId ids[] = {sphere, capsule, turnedBox, trigger, enemy};
    for (const RayCase& c : cases) {
        auto hit = world.Raycast(c.origin, c.dir, c.maxDistance, kAllLayers);
        if (c.expected < 0) {
            EXPECT_FALSE(hit) << c.name;
            continue;
        }
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit->collider, ids[c.expected]) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f) << c.name;
        // The point is rebuilt from the expected distance along the unit direction, so a hit whose
        // point and distance disagree fails even if the distance alone is right.
        EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::normalize(c.dir) * c.distance)), 0.0f, 1e-4f) << c.name;
    }
}

// The sphere's surface is at x = -1. A line ending at -1.01 stops just short of it, while one
// ending at the centre crosses it after 4 of its 5 units.
TEST_F(QueryWorld, LinecastStopsAtItsEnd) {
    EXPECT_FALSE(world.Linecast({-5, 0, 0}, {-1.01f, 0, 0}, kAllLayers));
    auto hit = world.Linecast({-5, 0, 0}, {0, 0, 0}, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, sphere);
    // A line of no length has no direction to normalise; it must answer with a miss.
    EXPECT_FALSE(world.Linecast({-5, 0, 0}, {-5, 0, 0}, kAllLayers));
}

TEST_F(QueryWorld, FirstHitIsNearestAndMaskSkipsLayers) {
    auto hit = world.Raycast({50, 0, 0}, {-1, 0, 0}, INFINITY, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, enemy);
    // With the enemy at 40 masked out and the trigger at 30 ignored, the box at 20 is the next
    // thing in the way.
    hit = world.Raycast({50, 0, 0}, {-1, 0, 0}, INFINITY, kAllLayers & ~LayerBit(kEnemyLayer), QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, turnedBox);
}

// The ray comes from x = 50 and meets the enemy first, yet the list starts with the sphere: hits
// are ordered by age, not by distance. A collider made last but lying farthest along the ray comes
// last.
TEST_F(QueryWorld, AllHitsComeInCreationOrder) {
    ColliderId late = world.AddCollider(Sphere(1.0f), At({-10, 0, 0}));
    auto hits = world.RaycastAll({50, 0, 0}, {-1, 0, 0}, INFINITY, kAllLayers);
    std::vector<ColliderId> got;
    for (const auto& h : hits) got.push_back(h.collider);
    EXPECT_EQ(got, (std::vector<ColliderId>{sphere, capsule, turnedBox, trigger, enemy, late}));
    // The line ends at x = 15, before the capsule at 10, and skips the trigger at 30. What remains
    // is listed oldest first, although the enemy is nearer to the start.
    auto line = world.LinecastAll({50, 0, 0}, {15, 0, 0}, kAllLayers, QueryTriggers::Ignore);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].collider, turnedBox);
    EXPECT_EQ(line[1].collider, enemy);
}

// The filter has to be applied while the nearest hit is sought. Applying it only to the final
// winner would turn a rejected enemy into a miss instead of giving the trigger behind it.
TEST_F(QueryWorld, FilteredRaycastPassesThroughWhatItRejects) {
    auto all = [](ColliderId) { return true; };
    auto notEnemy = [&](ColliderId id) { return !(id == enemy); };
    auto hit = world.Raycast({50, 0, 0}, {-1, 0, 0}, INFINITY, kAllLayers, QueryTriggers::UseGlobal, notEnemy);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, trigger);
    // Of two equally near, the earlier made answers; rejecting it leaves the other.
    ColliderId twin = world.AddCollider(Sphere(1.0f), At({40, 0, 0}));
    hit = world.Raycast({50, 0, 0}, {-1, 0, 0}, INFINITY, kAllLayers, QueryTriggers::UseGlobal, all);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, enemy);
    hit = world.Raycast({50, 0, 0}, {-1, 0, 0}, INFINITY, kAllLayers, QueryTriggers::UseGlobal, notEnemy);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, twin);
    EXPECT_FALSE(world.Raycast({50, 0, 0}, {-1, 0, 0}, INFINITY, kAllLayers, QueryTriggers::UseGlobal,
                               [](ColliderId) { return false; }));
}

// Upright capsules (radius 0.5, 3 tall) against a 2 m box at the origin turned 45 degrees.
TEST(PhysicsShapes, CapsuleAgainstBoxCases) {
    // The overlap depends on the distance from the capsule's core segment to the box, compared
    // with 0.5. An upright core reaches 1 from its centre: at y = 2.4 its lower end is at 1.4, 0.4
    // above the box top, and touches; at 2.6 the gap is 0.6 and it does not.
    struct Case {
        const char* name;
        glm::vec3 at;
        int direction;
        bool overlaps;
    };
    const Case cases[] = {
        {"an end inside", {0, 1.5f, 0}, 1, true},
        {"an end within the radius above", {0, 2.4f, 0}, 1, true},
        {"above by more than the radius", {0, 2.6f, 0}, 1, false},
        {"lying across with both ends out", {0, 0, 0}, 0, true},
        {"lying beside the corner", {0, 0, 1.414f + 0.6f}, 0, false},
        {"lying within the radius of the corner", {0, 0, 1.414f + 0.4f}, 0, true},
    };
    Pose boxPose = At({0, 0, 0}, 45.0f);
    const WorldShape box = MakeWorldShape(Box({2, 2, 2}), boxPose);
    for (const Case& c : cases) {
        ColliderDesc d = Capsule(0.5f, 3.0f);
        d.direction = c.direction;
        // Lying along x, a capsule 6 long has core ends at -2.5 and 2.5, beyond the box corners at
        // 1.414. Both ends are then outside, and a test of the end points alone would miss the
        // crossing.
        d.height = c.direction == 0 ? 6.0f : 3.0f;
        EXPECT_EQ(Overlaps(MakeWorldShape(d, At(c.at)), box), c.overlaps) << c.name;
    }
}

TEST(PhysicsWorldOrder, OverlapKeepsCreationOrderAcrossReusedSlots) {
    PhysicsWorld world;
    // The farthest sphere is made first, so sorting by distance would give a different list from
    // the one expected below.
    ColliderId far = world.AddCollider(Sphere(0.5f), At({3, 0, 0}));
    ColliderId nearOne = world.AddCollider(Sphere(0.5f), At({1, 0, 0}));
    ColliderId gone = world.AddCollider(Sphere(0.5f), At({2, 0, 0}));
    world.RemoveCollider(gone);
    EXPECT_FALSE(world.Contains(gone));
    ColliderId reused = world.AddCollider(Sphere(0.5f), At({-1, 0, 0}));
    // The slot number alone cannot tell the new collider from the removed one, nor its age: this
    // slot is reused by the youngest collider.
    EXPECT_EQ(reused.slot, gone.slot);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 5.0f), (std::vector<ColliderId>{far, nearOne, reused}));
    // A stale handle neither finds nor moves the new collider in its slot.
    world.SetPose(gone, At({100, 0, 0}));
    EXPECT_EQ(world.PoseOf(reused)->position, glm::vec3(-1, 0, 0));
}

// Wide spheres find many colliders at once; their list is still in creation order when
// slots were reused out of order and when the colliders' ages lie far apart.
TEST(PhysicsWorldOrder, WideOverlapKeepsCreationOrder) {
    // The churn stretches the gap in age between the two halves: 300 throwaway colliders exceed
    // what one byte can count, and 70000 exceed two bytes. An order that compared only the low
    // bytes of an age would fail here.
    struct Case {
        const char* name;
        int count;
        int churnBetween;  // colliders made and gone between the first and second half
    };
    const Case cases[] = {
        {"few", 12, 0},          {"just under the wide path", 39, 0}, {"just at it", 40, 0},
        {"a crowd", 120, 0},     {"a byte apart", 120, 300},          {"two bytes apart", 300, 70000},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pos(-4.0f, 4.0f);
        std::vector<ColliderId> live;  // in creation order
        const auto add = [&] { live.push_back(world.AddCollider(Sphere(0.3f), At({pos(rng), 0, pos(rng)}))); };
        for (int i = 0; i < c.count; ++i) add();
        // Every third one goes, so the next ones take slots in the middle of the list.
        for (size_t i = live.size(); i-- > 0;) {
            // Going from the back keeps the smaller indices valid while entries are erased. With
            // 12 colliders, indices 10, 7, 4 and 1 go, 8 stay, and the 6 added later make 14.
            if (i % 3 == 1) {
                world.RemoveCollider(live[i]);
                live.erase(live.begin() + static_cast<long>(i));
            }
        }
        for (int i = 0; i < c.churnBetween; ++i) world.RemoveCollider(world.AddCollider(Sphere(0.3f), At({50, 0, 50})));
        for (int i = 0; i < c.count / 2; ++i) add();
        // Centres lie at most about 5.66 from the origin, so a radius of 10 takes in every live
        // collider and the whole list must come back in order.
        EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 10.0f), live) << c.name;
    }
}

TEST(PhysicsWorldOrder, MovedColliderIsFoundWhereItIsNow) {
    PhysicsWorld world;
    ColliderId mover = world.AddCollider(Sphere(0.5f), At({0, 0, 0}));
    world.SetPose(mover, At({50, 0, 50}));
    // The old place must be empty as well: a collider left behind in its former cell, or tested
    // with its former pose, would show up here.
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1.0f).empty());
    EXPECT_EQ(world.OverlapSphere({50, 0, 50}, 1.0f).size(), 1u);
    world.SetPose(mover, At({5000, 0, 0}));  // off the grid
    EXPECT_EQ(world.OverlapSphere({5000, 0, 0}, 1.0f).size(), 1u);
    EXPECT_TRUE(world.Raycast({4990, 0, 0}, {1, 0, 0}, INFINITY, kAllLayers));
}

// The grid must find exactly what a test of every collider finds, in the same order.
TEST(PhysicsWorldGrid, AgreesWithTestingEveryCollider) {
    PhysicsWorld world(4.0f, 32);
    // The seed fixes the generator, but the standard leaves the distributions' exact results to
    // the library. Expected answers are therefore computed from the same values instead of being
    // stored.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-90.0f, 90.0f), size(0.2f, 6.0f), angle(0.0f, 360.0f);
    std::vector<ColliderId> ids;
    for (int i = 0; i < 150; ++i) {
        int kind = i % 3;
        ColliderDesc d = kind == 0 ? Sphere(size(rng)) : kind == 1 ? Capsule(size(rng) * 0.3f, size(rng)) : Box({size(rng), size(rng), size(rng)});
        Pose p = At({pos(rng), pos(rng) * 0.05f, pos(rng)}, angle(rng));
        ids.push_back(world.AddCollider(d, p));
    }
    for (int q = 0; q < 300; ++q) {
        glm::vec3 c(pos(rng), pos(rng) * 0.05f, pos(rng));
        float r = size(rng) * 2.0f;
        std::vector<ColliderId> expected;
        for (ColliderId id : ids) {
            if (OverlapsSphere(*world.Shape(id), c, r)) expected.push_back(id);
        }
        // The ids were gathered oldest first, so expected is already in the required order and the
        // lists compare without sorting.
        ASSERT_EQ(world.OverlapSphere(c, r), expected) << q;

        // Every fifth ray looks straight down, as ground probes do.
        glm::vec3 dir = q % 5 == 0 ? glm::vec3(0, -1, 0) : glm::normalize(glm::vec3(pos(rng), pos(rng) * 0.02f, pos(rng)));
        // Infinity stands for no hit so far, and the check below reads it as a miss.
        float best = INFINITY;
        for (ColliderId id : ids) {
            if (auto h = RaycastShape(*world.Shape(id), c, dir, INFINITY)) best = std::min(best, h->distance);
        }
        auto hit = world.Raycast(c, dir, INFINITY, kAllLayers);
        ASSERT_EQ(hit.has_value(), best < INFINITY) << q;
        if (hit) {
            // The tolerance grows with the distance, since float error does too: 0.0001 close by,
            // about 0.01 at a distance of 100. Only the distance is compared here, not which
            // collider answered.
            EXPECT_NEAR(hit->distance, best, 1e-4f * (1.0f + best)) << q;
        }
    }
}

// Floats are compared by their bytes, which is stricter than ==: 0.0 and -0.0 count as different.
// Two misses are equal, and a hit never equals a miss.
bool SameHit(const std::optional<RaycastHit>& a, const std::optional<RaycastHit>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->collider == b->collider && a->owner == b->owner && std::memcmp(&a->distance, &b->distance, sizeof(float)) == 0 &&
           std::memcmp(&a->point, &b->point, sizeof(glm::vec3)) == 0 &&
           std::memcmp(&a->normal, &b->normal, sizeof(glm::vec3)) == 0;
}

// The ground probe's ray is the general ray's answer to the bit: over ground wider than
// the cells, bodies, triggers, other layers, twins tied at one distance, a filter, and
// points off the grid, on cell edges and inside bodies.
TEST(PhysicsWorldGrid, StraightDownRayIsTheGeneralRaysHit) {
    PhysicsWorld world(4.0f, 16);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-30.0f, 30.0f), size(0.2f, 3.0f), angle(0.0f, 360.0f), unit(0.0f, 1.0f);
    std::vector<ColliderId> ids;
    ColliderDesc ground = Box({200.0f, 1.0f, 200.0f});
    ground.layer = kGroundLayer;
    // The box is 1 thick and centred at -0.5, so its top lies at y = 0.
    ids.push_back(world.AddCollider(ground, At({0, -0.5f, 0})));
    ids.push_back(world.AddCollider(Box({6.0f, 0.5f, 6.0f}), At({3, 0.1f, -2}, 30.0f)));
    for (int i = 0; i < 120; ++i) {
        int kind = i % 4;
        ColliderDesc d = kind == 0   ? Sphere(size(rng), i % 8 == 0 ? kEnemyLayer : kDefaultLayer, i % 5 == 0)
                         : kind == 1 ? Capsule(size(rng) * 0.3f, size(rng) * 2.0f)
                         : kind == 2 ? Box({size(rng), size(rng), size(rng)}, i % 6 == 2)
                                     : Sphere(0.5f);
        // Spheres of the last kind sit on whole coordinates with radius 0.5, so they rest on the
        // ground, and some centres fall on the edges of the 4 wide cells.
        glm::vec3 at = kind == 3 ? glm::vec3(std::round(pos(rng)), 0.5f, std::round(pos(rng))) : glm::vec3(pos(rng), unit(rng), pos(rng));
        ids.push_back(world.AddCollider(d, At(at, angle(rng))));
        if (kind == 3) ids.push_back(world.AddCollider(d, At(at)));  // a twin, tied with it
    }
    const LayerMask masks[] = {kAllLayers, LayerBit(kDefaultLayer) | LayerBit(kGroundLayer), LayerBit(kEnemyLayer)};
    const QueryTriggers triggers[] = {QueryTriggers::Ignore, QueryTriggers::Collide, QueryTriggers::UseGlobal};
    const glm::vec3 down(0, -1, 0);
    for (int q = 0; q < 600; ++q) {
        glm::vec3 o(pos(rng) * 1.5f, unit(rng) * 3.0f, pos(rng) * 1.5f);
        if (q % 7 == 0) o.x = std::round(o.x / 4.0f) * 4.0f;  // on a cell edge
        if (q % 11 == 0) o = world.PoseOf(ids[static_cast<size_t>(q) % ids.size()])->position;  // inside a body
        const float reach = q % 13 == 0 ? INFINITY : unit(rng) * 3.0f;
        // The masks change with every query and the trigger modes with every third, so nine
        // queries in a row cover all nine pairs.
        const LayerMask mask = masks[q % 3];
        const QueryTriggers seen = triggers[(q / 3) % 3];
        // One collider is rejected per query. There are 152 ids (ground, slab, 120 and 30 twins),
        // and 7 shares no factor with 152, so the choice passes through all of them; the ground
        // itself is skipped at q = 0, 152, 304 and 456.
        const std::uint32_t skipped = ids[static_cast<size_t>(q * 7) % ids.size()].slot;
        auto accept = [&](ColliderId id) { return id.slot != skipped; };
        ASSERT_TRUE(SameHit(world.RaycastDown(o, reach, mask, seen, accept),
                            world.Raycast(o, down, reach, mask, seen, accept)))
            << q;
    }
    // The fifth id is the first of the twin spheres, radius 0.5. Its top is now at y = 1, so the
    // probe from y = 2 meets it after 1, ahead of the ground at 2, and a stale cell would let the
    // ground answer.
    world.SetPose(ids[5], At({-45, 0.5f, -45}));  // moved into a cell of its own
    auto all = [](ColliderId) { return true; };
    EXPECT_TRUE(SameHit(world.RaycastDown({-45, 2, -45}, 3.0f, kAllLayers, QueryTriggers::Ignore, all),
                        world.Raycast({-45, 2, -45}, down, 3.0f, kAllLayers, QueryTriggers::Ignore, all)));
    EXPECT_EQ(world.RaycastDown({-45, 2, -45}, 3.0f, kAllLayers, QueryTriggers::Ignore, all)->collider, ids[5]);
}

// Cells remember which layers they hold and whether they hold anything; after colliders
// walk across cells (and across the 64-cell words of a row), change layer, become
// triggers and leave, every query still finds what a test of every live collider finds.
TEST(PhysicsWorldGrid, CellSummariesFollowMovesLayerChangesAndRemovals) {
    // Cells 2 wide, 80 to a row, give rows longer than one 64-cell word, so colliders walk across
    // that boundary too.
    PhysicsWorld world(2.0f, 80);
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> pos(-75.0f, 75.0f), size(0.3f, 3.0f), unit(0.0f, 1.0f);
    const int layers[] = {kDefaultLayer, kPlayerLayer, kEnemyLayer, kGroundLayer, 40};  // 40: no layer at all
    std::vector<ColliderId> live;  // in creation order
    // The parameter picks shape, layer and trigger flag through the remainders by 3, 5 and 7,
    // which mixes them in all combinations. Boxes can be up to 24 long and so cover many cells.
    auto add = [&](int i) {
        ColliderDesc d = i % 3 == 0 ? Box({size(rng) * 8.0f, size(rng), size(rng)}) : Sphere(size(rng));
        d.layer = layers[i % 5];
        d.isTrigger = i % 7 == 0;
        live.push_back(world.AddCollider(d, At({pos(rng), unit(rng), pos(rng)})));
    };
    for (int i = 0; i < 160; ++i) add(i);
    ColliderDesc ground = Box({300.0f, 1.0f, 300.0f});  // wider than any cell range: checked by every query
    ground.layer = kGroundLayer;
    const ColliderId groundId = world.AddCollider(ground, At({0, -0.5f, 0}));
    live.push_back(groundId);

    enum Change { Walk, Relayer, Trigger, Leave, Join };
    const Change changes[] = {Walk, Walk, Relayer, Walk, Trigger, Leave, Walk, Join};
    const LayerMask masks[] = {kAllLayers, LayerBit(kDefaultLayer) | LayerBit(kGroundLayer), LayerBit(kEnemyLayer),
                               LayerBit(kPlayerLayer) | LayerBit(kEnemyLayer), 0u};
    const QueryTriggers seen[] = {QueryTriggers::Ignore, QueryTriggers::Collide};
    const glm::vec3 down(0, -1, 0);
    auto all = [](ColliderId) { return true; };
    for (int step = 0; step < 400; ++step) {
        const size_t pick = static_cast<size_t>(rng() % live.size());
        // A copy: the edits below reach the world only through SetDesc, so the world gets the
        // chance to update what its cells remember.
        ColliderDesc d = *world.Desc(live[pick]);
        // The ground is only ever given the Walk case, which leaves it in place, so every round of
        // queries still has it.
        switch (live[pick] == groundId ? Walk : changes[step % 8]) {
            case Walk:
                if (live[pick] != groundId) world.SetPose(live[pick], At({pos(rng), unit(rng), pos(rng)}));
                break;
            case Relayer: d.layer = layers[rng() % 5]; world.SetDesc(live[pick], d); break;
            case Trigger: d.isTrigger = !d.isTrigger; world.SetDesc(live[pick], d); break;
            case Leave: world.RemoveCollider(live[pick]); live.erase(live.begin() + static_cast<long>(pick)); break;
            case Join: add(step); break;
        }
        for (int q = 0; q < 4; ++q) {
            const LayerMask mask = masks[(step + q) % 5];
            const QueryTriggers triggers = seen[q % 2];
            const bool withTriggers = triggers == QueryTriggers::Collide;
            // This is the plain form of the filter that the cell summaries must reproduce. Layer
            // 40 has no bit, so such a collider passes no mask, not even kAllLayers, and the mask
            // 0 passes nothing.
            auto passes = [&](ColliderId id) {
                const ColliderDesc& c = *world.Desc(id);
                return (mask & LayerBit(c.layer)) != 0 && (withTriggers || !c.isTrigger);
            };
            const glm::vec3 c(pos(rng), unit(rng) * 2.0f, pos(rng));
            const float r = size(rng) * 3.0f;
            std::vector<ColliderId> expected;
            std::optional<RaycastHit> nearest;
            for (ColliderId id : live) {
                if (!passes(id)) continue;
                if (OverlapsSphere(*world.Shape(id), c, r)) expected.push_back(id);
                // The strict comparison keeps the older of two equally near colliders, because
                // live is walked in creation order. This is the same tie rule the queries must
                // follow.
                if (auto h = RaycastShape(*world.Shape(id), c, down, 4.0f); h && (!nearest || h->distance < nearest->distance)) {
                    // The owner is written as 0 because SameHit compares owners too, and these
                    // colliders were added without one.
                    nearest = RaycastHit{id, 0, h->distance, h->point, h->normal};
                }
            }
            ASSERT_EQ(world.OverlapSphere(c, r, mask, triggers), expected) << step << " " << q;
            std::vector<ColliderId> visited;
            // The callback returns true each time and must then have seen every match exactly
            // once, as a missing or repeated id makes the lists differ.
            world.VisitOverlapSphere(c, r, mask, triggers, [&](ColliderId id, std::uint64_t) {
                visited.push_back(id);
                return true;
            });
            // The visiting order is not part of this check, so both lists are sorted by slot,
            // which is unique among live colliders. Sorting expected has to wait until the ordered
            // comparison with OverlapSphere is done.
            std::sort(visited.begin(), visited.end(), [](ColliderId a, ColliderId b) { return a.slot < b.slot; });
            std::sort(expected.begin(), expected.end(), [](ColliderId a, ColliderId b) { return a.slot < b.slot; });
            ASSERT_EQ(visited, expected) << step << " " << q;
            ASSERT_TRUE(SameHit(world.RaycastDown(c, 4.0f, mask, triggers, all), nearest)) << step << " " << q;
            ASSERT_TRUE(SameHit(world.Raycast(c, down, 4.0f, mask, triggers, all), nearest)) << step << " " << q;
        }
    }
}

// A zone far from the origin, and wider than the first grid, still has its colliders
// in cells; one beyond any zone is still found.
TEST(PhysicsWorldGrid, FollowsAZoneOffTheOrigin) {
    PhysicsWorld world;
    std::vector<ColliderId> ids;
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 40; ++j) {
            // Centres run from 3000 to 3780 in x and from -2000 to -1220 in z. With radius 1 the
            // zone spans 2999 to 3781 in x, the limits checked below.
            glm::vec3 at(3000.0f + 20.0f * static_cast<float>(i), 0.0f, -2000.0f + 20.0f * static_cast<float>(j));
            ids.push_back(world.AddCollider(Sphere(1.0f), At(at)));
        }
    }
    EXPECT_EQ(world.UncelledCount(), 0);
    EXPECT_LE(world.GridMin().x, 2999.0f);
    EXPECT_GE(world.GridMin().x + world.GridSide(), 3781.0f);
    EXPECT_EQ(world.OverlapSphere({3000, 0, -2000}, 1.5f), std::vector<ColliderId>{ids[0]});
    // The inner loop runs over z, so the id at (i, j) has index i * 40 + j, and the neighbours in
    // x are 0 and 40. The four corners are each 14.14 from the query's centre; the next ones are
    // over 31 away.
    EXPECT_EQ(world.OverlapSphere({3010, 0, -1990}, 15.0f),
              (std::vector<ColliderId>{ids[0], ids[1], ids[40], ids[41]}));
    auto hit = world.Raycast({2900, 0, -2000}, {1, 0, 0}, INFINITY, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ids[0]);
    EXPECT_NEAR(hit->distance, 99.0f, 1e-3f);

    // This one stays without a cell, yet queries must still test it.
    ColliderId stray = world.AddCollider(Sphere(1.0f), At({1e7f, 0, 0}));
    EXPECT_EQ(world.UncelledCount(), 1);
    EXPECT_EQ(world.OverlapSphere({1e7f, 0, 0}, 1.5f), std::vector<ColliderId>{stray});
    world.SetPose(ids[5], At({-500, 0, 0}));  // a walk back towards the origin
    EXPECT_EQ(world.OverlapSphere({-500, 0, 0}, 1.5f), std::vector<ColliderId>{ids[5]});
    // Still 1: the stray is counted, and the collider that walked back has a cell again.
    EXPECT_EQ(world.UncelledCount(), 1);
}

// A query's answer may be kept while the edits of its layers stay the same: every change
// that could reach such a query moves the count, the changes it cannot see leave it.
TEST(PhysicsWorldEdits, CountChangesOfTheLayersAQueryCanSee) {
    const LayerMask mask = LayerBit(kDefaultLayer) | LayerBit(kGroundLayer);
    struct Case {
        const char* change;
        bool solidsSee, triggersSee;  // whether the count moves without triggers, with them
        // A plain function pointer, which only lambdas without captures convert to, so each change
        // gets the world and the three colliders as arguments.
        void (*apply)(PhysicsWorld&, ColliderId solid, ColliderId trigger, ColliderId other);
    };
    // A change of descriptor counts for what the collider was as well as for what it becomes: a
    // solid turned trigger vanishes from solid-only answers, and another layer's collider entering
    // the mask appears in them. Growing the grid moves both counts even though the collider that
    // caused it is on a layer outside the mask.
    const Case cases[] = {
        {"solid moves", true, true, [](PhysicsWorld& w, ColliderId s, ColliderId, ColliderId) { w.SetPose(s, At({1, 0, 1})); }},
        {"solid leaves", true, true, [](PhysicsWorld& w, ColliderId s, ColliderId, ColliderId) { w.RemoveCollider(s); }},
        {"solid grows", true, true,
         [](PhysicsWorld& w, ColliderId s, ColliderId, ColliderId) { w.SetDesc(s, Sphere(2.0f)); }},
        {"solid becomes a trigger", true, true,
         [](PhysicsWorld& w, ColliderId s, ColliderId, ColliderId) { w.SetDesc(s, Sphere(1.0f, kDefaultLayer, true)); }},
        {"solid goes to another layer", true, true,
         [](PhysicsWorld& w, ColliderId s, ColliderId, ColliderId) { w.SetDesc(s, Sphere(1.0f, kPlayerLayer)); }},
        {"trigger moves", false, true, [](PhysicsWorld& w, ColliderId, ColliderId t, ColliderId) { w.SetPose(t, At({1, 0, 1})); }},
        {"trigger becomes solid", true, true,
         [](PhysicsWorld& w, ColliderId, ColliderId t, ColliderId) { w.SetDesc(t, Sphere(1.0f)); }},
        {"trigger joins", false, true,
         [](PhysicsWorld& w, ColliderId, ColliderId, ColliderId) { w.AddCollider(Sphere(1.0f, kGroundLayer, true), At({})); }},
        {"other layer moves", false, false,
         [](PhysicsWorld& w, ColliderId, ColliderId, ColliderId o) { w.SetPose(o, At({3, 0, 3})); }},
        {"other layer joins and leaves", false, false,
         [](PhysicsWorld& w, ColliderId, ColliderId, ColliderId) {
             // Joining and leaving on a layer outside the mask must leave both counts alone,
             // although the collider passes through the grid.
             w.RemoveCollider(w.AddCollider(Sphere(1.0f, kEnemyLayer), At({2, 0, 2})));
         }},
        {"other layer comes to the mask", true, true,
         [](PhysicsWorld& w, ColliderId, ColliderId, ColliderId o) { w.SetDesc(o, Sphere(1.0f, kGroundLayer)); }},
        {"other layer far out grows the grid", true, true,
         [](PhysicsWorld& w, ColliderId, ColliderId, ColliderId o) { w.SetPose(o, At({900, 0, 900})); }},
    };
    for (const Case& c : cases) {
        // Each case gets a new world, since some changes remove or alter the colliders that the
        // next case needs.
        PhysicsWorld world(4.0f, 32);
        const ColliderId solid = world.AddCollider(Sphere(1.0f), At({}));
        const ColliderId trigger = world.AddCollider(Sphere(1.0f, kDefaultLayer, true), At({}));
        const ColliderId other = world.AddCollider(Sphere(1.0f, kPlayerLayer), At({}));
        // Read after the setup, so only the change under test can account for a difference. The
        // first count ignores edits that concern triggers alone; the second includes them.
        const std::uint64_t solids = world.EditsOf(mask, false), all = world.EditsOf(mask, true);
        c.apply(world, solid, trigger, other);
        EXPECT_EQ(world.EditsOf(mask, false) != solids, c.solidsSee) << c.change;
        EXPECT_EQ(world.EditsOf(mask, true) != all, c.triggersSee) << c.change;
    }
    // Two worlds with the same colliders never show the same count.
    PhysicsWorld first, second;
    // Both worlds are empty, and the counts must still differ, so an answer kept for one world
    // cannot pass for an answer of the other.
    EXPECT_NE(first.EditsOf(mask, true), second.EditsOf(mask, true));
}

// An unknown name gives -1, and GetMask drops such a name instead of spoiling the mask. A layer
// number of 32 is past the last bit and gives an empty mask, so it matches no query.
TEST(PhysicsLayers, NamesAndMasks) {
    EXPECT_EQ(NameToLayer("Ground"), kGroundLayer);
    EXPECT_EQ(LayerToName(kNoRaycastLayer), "NoRaycast");
    EXPECT_EQ(LayerToName(kEnemyPlayerLayer), "EnemyPlayer");
    EXPECT_EQ(NameToLayer("EnemyPlayer"), kEnemyPlayerLayer);
    EXPECT_EQ(NameToLayer("Nope"), -1);
    EXPECT_EQ(NameToLayer(""), -1);
    EXPECT_EQ(GetMask({"Player", "Enemy", "Nope"}), LayerBit(kPlayerLayer) | LayerBit(kEnemyLayer));
    EXPECT_EQ(LayerBit(32), 0u);
    EXPECT_EQ(kDefaultRaycastLayers & LayerBit(kIgnoreRaycastLayer), 0u);
}

}  // namespace
}  // namespace engine
