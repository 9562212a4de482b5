// The numbers a slot derives from its record by use and type.
#include "skills/SkillHandler.h"

#include "core/formulas/GameUtil.h"
#include "core/formulas/Rounding.h"
#include "units/ConditionData.h"

namespace {

// A table row in working units, so the routines below share one conversion. Power 40 at level 3
// gives p 0.4 and half 0.4 × 4 × 0.5 = 0.8; a range of 25 becomes 2.5 and a duration of 30 becomes
// 3 seconds.
struct Record {
    float p;      // power as a fraction
    float half;   // p × (L + 1) × 0.5, the usual level scaling
    float range;  // world units
    float duration;  // seconds
    float lv;
    float step;   // 0 for levels 1 to 4, 1 from level 5
    int32_t level;
};

Record Read(const SkillParam& s) {
    Record r;
    r.p = static_cast<float>(s.power) * 0.01f;
    r.lv = static_cast<float>(s.lev);
    r.half = r.p * (r.lv + 1.0f) * 0.5f;
    r.range = static_cast<float>(s.range) / 10.0f;
    r.duration = static_cast<float>(s.duration) / 10.0f;
    // The division is done on integers before the cast: level 4 gives 3 / 4 = 0 and level 5 gives
    // 1. Dividing floats would yield 0.75 at level 4 and blur the step.
    r.step = static_cast<float>((s.lev - 1) / 4);
    r.level = s.lev;
    return r;
}

}  // namespace

// Numbers come from the action record, but the level is the skill's own. The condition object is
// filled in place, so whoever shares it sees the new values.
void SkillHandler::SetAdditionalAction() {
    const int32_t lv = sParam.lev;
    cData->addType = ActionOfRecord(aParam.id);
    cData->count = aParam.count;
    cData->power = GameUtil::CalPassiveActionPower(cData->addType, aParam.power, lv);
    cData->duration = static_cast<float>(aParam.duration) * 0.1f;
    // A percentage that gains 10 points per level: a row rate of 20 at level 3 gives 50.
    cData->rate = aParam.rate + 10 * lv;
    // The range column serves as the second rate here and is taken as it stands, not in tenths.
    cData->subRate = aParam.range;
}

void SkillHandler::SetSpawnFromChange() {
    // The change column holds a whole monster id, as fusion, decomposition and the
    // servants read it; how many come is the row's count per level.
    subIndex = changeId;
    // Level 3 with a row count of 2 brings 6 monsters.
    count = sParam.lev * sParam.count;
}

void SkillHandler::SetShieldNumbers() {
    const Record r = Read(sParam);
    subIndex = sParam.subIndex;
    // Kind 4 gains a flat 0.1 per level whatever its base: p 0.3 at level 2 gives 0.5, where the
    // usual scaling gives 0.45. Kind 2 is the one whose duration grows with the level.
    power = subIndex == 4 ? r.p + 0.1f * r.lv : r.half;
    duration = subIndex == 2 ? r.duration * r.lv : r.duration;
}

void SkillHandler::SetSelfBless() {
    subIndex = sParam.subIndex;
    // The formula is given the raw table power and the level, not the fraction, so Read is not
    // used here.
    power = GameUtil::CalSkillAmpBless(subIndex, sParam.power, sParam.lev);
    duration = static_cast<float>(sParam.duration) / 10.0f;
}

// A type without a case leaves the members as they were. The three buff types keep the table's own
// scale, so their power is not a fraction.
void SkillHandler::SetSkillOnceStart() {
    const Record r = Read(sParam);
    const int32_t s = sParam.subIndex;
    switch (sType) {
    case SkillType::SpecBuff: subIndex = s; power = static_cast<float>(sParam.power * r.level); break;
    case SkillType::LeaderBuff:
        subIndex = s;
        power = static_cast<float>(sParam.power);
        range = static_cast<float>(sParam.range);
        duration = static_cast<float>(sParam.duration);
        break;
    case SkillType::PersonalBuff: subIndex = s; power = static_cast<float>(5 * sParam.power); break;
    case SkillType::Ghost: targetNum = sParam.count; tick = r.duration; break;
    case SkillType::SearchType:
    // Adds a fifth of the base per level above the first: p 0.5 stays 0.5 at level 1 and reaches
    // 1.0 at level 6.
    case SkillType::StrongType: subIndex = s; power = r.p + r.p * (r.lv - 1.0f) * 0.2f; break;
    case SkillType::SpawnBullet:
        SetSpawnFromChange();
        range = r.range;
        MarkSpawnBullet();
        break;
    case SkillType::SpawnTrap:
        subIndex = s;
        duration = r.duration;
        power = r.half;
        MarkSpawnBullet();
        break;
    default: break;
    }
}

void SkillHandler::SetSkillOnceLive() {
    const Record r = Read(sParam);
    const int32_t s = sParam.subIndex;
    const int32_t c = sParam.count;
    // A fraction of 1, so 35 becomes 0.35; it is set for every type of this use.
    rate = static_cast<float>(sParam.rate) / 100.0f;
    switch (sType) {
    case SkillType::Heal:
        // Only kind 3 multiplies its count by the level: a row count of 2 at level 4 gives 8, and
        // 2 for the other kinds.
        subIndex = s; power = r.p * r.lv; count = s == 3 ? c * r.level : c; duration = r.duration;
        break;
    case SkillType::Shield: SetShieldNumbers(); break;
    case SkillType::Bless: SetSelfBless(); break;
    // Half the level scales the duration, so the row's value is reached at level 2 and level 1
    // gets half of it.
    case SkillType::Berserk: subIndex = s; power = r.p * r.lv; duration = r.duration * r.lv * 0.5f; break;
    case SkillType::Getaway: count = c * r.level; power = r.p; subIndex = s; duration = r.duration * r.lv; break;
    case SkillType::Fusion: count = c; duration = r.duration; range = r.range; break;
    case SkillType::Rush: subIndex = s; power = r.p; count = c * r.level; duration = r.duration; break;
    case SkillType::SpawnCheckLife: SetSpawnFromChange(); range = r.range; break;
    default: break;
    }
}

