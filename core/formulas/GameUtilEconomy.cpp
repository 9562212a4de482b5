/*
 * Turns levels, ranks, party sizes and waiting times into caps, points, gem prices and effect
 * strengths. The integer formulas widen products to 64 bits, do fractional work in single
 * precision and return to int32_t through Rounding, which saturates. The two effect formulas share
 * LevelStep and blend a percent-based base toward a fixed ceiling. Apart from reading the rankVar
 * table, results depend on the arguments alone, so call order does not matter.
 */
#include <cmath>

#include "core/DebugUtil.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/Rounding.h"

// Looks up rankVar and clamps a bad rank to the nearest end after logging it under the caller's
// name. The table must hold at least one entry.
int32_t GameUtil::RankVarOf(int32_t rank, const char* caller)
{
    const int32_t last = static_cast<int32_t>(rankVar.size()) - 1;
    if (rank < 0 || rank > last) {
        DebugUtil::LogErrorFormat("{0}: rank {1} out of 0 to {2}", caller, rank, last);
        rank = Rounding::Clamp(rank, 0, last);
    }
    return rankVar[rank];
}

int32_t GameUtil::CalAdventureExpCap(int32_t zoneLv, int8_t rank)
{
    const int64_t cap = static_cast<int64_t>(RankVarOf(rank, "CalAdventureExpCap")) * 350 +
                        35 * static_cast<int64_t>(zoneLv) + 35;
    return Rounding::SaturateToInt(cap);
}

int32_t GameUtil::CalRushExpCap(int32_t pLv, int8_t star)
{
    // Multiplied out before the single division, so only one rounding up happens: star 1 at level
    // 1 gives 70 / 3, which becomes 24.
    const int64_t total = static_cast<int64_t>(star) * (35 * static_cast<int64_t>(pLv) + 35);
    return Rounding::CeilToInt(static_cast<float>(total) / 3.0f);
}

int32_t GameUtil::CalAdventureBattlePoint(int32_t lv, int8_t rank, int8_t star)
{
    const int64_t weight = static_cast<int64_t>(lv) * (rank + 1);
    return Rounding::CeilToInt(static_cast<float>(star + 1) * 0.5f * static_cast<float>(weight));
}

int32_t GameUtil::CalBattleUnitNum(int32_t gNum, int32_t cap)
{
    // One is added even when the division is exact: cap 9 over 3 groups gives 4, and so does cap
    // 10.
    int32_t num = cap;
    if (gNum > 1) {
        num = Rounding::SaturateToInt(
            static_cast<int64_t>(Rounding::FloorToInt(static_cast<float>(cap) / static_cast<float>(gNum))) + 1);
    }
    return num < 1 ? 1 : num;
}

int32_t GameUtil::CalHarvestUserExp(int32_t var, int32_t lv)
{
    const float part = static_cast<float>(var) * 0.01f;
    // The bonus shrinks as the level grows: var 100 gives 1 + 1 / 0.5 = 3 at level 4, but 1 + 1 /
    // 1 = 2 at level 9.
    const float level = static_cast<float>(static_cast<int64_t>(lv) + 1) * 0.1f;
    return Rounding::CeilToInt(part + part / level);
}

int32_t GameUtil::CalFarmPoint(int32_t var, int32_t lv)
{
    const float level = static_cast<float>(static_cast<int64_t>(lv) + 1) * 0.3f;
    // Levels 0 to 2 give 0.3 to 0.9, which would enlarge the result; the floor of 1 prevents that.
    const float divisor = level > 1.0f ? level : 1.0f;
    return Rounding::CeilToInt(static_cast<float>(var) * 0.01f / divisor);
}

int32_t GameUtil::CalRestorePoint(int32_t pay, int32_t lv)
{
    const int64_t next = static_cast<int64_t>(lv) + 1;
    const float divisor = 2.0f + static_cast<float>(next * next);
    return Rounding::CeilToInt(static_cast<float>(pay) * 0.005f / divisor);
}

int32_t GameUtil::CalGemPerTime(int32_t sec)
{
    // Three linear bands: 19 gems over the hour after the first minute, 240 over
    // the day after the first hour, 740 over the six days after the first day.
    if (sec == 0) {
        return 0;
    }
    if (sec <= 60) {
        return 1;
    }
    // The bands meet at their edges: 3600 seconds gives 20, 86400 gives 260 and seven days give
    // 1000.
    if (sec <= 3600) {
        return Rounding::RoundToInt(static_cast<float>(sec - 60) * 0.0053672316f) + 1;
    }
    if (sec > 86400) {
        return Rounding::RoundToInt(static_cast<float>(sec - 86400) * 0.0014274692f) + 260;
    }
    return Rounding::RoundToInt(static_cast<float>(sec - 3600) * 0.0028985508f) + 20;
}

namespace {

// Integer steps: levels 1 to 4 keep the base, 5 and up reach the cap.
float LevelStep(int32_t lv)
{
    // The division must stay in integers. Level 9 yields 2, which Lerp clamps to 1, so no level
    // lands between base and ceiling.
    return static_cast<float>((static_cast<int64_t>(lv) - 1) / 4);
}

} // namespace

float GameUtil::CalSkillAmpBless(int32_t type, int32_t power, int32_t lv)
{
    const float base = static_cast<float>(power) * 0.01f;
    const float t = LevelStep(lv);
    // With power 50 and type 1, level 4 gives 0.5 and level 5 gives 0.95; an unknown type ignores
    // the level.
    switch (type) {
    case 1:
        return Rounding::Lerp(base, 0.95f, t);
    case 2:
        return Rounding::Lerp(base, 2.5f, t);
    case 3:
        return Rounding::Lerp(base, 1.8f, t);
    case 4:
        return Rounding::Lerp(base, 1.5f, t);
    default:
        return base;
    }
}

float GameUtil::CalPassiveActionPower(SkillHandler::ReturnAction type, int32_t power, int32_t lv)
{
    const float base = static_cast<float>(power) * 0.01f;
    const float t = LevelStep(lv);
    switch (type) {
    case SkillHandler::ReturnAction::DefenseDown:
        return Rounding::Lerp(base, 0.95f, t);
    case SkillHandler::ReturnAction::HealDown:
        return Rounding::Lerp(base, 2.5f, t);
    case SkillHandler::ReturnAction::AttackDown:
        return Rounding::Lerp(base, 1.8f, t);
    case SkillHandler::ReturnAction::NearSight:
        return Rounding::Lerp(base, 0.9f, t);
    default:
        // Other actions scale with the level without a ceiling: power 20 at level 3 gives 0.6.
        return base * static_cast<float>(lv);
    }
}

float GameUtil::CalDefenseReduceRate(float pwr)
{
    // The linear part meets the logarithm at 1, where both give 0.6.
    if (pwr < 1.0f) {
        return 0.6f * pwr;
    }
    if (pwr < 4.2f) {
        // The engine's float logarithm: the double result narrowed once.
        return 0.6f * static_cast<float>(std::log10(static_cast<double>(10.0f * pwr)));
    }
    return 0.97f;
}
