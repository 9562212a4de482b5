/*
 * Applies conditions to one unit through the setters of ConditionHandler, steps the host frame by
 * frame and checks what the unit then shows: hit points, buff entries, body colour, forced state
 * and effects. The fixture builds the unit, runs one frame and turns the resistance roll off. A
 * test then starts a condition, lets Run collect the hit-point drops and hands them to
 * ExpectTicks. Time advances in frames of 0.02 s, so the time bounds leave room for a few frames.
 * The random source is shared state outside the fixture and has to be withdrawn at teardown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "core/GameInstance.h"
#include "engine/loop/Host.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "tests/units/UnitPartsFixture.h"
#include "units/ConditionData.h"
#include "player/ItemDataManager.h"
#include "units/ConditionHandler.h"

namespace {

using Action = SkillHandler::ReturnAction;

// One hit point lost at one moment.
struct Drop {
    float at;
    int amount;
};

class ConditionHandlerTest : public unittest::UnitPartsFixture {
protected:
    void SetUp() override {
        UnitPartsFixture::SetUp();
        engine::Random::SetSource(&scripted);
        u = MakeUnit();
        // 1000 hit points are far more than the tick damage dealt here, so a run of ticks is not
        // cut short by the unit's death.
        u.stats->maxHp = u.stats->curHp = 1000;
        u.stats->unitVar = 2;
        conditions = u.object->AddComponent<ConditionHandler>();
        host->RunFrame();
        // With SetInit(true) a passive condition must first pass a resistance roll. False lets a
        // test start one without scripting a number.
        conditions->SetInit(false);
    }
    void TearDown() override {
        // The installed source is a member of this fixture, so it is withdrawn before that member
        // is destroyed.
        engine::Random::SetSource(nullptr);
        UnitPartsFixture::TearDown();
    }

    // Power is a share spread over the whole condition, not a share per tick. A base of 100 with
    // power 0.3 and count 3 gives 100 * 0.3 / 3 = 10 per tick, with one tick every duration /
    // count seconds.
    static ConditionData Hit(Action type, float power, int count, float duration) {
        ConditionData cd;
        cd.addType = type;
        cd.power = power;
        cd.count = count;
        cd.duration = duration;
        return cd;
    }

    // Runs frames for `seconds` of frame time; the hit-point drops, timed from the call.
    std::vector<Drop> Run(float seconds) {
        std::vector<Drop> drops;
        // Adding 0.5 rounds to the nearest frame. Without it a quotient just below a whole number,
        // such as 159.99999 for 3.2 s, would lose its last frame in the cast.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            const int before = u.stats->curHp;
            host->RunFrame();
            // The time is that of the frame that changed the hit points, counted from 1, so a drop
            // in the first frame is at 0.02 s. A heal would be recorded as well, with a negative
            // amount.
            if (u.stats->curHp != before) drops.push_back({static_cast<float>(i) * kFrame, before - u.stats->curHp});
        }
        return drops;
    }

    int StateId() const { return u.fsm->stateHandler->GetCurrentStateId(); }
    // A unit without body materials yields a zero colour instead of an index into an empty list.
    glm::vec4 BodyColour() const { return u.fsm->bodyMats.empty() ? glm::vec4{0.0f} : u.fsm->bodyMats[0]->color; }

    static constexpr float kFrame = 0.02f;
    engine::ScriptedRandom scripted;
    unittest::TestUnit u;
    ConditionHandler* conditions = nullptr;
};

void ExpectTicks(const std::vector<Drop>& drops, const std::vector<float>& at, int amount, const char* name) {
    // The count is asserted first because the loop indexes drops by the positions of at. A failed
    // ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(drops.size(), at.size()) << name;
    for (size_t i = 0; i < at.size(); ++i) {
        // A tick falls on the frame after its timer has filled, and that frame adds no
        // time: each tick may come one frame later than the one before.
        const float slack = static_cast<float>(i + 2) * 0.02f + 1e-4f;
        EXPECT_GE(drops[i].at, at[i]) << name << " tick " << i;
        EXPECT_LE(drops[i].at, at[i] + slack) << name << " tick " << i;
        EXPECT_EQ(drops[i].amount, amount) << name << " tick " << i;
    }
}

TEST_F(ConditionHandlerTest, BurnTicksItsShareEachSecondThenEnds) {
    // 100 * 0.3 spread over 3 ticks is 10 each, and 3.0 s over 3 ticks puts them 1 s apart.
    conditions->SetPassiveCondition(100, Hit(Action::Burn, 0.3f, 3, 3.0f));
    EXPECT_TRUE(conditions->isRun);
    EXPECT_TRUE(conditions->CheckPassiveCondition());
    EXPECT_EQ(BodyColour(), conditions->fireC);
    EXPECT_EQ(conditions->ccEff.Get(), u.effector->ccBurst.Get());
    EXPECT_EQ(u.effector->ccBurst->startColor, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));

    // The extra 0.2 s covers the frames by which ticks may lag: the third may come as late as
    // about 3.06 s.
    const std::vector<Drop> drops = Run(3.2f);
    ExpectTicks(drops, {1.0f, 2.0f, 3.0f}, 10, "burn");
    EXPECT_FALSE(conditions->isRun);
    EXPECT_FALSE(conditions->CheckPassiveCondition());
    EXPECT_NE(BodyColour(), conditions->fireC);
    // A further second without a drop shows that the ended condition leaves no tick behind.
    EXPECT_TRUE(Run(1.0f).empty());
}

TEST_F(ConditionHandlerTest, NamedUnitResistsWithOneRoll) {
    struct ResistCase {
        const char* name;
        int roll;
        bool runs;
    };
    // The rolls sit on both sides of the limit: 0 to 94 resist, 95 to 99 let the condition
    // through.
    for (const ResistCase& c : {ResistCase{"roll 0", 0, false}, ResistCase{"roll 94", 94, false},
                                ResistCase{"roll 95", 95, true}, ResistCase{"roll 99", 99, true}}) {
        // Clears the condition of the previous row. A burn still running would make the next burn
        // be ignored as the same type.
        conditions->ForceResetAllCondition();
        u.stats->curHp = 1000;
        conditions->SetInit(true);
        scripted.PushInt(c.roll);
        conditions->SetPassiveCondition(100, Hit(Action::Burn, 0.3f, 3, 3.0f));
        // An empty queue shows that the roll was drawn, in the resisted rows as well as in those
        // that run.
        EXPECT_EQ(scripted.PendingInts(), 0u) << c.name;
        EXPECT_EQ(conditions->isRun, c.runs) << c.name;
        if (!c.runs) {
            EXPECT_EQ(conditions->lastPassiveAction, Action::None) << c.name;
            EXPECT_TRUE(Run(3.2f).empty()) << c.name;
            continue;
        }
        // On an initialised unit a condition that gets through lasts half as long: 3.0 s becomes
        // 1.5 s. The three ticks keep their 10 points and move together, to 0.5 s apart.
        EXPECT_FLOAT_EQ(conditions->eDuration, 1.5f) << c.name;
        ExpectTicks(Run(1.7f), {0.5f, 1.0f, 1.5f}, 10, c.name);
    }
}

TEST_F(ConditionHandlerTest, ResistedConditionLeavesTheRunningOneAlone) {
    conditions->SetPassiveCondition(100, Hit(Action::Poison, 0.3f, 3, 3.0f));
    Run(0.5f);
    conditions->SetInit(true);
    // A roll of 10 is below 95, so the burn is resisted. The refusal must come before the running
    // poison is touched; otherwise its type or timer would be lost.
    scripted.PushInt(10);
    conditions->SetPassiveCondition(100, Hit(Action::Burn, 0.3f, 3, 3.0f));
    EXPECT_EQ(conditions->lastPassiveAction, Action::Poison);
    // The poison has run for 0.5 s. The bound of 0.4 allows for frame lag and still rules out a
    // restarted timer.
    EXPECT_GT(conditions->timer, 0.4f);
}

TEST_F(ConditionHandlerTest, SameTypeIsIgnoredAnotherTypeReplacesAndRestarts) {
    conditions->SetPassiveCondition(100, Hit(Action::Burn, 0.3f, 3, 3.0f));
    Run(0.5f);
    const float timerBefore = conditions->timer;
    // Base, power, count and duration all differ from the running burn. Had they been taken over,
    // ePower would be 300 * 0.9 / 1 = 270 and eCount 1.
    conditions->SetPassiveCondition(300, Hit(Action::Burn, 0.9f, 1, 1.0f));
    EXPECT_EQ(conditions->timer, timerBefore);
    EXPECT_EQ(conditions->ePower, 10);
    EXPECT_EQ(conditions->eCount, 3);

    // 100 * 0.6 / 2 gives ticks of 30, and 4.0 s over 2 ticks puts them 2 s apart. The zero timer
    // is checked before a frame runs, so it shows the restart itself.
    conditions->SetPassiveCondition(100, Hit(Action::Poison, 0.6f, 2, 4.0f));
    EXPECT_EQ(conditions->lastPassiveAction, Action::Poison);
    EXPECT_EQ(conditions->timer, 0.0f);
    EXPECT_EQ(conditions->conditionEle, 0);
    EXPECT_EQ(BodyColour(), conditions->poisonC);
    EXPECT_EQ(conditions->ccEff.Get(), u.effector->poison.Get());
    // Timed from the poison: no burn tick at the burn's first second.
    ExpectTicks(Run(4.2f), {2.0f, 4.0f}, 30, "poison");
    EXPECT_FALSE(conditions->isRun);
}

TEST_F(ConditionHandlerTest, StunHoldsTheUnitAndDealsNoTickDamage) {
    // As tick damage these numbers would make 1000 * 0.9 / 3 = 300 per tick. A stun must drop
    // them, hence the expected ePower of 0.
    conditions->SetPassiveCondition(1000, Hit(Action::Stun, 0.9f, 3, 1.5f));
    EXPECT_EQ(conditions->ePower, 0);
    EXPECT_TRUE(conditions->GetIsUncontrol());
    EXPECT_TRUE(u.fsm->isUnControl);
    EXPECT_EQ(StateId(), static_cast<int>(UnitFSM::State::Stun));
    // The held state is asked for by kind: a stunned unit answers yes for Stun and no for Freeze,
    // although both take control away.
    EXPECT_TRUE(conditions->CheckUncontrolState(UnitFSM::UnControlType::Stun));
    EXPECT_FALSE(conditions->CheckUncontrolState(UnitFSM::UnControlType::Freeze));
    EXPECT_TRUE(u.effector->stun->IsPlaying());

    // Two seconds outlast the stun of 1.5 s, so the same run shows both that no damage is dealt
    // and that control comes back.
    EXPECT_TRUE(Run(2.0f).empty());
    EXPECT_FALSE(conditions->isRun);
    EXPECT_FALSE(conditions->GetIsUncontrol());
    EXPECT_FALSE(u.fsm->isUnControl);
    EXPECT_EQ(StateId(), static_cast<int>(UnitFSM::State::Idle));
    EXPECT_FALSE(u.effector->stun->IsPlaying());
    EXPECT_FALSE(conditions->CheckUncontrolState(UnitFSM::UnControlType::Stun));
}

TEST_F(ConditionHandlerTest, LayerConditionsChangeTheStatsUntilTheyEnd) {
    // The hit carries power 0, so the -0.5 entries and the 0.7 scale belong to the curse itself
    // and not to the strength of the hit.
    conditions->SetPassiveCondition(100, Hit(Action::Curse, 0.0f, 1, 1.0f));
    EXPECT_FLOAT_EQ(u.stats->eBuffs.atkSpeedB, -0.5f);
    EXPECT_FLOAT_EQ(u.stats->eBuffs.moveSpeedB, -0.5f);
    EXPECT_FLOAT_EQ(u.object->LocalScale().x, u.stats->ogScale.x * 0.7f);
    EXPECT_TRUE(conditions->isBuff);
    // A slow replaces the curse's entries rather than adding to them.
    conditions->SetPassiveCondition(100, Hit(Action::Slow, 0.0f, 1, 1.0f));
    // The attack speed and the scale go back to their base values, which a slow does not set. This
    // shows that the curse is undone before the slow is applied.
    EXPECT_FLOAT_EQ(u.stats->eBuffs.atkSpeedB, 0.0f);
    EXPECT_FLOAT_EQ(u.stats->eBuffs.moveSpeedB, -0.8f);
    EXPECT_FLOAT_EQ(u.object->LocalScale().x, u.stats->ogScale.x);
    Run(1.2f);
    // Comparing the whole set of buffs with a default one catches a leftover in entries the test
    // does not name.
    EXPECT_EQ(u.stats->eBuffs, InstanceBuffs{});
    EXPECT_FALSE(conditions->isBuff);
}

TEST_F(ConditionHandlerTest, SelfConditionsRefusedOrReplacing) {
    conditions->SetSelfCondition(SkillType::Berserk, 0.5f, 2.0f, 1);
    EXPECT_FLOAT_EQ(u.stats->eBuffs.atkPowerB, 0.5f);
    EXPECT_EQ(BodyColour(), conditions->redBuffC);
    Run(0.5f);
    // The same self condition is refused while it runs: the stronger 0.9 is not taken over, and
    // the timer keeps its 0.5 s instead of restarting.
    conditions->SetSelfCondition(SkillType::Berserk, 0.9f, 2.0f, 2);
    EXPECT_FLOAT_EQ(u.stats->eBuffs.atkPowerB, 0.5f);
    EXPECT_GT(conditions->timer, 0.4f);

    // A passive stun pushes the berserk out. The dash that follows is refused because the unit is
    // stunned, so CheckSelfCondition finds no self condition running.
    conditions->SetPassiveCondition(100, Hit(Action::Stun, 0.0f, 1, 2.0f));
    conditions->SetSelfCondition(SkillType::Dash, 1.5f, 1.0f, 0);
    EXPECT_EQ(conditions->lastPassiveAction, Action::Stun);
    EXPECT_FALSE(conditions->CheckSelfCondition());

    // Unlike the dash, a rush breaks through the stun. It clears the passive action and takes over
    // the forced state with its own kind.
    conditions->SetSelfCondition(SkillType::Rush, 0.4f, 3.0f, 0);
    EXPECT_EQ(conditions->lastPassiveAction, Action::None);
    EXPECT_TRUE(conditions->CheckInRush());
    EXPECT_EQ(u.fsm->curUnconType, UnitFSM::UnControlType::Rush);
    EXPECT_FLOAT_EQ(u.stats->eBuffs.moveSpeedB, 0.4f);
}

TEST_F(ConditionHandlerTest, RushEndsAfterTenStillChecks) {
    conditions->SetSelfCondition(SkillType::Rush, 0.4f, 3.0f, 0);
    int frames = 0;
    // The cap ends the loop if the rush does not stop. 100 frames are 2 s, less than the 3 s
    // duration, so running out of time cannot pass for the standstill rule.
    while (conditions->isRun && frames < 100) {
        host->RunFrame();
        ++frames;
    }
    // The unit stands on the last checked point from the first frame on.
    EXPECT_EQ(frames, 10);
    EXPECT_FALSE(conditions->CheckInRush());
    EXPECT_FALSE(u.fsm->isUnControl);

    conditions->SetSelfCondition(SkillType::Rush, 0.4f, 1.0f, 0);
    frames = 0;
    while (conditions->isRun && frames < 100) {
        // Moving before the frame gives the handler a new position at each check, so the count of
        // still checks does not build up and only the duration can end the rush.
        u.object->SetPosition(u.object->Position() + glm::vec3{0.1f, 0.0f, 0.0f});
        host->RunFrame();
        ++frames;
    }
    // 1.0 s is 50 frames of 0.02 s. Up to four more are accepted for frame lag.
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 54);
}

TEST_F(ConditionHandlerTest, GroupDebuffCastTwiceOnlyRestartsItsDuration) {
    conditions->SetDebuffCondition(SkillType::RangeDebuff, 0.4f, 1, 2.0f);
    // The move-speed entry is half the power: 0.4 lowers attack by 0.4 and movement by 0.2.
    EXPECT_FLOAT_EQ(u.stats->eBuffs.atkPowerB, -0.4f);
    EXPECT_FLOAT_EQ(u.stats->eBuffs.moveSpeedB, -0.2f);
    Run(1.0f);
    // The second cast resets the timer but not the strength, so 0.8 leaves the entry at -0.4.
    conditions->SetDebuffCondition(SkillType::RangeDebuff, 0.8f, 1, 2.0f);
    EXPECT_EQ(conditions->timer, 0.0f);
    EXPECT_FLOAT_EQ(u.stats->eBuffs.atkPowerB, -0.4f);
    // 1.5 s after the second cast is 2.5 s after the first. The debuff still runs, so its 2 s are
    // counted from the restart.
    Run(1.5f);
    EXPECT_TRUE(conditions->isRun);
    Run(0.7f);
    EXPECT_FALSE(conditions->isRun);
    EXPECT_EQ(u.stats->eBuffs, InstanceBuffs{});
}

TEST_F(ConditionHandlerTest, ResetRushTimeOnlyForARush) {
    EXPECT_FALSE(conditions->ResetRushTime(false));
    conditions->SetSelfCondition(SkillType::Rush, 0.4f, 3.0f, 0);
    // The timer is set by hand because a standing unit would lose the rush after ten frames, long
    // before one second had passed.
    conditions->timer = 1.0f;
    EXPECT_TRUE(conditions->ResetRushTime(false));
    EXPECT_EQ(conditions->timer, 0.0f);
    // With true the call ends the rush and returns false; with false it winds the timer back and
    // returns true.
    EXPECT_FALSE(conditions->ResetRushTime(true));
    EXPECT_FALSE(conditions->isRun);
}

TEST_F(ConditionHandlerTest, LoweringBlessingShowsItsAuraUntilItRunsOut) {
    // The value is added as given, so a negative blessing lowers the attack. Kind 3 acts on
    // addAttackPower, while kind 1, used in the reset test below, acts on defensePower.
    conditions->SetBlessing(3, -0.2f, 1.0f);
    EXPECT_FLOAT_EQ(u.stats->addAttackPower, -0.2f);
    EXPECT_EQ(conditions->blessEff.Get(), u.effector->aroundEff.Get());
    EXPECT_EQ(u.effector->aroundEff->material, "aura6");
    EXPECT_TRUE(u.effector->aroundEff->IsPlaying());
    // The two runs bracket the duration of 1.0 s: 45 frames end at 0.9 s, ten more at 1.1 s.
    Run(0.9f);
    EXPECT_TRUE(conditions->isBless);
    Run(0.2f);
    EXPECT_FALSE(conditions->isBless);
    EXPECT_FLOAT_EQ(u.stats->addAttackPower, 0.0f);
    EXPECT_FALSE(u.effector->aroundEff->IsPlaying());
}

TEST_F(ConditionHandlerTest, BrokenShieldEndsAtTheNextFrame) {
    u.stats->atkPower = 100;
    // The shield amount is a share of the unit's own attack power: 100 * 0.5 = 50.
    conditions->SetShield(1, 10.0f, 0.5f);
    EXPECT_EQ(u.stats->shieldAmount, 50);
    EXPECT_TRUE(conditions->GetIsShield());
    conditions->BreakShield();
    // BreakShield does not clear the shield at once; the next frame does. Code that asks in
    // between still sees it up.
    EXPECT_TRUE(conditions->GetIsShield());
    host->RunFrame();
    EXPECT_FALSE(conditions->GetIsShield());
    EXPECT_EQ(u.stats->shieldType, 0);
    EXPECT_EQ(u.stats->shieldAmount, 0);
}

TEST_F(ConditionHandlerTest, RegenerationTimerRestartsAtEachHeal) {
    // Starting at half of the maximum leaves room for the four heals of 5, so none is lost at the
    // upper limit.
    u.stats->curHp = 500;
    // Four heals over 2.0 s are 0.5 s apart. The 150 frames below cover 3 s, which would also
    // reveal a fifth heal.
    conditions->SetRegenerate(5, 4, 2.0f);
    std::vector<float> heals;
    for (int i = 1; i <= 150; ++i) {
        const int before = u.stats->curHp;
        host->RunFrame();
        if (u.stats->curHp != before) {
            EXPECT_EQ(u.stats->curHp - before, 5);
            heals.push_back(static_cast<float>(i) * kFrame);
        }
    }
    // Every heal comes 0.5 s plus the frame that performs it after the last.
    ASSERT_EQ(heals.size(), 4u);
    for (size_t i = 1; i < heals.size(); ++i) {
        // The tolerance is just over one frame, so a gap may be one frame shorter or longer than
        // 0.52 s.
        EXPECT_NEAR(heals[i] - heals[i - 1], 0.5f + kFrame, 0.021f);
    }
    // Because the timer restarts, the extra frames add up: the fourth heal is due at 4 * 0.52 =
    // 2.08 s, not at 2.0 s.
    EXPECT_NEAR(heals[3], 4 * (0.5f + kFrame), 0.05f);
    EXPECT_FALSE(conditions->GetisRegeneration());
}

TEST_F(ConditionHandlerTest, ForceResetLeavesRingAndReviveCountdown) {
    u.stats->atkPower = 100;
    // A ring writes its share as a percentage into the slot one below its element: step 2 with
    // 0.25 puts 25 into slot 1. False selects the defence table, true the attack table.
    conditions->SetElementRingBuff(2, 0.25f, 5.0f, false);
    EXPECT_EQ(u.stats->defenseElementVar[1], 25);
    // The countdown is set directly, so that the burn can hold the condition slot while a revive
    // is pending.
    conditions->isRevive = true;
    conditions->reviveTimer = 3.0f;
    conditions->SetPassiveCondition(100, Hit(Action::Burn, 0.3f, 3, 3.0f));
    conditions->SetShield(1, 10.0f, 0.5f);
    conditions->SetBlessing(1, 0.3f, 10.0f);
    conditions->SetRegenerate(5, 4, 2.0f);

    // The condition, regeneration, shield and blessing are cleared. The ring and the countdown are
    // kept separately and survive.
    conditions->ForceResetAllCondition();
    EXPECT_FALSE(conditions->isRun);
    EXPECT_FALSE(conditions->GetisRegeneration());
    EXPECT_FALSE(conditions->GetIsShield());
    EXPECT_EQ(u.stats->shieldType, 0);
    EXPECT_FALSE(conditions->isBless);
    EXPECT_FLOAT_EQ(u.stats->defensePower, 0.0f);
    EXPECT_EQ(conditions->ringBuffStep, 2);
    EXPECT_EQ(u.stats->defenseElementVar[1], 25);
    EXPECT_TRUE(conditions->isRevive);
    EXPECT_FLOAT_EQ(conditions->reviveTimer, 3.0f);
}

TEST_F(ConditionHandlerTest, DespellStopsACurseRingButNotAnAttackRing) {
    conditions->SetElementRingBuff(1, 0.3f, 5.0f, true);
    // Despell passes over the attack ring as it helps the unit. BreakBuff, meant for such gains,
    // takes it off and clears its slot.
    conditions->SetDespell();
    EXPECT_EQ(conditions->ringBuffStep, 1);
    EXPECT_EQ(u.stats->attackElementVar[0], 30);
    conditions->BreakBuff();
    EXPECT_EQ(conditions->ringBuffStep, 0);
    EXPECT_EQ(u.stats->attackElementVar[0], 0);
}

TEST_F(ConditionHandlerTest, ForcedStateAskedOnlyOfItsOwnCondition) {
    using U = UnitFSM::UnControlType;
    // One row: the condition started, the forced state asked for and whether the unit should
    // report being held by it.
    struct AskCase {
        Action running;
        U asked;
        bool held;
    };
    const std::vector<AskCase> cases = {
        {Action::Stun, U::Stun, true},     {Action::Stun, U::Freeze, false}, {Action::Freeze, U::Freeze, true},
        {Action::Fear, U::Avoid, true},    {Action::Fear, U::Stun, false},   {Action::Burn, U::Knockback, false},
        {Action::Freeze, U::Knockback, false},
    };
    for (const AskCase& c : cases) {
        // Without the reset a row could be answered by the condition of the row before.
        conditions->ResetCondition();
        conditions->SetPassiveCondition(100, Hit(c.running, 0.1f, 1, 2.0f));
        EXPECT_EQ(conditions->CheckUncontrolState(c.asked), c.held)
            << static_cast<int>(c.running) << " asked " << static_cast<int>(c.asked);
    }
}

TEST_F(ConditionHandlerTest, ReviveOnADeadUnitEndsItsTickWhileTheCountdownRuns) {
    u.stats->isDead = true;
    // A revive sets two things going: the condition, which ends at the first frame because the
    // unit is dead, and the countdown, which goes on for its 1.0 s.
    conditions->SetSelfCondition(SkillType::Revive, 0.0f, 1.0f, 0);
    EXPECT_TRUE(conditions->isRevive);
    host->RunFrame();
    EXPECT_FALSE(conditions->isRun);
    EXPECT_TRUE(conditions->isRevive);
    // One frame and 0.9 s make 0.92 s, so the countdown is still on. Another 0.2 s takes it past
    // 1.0 s.
    Run(0.9f);
    EXPECT_TRUE(conditions->isRevive);
    Run(0.2f);
    EXPECT_FALSE(conditions->isRevive);
    EXPECT_FALSE(conditions->CheckSelfCondition());
}

// What each forced condition shows: tint, move-speed entry, animation speed, forced
// state and icon.
TEST_F(ConditionHandlerTest, FreezeFearGetawayAndFusionLooks) {
    using U = UnitFSM::UnControlType;
    using Icon = ActionIcon::ActionList;
    struct Case {
        const char* name;
        std::function<void()> start;
        // Left empty where the row makes no statement about the tint.
        std::optional<glm::vec4> tint;
        float moveSpeedB, aniSpeed;
        U uncon;
        Icon icon;
    };
    // Except for freeze, the animation speed is 1 plus the move-speed entry: fear gives 1 - 0.3 =
    // 0.7, the getaway to a cave 1 + 0.5 = 1.5. Freeze leaves the entry at 0 and stops the
    // animation instead.
    const std::vector<Case> cases = {
        {"freeze", [&] { conditions->SetPassiveCondition(100, Hit(Action::Freeze, 0.0f, 1, 2.0f)); },
         conditions->iceC, 0.0f, 0.0f, U::Freeze, Icon::None},
        {"fear", [&] { conditions->SetPassiveCondition(100, Hit(Action::Fear, 0.0f, 1, 2.0f)); },
         conditions->curseC, -0.3f, 0.7f, U::Avoid, Icon::None},
        {"getaway", [&] { conditions->SetSelfCondition(SkillType::Getaway, 0.0f, 2.0f, 1); }, std::nullopt, 0.3f,
         1.3f, U::Avoid, Icon::Avoid},
        {"getaway to a cave", [&] { conditions->SetSelfCondition(SkillType::Getaway, 0.5f, 2.0f, 2); },
         std::nullopt, 0.5f, 1.5f, U::AvoidCave, Icon::Avoid},
        {"fusion", [&] { conditions->SetSelfCondition(SkillType::Fusion, 0.0f, 2.0f, 0); }, std::nullopt, 0.3f,
         1.3f, U::None, Icon::Blink},
    };
    ItemDataManager* items = GameInstance::ItemDataManager();
    ASSERT_NE(items, nullptr);
    items->LoadItemData();  // the icon sheets
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conditions->ForceResetAllCondition();
        // State and icon live on the unit, so they are cleared separately. Fear and the first
        // getaway both expect Avoid, and a leftover would let the second pass unearned.
        u.fsm->SetUncontrol(false, U::None);
        u.fsm->SetConditionIcon(Icon::None, false);
        c.start();
        if (c.tint) EXPECT_EQ(BodyColour(), *c.tint);
        EXPECT_FLOAT_EQ(u.stats->eBuffs.moveSpeedB, c.moveSpeedB);
        EXPECT_FLOAT_EQ(u.animator->speed, c.aniSpeed);
        EXPECT_TRUE(conditions->isUncontrol);
        EXPECT_EQ(u.fsm->curUnconType, c.uncon);
        EXPECT_EQ(u.info->actionIcon->action->sprite, c.icon == Icon::None ? "" : ActionIcon::SpriteName(c.icon));
    }
    // The fusion of the last row is still running here. Ending it must empty the buffs and give
    // control back.
    conditions->ResetCondition();
    EXPECT_EQ(u.stats->eBuffs, InstanceBuffs{});
    EXPECT_FALSE(conditions->isUncontrol);
}

}  // namespace

TEST_F(ConditionHandlerTest, DispelNamesWhatItTakesOff) {
    EXPECT_EQ(conditions->HeldConditions(2), "");
    // The stun and the ring are held side by side, and their names are joined with a plus sign,
    // the condition first.
    conditions->SetPassiveCondition(100, Hit(Action::Stun, 0.0f, 1, 2.0f));
    conditions->SetElementRingBuff(2, 0.25f, 5.0f, false);
    // A dispel of allies takes the curse ring too; a break of enemy buffs only the attack ring.
    EXPECT_EQ(conditions->HeldConditions(2), "PassiveStun+ElementDefenseCurse");
    EXPECT_EQ(conditions->HeldConditions(1), "PassiveStun");
    // Despell takes off both at once, the same two that HeldConditions(2) has just named.
    conditions->SetDespell();
    EXPECT_EQ(conditions->HeldConditions(2), "");
    EXPECT_FALSE(conditions->isUncontrol);
    EXPECT_EQ(conditions->ringBuffStep, 0);
}
