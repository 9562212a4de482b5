// The numbers a skill slot derives from its record, by use and type, and the
// on-hit condition an action record gives it.
#include <gtest/gtest.h>

#include <string>

#include "skills/SkillHandler.h"
#include "units/ConditionData.h"

namespace {

using U = SkillUse;
using T = SkillType;

// The expected values of a slot. The zero defaults matter: a row that lists fewer numbers still
// claims that the rest stay 0.
struct Numbers {
    int32_t subIndex = 0;
    int32_t count = 0;
    float power = 0.0f;
    float range = 0.0f;
    float duration = 0.0f;
    float tick = 0.0f;
    float rate = 0.0f;
    int32_t targetNum = 0;
};

// One record and the numbers it should yield. The other raw fields are the same for each row, so a
// difference between rows comes from use, type, power, sub-index or level.
struct Row {
    U use;
    T type;
    int32_t power;  // the record's raw power; range 35, count 3, duration 50, rate 40
    int32_t sub;
    int32_t lv;
    Numbers want;
};

// The unit's change id: monster 2015 (the rows' count gives three per level).
constexpr int32_t kChange = 2015;

void Fill(SkillHandler& slot, U use, T type, int32_t power, int32_t sub, int32_t lv) {
    slot.sParam.id = 3001;
    slot.sParam.use = use;
    slot.sParam.type = type;
    slot.sParam.power = power;
    slot.sParam.range = 35;
    slot.sParam.count = 3;
    slot.sParam.duration = 50;
    slot.sParam.rate = 40;
    slot.sParam.subIndex = sub;
    slot.sParam.lev = lv;
}

std::string Describe(const Row& r) {
    return "use " + std::to_string(static_cast<int>(r.use)) + " type " + std::to_string(static_cast<int>(r.type)) +
           " S " + std::to_string(r.sub) + " L " + std::to_string(r.lv) + " P " + std::to_string(r.power);
}

// Use and type choose the formula together. Dash has nothing but a rate of 0.4 under OnceLive, but
// power 0.2, duration 5.0 and a tick of 1.0 under OnceDistance, and under RepeatTime the same with
// a tick of 5.0. A pair without numbers, such as OnceStart with Heal, leaves them at 0 and is
// still accepted.
TEST(SkillSlotNumbers, EachUseAndTypeDerivesItsNumbers) {
    // Sub-index and level matter too. Under OnceLive at level 4, Shield has power 0.6 with
    // sub-index 4 and 0.5 with 1, while 2 stretches its duration from 5 to 20. Bless there jumps
    // from 0.2 at level 4 to 2.5 at level 5. SpawnBullet, SpawnCheckLife and SpawnCheckDistance
    // replace the sub-index with the change id 2015 and take count x level, 3 x 2 = 6.
    const Row rows[] = {
        // use, type, P, S, L, {subIndex, count, power, range, duration, tick, rate, targetNum}
        {U::OnceStart, T::SpecBuff, 20, 2, 2, {2, 0, 40.0f}},
        {U::OnceStart, T::LeaderBuff, 20, 123, 2, {123, 0, 20.0f, 35.0f, 50.0f}},
        {U::OnceStart, T::PersonalBuff, 20, 1, 2, {1, 0, 100.0f}},
        {U::OnceStart, T::Ghost, 20, 1, 2, {0, 0, 0, 0, 0, 5.0f, 0, 3}},
        {U::OnceStart, T::SearchType, 20, 2, 2, {2, 0, 0.24f}},
        {U::OnceStart, T::StrongType, 20, 2, 3, {2, 0, 0.28f}},
        {U::OnceStart, T::SpawnBullet, 20, 1, 2, {2015, 6, 0, 3.5f}},
        {U::OnceStart, T::SpawnTrap, 20, 3, 2, {3, 0, 0.3f, 0, 5.0f}},
        {U::OnceStart, T::Heal, 20, 1, 2, {}},
        {U::OnceLive, T::Heal, 20, 1, 2, {1, 3, 0.4f, 0, 5.0f, 0, 0.4f}},
        {U::OnceLive, T::Heal, 20, 3, 2, {3, 6, 0.4f, 0, 5.0f, 0, 0.4f}},
        {U::OnceLive, T::Shield, 20, 4, 4, {4, 0, 0.6f, 0, 5.0f, 0, 0.4f}},
        {U::OnceLive, T::Shield, 20, 1, 4, {1, 0, 0.5f, 0, 5.0f, 0, 0.4f}},
        {U::OnceLive, T::Shield, 20, 2, 4, {2, 0, 0.5f, 0, 20.0f, 0, 0.4f}},
        {U::OnceLive, T::Bless, 20, 2, 4, {2, 0, 0.2f, 0, 5.0f, 0, 0.4f}},
        {U::OnceLive, T::Bless, 20, 2, 5, {2, 0, 2.5f, 0, 5.0f, 0, 0.4f}},
        {U::OnceLive, T::Berserk, 20, 1, 3, {1, 0, 0.6f, 0, 7.5f, 0, 0.4f}},
        {U::OnceLive, T::Getaway, 20, 2, 2, {2, 6, 0.2f, 0, 10.0f, 0, 0.4f}},
        {U::OnceLive, T::Fusion, 20, 1, 2, {0, 3, 0, 3.5f, 5.0f, 0, 0.4f}},
        {U::OnceLive, T::Rush, 20, 1, 2, {1, 6, 0.2f, 0, 5.0f, 0, 0.4f}},
        {U::OnceLive, T::SpawnCheckLife, 20, 1, 2, {2015, 6, 0, 3.5f, 0, 0, 0.4f}},
        {U::OnceLive, T::Dash, 20, 1, 2, {0, 0, 0, 0, 0, 0, 0.4f}},
        {U::OnceDistance, T::SpawnCheckDistance, 20, 1, 2, {2015, 6, 0, 0, 0, 1.0f}},
        {U::OnceDistance, T::TeleportDash, 20, 1, 2, {0, 0, 0, 3.5f, 0.5f, 1.0f}},
        {U::OnceDistance, T::Dash, 20, 1, 2, {0, 0, 0.2f, 0, 5.0f, 1.0f}},
        {U::OnceDead, T::Revive, 20, 1, 2, {0, 5, 0.2f, 0, 5.0f}},
        {U::OnceDead, T::Decomposition, 20, 1, 2, {0, 6, 0.2f}},
        {U::OnceDead, T::Explosion, 20, 1, 2, {0, 3, 0.3f, 3.5f}},
        {U::OnceDead, T::Bomb, 20, 1, 2, {0, 3, 0.4f, 3.5f}},
        {U::RepeatAttack, T::PassiveBurn, 20, 1, 2, {}},
        {U::RepeatCount, T::Heal, 20, 1, 2, {}},
        {U::RepeatTime, T::RangeHeal, 20, 1, 2, {1, 0, 0.3f, 3.5f, 0, 5.0f, 0, 6}},
        {U::RepeatTime, T::Shield, 20, 1, 2, {1, 0, 0.3f, 3.5f, 0, 5.0f, 0, 6}},
        {U::RepeatTime, T::Bless, 20, 1, 2, {1, 0, 0.2f, 3.5f, 0, 5.0f, 0, 6}},
        {U::RepeatTime, T::Dash, 20, 1, 2, {0, 0, 0.2f, 0, 5.0f, 5.0f}},
        {U::RepeatTime, T::TeleportDash, 20, 1, 2, {0, 0, 0, 3.5f, 0.5f, 5.0f}},
        {U::RepeatTime, T::SpellHeal, 100, 1, 4, {1, 3, 1.0f, 3.5f, 0, 5.0f}},
        {U::RepeatTime, T::SpellHeal, 100, 1, 5, {1, 3, 2.3f, 3.5f, 0, 5.0f}},
        {U::RepeatTime, T::SpellFast, 100, 1, 5, {1, 3, 2.2f, 3.5f, 4.0f, 5.0f}},
        {U::RepeatTime, T::AddAttack, 20, 1, 2, {0, 0, 0.3f, 3.5f, 5.0f, 5.0f}},
        {U::RepeatTime, T::RangeDebuff, 20, 1, 2, {1, 0, 0.3f, 3.5f, 0, 5.0f, 0, 5}},
        {U::RepeatTime, T::RangeBuff, 20, 2, 2, {2, 0, 0.3f, 3.5f, 0, 5.0f, 0, 5}},
        {U::RepeatTime, T::RangeDespell, 20, 3, 2, {3, 0, 0.3f, 3.5f, 0, 5.0f, 0, 5}},
        {U::RepeatTime, T::ElementAttackBuff, 20, 4, 2, {4, 0, 0.3f, 3.5f, 0, 5.0f, 0, 5}},
        {U::RepeatTime, T::ElementDefenseCurse, 20, 5, 2, {5, 0, 0.3f, 3.5f, 0, 5.0f, 0, 5}},
        {U::RepeatTime, T::AddAttackDash, 20, 1, 2, {0, 0, 0.2f, 0, 0, 5.0f}},
        {U::RepeatTime, T::Heal, 20, 1, 2, {0, 0, 0, 0, 0, 5.0f}},
        {U::RepeatTimeTrigger, T::Heal, 20, 3, 2, {3, 0, 0.4f, 0, 5.0f, 5.0f, 0.4f, 6}},
        {U::RepeatTimeTrigger, T::Heal, 20, 1, 2, {1, 0, 0.4f, 0, 5.0f, 5.0f, 0.4f, 3}},
        {U::RepeatTimeTrigger, T::Shield, 20, 4, 4, {4, 0, 0.6f, 0, 5.0f, 5.0f, 0.4f}},
        {U::RepeatTimeTrigger, T::Shield, 20, 2, 4, {2, 0, 0.5f, 0, 20.0f, 5.0f, 0.4f}},
        {U::RepeatTimeTrigger, T::Bless, 20, 3, 5, {3, 0, 1.8f, 0, 5.0f, 5.0f, 0.4f}},
        {U::RepeatTimeTrigger, T::Berserk, 20, 1, 2, {1, 0, 0.4f, 0, 5.0f, 5.0f, 0.4f}},
        {U::RepeatTimeTrigger, T::Getaway, 20, 2, 2, {2, 0, 0.2f, 0, 10.0f, 5.0f, 0.4f}},
        {U::RepeatTimeTrigger, T::Rush, 20, 1, 2, {1, 6, 0.2f, 0, 5.0f, 5.0f, 0.4f, 6}},
        {U::RepeatTimeTrigger, T::AddAttackNova, 20, 2, 2, {2, 6, 0.2f, 3.5f, 5.0f, 5.0f, 0.4f, 6}},
        {U::RepeatTimeTrigger, T::AddAttackRange, 20, 2, 2, {0, 6, 0.2f, 3.5f, 5.0f, 5.0f, 0.4f, 6}},
    };
    for (const Row& r : rows) {
        // A new slot for each row, since a formula may leave fields alone and a reused slot would
        // carry over the values of the row before.
        SkillHandler slot;
        Fill(slot, r.use, r.type, r.power, r.sub, r.lv);
        EXPECT_TRUE(slot.SetSkillType(kChange)) << Describe(r);
        EXPECT_EQ(slot.sUse, r.use) << Describe(r);
        EXPECT_EQ(slot.sType, r.type) << Describe(r);
        EXPECT_EQ(slot.subIndex, r.want.subIndex) << Describe(r);
        EXPECT_EQ(slot.count, r.want.count) << Describe(r);
        EXPECT_FLOAT_EQ(slot.power, r.want.power) << Describe(r);
        EXPECT_FLOAT_EQ(slot.range, r.want.range) << Describe(r);
        EXPECT_FLOAT_EQ(slot.duration, r.want.duration) << Describe(r);
        EXPECT_FLOAT_EQ(slot.tick, r.want.tick) << Describe(r);
        EXPECT_FLOAT_EQ(slot.rate, r.want.rate) << Describe(r);
        EXPECT_EQ(slot.targetNum, r.want.targetNum) << Describe(r);
        // The skill id 3001 is high enough for a condition, but no action id was set, so the type
        // stays None.
        EXPECT_EQ(slot.cData->addType, SkillHandler::ReturnAction::None) << Describe(r);
    }
}

TEST(SkillSlotNumbers, UsesThatFireNothingAreNotHandedOn) {
    // The record is a full one, with power 20 and rate 40, so the zeros below show that for these
    // uses the numbers are not derived at all.
    for (int32_t use : {0, 5, 15}) {
        SkillHandler slot;
        Fill(slot, static_cast<U>(use), T::Heal, 20, 1, 2);
        EXPECT_FALSE(slot.SetSkillType(kChange)) << use;
        EXPECT_EQ(slot.subIndex, 0) << use;
        EXPECT_FLOAT_EQ(slot.power, 0.0f) << use;
        EXPECT_FLOAT_EQ(slot.rate, 0.0f) << use;
    }
}

struct ActionCase {
    int32_t skillId;
    int32_t actionId;
    SkillHandler::ReturnAction want;
};

TEST(SkillSlotNumbers, ActionRecordsFillTheConditionAboveId2000) {
    using A = SkillHandler::ReturnAction;
    // Neighbouring ids show where one kind gives way to the next: 1049 is Poison and 1050 Stun,
    // 1319 Knockback and 1320 PullUp, 1539 NearSight and 1540 nothing. Skill ids 2000 and 2001
    // with the same action 1105 show that 2000 itself is still excluded.
    const ActionCase cases[] = {
        {1500, 1105, A::None},     {2000, 1105, A::None},      {2001, 1105, A::Burn},
        {2001, 1049, A::Poison},   {2001, 1050, A::Stun},      {2001, 1319, A::Knockback},
        {2001, 1320, A::PullUp},   {2001, 1539, A::NearSight}, {2001, 1540, A::None},
    };
    for (const ActionCase& c : cases) {
        SkillHandler slot;
        Fill(slot, U::OnceStart, T::SpecBuff, 20, 1, 3);
        slot.sParam.id = c.skillId;
        slot.sParam.actionSkill = c.actionId;
        // At level 3 the rate becomes 15 x 3 = 45 and the duration 25 becomes 2.5, while the count
        // passes unchanged and the range of 7 ends up as subRate.
        slot.aParam = {.id = c.actionId, .power = 30, .range = 7, .count = 4, .duration = 25, .rate = 15};
        slot.SetSkillType(kChange);
        EXPECT_EQ(slot.cData->addType, c.want) << c.skillId << " " << c.actionId;
        // Up to the limit the condition keeps its zeros even though aParam is filled.
        if (c.skillId <= 2000) {
            EXPECT_EQ(slot.cData->count, 0) << c.skillId;
            EXPECT_EQ(slot.cData->rate, 0) << c.skillId;
            continue;
        }
        // Action 1540 comes through here as well: its type is None, yet count, duration and rates
        // are filled, so a filled count does not by itself mean that there is a condition type.
        EXPECT_EQ(slot.cData->count, 4) << c.actionId;
        EXPECT_FLOAT_EQ(slot.cData->duration, 2.5f) << c.actionId;
        EXPECT_EQ(slot.cData->rate, 45) << c.actionId;
        EXPECT_EQ(slot.cData->subRate, 7) << c.actionId;
    }
}

// The raw power of 30 is read as 0.3. Action 1105 at level 3 gives 0.3 x 3 = 0.9, while action
// 1505 still has the plain 0.3 at level 4 and has reached 0.95 at level 5.
TEST(SkillSlotNumbers, ActionPowerScalesWithLevelOrInterpolates) {
    struct Case {
        int32_t actionId;
        int32_t lv;
        float want;
    };
    // Burn takes a × L; defence down moves from a toward 0.95 from level 5.
    const Case cases[] = {{1105, 3, 0.9f}, {1505, 4, 0.3f}, {1505, 5, 0.95f}};
    for (const Case& c : cases) {
        SkillHandler slot;
        Fill(slot, U::OnceStart, T::SpecBuff, 20, 1, c.lv);
        slot.sParam.actionSkill = c.actionId;
        slot.aParam = {.id = c.actionId, .power = 30};
        slot.SetSkillType(kChange);
        EXPECT_FLOAT_EQ(slot.cData->power, c.want) << c.actionId << " L " << c.lv;
    }
}

// Comparing the pointers shows that SetSkillType writes into the existing record instead of making
// a new one, so whoever holds the pointer keeps seeing the slot's condition. A knockRange set
// beforehand has to survive the call.
TEST(SkillSlotNumbers, TheConditionRecordIsSharedAndKept) {
    SkillHandler slot;
    const auto shared = slot.cData;
    shared->knockRange = 2.0f;
    Fill(slot, U::OnceLive, T::Shield, 20, 1, 1);
    slot.SetSkillType(kChange);
    EXPECT_EQ(slot.cData, shared);
    EXPECT_FLOAT_EQ(slot.cData->knockRange, 2.0f);
}

}  // namespace
