// The walking forced moves on a zone with a mesh: fear, fusion, the avoid-cave retreat
// and the rush legs; and the stop at the end of a battle.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "skills/SkillHandler.h"
#include "tests/units/BattleZoneFixture.h"
#include "units/ConditionHandler.h"

namespace unittest {
namespace {

using State = UnitFSM::State;
using Uncon = UnitFSM::UnControlType;

class ForcedMoveLegsTest : public BattleZoneFixture {
protected:
    // A walking monster east of the wall, facing +z, with its condition engine.
    MonsterUnit Walker(glm::vec3 at, float speed = 3.0f) {
        MonsterUnit m = Monster(at);
        m.control->uType = UnitFSM::UnitType::Monster;
        m.control->tTag = "Player";
        m.object->AddComponent<ConditionHandler>();
        Arm(m, 8.0f, speed, true);
        m.control->moveSpeed = speed;
        m.control->ResetAgentSpeed();
        return m;
    }
};

TEST_F(ForcedMoveLegsTest, AFearedUnitKeepsSteppingBackAndTheAvatarOnlyLosesAFrame) {
    MonsterUnit m = Walker(At(8, 0));
    PlayerUnit foe = Target(At(8, 1));
    m.control->curEnemy = foe.object;
    m.control->SetUncontrol(true, Uncon::Avoid);
    EXPECT_EQ(m.control->curEnemy.Get(), nullptr);
    EXPECT_EQ(StateOf(m.control), Id(State::Move));
    const glm::vec3 first = m.control->avoidPos;
    EXPECT_LE(Flat(first, At(8, -5)), 5.0f + 1e-3f);
    // Each arrival starts the next step back while the fear lasts.
    ASSERT_TRUE(host->RunUntil([&] { return m.control->avoidPos != first; }, 400));
    EXPECT_TRUE(m.control->isUnControl);
    m.control->SetUncontrol(false, Uncon::Avoid);
    EXPECT_EQ(StateOf(m.control), Id(State::Idle));

    PlayerUnit avatar = Player(At(14, 0));
    avatar.control->uType = UnitFSM::UnitType::Player;
    Arm(avatar, 8.0f, 3.0f, true);
    avatar.control->SetUncontrol(true, Uncon::Avoid);
    EXPECT_EQ(StateOf(avatar.control), Id(State::Idle));
    host->RunFrame();
    EXPECT_FALSE(avatar.control->isUnControl);
    EXPECT_LT(Flat(avatar.object->Position(), At(14, 0)), 1e-3f);
}

// Two walkers heading for one midpoint keep each other off it in the crowd, so the
// legs are placed by hand here.
TEST_F(ForcedMoveLegsTest, AFusionSeekerStepsAsideThenWalksToItsTwinAndConsumesIt) {
    MonsterUnit seeker = Walker(At(8, 0));
    MonsterUnit twin = Walker(At(12, -4));
    seeker.stats->unitId = twin.stats->unitId = 2001;
    seeker.control->SetFusionParam(10.0f, 5.0f, 0);
    const glm::vec3 meet = seeker.control->curFusionPos;
    EXPECT_LE(Flat(meet, At(8, -6)), 6.0f + 1e-3f);
    EXPECT_EQ(StateOf(seeker.control), Id(State::Move));
    // At the meeting point it finds its twin and both walk to the midpoint.
    seeker.control->SetUncontrolAction();
    EXPECT_EQ(seeker.control->curFusionTarget.Get(), twin.object);
    EXPECT_EQ(twin.control->curUnconType, Uncon::FusionPair);
    EXPECT_EQ(twin.control->curFusionTarget.Get(), seeker.object);
    EXPECT_LE(Flat(seeker.control->curTargetPos, At(10, -2)), 1e-3f);
    EXPECT_LE(Flat(twin.control->curTargetPos, At(10, -2)), 1e-3f);
    // Within one unit of it the twin is consumed.
    seeker.object->SetPosition(At(11.5f, -3.5f));
    seeker.control->SetUncontrolAction();
    EXPECT_TRUE(twin.stats->isDead);
    EXPECT_TRUE(twin.control->isForceDeadLock);
    EXPECT_FALSE(seeker.stats->isDead);
}

TEST_F(ForcedMoveLegsTest, AFusionSeekerWalkingToItsTwinConsumesItWhenItReachesIt) {
    MonsterUnit seeker = Walker(At(8, 0));
    MonsterUnit twin = Walker(At(12, -4));
    seeker.stats->unitId = twin.stats->unitId = 2001;
    seeker.control->SetFusionParam(10.0f, 5.0f, 0);
    seeker.object->SetPosition(seeker.control->curFusionPos);
    seeker.control->SetUncontrolAction();
    ASSERT_EQ(twin.control->curUnconType, Uncon::FusionPair);
    // The two bodies never both stand on the midpoint: they circle it a body apart, and
    // reaching the twin is arriving.
    ASSERT_TRUE(host->RunUntil([&] { return twin.stats->isDead; }, 600));
    EXPECT_TRUE(twin.control->isForceDeadLock);
    // A unit from the edge of each body of 0.4.
    EXPECT_LE(Flat(seeker.object->Position(), twin.object->Position()), 1.8f + 1e-3f);
}

TEST_F(ForcedMoveLegsTest, AFusionPartnerWhoseSeekerDiedStepsBack) {
    MonsterUnit seeker = Walker(At(8, 0));
    MonsterUnit partner = Walker(At(12, 0));
    partner.control->SetFusionParam(10.0f, 5.0f, seeker.object);
    EXPECT_LE(Flat(partner.control->curTargetPos, At(10, 0)), 1e-3f);
    seeker.stats->isDead = true;
    partner.control->SetUncontrolAction();
    EXPECT_LE(Flat(partner.control->curTargetPos, At(12, -5)), 5.0f + 1e-3f);
}

TEST_F(ForcedMoveLegsTest, TheAvoidCaveRetreatEndsInTheSlotsChange) {
    MonsterUnit m = Walker(At(8, 0), 1.0f);
    auto* slot = m.object->AddComponent<SkillHandler>();
    slot->sType = SkillType::Getaway;
    slot->subIndex = 2;
    m.stats->skhs.emplace_back(slot);
    m.control->SetCaveAvoidParam(0);
    m.control->SetUncontrol(true, Uncon::AvoidCave);
    // Speed 1 reaches half of the longest retreat.
    EXPECT_LE(Flat(m.control->avoidPos, At(8, -3)), 3.0f + 1e-3f);
    ASSERT_TRUE(host->RunUntil([&] { return m.stats->isDead; }, 600));
    EXPECT_LE(Flat(m.object->Position(), m.control->avoidPos), 1.0f);
}

TEST_F(ForcedMoveLegsTest, ARushWaitsForAnEnemyInReachThenDashesItsLegs) {
    MonsterUnit m = Walker(At(6, 0));
    PlayerUnit foe = Target(At(6, 12));
    auto* conditions = m.object->GetComponent<ConditionHandler>();
    m.control->SetRushParam(2, 1);
    conditions->SetSelfCondition(SkillType::Rush, 1.0f, 30.0f, 1);
    ASSERT_EQ(m.control->curUnconType, Uncon::Rush);
    // The condition engine gives up a rush that stands still for ten frames.
    host->RunFrames(3);
    EXPECT_EQ(StateOf(m.control), Id(State::Idle));
    EXPECT_EQ(m.control->avoidPos, glm::vec3(0.0f));
    foe.object->SetPosition(At(6, 6));
    host->RunFrame();
    EXPECT_EQ(StateOf(m.control), Id(State::Move));
    // A dash goes 8 past the unit toward the enemy.
    EXPECT_LE(Flat(m.control->avoidPos, At(6, 8)), 5.0f + 1e-3f);
    ASSERT_TRUE(host->RunUntil([&] { return m.control->rushCount == 0; }, 1200));
    EXPECT_FALSE(conditions->CheckInRush());
    EXPECT_EQ(m.control->avoidPos, glm::vec3(0.0f));
}

TEST_F(ForcedMoveLegsTest, StoppingABattleLocksKillsOrIdlesByUnitAndClearFlag) {
    // A dead or inactive unit only takes the locks.
    PlayerUnit lying = Companion(At(4, 4));
    lying.stats->isDead = true;
    lying.control->uType = UnitFSM::UnitType::Player;
    lying.control->StopUnit(false);
    EXPECT_TRUE(lying.control->isLock);
    EXPECT_TRUE(lying.control->lockMove);

    MonsterUnit cleared = Walker(At(8, 0));
    cleared.control->StopUnit(true);
    EXPECT_TRUE(cleared.stats->isDead);
    EXPECT_TRUE(cleared.stats->isSkillLock);

    MonsterUnit kept = Walker(At(12, 0));
    PlayerUnit foe = Target(At(12, 1));
    kept.control->curEnemy = foe.object;
    kept.control->ChangeState(UnitFSM::Input::StartMove);
    kept.control->StopUnit(false);
    EXPECT_FALSE(kept.stats->isDead);
    EXPECT_EQ(kept.control->curEnemy.Get(), nullptr);
    EXPECT_EQ(StateOf(kept.control), Id(State::Idle));
    // The one-off crowd separation leaves the unit unable to move on.
    EXPECT_TRUE(kept.control->lockMove);
}

}  // namespace
}  // namespace unittest