// The tick is a fixed 1 here, unlike the repeating uses, which take it from the duration column.
void SkillHandler::SetSkillOnceDistance() {
    const Record r = Read(sParam);
    switch (sType) {
    case SkillType::SpawnCheckDistance: SetSpawnFromChange(); tick = 1.0f; break;
    case SkillType::TeleportDash: duration = 0.5f; range = r.range; tick = 1.0f; break;
    case SkillType::Dash: power = r.p; duration = r.duration; tick = 1.0f; break;
    default: break;
    }
}

void SkillHandler::SetSkillOnceDead() {
    const Record r = Read(sParam);
    const int32_t c = sParam.count;
    switch (sType) {
    // The level is added, not multiplied: a row count of 1 at level 3 gives 4, where Decomposition
    // below gets 3.
    case SkillType::Revive: count = c + r.level; power = r.p; duration = r.duration; break;
    case SkillType::Decomposition: count = c * r.level; power = r.p; break;
    // Explosion grows more slowly than Bomb: with p 0.5 at level 3 it has 1.0 and Bomb 1.5.
    case SkillType::Explosion: count = c; power = r.half; range = r.range; break;
    case SkillType::Bomb: count = c; power = r.p * r.lv; range = r.range; break;
    default: break;
    }
}

void SkillHandler::SetSkillRepeatTime() {
    const Record r = Read(sParam);
    const int32_t s = sParam.subIndex;
    const int32_t c = sParam.count;
    // The duration column is the repeat interval for this use. Dash and AddAttack take it as their
    // duration as well, so the two are equal for them.
    tick = r.duration;
    switch (sType) {
    case SkillType::RangeHeal:
    // This shield is sized like a range heal, with a radius and a number of targets;
    // SetShieldNumbers and its special kinds serve the other uses.
    case SkillType::Shield: subIndex = s; power = r.half; range = r.range; targetNum = c * r.level; break;
    case SkillType::Bless:
        subIndex = s; targetNum = c * r.level; power = GameUtil::CalSkillAmpBless(s, sParam.power, r.level);
        range = r.range;
        break;
    case SkillType::Dash: power = r.p; duration = r.duration; break;
    case SkillType::TeleportDash: duration = 0.5f; range = r.range; break;
    case SkillType::SpellHeal:
    case SkillType::SpellFast: {
        const float cap = sType == SkillType::SpellHeal ? 2.3f : 2.2f;
        // Power is p up to level 4 and jumps to cap × p at level 5: p 0.4 becomes 0.92 for
        // SpellHeal and 0.88 for SpellFast.
        subIndex = s; power = Rounding::Lerp(r.p, cap * r.p, r.step); range = r.range; count = c;
        // Taken from the rate column in tenths, since the duration column already gives the tick.
        if (sType == SkillType::SpellFast) duration = static_cast<float>(sParam.rate) / 10.0f;
        break;
    }
    case SkillType::AddAttack: power = r.half; range = r.range; duration = r.duration; break;
    case SkillType::SpawnServant: InitServantSummoner(); break;
    case SkillType::RangeDebuff:
    case SkillType::RangeBuff:
    case SkillType::RangeDespell:
    case SkillType::ElementAttackBuff:
    case SkillType::ElementDefenseCurse:
        // Targets grow by one per level: a row count of 2 at level 3 gives 5, where the heal and
        // shield case gives 6.
        subIndex = s; targetNum = c + r.level; power = r.half; range = r.range;
        break;
    case SkillType::AddAttackDash: power = r.p; break;
    default: break;
    }
}

void SkillHandler::SetSkillRepeatTimeTrigger() {
    const Record r = Read(sParam);
    const int32_t s = sParam.subIndex;
    const int32_t c = sParam.count;
    tick = r.duration;
    rate = static_cast<float>(sParam.rate) / 100.0f;
    switch (sType) {
    case SkillType::Heal:
        // The same scaling as the once-live heal, but the result goes to targetNum and count is
        // left alone.
        subIndex = s; power = r.p * r.lv; targetNum = s == 3 ? c * r.level : c; duration = r.duration;
        break;
    case SkillType::Shield: SetShieldNumbers(); break;
    case SkillType::Bless: SetSelfBless(); break;
    // The duration is not scaled by level here, unlike the once-live Berserk.
    case SkillType::Berserk: subIndex = s; power = r.p * r.lv; duration = r.duration; break;
    case SkillType::Getaway: power = r.p; subIndex = s; duration = r.duration * r.lv; break;
    case SkillType::Rush:
    case SkillType::AddAttackNova:
    case SkillType::AddAttackRange:
        // Three types share this case, and the two tests leave alone what a type does not use:
        // AddAttackRange keeps its subIndex and Rush its range.
        if (sType != SkillType::AddAttackRange) subIndex = s;
        if (sType != SkillType::Rush) range = r.range;
        power = r.p; targetNum = count = c * r.level; duration = r.duration;
        break;
    default: break;
    }
}
