/*
 * Checks how units get about: jumps and hovers, slower walking in water, stepping out of an
 * overlap and choosing patrol points. Units stand on the battle-zone terrain at points given by
 * At, and distances between them are measured with Flat. A test sets a unit's target, timer or
 * state by hand, then either calls one calculation directly or runs frames until the movement
 * shows. Units are often locked so their own searches cannot replace the values the test has set.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "tests/units/BattleZoneFixture.h"

namespace unittest {
namespace {

using State = UnitFSM::State;
using MoveType = UnitFSM::MoveType;

class UnitFSMMoveTest : public BattleZoneFixture {
protected:
    // Makes a monster with the given way of moving. Type and way are written before Arm runs, so
    // whatever Arm reads of them is already in place.
    MonsterUnit Flier(glm::vec3 at, MoveType type, float sight) {
        MonsterUnit u = Monster(at);
        u.control->uType = UnitFSM::UnitType::Monster;
        u.control->moveType = type;
        Arm(u, sight, 3.0f, true);
        return u;
    }
};

// Sight range 10: a target 14 away is reached in hops of 5, each after a wait.
TEST_F(UnitFSMMoveTest, AJumpBeyondHalfTheSightRangeLandsShortAndJumpsAgain) {
    MonsterUnit j = Flier(At(-14, 15), MoveType::Jump, 10.0f);
    PlayerUnit t = Target(At(0, 15));
    j.control->isLock = true;  // no searches of its own: the test gives the target
    j.control->curEnemy = t.object;
    j.control->curTargetPos = t.object->Position();
    j.control->ChangeState(UnitFSM::Input::StartMove);
    const glm::vec3 landing = j.control->jParam.targetPos;
    // Half the sight range of 10 puts the hop at -14 + 5 = -9. The landing is scattered around
    // that spot, between 0.4 and 1.4 away from it.
    EXPECT_NEAR(Flat(landing, At(-9, 15)), 0.9f, 0.5f + 1e-3f);
    EXPECT_GT(j.control->jParam.flightDuration, 0.0f);
    // During the flight the jump moves the object itself, so the agent must not write its own
    // position over it.
    EXPECT_FALSE(j.object->GetComponent<engine::NavAgent>()->updatePosition);
    float top = 0.0f;
    ASSERT_TRUE(host->RunUntil(
        [&] {
            top = std::max(top, j.object->Position().y);
            return j.control->jParam.elapse_time >= j.control->jParam.flightDuration;
        },
        300));
    // One more frame lets the unit handle the landing after the elapsed time has reached the
    // duration; from then on it stands exactly on the landing point.
    host->RunFrame();
    EXPECT_GT(top, kGround + 1.0f);
    EXPECT_EQ(j.object->Position(), landing);
    // The wait (3 s the first time), then the next hop toward the target.
    host->RunSeconds(2.5f);
    // After 2.5 s of the 3 s wait the target point is unchanged, which shows that the next hop has
    // not been planned early.
    EXPECT_EQ(j.control->jParam.targetPos, landing);
    ASSERT_TRUE(host->RunUntil([&] { return j.control->jParam.targetPos != landing; }, 100));
    EXPECT_LT(Flat(j.control->jParam.targetPos, t.object->Position()), Flat(landing, t.object->Position()) - 3.0f);
}

TEST_F(UnitFSMMoveTest, AJumpWithNoDistanceLandsAtOnce) {
    MonsterUnit f = Flier(At(-14, -15), MoveType::Jump, 0.0f);
    f.control->curTargetPos = glm::vec3(0.0f);
    f.control->CalJumpPosition(0.0f);
    // Comparing with exactly 0 also rules out NaN, which a distance of 0 divided by a speed of 0
    // would give and which equals nothing.
    EXPECT_EQ(f.control->jParam.flightDuration, 0.0f);
    EXPECT_EQ(f.control->jParam.vx, 0.0f);
}

// Without a target in a straight line a hover aims at a gate nearer the goal, or
// hops to a point near itself; it never flies straight at the goal.
TEST_F(UnitFSMMoveTest, AHoverWithoutSightHopsToAGateOrNearItself) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> gates;
        glm::vec3 aim;  // zero: within 2 of the unit
    };
    // The unit is 24 from the goal. The gate at (-8, 12) is 6.7 from the unit and 18.2 from the
    // goal, so it is chosen; the one at (10, -10) is 34.7 from the unit and is passed over.
    const Case cases[] = {
        {"gate", {At(-8, 12), At(10, -10)}, At(-8, 12)},
        {"gate too far", {At(10, -10)}, {}},
        {"no gates", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->SetGatePoints(c.gates);
        MonsterUnit h = Flier(At(-14, 15), MoveType::Hover, 10.0f);
        // The same field carries the goal in and the result out: CalHoverPosition replaces it with
        // the point to fly to.
        h.control->curTargetPos = At(10, 15);
        h.control->CalHoverPosition(0.0f);
        if (c.aim != glm::vec3(0.0f)) {
            EXPECT_EQ(h.control->curTargetPos, c.aim);
        } else {
            EXPECT_LE(Flat(h.control->curTargetPos, h.object->Position()), 2.0f + 1e-3f);
        }
        EXPECT_FLOAT_EQ(h.control->curHoverGravity, 1.7f);
        engine::DestroyNow(h.object);
    }
}

TEST_F(UnitFSMMoveTest, WaterSlowsTheAgentAndSwapsTheFootSteps) {
    PlayerUnit p = Companion(At(5, 12), 8.0f, 3.0f);
    engine::ParticleSystem* foot = Effect(p.object, "foot");
    engine::ParticleSystem* water = Effect(p.object, "water");
    auto* effector = p.object->AddComponent<UnitEffector>();
    effector->foot = foot;
    effector->huddleEffect = water;
    p.control->uEffect = effector;
    p.control->dustEffect = foot;
    auto* agent = p.object->GetComponent<engine::NavAgent>();
    // The water check runs on a timer rather than every frame, so each stage gets 0.6 s for it to
    // come round.
    host->RunSeconds(0.6f);
    EXPECT_FALSE(p.control->isHuddle);
    EXPECT_FLOAT_EQ(agent->speed, 3.0f);

    agent->Warp(At(12, 12));
    host->RunSeconds(0.6f);
    EXPECT_TRUE(p.control->isHuddle);
    // In water the speed is 3 * 0.7 = 2.1. Back on land it must return to exactly 3, so the
    // slowdown may not build up over repeated crossings.
    EXPECT_FLOAT_EQ(agent->speed, 3.0f * 0.7f);
    EXPECT_TRUE(water->IsPlaying());
    EXPECT_EQ(p.control->dustEffect.Get(), water);

    agent->Warp(At(5, 12));
    host->RunSeconds(0.6f);
    EXPECT_FALSE(p.control->isHuddle);
    EXPECT_FLOAT_EQ(agent->speed, 3.0f);
    EXPECT_FALSE(water->IsPlaying());
    EXPECT_TRUE(foot->IsPlaying());
    EXPECT_EQ(p.control->dustEffect.Get(), foot);
}

TEST_F(UnitFSMMoveTest, AUnitWithoutACapsuleStopsLookingForWater) {
    PlayerUnit p = Companion(At(12, 12), 8.0f, 3.0f);
    engine::DestroyNow(p.object->GetComponent<engine::CapsuleCollider>());
    host->RunSeconds(0.6f);
    // With no capsule to test, the timer is parked far below zero so the check does not come round
    // again. The unit stands at (12, 12), where the test above finds water, yet it never counts as
    // in it.
    EXPECT_LT(p.control->huddleTimer, -99.0f);
    EXPECT_FALSE(p.control->isHuddle);
}

// Two overlapping monsters: only one in Idle, Move or AttackWait steps aside; the
// timer restarts either way.
TEST_F(UnitFSMMoveTest, TheCrowdCheckRunsOnlyWhileIdleMovingOrWaiting) {
    struct Case {
        State state;
        bool acts;
    };
    const Case cases[] = {{State::Idle, true},       {State::Move, true},  {State::AttackWait, true},
                          {State::Attack, false},    {State::Knockback, false}, {State::Stun, false},
                          {State::Freeze, false},    {State::Skill, false}, {State::Dead, false},
                          {State::NoState, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        MonsterUnit a = Enemy(At(-10, -10), 8.0f, 3.0f);
        a.control->uType = UnitFSM::UnitType::Monster;
        // The two stand only 0.4 apart, which makes them overlap.
        MonsterUnit b = Enemy(At(-10, -9.6f), 8.0f, 3.0f);
        a.control->isLock = b.control->isLock = true;
        a.control->stateHandler->SetState(Id(c.state));
        // Puts the timer past its interval so the check is due on this very call.
        a.control->overlapTimer = 2.1f;
        const glm::vec3 before = a.control->curTargetPos;
        EXPECT_EQ(a.control->CheckOverLap(false), c.acts);
        // The restart value varies between -1 and 0.5, so only the range can be checked.
        EXPECT_GE(a.control->overlapTimer, -1.0f);
        EXPECT_LE(a.control->overlapTimer, 0.5f);
        EXPECT_EQ(a.control->curTargetPos != before, c.acts);
        for (engine::SceneObject* o : {a.object, b.object}) engine::DestroyNow(o);
    }
}

TEST_F(UnitFSMMoveTest, APatrolWithEveryTryRefusedKeepsTheLastPoint) {
    // With this tag on the ground, every point tried is refused.
    terrain->SetTag("Obstacle");
    PlayerUnit p = Companion(At(-10, 10), 8.0f, 3.0f);
    p.control->rndPatrolPoint = At(0, 0);  // the height the tries keep
    // Each try draws two numbers, so twelve draws make six tries. The last uses 10/12 and 11/12,
    // giving x = -20 + 16.67 = -3.33 and z = 18.33.
    for (int i = 0; i < 12; ++i) draws.PushUnit(static_cast<float>(i) / 12.0f);
    const glm::vec3 point = p.control->GetPatrolPosition();
    EXPECT_EQ(draws.PendingUnits(), 0u);
    EXPECT_EQ(point, p.control->rndPatrolPoint);
    // The sixth try: x and z from the last two draws.
    EXPECT_NEAR(point.x, -10.0f - 10.0f + 20.0f * (10.0f / 12.0f), 1e-4f);
    EXPECT_NEAR(point.z, 10.0f - 10.0f + 20.0f * (11.0f / 12.0f), 1e-4f);
    terrain->SetTag("Untagged");
    // Two draws of 0.5 fall in the middle of the 20-wide square around the unit, so the first try
    // is its own position, and it is now accepted.
    draws.PushUnit(0.5f);
    draws.PushUnit(0.5f);
    EXPECT_EQ(p.control->GetPatrolPosition(), At(-10, 10));
}

TEST_F(UnitFSMMoveTest, TheAvatarPatrolsOnlyInTheLobby) {
    PlayerUnit avatar = Companion(At(4, 4), 8.0f, 3.0f);
    avatar.control->uType = UnitFSM::UnitType::Player;
    ASSERT_FALSE(avatar.control->isLobby);
    engine::LogCapture log;
    // Outside the lobby this call must leave the avatar alone: curTargetPos is still zero, and
    // entering Move with it would send the unit walking to the origin.
    avatar.control->MovePatrol();
    host->RunSeconds(0.5f);
    // It stays where the player sent it, rather than heading for the world's origin.
    EXPECT_EQ(avatar.control->curTargetPos, glm::vec3(0.0f));
    EXPECT_NE(StateOf(avatar.control), Id(State::Move));
    EXPECT_LT(Flat(avatar.object->Position(), At(4, 4)), 0.01f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Joined();
}

}  // namespace
}  // namespace unittest
