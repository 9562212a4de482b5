/*
 * Drives a unit's attack states frame by frame and checks what each event leaves behind: the
 * attack cycle, the reactions to a hit, and the end of ghost form and dashes. The first fixture
 * makes one unit with a target 0.8 away, inside its attack distance of 1.5; its tests force a
 * state or call an event method directly and then let the host run frames. Random rolls come from
 * a scripted queue behind the global random source, so rolls must be pushed in the order the unit
 * draws them. The last two tests use whole player and monster units to check the stats' hit event
 * and the battle log.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/loop/Random.h"
#include "stage/BalanceReport.h"
#include "tests/units/ControlFixture.h"
#include "tests/units/UnitPartsFixture.h"
#include "units/ConditionHandler.h"

namespace unittest {
namespace {

using State = UnitFSM::State;

class UnitFSMAttackTest : public UnitPartsFixture {
protected:
    void SetUp() override {
        UnitPartsFixture::SetUp();
        // The global source now points at a member of this fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        engine::Random::SetSource(&draws);
        u = MakeUnit();
        target = MakeUnit({0, 0, 0.8f});
        u.fsm->attackDistance = 1.5f;
        u.fsm->attackDelay = 0.5f;
        host->RunFrame();
        // The enemy is given after the first frame, so nothing that frame does can replace it.
        u.fsm->curEnemy = target.object;
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        UnitPartsFixture::TearDown();
    }
    int StateId() const { return u.fsm->stateHandler->GetCurrentStateId(); }
    int Shown() const { return u.animator->GetInteger("aniName"); }
    // Writes the state straight into the handler instead of sending an input through ChangeState,
    // so a test can begin in Attack without meeting a transition's conditions.
    void Force(State s) { u.fsm->stateHandler->SetState(static_cast<int>(s)); }

    engine::ScriptedRandom draws;
    TestUnit u;
    TestUnit target;
};

TEST_F(UnitFSMAttackTest, TheCycleIsAttackHitFrameWaitAndAttackAgain) {
    Force(State::Attack);
    EXPECT_FALSE(u.fsm->isCompleteAttack);
    EXPECT_EQ(Shown(), UnitAni::ATTACK);
    // Frames alone do not finish the swing this early: the unit stays in Attack until the hit
    // frame sets isCompleteAttack.
    host->RunFrames(5);
    EXPECT_EQ(StateId(), static_cast<int>(State::Attack));
    // The attack clip's event reaches the unit by name.
    u.ani->AttackCalculate();
    EXPECT_TRUE(u.fsm->isCompleteAttack);
    EXPECT_FLOAT_EQ(u.fsm->attackTimer, 0.0f);
    host->RunFrame();
    EXPECT_EQ(StateId(), static_cast<int>(State::AttackWait));
    // The timer grows to the delay; only above it does the next attack start.
    EXPECT_TRUE(host->RunUntil([&] { return StateId() == static_cast<int>(State::Attack); }, 100));
    // The new attack has begun, yet the timer still holds the waited time: the hit frame zeroes
    // it, not the start of an attack.
    EXPECT_GT(u.fsm->attackTimer, 0.5f - 1e-4f);
    EXPECT_FALSE(u.fsm->isCompleteAttack);
}

TEST_F(UnitFSMAttackTest, AnAttackWithoutAHitFrameIsAbandonedAfterASecond) {
    Force(State::Attack);
    // The two runs bracket the limit: 0.98 s is still inside it, 0.98 + 0.06 = 1.04 s is past it.
    host->RunSeconds(0.98f);
    EXPECT_EQ(StateId(), static_cast<int>(State::Attack));
    host->RunSeconds(0.06f);
    EXPECT_EQ(StateId(), static_cast<int>(State::Idle));
}

TEST_F(UnitFSMAttackTest, ADeadTargetEndsTheAttack) {
    Force(State::Attack);
    target.stats->isDead = true;
    host->RunFrame();
    EXPECT_EQ(StateId(), static_cast<int>(State::Idle));
}

TEST_F(UnitFSMAttackTest, TheFirstAttackNeedsNoWait) {
    // The timer starts out above the delay, so a single frame in the wait state is enough to move
    // on to Attack.
    EXPECT_GT(u.fsm->attackTimer, u.fsm->attackDelay);
    u.fsm->ChangeState(UnitFSM::Input::StartAttackWait);
    host->RunFrame();
    EXPECT_EQ(StateId(), static_cast<int>(State::Attack));
}

// The tough and revenge rolls: a counter advances the attack timer, a flinch shows
// animation 5 for 0.25 s; neither happens in the attack animation.
TEST_F(UnitFSMAttackTest, ToughAndRevengeRollMatrix) {
    struct Case {
        int tough, revenge, animation;
        std::vector<int> rolls;
        bool flinch, counter;
    };
    // The revenge roll comes first and is drawn only at a rate above 0; it succeeds below the
    // rate, and then no flinch roll follows. A flinch needs a roll above the tough rate. With
    // tough 25 and revenge 50, a 49 counters at once, while a 50 misses and the following 80 beats
    // 25, so the unit flinches.
    const Case cases[] = {
        {0, 0, 0, {1}, true, false},
        {0, 0, 0, {0}, false, false},
        {25, 0, 0, {26}, true, false},
        {25, 0, 0, {25}, false, false},
        {100, 0, 0, {99}, false, false},
        {25, 100, 0, {99}, false, true},
        {25, 50, 0, {49}, false, true},
        {25, 50, 0, {50, 80}, true, false},
        {0, 100, UnitAni::ATTACK, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tough " << c.tough << " revenge " << c.revenge);
        u.fsm->ChangeAnimation(c.animation);
        u.fsm->toughRate = c.tough;
        u.fsm->revengeRate = c.revenge;
        // A counter adds the attack delay to the timer: 0.1 + 0.5 = 0.6. Starting above 0 tells
        // adding apart from assigning.
        u.fsm->attackTimer = 0.1f;
        for (int r : c.rolls) draws.PushInt(r);
        u.fsm->CallHitEvent();
        // A roll left over would mean a skipped draw, and it would also be taken by the next case.
        EXPECT_EQ(draws.PendingInts(), 0u);
        EXPECT_EQ(Shown() == UnitAni::HIT, c.flinch);
        EXPECT_FLOAT_EQ(u.fsm->attackTimer, c.counter ? 0.6f : 0.1f);
        host->RunSeconds(0.3f);
        EXPECT_EQ(Shown(), c.animation);
    }
}

TEST_F(UnitFSMAttackTest, ALockedUnitIgnoresHits) {
    u.fsm->isLock = true;
    u.fsm->toughRate = 0;
    draws.PushInt(50);
    u.fsm->CallHitEvent();
    // At tough 0 a roll of 50 would cause a flinch; that it is still queued shows the lock is
    // tested before anything is drawn.
    EXPECT_EQ(draws.PendingInts(), 1u);
    EXPECT_NE(Shown(), UnitAni::HIT);
}

TEST_F(UnitFSMAttackTest, AFrozenUnitFlinchesAndFreezesAgain) {
    u.fsm->ChangeAnimation(UnitAni::FREEZE);
    u.fsm->toughRate = 0;
    draws.PushInt(50);
    u.fsm->CallHitEvent();
    // The flinch can play only on a running animator, so the speed goes to 1 for it and back to 0
    // when it is over.
    EXPECT_EQ(u.animator->speed, 1.0f);
    EXPECT_EQ(Shown(), UnitAni::HIT);
    host->RunSeconds(0.3f);
    EXPECT_EQ(u.animator->speed, 0.0f);
}

TEST_F(UnitFSMAttackTest, AHitFrameAndAHitEndTheGhostForm) {
    for (bool byHit : {false, true}) {
        u.fsm->isGhost = true;
        u.fsm->bodyColor.a = 0.35f;
        // A 0 beats no tough rate from 0 up, so the ghost form must end even on a hit that causes
        // no flinch.
        draws.PushInt(0);
        if (byHit) {
            u.fsm->CallHitEvent();
        } else {
            u.fsm->AttackCalculate();
        }
        EXPECT_FALSE(u.fsm->isGhost) << byHit;
        EXPECT_EQ(u.fsm->bodyMats[0]->color.a, 1.0f) << byHit;
    }
}

TEST_F(UnitFSMAttackTest, TheDashEndsAtTheHitFrame) {
    auto* conditions = u.object->AddComponent<ConditionHandler>();
    host->RunFrame();
    conditions->SetInit(false);
    u.fsm->uType = UnitFSM::UnitType::Player;
    conditions->SetSelfCondition(SkillType::AddAttackDash, 1.5f, 5.0f, 0);
    // Proves the condition is there beforehand, so that its absence at the end is the work of the
    // hit frame.
    ASSERT_TRUE(conditions->CheckSelfCondition());
    u.fsm->isDash = true;
    u.fsm->isUnControl = true;
    u.fsm->curUnconType = UnitFSM::UnControlType::ForceDash;
    u.fsm->AttackCalculate();
    EXPECT_FALSE(u.fsm->isDash);
    EXPECT_FALSE(u.fsm->isUnControl);
    EXPECT_EQ(u.fsm->curUnconType, UnitFSM::UnControlType::None);
    EXPECT_FALSE(conditions->CheckSelfCondition());
    EXPECT_TRUE(u.effector->straitEff->IsPlaying());
}

TEST_F(UnitFSMAttackTest, CancelDashEndsOnlyTheAvatarsForcedDash) {
    struct Case {
        UnitFSM::UnitType type;
        UnitFSM::UnControlType uncon;
        bool ends;
    };
    // Both the unit type and the kind of lost control must match; a companion's forced dash and a
    // player's rush keep both flags.
    for (const Case& c : {Case{UnitFSM::UnitType::Player, UnitFSM::UnControlType::ForceDash, true},
                          Case{UnitFSM::UnitType::Companion, UnitFSM::UnControlType::ForceDash, false},
                          Case{UnitFSM::UnitType::Player, UnitFSM::UnControlType::Rush, false}}) {
        u.fsm->uType = c.type;
        u.fsm->isDash = u.fsm->isUnControl = true;
        u.fsm->curUnconType = c.uncon;
        u.fsm->CancleDash();
        EXPECT_EQ(u.fsm->isUnControl, !c.ends);
        EXPECT_EQ(u.fsm->isDash, !c.ends);
    }
}

TEST_F(UnitFSMAttackTest, TheTeleportDashEndShowsTheUnitAndResumes) {
    for (bool live : {true, false}) {
        // Vanishing marks the unit dead, disables its capsule and leaves it in NoState; the end of
        // the dash has to undo all three.
        u.fsm->SetDisappear(false);
        EXPECT_TRUE(u.stats->isDead);
        EXPECT_FALSE(u.capsule->IsEnabled());
        EXPECT_EQ(StateId(), static_cast<int>(State::NoState));
        target.stats->isDead = !live;
        // Set after SetDisappear, so the unit has a target to judge whatever vanishing did to the
        // field: a live one leads to Move, a dead one to Idle.
        u.fsm->curEnemy = target.object;
        u.fsm->SetCompleteTeleportDash();
        EXPECT_FALSE(u.stats->isDead);
        EXPECT_TRUE(u.capsule->IsEnabled());
        EXPECT_EQ(StateId(), static_cast<int>(live ? State::Move : State::Idle)) << live;
    }
}

class HitListenerTest : public ControlFixture {};

TEST_F(HitListenerTest, LoadedControlsReactToTheirStatsHitsOnce) {
    PlayerUnit player = Player();
    MonsterUnit monster = Monster({0, 0, 5});
    Ready(player);
    Ready(monster);
    player.control->LoadStatus();  // loading again adds no second reaction
    for (UnitFSM* unit : {static_cast<UnitFSM*>(player.control), static_cast<UnitFSM*>(monster.control)}) {
        unit->ChangeAnimation(UnitAni::IDLE);
        unit->revengeRate = 100;
        unit->attackTimer = 0.0f;
        // Only the first 0 may be used, as a revenge roll that succeeds at a rate of 100. A second
        // reaction to the same event would take the other 0 as well and add the delay twice.
        draws.PushInt(0);
        draws.PushInt(0);
        unit->Owner()->GetComponent<CharacterParams>()->hitEvent.Invoke();
        EXPECT_FLOAT_EQ(unit->attackTimer, unit->attackDelay);
        EXPECT_EQ(draws.PendingInts(), 1u);
        // Draws the unused roll so the next unit starts with an empty queue.
        engine::Random::Range(0, 100);
    }
}

TEST_F(HitListenerTest, TheBattleLogNamesEachRevengeAndNoFlinch) {
    // The switch is global, so it is turned off again at the end to keep later tests from logging.
    BalanceReport::SetBattleLog(true);
    engine::LogCapture capture;
    // The log line gives x and z with two decimals, hence "(2.00, 3.00)" for this position.
    PlayerUnit player = Player({2, 0, 3});
    Ready(player);
    UnitFSM* unit = player.control;
    unit->ChangeAnimation(UnitAni::IDLE);
    // A revenge roll of 30 strikes back at a rate of 60; one of 70 does not.
    unit->revengeRate = 60;
    for (int roll : {30, 70}) {
        capture.Clear();
        draws.PushInt(roll);
        if (roll >= 60) draws.PushInt(99);  // the flinch roll that follows a missed revenge
        unit->CallHitEvent();
        EXPECT_EQ(capture.Contains(" revenge PlayerUnit at (2.00, 3.00) strikes back"), roll < 60) << capture.Joined();
    }
    BalanceReport::SetBattleLog(false);
}

}  // namespace
}  // namespace unittest
