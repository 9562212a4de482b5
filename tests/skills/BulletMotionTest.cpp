// The projectile motions flown step by step: the homing shot's life, grace and chain,
// the straight flights, the boomerang, the fall, the arcs, the roll and the hops.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "tests/skills/ActorFixture.h"

namespace skilltest {
namespace {

using M = BulletAction::MoveType;
using T = SkillAction::ActorType;

// Adds nothing to ActorFixture. The name only groups the tests, and the launcher, camera, reports
// and helpers such as FlyOut come from the base.
class BulletMotionTest : public ActorFixture {};

// The target stands 30 units off, too far to reach in the five seconds of life, so time ends the
// flight and not a hit. From then on each step uses up one of the allowed hits and shakes the
// camera once: a count of 1 ends on the first such step, a count of 3 needs three steps in a row.
TEST_F(BulletMotionTest, HomingShotCountsAFlagEventAtEveryStepOnceItHasFlownFiveSeconds) {
    struct Case {
        int32_t chain;
        size_t shakes;
    };
    // With three hits the two units ahead of it at 5 s take the links, one a step.
    for (const Case& c : {Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.chain);
        Fighter far = Unit("Enemy", {0, 0, 30});
        Fighter left = Unit("Enemy", {-1.5f, 0, 19});
        Fighter right = Unit("Enemy", {1.5f, 0, 19});
        camera->shakes.clear();
        launcher->useChase = true;
        launcher->maxChainHit = c.chain;
        BulletAction* a = Actor({.move = M::Shooting}, T::ChainTarget);
        // The clock runs on from one case to the next, so the life is measured as a difference and
        // not read directly.
        const float start = engine::Time::SinceStart();
        a->RunAction(far.object, 0);
        FlyOut(a);
        const float life = engine::Time::SinceStart() - start;
        EXPECT_GE(life, 5.0f);
        // The 0.1 s above five seconds leaves room for the extra steps of the three-hit case.
        EXPECT_LE(life, 5.1f);
        // Links taken after five seconds shake the camera but report no hit. The list is not
        // cleared between the cases, so this covers both flights so far.
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(camera->shakes.size(), c.shakes);
        // The units of this case must be gone before the next one, or its shot would find six
        // candidates instead of three.
        for (Fighter* f : {&far, &left, &right}) engine::DestroyNow(f->object);
    }
}

// The same kind of ground stands in the way twice, once on each side of the two-second mark. Only
// the second block may stop the shot: it begins at z 8.5, and the flight ends a little short of
// that at about 8.2.
TEST_F(BulletMotionTest, HomingShotFliesThroughGroundInItsFirstTwoSeconds) {
    Fighter far = Unit("Enemy", {0, 0, 30});
    Block("Terrain", {0, 0, 3}, {4, 4, 1});  // met after about 0.7 s
    Block("Terrain", {0, 0, 9}, {4, 4, 1});  // met after about 2.7 s
    launcher->useChase = true;
    BulletAction* a = Actor({.move = M::Shooting});
    a->RunAction(far.object, 0);
    const glm::vec3 end = FlyOut(a);
    EXPECT_NEAR(end.z, 8.2f, 0.1f);
    ASSERT_EQ(reports.size(), 1u);
    // The ground ends the flight with a Spawn report and not with a unit or area hit.
    EXPECT_EQ(reports[0].kind, Report::Spawn);
}

// Four units stand in line but the hit count is 3, so the unit at z 17 must stay untouched. The
// reports have to come in the order of the line, which shows that each link goes on to the next
// unit and does not return to one already hit.
TEST_F(BulletMotionTest, HomingChainHitsAsManyUnitsAsItsHitCount) {
    std::vector<Fighter> line;
    for (float z : {5.0f, 9.0f, 13.0f, 17.0f}) line.push_back(Unit("Enemy", {0, 0, z}));
    launcher->useChase = true;
    launcher->maxChainHit = 3;
    BulletAction* a = Actor({.move = M::Shooting}, T::ChainTarget);
    a->RunAction(line[0].object, 0);
    FlyOut(a);
    ASSERT_EQ(reports.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(reports[i].kind, Report::Unit);
        EXPECT_EQ(reports[i].object, line[i].object) << i;
    }
    // Two links and the last hit.
    EXPECT_EQ(camera->shakes.size(), 3u);
    EXPECT_FLOAT_EQ(camera->shakes[0].x, -0.25f);
    EXPECT_FLOAT_EQ(camera->shakes[0].y, 0.25f);
}

// With no body and a radius of 0.01 the actor counts as a pin point. The target's collider is
// taken away as well, so no contact can end the flight and the hit has to come from the measured
// distance.
TEST_F(BulletMotionTest, PinPointHomingShotHitsByDistance) {
    Fighter t = Unit("Enemy", {0, 0, 3});
    launcher->useChase = true;
    BulletAction* a = Actor({.move = M::Shooting, .body = false, .radius = 0.01f});
    ASSERT_TRUE(a->isPinPoint);
    NoCollider(t);
    a->RunAction(t.object, 0);
    const glm::vec3 end = FlyOut(a);
    // The hit distance is 0.2, and 0.07 is the tolerance on top, so the shot must end within 0.27
    // of the target's position.
    EXPECT_LT(glm::distance(end, t.object->Position()), 0.2f + 0.07f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].object, t.object);
    EXPECT_EQ(camera->shakes.size(), 1u);
}

TEST_F(BulletMotionTest, StraightShotStopsAtTheFirstUnitOrFliesItsRangeWhenPiercing) {
    struct Case {
        bool piercing;
        int hits;
        float reach;
    };
    // A plain shot ends at z 4.4, which is 0.6 before the centre of the first unit at z 5. A
    // piercing one hits all three units and still flies on from the last at z 13 to its full range
    // of 20.
    for (const Case& c : {Case{false, 1, 4.4f}, Case{true, 3, 20.0f}}) {
        SCOPED_TRACE(c.piercing);
        std::vector<Fighter> line;
        for (float z : {5.0f, 9.0f, 13.0f}) line.push_back(Unit("Enemy", {0, 0, z}));
        reports.clear();
        launcher->usePiericing = c.piercing;
        BulletAction* a = Actor({.move = M::Shooting});
        a->RunAction(line[0].object, 0);
        const glm::vec3 end = FlyOut(a);
        EXPECT_EQ(Count(Report::Unit), c.hits);
        EXPECT_NEAR(end.z, c.reach, 0.07f);
        // Unlike the homing shots, a straight shot leaves the camera still even when it hits.
        EXPECT_TRUE(camera->shakes.empty());
        for (Fighter& f : line) engine::DestroyNow(f.object);
    }
}

TEST_F(BulletMotionTest, LevelShotKeepsItsFacingForATargetWithinThreeUnits) {
    struct Case {
        glm::vec3 target;
        glm::vec3 heading;
    };
    // The first target is about 2.24 units away, so the actor goes on facing along z. The second
    // is beyond three units and turns it towards x, and its height of 5 must not tilt the heading.
    for (const Case& c : {Case{{1, 0, 2}, {0, 0, 1}}, Case{{4, 5, 0}, {1, 0, 0}}}) {
        Fighter t = Unit("Enemy", c.target);
        BulletAction* a = Actor({.move = M::SelfStrait});
        a->RunAction(t.object, 0);
        EXPECT_NEAR(glm::distance(a->Owner()->Forward(), c.heading), 0.0f, 1e-4f);
        engine::DestroyNow(t.object);
    }
}

TEST_F(BulletMotionTest, BoomerangComesHomeAndHitsOnBothWaysWhenPiercing) {
    struct Case {
        bool piercing;
        float speed;
        bool enemy;
        int hits;
    };
    // At speed 10 it comes back faster than the 0.1 home circle is wide.
    for (const Case& c : {Case{true, 3, true, 2}, Case{false, 3, true, 1}, Case{false, 10, false, 0}}) {
        SCOPED_TRACE(c.speed);
        // The unit aimed at carries the Player tag, so it gives the throw a direction without
        // adding to the hits. The last case has no enemy and expects none.
        Fighter aim = Unit("Player", {0, 0, 10});
        engine::SceneObject* e = c.enemy ? Unit("Enemy", {0, 0, 1.5f}).object : nullptr;
        reports.clear();
        launcher->usePiericing = c.piercing;
        BulletAction* a = Actor({.move = M::Boomerang});
        // The speed is replaced after the actor is built and before RunAction starts the flight.
        a->moveSpeed = c.speed;
        a->RunAction(aim.object, 0);
        const glm::vec3 end = FlyOut(a, 60.0f);
        EXPECT_EQ(Count(Report::Unit), c.hits);
        // Home is checked only for the piercing throw and the fast one. The slow throw without
        // piercing is judged by its single hit alone.
        if (c.piercing || c.speed > 5) {
            EXPECT_LT(glm::length(end), 0.25f);
        }
        if (e) engine::DestroyNow(e);
        engine::DestroyNow(aim.object);
    }
}

TEST_F(BulletMotionTest, FallStartsTenUpWithAWorldXOffsetAndShakesOnTheGround) {
    Fighter t = Unit("Enemy", {0, 0, 5});
    NoCollider(t);
    Block("Terrain", {0, -0.5f, 0}, {40, 1, 40});
    draws.PushUnit(0.75f);  // +2.5 along x
    BulletAction* a = Actor({.move = M::Skyfall, .at = {0, 0.5f, 0}});
    // With the owner turned by 90 degrees, an offset taken along its own x axis would show up on
    // world z. The expected start at x 2.5 and z 0 therefore proves that the offset ignores the
    // facing.
    a->Owner()->SetEulerAngles({0, 90, 0});
    a->RunAction(t.object, 0);
    // The height is the actor's own 0.5 plus 10. The tolerance of 0.07 allows for the first step
    // of the fall.
    EXPECT_NEAR(glm::distance(a->Owner()->Position(), glm::vec3(2.5f, 10.5f, 0)), 0.0f, 0.07f);
    const glm::vec3 end = FlyOut(a);
    EXPECT_LT(end.y, 0.5f);
    EXPECT_EQ(Count(Report::Spawn), 1);
    EXPECT_EQ(camera->shakes.size(), 1u);
}

TEST_F(BulletMotionTest, ArcAngleEasesWithTheThrowLengthAndLandsOnThePoint) {
    struct Case {
        float d, degrees;
    };
    // At 6 units the throw leaves at 45 degrees. Both the shorter and the longer one leave
    // steeper, at 67.5 degrees for 3 units and 47.5 for 10.
    for (const Case& c : {Case{3, 67.5f}, Case{6, 45}, Case{10, 47.5f}}) {
        SCOPED_TRACE(c.d);
        reports.clear();
        BulletAction* a = Actor({.move = M::Howitzer}, T::ArcTarget);
        ASSERT_TRUE(a->isLocal);
        const glm::vec3 p{0, 0, c.d};
        InFrame([&] { a->RunLocalAction(p, 0); });
        // The first step goes out along the launch angle, before gravity bends it.
        const glm::vec3 step = a->Owner()->Position();
        // The throw runs along z, so the rise over z gives the angle, and the factor turns radians
        // into degrees.
        EXPECT_NEAR(std::atan2(step.y, step.z) * 57.29578f, c.degrees, 0.01f);
        FlyOut(a);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].kind, Report::Area);
        EXPECT_LT(glm::distance(reports[0].at, p), 0.3f);
    }
}

