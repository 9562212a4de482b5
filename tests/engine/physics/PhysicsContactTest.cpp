/*
 * Drives a PhysicsWorld directly, without scene objects, and checks what its two kinds of step
 * produce. StepContacts fills a list of enter, stay and exit events for overlapping pairs, which
 * the tests turn into a string of letters to compare whole sequences. StepBodies moves colliders
 * that have a body attached, under gravity, forces and impulses, above a solid floor. Each test
 * starts with a fresh world, and owner numbers stand for the objects that the colliders belong to.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The shape type is left at its default, which has to be a sphere for these tests to hold.
ColliderDesc SphereDesc(float radius, std::uint64_t owner) {
    ColliderDesc d;
    d.radius = radius;
    d.owner = owner;
    return d;
}

ColliderDesc BoxDesc(glm::vec3 size, bool trigger, std::uint64_t owner) {
    ColliderDesc d;
    d.type = ShapeType::Box;
    d.size = size;
    d.isTrigger = trigger;
    d.owner = owner;
    return d;
}

Pose At(glm::vec3 p) {
    Pose pose;
    pose.position = p;
    return pose;
}

// Writes one letter per event in list order: E for enter, S for stay and X for whatever else. An
// empty list gives an empty string.
std::string Phases(const std::vector<ContactEvent>& events) {
    std::string out;
    for (const auto& e : events) out += e.phase == ContactPhase::Enter ? 'E' : e.phase == ContactPhase::Stay ? 'S' : 'X';
    return out;
}

TEST(PhysicsContacts, SphereThroughBoxTriggerEntersStaysExits) {
    PhysicsWorld world;
    ColliderId zone = world.AddCollider(BoxDesc({2, 2, 2}, true, 1), At({0, 0, 0}));
    ColliderId ball = world.AddCollider(SphereDesc(0.5f, 2), At({-3, 0, 0}));
    std::string sequence;
    std::vector<ContactEvent> events;
    // The ball moves 0.5 a step from x = -3. At step 3 it is at -1.5, where its radius 0.5 meets
    // the box's half width 1 (E). Steps 4 to 9 stay in contact (S), step 10 at x = 2 leaves (X),
    // and the other steps give a dash.
    for (int step = 0; step <= 12; ++step) {
        world.SetPose(ball, At({-3.0f + 0.5f * step, 0, 0}));
        world.StepContacts(events);
        std::string phases = Phases(events);
        sequence += phases.empty() ? "-" : phases;
        for (const auto& e : events) {
            EXPECT_EQ(e.first, zone);
            EXPECT_EQ(e.second, ball);
        }
    }
    // Touching at x = -1.5 and x = 1.5 counts; one event per pair per step.
    EXPECT_EQ(sequence, "---ESSSSSSX--");
}

TEST(PhysicsContacts, LeavingColliderEndsItsContactsWithoutExit) {
    PhysicsWorld world;
    world.AddCollider(BoxDesc({2, 2, 2}, true, 1), At({0, 0, 0}));
    ColliderId ball = world.AddCollider(SphereDesc(0.5f, 2), At({0, 0, 0}));
    std::vector<ContactEvent> events;
    world.StepContacts(events);
    EXPECT_EQ(Phases(events), "E");
    // The pair was in contact on the step before, so the next step would have to report it if
    // removal kept the pair's record.
    world.RemoveCollider(ball);
    world.StepContacts(events);
    EXPECT_EQ(Phases(events), "");
    // The box is still there but is a trigger, so ignoring triggers leaves nothing to find once
    // the ball is gone.
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 0.1f, kAllLayers, QueryTriggers::Ignore).empty());
}

TEST(PhysicsContacts, PairsOfOneOwnerOrWithoutTriggerNeverReport) {
    PhysicsWorld world;
    world.AddCollider(BoxDesc({2, 2, 2}, true, 1), At({0, 0, 0}));
    world.AddCollider(SphereDesc(0.5f, 1), At({0, 0, 0}));   // same object as the trigger
    world.AddCollider(SphereDesc(0.5f, 3), At({5, 0, 0}));
    world.AddCollider(SphereDesc(0.5f, 4), At({5, 0, 0}));   // solid on solid
    // This box spans x from 0 to 1, so it overlaps both colliders of owner 1 at the origin but not
    // the spheres at x = 5, which begin at 4.5.
    ColliderId other = world.AddCollider(BoxDesc({1, 1, 1}, true, 5), At({0.5f, 0, 0}));
    std::vector<ContactEvent> events;
    world.StepContacts(events);
    // Trigger against trigger: one pair, and the own-object sphere against the second trigger.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].second, other);
    EXPECT_EQ(events[1].second, other);
}

// Puts a wide solid floor under each test. It is 1 thick and centred at y = -0.5, so its top is at
// y = 0 and a ball of radius 0.5 rests with its centre at 0.5.
class BodyWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ColliderDesc ground = BoxDesc({100, 1, 100}, false, 1);
        ground.layer = kGroundLayer;
        world.AddCollider(ground, At({0, -0.5f, 0}));
    }
    // Attaches a default body, which the tests below count on having mass 1: an impulse of 10 is
    // expected to give a speed of 10.
    ColliderId AddBall(glm::vec3 p, std::uint64_t owner) {
        ColliderId id = world.AddCollider(SphereDesc(0.5f, owner), At(p));
        world.AttachBody(id, BodyState{});
        return id;
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) world.StepBodies(0.02f);
    }
    PhysicsWorld world;
};

TEST_F(BodyWorld, FallingBodyComesToRestOnGround) {
    ColliderId ball = AddBall({0, 3, 0}, 2);
    // These 100 steps cover 2 seconds. Falling 2.5 takes about 0.71 seconds, or 36 steps, so the
    // rest is time to settle.
    Run(100);
    EXPECT_NEAR(world.PoseOf(ball)->position.y, 0.5f, 1e-4f);
    EXPECT_TRUE(world.Body(ball)->grounded);
    // An exact comparison: a resting body must have its velocity cleared, not merely made small.
    EXPECT_EQ(world.Body(ball)->velocity, glm::vec3(0.0f));
}

TEST_F(BodyWorld, ExplosionPushesAwayFallingOffWithDistance) {
    ColliderId nearBall = AddBall({2, 0.5f, 0}, 2);
    ColliderId farBall = AddBall({0, 0.5f, -4}, 3);
    ColliderId outside = AddBall({0, 0.5f, 9}, 4);
    for (ColliderId id : {nearBall, farBall, outside}) {
        // The blast is centred at the height of the balls and has no upward lift, so each push is
        // purely horizontal. The third ball's surface is 8.5 away, past the radius of 6, and gets
        // nothing.
        world.AddExplosionForce(id, 10.0f, {0, 0.5f, 0}, 6.0f, 0.0f, ForceMode::Impulse);
    }
    // Read before any step runs, because stepping would change the speeds. The expected values are
    // 7.5 and about 4.17.
    glm::vec3 vNear = world.Body(nearBall)->velocity, vFar = world.Body(farBall)->velocity;
    EXPECT_GT(vNear.x, 0.0f);
    EXPECT_LT(vFar.z, 0.0f);
    // Distances to the nearest surface points: 1.5 and 3.5 of a radius of 6.
    EXPECT_NEAR(glm::length(vNear), 10.0f * (1.0f - 1.5f / 6.0f), 1e-4f);
    EXPECT_NEAR(glm::length(vFar), 10.0f * (1.0f - 3.5f / 6.0f), 1e-4f);
    EXPECT_EQ(world.Body(outside)->velocity, glm::vec3(0.0f));
    Run(10);
    EXPECT_GT(world.PoseOf(nearBall)->position.x, 2.0f);
}

TEST_F(BodyWorld, UpwardsModifierLiftsAndForceModeScalesWithStep) {
    ColliderId ball = AddBall({2, 0.5f, 0}, 2);
    world.AddExplosionForce(ball, 10.0f, {0, 0.5f, 0}, 0.0f, 2.0f, ForceMode::Impulse);
    glm::vec3 v = world.Body(ball)->velocity;
    EXPECT_GT(v.y, 0.0f);
    // The lift turns the push upwards but does not add to it, so the length is still the full 10.
    EXPECT_NEAR(glm::length(v), 10.0f, 1e-4f);  // radius 0: no falloff

    ColliderId pushed = AddBall({-2, 0.5f, 0}, 3);
    world.Body(pushed)->useGravity = false;
    world.AddForce(pushed, {0, 0, 50.0f});  // a force acts over one step
    world.StepBodies(0.02f);
    // The force gives 50 * 0.02 = 1.0, and friction on the floor takes 0.6 * 9.81 * 0.02 = 0.1177,
    // leaving about 0.8823. The friction term is expected in full even with the body's gravity
    // off.
    EXPECT_NEAR(world.Body(pushed)->velocity.z, 50.0f * 0.02f - 0.6f * 9.81f * 0.02f, 1e-4f);
}

}  // namespace
}  // namespace engine
