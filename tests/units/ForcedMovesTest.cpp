// Knockbacks and pulls, the resumed forced states, fusion partners, the teleport
// dash and the ghost form.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/nav/NavAgent.h"
#include "tests/units/LoadoutFixture.h"
#include "units/ConditionHandler.h"

namespace unittest {
namespace {

class ForcedMovesTest : public LoadoutFixture {
protected:
    // A moving monster with an agent, ready for its first frame.
    MonsterUnit Mover(glm::vec3 at = {0, 0, 0}) {
        // Works like Monster but gives the unit what a forced move needs: a speed above zero,
        // since a standing unit refuses knockbacks and pulls, an agent to switch off in flight and
        // on again at landing, and a condition engine for the stun test.
        MonsterUnit m = Monster(at);
        m.control->uType = UnitFSM::UnitType::Monster;
        m.stats->moveSpeed = 2.0f;
        m.object->AddComponent<engine::NavAgent>();
        m.object->AddComponent<ConditionHandler>();
        Ready(m);
        return m;
    }
    static int StateOf(const UnitFSM& u) { return u.stateHandler->GetCurrentStateId(); }
    static int Id(UnitFSM::State s) { return static_cast<int>(s); }
    // Flies until landed, at most a few seconds.
    void Land(UnitFSM& u) {
        // The limit of 500 frames turns a flight that never ends into a failed expectation instead
        // of a hang. A unit that is not in Knockback returns at once.
        for (int i = 0; i < 500 && StateOf(u) == Id(UnitFSM::State::Knockback); ++i) host->RunFrame();
    }
};

TEST_F(ForcedMovesTest, AKnockbackFromAboveFliesHalfAsFar) {
    MonsterUnit level = Mover();
    // The first argument is where the blow comes from, so a source at x -1 pushes toward +x, and a
    // distance of 4 from x 0 gives a landing point of 4.
    level.control->SetKnockBack({-1.0f, 0.0f, 0.0f}, 4.0f);
    EXPECT_EQ(StateOf(*level.control), Id(UnitFSM::State::Knockback));
    EXPECT_FLOAT_EQ(level.control->jParam.targetPos.x, 4.0f);

    MonsterUnit above = Mover({0, 0, 10});
    // The source shares the unit's z of 10, so the push is along x alone. It is 5 above the unit,
    // which halves the distance of 4 to 2 and leaves the landing point on the ground.
    above.control->SetKnockBack({-1.0f, 5.0f, 10.0f}, 4.0f);
    EXPECT_FLOAT_EQ(above.control->jParam.targetPos.x, 2.0f);
    EXPECT_FLOAT_EQ(above.control->jParam.targetPos.y, 0.0f);

    Land(*level.control);
    EXPECT_NEAR(level.object->Position().x, 4.0f, 1e-4f);
    EXPECT_FALSE(level.control->isUnControl);
    EXPECT_EQ(StateOf(*level.control), Id(UnitFSM::State::Idle));
    EXPECT_TRUE(level.control->agent->IsEnabled());
}

TEST_F(ForcedMovesTest, ImmobileDeadOrImmuneUnitsAreNotMoved) {
    struct Case {
        const char* name;
        float move;
        bool dead, immune;
    };
    // Each row breaks one condition and keeps the other two in order, so a refusal can be put down
    // to that one.
    const Case cases[] = {{"standing", 0.0f, false, false}, {"dead", 2.0f, true, false}, {"immune", 2.0f, false, true}};
    for (const Case& c : cases) {
        MonsterUnit m = Mover();
        m.stats->moveSpeed = c.move;
        m.stats->isDead = c.dead;
        m.stats->noKnockback = c.immune;
        m.control->SetKnockBack({-1.0f, 0.0f, 0.0f}, 4.0f);
        m.control->SetPullUp({5.0f, 0.0f, 0.0f});
        EXPECT_FALSE(m.control->isUnControl) << c.name;
    }
    // A second pull during a knockback does nothing.
    MonsterUnit m = Mover();
    m.control->SetKnockBack({-1.0f, 0.0f, 0.0f}, 4.0f);
    // The pull alone would aim at the negative side, so a landing point still at 4 shows that the
    // knockback kept its own.
    m.control->SetPullUp({-5.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(m.control->jParam.targetPos.x, 4.0f);
}

TEST_F(ForcedMovesTest, AStunnedUnitLandsStunnedWhileTheStunRuns) {
    MonsterUnit m = Mover();
    auto* conditions = m.object->GetComponent<ConditionHandler>();
    ConditionData stun;
    stun.addType = SkillHandler::ReturnAction::Stun;
    // The stun has to outlast the short flight of 2, or there would be nothing left to resume on
    // landing.
    stun.duration = 5.0f;
    stun.rate = 100;
    stun.count = 1;
    conditions->SetPassiveCondition(0, stun);
    ASSERT_EQ(m.control->curUnconType, UnitFSM::UnControlType::Stun);
    m.control->SetKnockBack({-1.0f, 0.0f, 0.0f}, 2.0f);
    Land(*m.control);
    EXPECT_EQ(m.control->curUnconType, UnitFSM::UnControlType::Stun);
    EXPECT_EQ(StateOf(*m.control), Id(UnitFSM::State::Stun));
}

TEST_F(ForcedMovesTest, AStunEndingMidFlightLeavesTheUnitIdleWithItsAgentBack) {
    MonsterUnit m = Mover();
    // The stun is set by hand with no condition behind it, so it ends when the test says so and
    // not when a duration runs out.
    m.control->isUnControl = true;
    m.control->curUnconType = UnitFSM::UnControlType::Stun;
    m.control->SetKnockBack({-1.0f, 0.0f, 0.0f}, 6.0f);
    // Three frames leave a flight of 6 unfinished, which the assertion confirms before the stun is
    // ended.
    host->RunFrames(3);
    ASSERT_EQ(StateOf(*m.control), Id(UnitFSM::State::Knockback));
    EXPECT_FALSE(m.control->agent->IsEnabled());
    // The stun's end is a forced-state end like any other.
    m.control->curUnconType = UnitFSM::UnControlType::Stun;
    m.control->SetUncontrol(false, UnitFSM::UnControlType::Stun);
    EXPECT_EQ(StateOf(*m.control), Id(UnitFSM::State::Idle));
    EXPECT_TRUE(m.control->agent->IsEnabled());
    // Short of 6 means the flight was cut off where it was, not completed on release.
    EXPECT_LT(m.object->Position().x, 6.0f);
}

TEST_F(ForcedMovesTest, AFusionPartnerIsTheNearestLiveUnitOfTheSameKind) {
    MonsterUnit seeker = Mover();
    seeker.stats->unitId = 2001;
    seeker.control->fusionRange = 5.0f;
    // This unit is nearer than the twin, at 3 against 4, and also inside the range of 5, so only
    // its different unitId can rule it out.
    MonsterUnit other = Mover({3.0f, 0.0f, 0.0f});
    other.stats->unitId = 2002;
    EXPECT_EQ(seeker.control->GetFusionTarget(), nullptr);
    MonsterUnit twin = Mover({4.0f, 0.0f, 0.0f});
    twin.stats->unitId = 2001;
    EXPECT_EQ(seeker.control->GetFusionTarget(), twin.object);
    twin.stats->isDead = true;
    EXPECT_EQ(seeker.control->GetFusionTarget(), nullptr);
}

TEST_F(ForcedMovesTest, AConsumedFusionPartnerDiesOnTheSpot) {
    MonsterUnit seeker = Mover();
    MonsterUnit partner = Mover({0.5f, 0.0f, 0.0f});
    // Passing a seeker makes this unit the partner of a pair, with that seeker as its fusion
    // target.
    partner.control->SetFusionParam(5.0f, 3.0f, seeker.object);
    ASSERT_EQ(partner.control->curUnconType, UnitFSM::UnControlType::FusionPair);
    EXPECT_EQ(partner.control->curFusionTarget.Get(), seeker.object);
    partner.control->SetForceDead();
    EXPECT_TRUE(partner.stats->isDead);
    EXPECT_TRUE(partner.control->isForceDeadLock);
}

TEST_F(ForcedMovesTest, ATeleportingUnitIsHiddenAndCountsAsDead) {
    MonsterUnit m = Mover();
    PlayerUnit target = Player({10.0f, 0.0f, 0.0f});
    m.control->curEnemy = target.object;
    m.control->SetTeleportDash(4.0f);
    // The target is 10 away and the dash only 4, so the unit stops on the way at x 4.
    EXPECT_FLOAT_EQ(m.object->Position().x, 4.0f);
    EXPECT_TRUE(m.stats->isDead);
    EXPECT_FALSE(m.object->GetComponent<engine::CapsuleCollider>()->IsEnabled());
    EXPECT_EQ(StateOf(*m.control), Id(UnitFSM::State::NoState));
    // Called with true, this brings the unit back: it no longer counts as dead and its agent runs
    // again.
    m.control->SetDisappear(true);
    EXPECT_FALSE(m.stats->isDead);
    EXPECT_TRUE(m.control->agent->IsEnabled());
    // Within range the unit lands by its target.
    m.control->SetTeleportDash(20.0f);
    // From x 4 a full dash of 20 would end at 24, but it stops at the target's x of 10.
    EXPECT_FLOAT_EQ(m.object->Position().x, 10.0f);
}

TEST_F(ForcedMovesTest, TheGhostFormStartsOnlyFromIdleOrMove) {
    MonsterUnit m = Mover();
    m.control->RunGhostSkill();
    EXPECT_TRUE(m.control->isGhost);
    EXPECT_FLOAT_EQ(m.control->bodyColor.a, 0.35f);
    EXPECT_EQ(m.stats->forceConditionStep, 1);
    m.control->StopGhost();
    EXPECT_FALSE(m.control->isGhost);
    EXPECT_FLOAT_EQ(m.control->bodyColor.a, 1.0f);
    // Attack is set directly on the state handler, so the refusal below depends on the current
    // state alone.
    m.control->stateHandler->SetState(Id(UnitFSM::State::Attack));
    m.control->SetGhost();
    EXPECT_FALSE(m.control->isGhost);
    // Back in Idle, a state that allows the form, the lock is the one thing left that can refuse
    // it.
    m.control->stateHandler->SetState(Id(UnitFSM::State::Idle));
    m.control->isLock = true;
    m.control->RunGhostSkill();
    EXPECT_FALSE(m.control->isGhost);
}

}  // namespace
}  // namespace unittest