// A throw at 0 or 90 degrees cannot cover 6 units at any speed, because the sine of twice the
// angle is zero. Such an arc must report its area hit at the start point instead of flying with an
// endless or undefined speed.
TEST_F(BulletMotionTest, ArcWithoutAFlightLandsAtOnce) {
    struct Case {
        int32_t angle;
        float d;
    };
    // Angles 0 and 90 are kept between 4 and 8 units; a point under the actor has no distance.
    for (const Case& c : {Case{0, 6}, Case{90, 6}, Case{45, 0}}) {
        SCOPED_TRACE(c.angle);
        reports.clear();
        launcher->arcAngle = c.angle;
        BulletAction* a = Actor({.move = M::Howitzer}, T::ArcTarget);
        a->RunLocalAction({0, 0, c.d}, 0);
        // Checked before any frame has run, so the report must come from within RunLocalAction
        // itself.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].kind, Report::Area);
        EXPECT_EQ(reports[0].at, glm::vec3(0.0f));
        host->RunFrame();
    }
}

TEST_F(BulletMotionTest, RollingBouncesShrinkAndFlattenBeforeTheirAreaHit) {
    Fighter t = Unit("Enemy", {0, 0, 10});
    NoCollider(t);
    launcher->maxChainHit = 5;
    BulletAction* a = Actor({.move = M::Rolling}, T::RollingTarget);
    // The reference turns false once the actor's object is destroyed. The loop tests it before it
    // reads the actor again, and the limit of 1000 frames ends a roll that would never finish.
    engine::Ref<engine::SceneObject> o = a->Owner();
    std::vector<int32_t> angles;
    std::vector<float> lengths;
    a->RunAction(t.object, 0);
    for (int i = 0; i < 1000 && o; ++i) {
        // A bounce is noticed by its new angle, and its length is read at the same moment, so both
        // must change in the same step.
        if (angles.empty() || angles.back() != a->followAngle) {
            angles.push_back(a->followAngle);
            lengths.push_back(a->rollingDist);
        }
        host->RunFrame();
    }
    EXPECT_EQ(angles, (std::vector<int32_t>{45, 35, 25, 15, 5}));
    // Each bounce keeps 0.6 of the length before it, as in 10 to 6 to 3.6, while the angle drops
    // by 10 degrees. Five hits allow five bounces, and only the last brings the area hit.
    const std::vector<float> expected{10.0f, 6.0f, 3.6f, 2.16f, 1.296f};
    ASSERT_EQ(lengths.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(lengths[i], expected[i], 1e-4f) << i;
    EXPECT_EQ(Count(Report::Area), 1);
    EXPECT_EQ(camera->shakes.size(), 1u);
}

TEST_F(BulletMotionTest, HopPausesBeforeItsAreaHitAndEndsWhenItsTargetIsGone) {
    // One hop of 2 units at 45 degrees flies 0.639 s, then pauses 1.2 s.
    const float flight = 2.0f / std::sqrt(2.0f * 9.8f) / std::cos(0.7853982f);
    struct Case {
        int32_t hops;
        bool removeTarget;
        int areaHits;
    };
    for (const Case& c : {Case{1, false, 1}, Case{2, true, 0}}) {
        SCOPED_TRACE(c.hops);
        Fighter t = Unit("Enemy", {0, 0, 2});
        NoCollider(t);
        reports.clear();
        camera->shakes.clear();
        BulletAction* a = Actor({.move = M::Jumping});
        a->maxHitNum = c.hops;
        const float start = engine::Time::SinceStart();
        a->RunAction(t.object, 0);
        if (c.removeTarget) {
            // One second falls inside the pause, which lasts from about 0.64 s to 1.84 s. The hop
            // has landed by then, but its area hit is still to come.
            host->RunSeconds(1.0f);
            engine::DestroyNow(t.object);
        }
        FlyOut(a);
        const float took = engine::Time::SinceStart() - start;
        EXPECT_EQ(Count(Report::Area), c.areaHits);
        EXPECT_EQ(camera->shakes.size(), 1u);
        // Both cases take equally long. Losing the target does not cut the pause short, but when
        // it is over there is neither an area hit nor the second hop.
        EXPECT_NEAR(took, flight + 1.2f, 0.07f);
        if (!c.removeTarget) engine::DestroyNow(t.object);
    }
}

}  // namespace
}  // namespace skilltest
