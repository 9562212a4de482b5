// The stat side of the skill slots and the unit's slot records and firing.
#include <gtest/gtest.h>

#include <vector>

#include "skills/SkillHandler.h"
#include "skills/SkillParam.h"
#include "skills/SkillRepeat.h"
#include "tests/units/LoadoutFixture.h"

namespace unittest {
namespace {

// A unit whose skill firings are recorded and whose target is always in sight.
class SlotUnit : public UnitFSM {
public:
    // Ids are appended in firing order, so a test can tell both how often the unit fired and from
    // which slot record.
    void SkillCalculate(int id) override { fired.push_back(id); }
    bool CheckAttackSight(float) override { return true; }
    std::vector<int> fired;
};

// Tests build a unit with Unit(), hang slots on it with Slot(), then call SetAllSkill() to turn
// them into buffs, fields or SkillRepeat components. Slot() leaves common defaults, and tests may
// still change a slot afterwards because SetAllSkill() reads its numbers when it runs.
class SkillSetupTest : public LoadoutFixture {
protected:
    struct Slotted {
        engine::SceneObject* object = nullptr;
        CharacterParams* stats = nullptr;
        SlotUnit* fsm = nullptr;
        RecordingSkill* skill = nullptr;
    };
    // The links between stats and unit are set by hand here. Two numbers matter to later tests:
    // health starts full at 100, so nobody is hurt until a test lowers curHp, and forcePower 200
    // is the base that heal amounts are worked out from.
    Slotted Unit() {
        Slotted u;
        u.object = engine::CreateObject("SlotUnit");
        u.object->SetTag("Player");
        auto* capsule = u.object->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        u.stats = u.object->AddComponent<CharacterParams>();
        u.stats->curHp = u.stats->maxHp = 100;
        u.stats->forcePower = 200;
        u.skill = u.object->AddComponent<RecordingSkill>();
        u.fsm = u.object->AddComponent<SlotUnit>();
        u.fsm->uType = UnitFSM::UnitType::Companion;
        u.fsm->myParam = u.stats;
        u.fsm->tTag = "Enemy";
        return u;
    }
    // A slot as its skill record leaves it, handed to the stats.
    static SkillHandler* Slot(Slotted& u, SkillType type, SkillUse use, float tick = 5.0f) {
        auto* s = u.object->AddComponent<SkillHandler>();
        s->sType = type;
        s->sUse = use;
        s->tick = tick;
        s->power = 0.5f;
        s->range = 4.0f;
        // Type and trigger are filled in before the slot is handed over. Fields changed after this
        // call still count, as long as that happens before SetAllSkill().
        u.stats->ReadySkillAction(s);
        return s;
    }
    // Copies the component range into a vector so that tests can index it and check its size,
    // which is empty when no slot made a repeat.
    static std::vector<SkillRepeat*> Repeats(const Slotted& u) {
        const auto repeats = u.object->GetComponents<SkillRepeat>();
        return {repeats.begin(), repeats.end()};
    }
};

TEST_F(SkillSetupTest, PassiveScalingReachesItsFullFactorsAtLevelFive) {
    struct Case {
        SkillHandler::ReturnAction action;
        int32_t lev, power, duration, rate;
        float wantPower, wantDuration;
        int32_t wantRate;
    };
    using A = SkillHandler::ReturnAction;
    // Power is written in hundredths and duration in tenths, so 20 and 30 become 0.2 and 3.0. At
    // level five Burn triples its power to 0.6 and adds 25 to the rate, 10 to 35. Freeze doubles
    // power, stretches 2.0 to 3.6 and adds 30. Levels 4 and 12 show that this is a single step:
    // nothing is gained before five and nothing more after it.
    const Case cases[] = {
        {A::Burn, 4, 20, 30, 10, 0.2f, 3.0f, 10},
        {A::Burn, 5, 20, 30, 10, 0.6f, 3.0f, 35},
        {A::Burn, 12, 20, 30, 10, 0.6f, 3.0f, 35},
        {A::Freeze, 5, 10, 20, 0, 0.2f, 3.6f, 30},
        {A::Freeze, 1, 10, 20, 0, 0.1f, 2.0f, 0},
        // Outside the table: power and duration as written, no rate added.
        {A::None, 5, 10, 20, 7, 0.1f, 2.0f, 7},
    };
    for (const Case& c : cases) {
        // A new player for each row keeps the passive values of one case from carrying into the
        // next.
        PlayerUnit p = Player();
        SkillParam r;
        r.lev = c.lev;
        r.power = c.power;
        r.duration = c.duration;
        r.rate = c.rate;
        // Range ends up in psvSubRate and count in psvCount, both unscaled, so the same 15 and 2
        // are expected in every row whatever the level.
        r.range = 15;
        r.count = 2;
        p.stats->ReadyPassiveAction(c.action, r);
        EXPECT_FLOAT_EQ(p.stats->psvPower, c.wantPower) << c.lev;
        EXPECT_FLOAT_EQ(p.stats->psvDuration, c.wantDuration) << c.lev;
        EXPECT_EQ(p.stats->psvRate, c.wantRate) << c.lev;
        EXPECT_EQ(p.stats->psvSubRate, 15);
        EXPECT_EQ(p.stats->psvCount, 2);
        EXPECT_EQ(p.stats->psvAction, c.action);
    }
}

TEST_F(SkillSetupTest, LeaderDigitsPickTheBuffTypesOfPowerRangeAndDuration) {
    Slotted u = Unit();
    SkillHandler* both = Slot(u, SkillType::LeaderBuff, SkillUse::OnceStart);
    // The units digit picks the buff that receives power and the tens digit the one that receives
    // range. For 61, digit 1 sends 12 to atkPowerB and digit 6 sends 30 to maxHpB.
    both->subIndex = 61;
    both->power = 12.0f;
    both->range = 30.0f;
    u.stats->SetAllSkill();
    InstanceBuffs leader = Data().GetLeaderBuffs();
    EXPECT_FLOAT_EQ(leader.atkPowerB, 12.0f);
    EXPECT_FLOAT_EQ(leader.maxHpB, 30.0f);
    EXPECT_FLOAT_EQ(leader.moveSpeedB, 0.0f);

    // Leader buffs live in the shared data, not on the unit, so they are reset before the second
    // reading. With subIndex 5 the units digit sends power to moveSpeedB, and the empty tens digit
    // leaves the range of 30 unused.
    Data().InitLeaderBuffs();
    both->subIndex = 5;
    u.stats->SetAllSkill();
    leader = Data().GetLeaderBuffs();
    EXPECT_FLOAT_EQ(leader.moveSpeedB, 12.0f);
    EXPECT_FLOAT_EQ(leader.atkPowerB, 0.0f);
    EXPECT_FLOAT_EQ(leader.maxHpB, 0.0f);
}

TEST_F(SkillSetupTest, ImmediateSkillsActAtEveryEntry) {
    Slotted u = Unit();
    SkillHandler* spec = Slot(u, SkillType::SpecBuff, SkillUse::OnceStart);
    spec->subIndex = 1;
    // The fraction is dropped before scaling: 10.9 counts as 10, which is 0.1 for each entry and
    // 0.2 after the two entries below. Keeping the fraction would give 0.218.
    spec->power = 10.9f;
    SkillHandler* revive = Slot(u, SkillType::Revive, SkillUse::OnceDead);
    revive->count = 2;
    SkillHandler* personal = Slot(u, SkillType::PersonalBuff, SkillUse::OnceStart);
    personal->subIndex = 1;
    personal->power = 40.0f;
    u.stats->SetAllSkill();
    u.stats->SetAllSkill();
    // The skill layer is not cleared here: each entry adds again.
    EXPECT_FLOAT_EQ(u.stats->skillBuffs.atkPowerB, 0.2f);
    // Unlike the skill buffs, the revive count and revenge rate are assigned and not added, so a
    // second entry leaves them at 2 and 40.
    EXPECT_EQ(u.stats->reviveCount, 2);
    EXPECT_EQ(u.fsm->revengeRate, 40);
    // One use is kept per slot, in the order the slots were handed over. Two entries still leave
    // three uses, so SetAllSkill() does not append to this list.
    EXPECT_EQ(u.stats->skUses, (std::vector<SkillUse>{SkillUse::OnceStart, SkillUse::OnceDead, SkillUse::OnceStart}));
}

TEST_F(SkillSetupTest, ABombUnitDiesSilentlyOnEntry) {
    MonsterUnit m = Monster();
    Ready(m);
    auto* bomb = m.object->AddComponent<SkillHandler>();
    bomb->sType = SkillType::Bomb;
    bomb->sUse = SkillUse::OnceStart;
    m.stats->ReadySkillAction(bomb);
    int deaths = 0;
    // The listener has to be in place before the unit enters the world, because the bomb kills it
    // during that call and no frame runs before the checks.
    m.stats->deadEvent.AddListener([&] { ++deaths; });
    m.control->AddToWorldAgain();
    EXPECT_TRUE(m.stats->isDead);
    EXPECT_EQ(deaths, 1);
    // Dying through the bomb leaves its recorded trigger as it was.
    EXPECT_EQ(m.stats->skUses, std::vector<SkillUse>{SkillUse::OnceStart});
}

// Whether a slot gets a SkillRepeat, and of which kind, depends on type and trigger together. Dash
// shows it best: OnceStart makes nothing, RepeatTime makes a RepeatDistance with a buff entry, and
// OnceDistance makes a DistanceCheck without one.
TEST_F(SkillSetupTest, HandOverFollowsTypeAndTrigger) {
    using K = UnitFSM::UnitSkillType;
    struct Case {
        SkillType type;
        SkillUse use;
        bool made;
        K kind;
        bool buffEntry;
    };
    // In rows where made is false the kind is only a filler, since the loop moves on before
    // comparing it.
    const Case cases[] = {
        {SkillType::Dash, SkillUse::OnceStart, false, K::Attack, false},
        {SkillType::Dash, SkillUse::RepeatTime, true, K::RepeatDistance, true},
        {SkillType::Dash, SkillUse::OnceDistance, true, K::DistanceCheck, false},
        {SkillType::TeleportDash, SkillUse::RepeatTime, true, K::Buff, true},
        {SkillType::RangeHeal, SkillUse::RepeatTime, true, K::Buff, true},
        {SkillType::AddAttack, SkillUse::RepeatTime, true, K::Attack, false},
        {SkillType::AddAttackDash, SkillUse::RepeatTime, true, K::AttackDash, true},
        {SkillType::Ghost, SkillUse::OnceStart, true, K::Ghost, false},
        {SkillType::SpawnCheckDistance, SkillUse::OnceDistance, true, K::DistanceCheck, false},
        {SkillType::Heal, SkillUse::RepeatTime, false, K::Attack, false},
    };
    for (const Case& c : cases) {
        // Each row gets its own unit, so the expected sizes of 0 or 1 speak for that one slot.
        Slotted u = Unit();
        Slot(u, c.type, c.use);
        u.stats->SetAllSkill();
        const std::vector<SkillRepeat*> made = Repeats(u);
        ASSERT_EQ(made.size(), c.made ? 1u : 0u) << static_cast<int>(c.type);
        EXPECT_EQ(u.skill->abParam.size(), c.buffEntry ? 1u : 0u) << static_cast<int>(c.type);
        // Without a repeat there is no first element to look at, so the checks below would index
        // an empty vector.
        if (!c.made) continue;
        EXPECT_EQ(made[0]->myType, c.kind) << static_cast<int>(c.type);
        EXPECT_EQ(u.fsm->repeatDatas.size(), 1u);
        EXPECT_EQ(u.fsm->repeatDatas[0].buffStep, 0);
        // Only the Ghost row may raise ghostStart; each other repeat must leave it false.
        EXPECT_EQ(u.fsm->ghostStart, c.kind == K::Ghost);
    }
}

TEST_F(SkillSetupTest, BuffParametersCarryTheSlotsNumbers) {
    Slotted u = Unit();
    SkillHandler* heal = Slot(u, SkillType::RangeHeal, SkillUse::RepeatTime);
    // These are set after Slot() returned and still reach the buff entry, while range 4 and tick 5
    // come from its defaults.
    heal->subIndex = 2;
    heal->power = 0.35f;
    heal->targetNum = 3;
    u.stats->SetAllSkill();
    ASSERT_EQ(u.skill->abParam.size(), 1u);
    const AddBuffParam& entry = u.skill->abParam[0];
    EXPECT_EQ(entry.type, SkillType::RangeHeal);
    EXPECT_EQ(entry.buffSubId, 2);
    // The heal amount is the slot's power times the unit's forcePower: 0.35 * 200 = 70. The plain
    // factor is kept beside it in buffPower.
    EXPECT_EQ(entry.healPower, 70);
    EXPECT_FLOAT_EQ(entry.buffPower, 0.35f);
    EXPECT_FLOAT_EQ(entry.buffRange, 4.0f);
    EXPECT_FLOAT_EQ(entry.castCycle, 5.0f);
    EXPECT_EQ(entry.targetNum, 3);
}

// These two types need no timer, so they leave no SkillRepeat behind and only write to the unit
// and its skill component.
TEST_F(SkillSetupTest, SearchAndStrongTypesSetOnlyFields) {
    Slotted u = Unit();
    SkillHandler* search = Slot(u, SkillType::SearchType, SkillUse::OnceStart);
    search->subIndex = 3;
    search->power = 0.4f;
    SkillHandler* strong = Slot(u, SkillType::StrongType, SkillUse::OnceStart);
    strong->subIndex = 7;
    strong->power = 0.25f;
    u.stats->SetAllSkill();
    EXPECT_TRUE(Repeats(u).empty());
    EXPECT_EQ(u.fsm->searchType, 3);
    EXPECT_FLOAT_EQ(u.fsm->searchPower, 0.4f);
    EXPECT_EQ(u.fsm->strongType, 7);
    // The strong type is held twice, on the unit and on the skill component, and the two must
    // agree.
    EXPECT_EQ(u.skill->strongType, 7);
    EXPECT_FLOAT_EQ(u.skill->strongPower, 0.25f);
}

TEST_F(SkillSetupTest, TimedUsesAreClearedHalfASecondAfterTheSlotsAreMade) {
    Slotted u = Unit();
    Slot(u, SkillType::AddAttack, SkillUse::RepeatTime);
    Slot(u, SkillType::Revive, SkillUse::OnceDead);
    u.stats->SetAllSkill();
    EXPECT_EQ(u.stats->skUses[0], SkillUse::RepeatTime);
    // 0.6 s leaves a margin past the half second. The timed use becomes None in place and is not
    // erased, so the uses behind it keep their index; OnceDead is not timed and stays.
    host->RunSeconds(0.6f);
    EXPECT_EQ(u.stats->skUses, (std::vector<SkillUse>{SkillUse::None, SkillUse::OnceDead}));
}

TEST_F(SkillSetupTest, SlotIdsPointAtTheirOwnRecordsAfterRepeatedEntries) {
    MonsterUnit m = Monster();
    Ready(m);
    // The two powers differ so that a record can be traced back to the slot it was made from.
    for (float power : {0.5f, 0.75f}) {
        auto* s = m.object->AddComponent<SkillHandler>();
        s->sType = SkillType::AddAttack;
        s->sUse = SkillUse::RepeatTime;
        s->tick = 5.0f;
        s->power = power;
        m.stats->ReadySkillAction(s);
    }
    for (int entry = 0; entry < 3; ++entry) {
        m.control->AddToWorldAgain();
        host->RunFrame();
    }
    const auto live = m.object->GetComponents<SkillRepeat>();
    ASSERT_EQ(live.size(), 2u);
    // Records are appended at each entry and old ones stay: two slots over three entries give six.
    // The first entry takes ids 0 and 1, the second 2 and 3, the third 4 and 5. Only the last pair
    // still has live components, and their ids must index their own records, not the first two.
    EXPECT_EQ(m.control->repeatDatas.size(), 6u);
    EXPECT_EQ(live[0]->id, 4);
    EXPECT_EQ(live[1]->id, 5);
    EXPECT_FLOAT_EQ(m.control->repeatDatas[4].power, 0.5f);
    EXPECT_FLOAT_EQ(m.control->repeatDatas[5].power, 0.75f);
}

// Counted from SetAllSkill(), the checks fall at 0.9, 1.1, 1.3, 5.9 and 6.1 s. They bracket a
// first shot at 1 s and a second at 1 + 5 = 6 s, each with a margin of 0.1 s so that frame steps
// do not matter.
TEST_F(SkillSetupTest, ARepeatSlotFiresOneSecondAfterItIsMadeThenEveryTick) {
    Slotted u = Unit();
    PlayerUnit enemy = Player({1.0f, 0.0f, 0.0f});
    // The target is assigned directly, so the test does not depend on the unit's own search for an
    // enemy.
    u.fsm->curEnemy = enemy.object;
    // An immobile attacker's Idle update would drop a target it cannot reach, and a
    // long attack delay keeps it waiting after the skill.
    u.fsm->aType = UnitFSM::ActionType::Shielder;
    u.fsm->attackDelay = 100.0f;
    u.fsm->attackTimer = 0.0f;
    Slot(u, SkillType::AddAttack, SkillUse::RepeatTime, 5.0f);
    u.stats->SetAllSkill();
    host->RunSeconds(0.9f);
    EXPECT_TRUE(u.fsm->fired.empty());
    host->RunSeconds(0.2f);
    EXPECT_EQ(u.fsm->fired, std::vector<int>{0});
    // Held in Skill for 0.2 s, then back to waiting for the next attack.
    EXPECT_EQ(u.fsm->stateHandler->GetCurrentStateId(), static_cast<int>(UnitFSM::State::Skill));
    host->RunSeconds(0.2f);
    EXPECT_EQ(u.fsm->stateHandler->GetCurrentStateId(), static_cast<int>(UnitFSM::State::AttackWait));
    host->RunSeconds(4.6f);
    EXPECT_EQ(u.fsm->fired.size(), 1u);
    host->RunSeconds(0.2f);
    EXPECT_EQ(u.fsm->fired.size(), 2u);
}

TEST_F(SkillSetupTest, AHealSlotWithNobodyHurtRetriesOneSecondLater) {
    Slotted u = Unit();
    Slot(u, SkillType::RangeHeal, SkillUse::RepeatTime, 5.0f);
    u.stats->SetAllSkill();
    host->RunSeconds(1.1f);
    EXPECT_TRUE(u.fsm->fired.empty());
    u.stats->curHp = 60;
    host->RunSeconds(0.8f);
    EXPECT_TRUE(u.fsm->fired.empty());
    host->RunSeconds(0.3f);
    EXPECT_EQ(u.fsm->fired, std::vector<int>{0});
}

TEST_F(SkillSetupTest, FiringChecksHoldBackAnUncontrolledOrLockedUnit) {
    Slotted u = Unit();
    PlayerUnit enemy = Player({1.0f, 0.0f, 0.0f});
    u.fsm->curEnemy = enemy.object;
    // An immobile attacker's Idle update would drop a target it cannot reach, and a
    // long attack delay keeps it waiting after the skill.
    u.fsm->aType = UnitFSM::ActionType::Shielder;
    u.fsm->attackDelay = 100.0f;
    u.fsm->attackTimer = 0.0f;
    Slot(u, SkillType::AddAttack, SkillUse::RepeatTime, 5.0f);
    u.stats->SetAllSkill();
    // The run functions are called directly with the valid id 0 and a target in place, so no time
    // has to pass and only the flags can stop the shot. Each flag is tried alone.
    u.fsm->isLock = true;
    u.fsm->RunAttackRepeatSkill(0);
    u.fsm->isLock = false;
    u.fsm->isUnControl = true;
    u.fsm->RunAttackRepeatSkill(0);
    u.fsm->RunBuffRepeatSkill(0);
    EXPECT_TRUE(u.fsm->fired.empty());
    // An id without a record fires nothing.
    u.fsm->isUnControl = false;
    // Only record 0 exists, so 3 is past the end. The flags are cleared first, otherwise they
    // would hide whether the id itself is checked.
    u.fsm->RunAttackRepeatSkill(3);
    EXPECT_TRUE(u.fsm->fired.empty());
}

TEST_F(SkillSetupTest, ANovaSlotTakesTheNearestEnemyWithinItsOwnRange) {
    Slotted u = Unit();
    PlayerUnit far = Player({6.0f, 0.0f, 0.0f});
    far.object->SetTag("Enemy");
    auto* nova = u.object->AddComponent<SkillHandler>();
    nova->range = 4.0f;
    // The slot goes straight to the unit without passing through the stats, so the record's range
    // of 4 comes from the handler alone.
    u.fsm->SetUnitSkill(*nova, UnitFSM::UnitSkillType::AttackNova, false);
    EXPECT_EQ(u.fsm->repeatDatas[0].atkType, 1);
    u.fsm->RunAttackRepeatSkill(0);
    EXPECT_TRUE(u.fsm->fired.empty());
    // At 3 units this one is inside the range of 4, while the first at 6 was not. It appears
    // between two calls for the same record, which shows that the target is looked up at each
    // firing and then stored as curEnemy.
    PlayerUnit near = Player({3.0f, 0.0f, 0.0f});
    near.object->SetTag("Enemy");
    u.fsm->RunAttackRepeatSkill(0);
    EXPECT_EQ(u.fsm->fired, std::vector<int>{0});
    EXPECT_EQ(u.fsm->curEnemy.Get(), near.object);
}

}  // namespace
}  // namespace unittest
