/*
 * Derives experience, level, rank and price figures from the player's current state and random
 * draws.
 */
#include <cmath>

#include "core/formulas/GameUtil.h"
#include "core/formulas/Rounding.h"

int32_t GameUtil::CalNextUserExp()
{
    const int32_t exp = PlayerExp();
    int64_t next = userLevelCaps[GameDefine::MAX_USER_LEVEL - 1];
    for (int32_t cap : userLevelCaps) {
        if (cap > exp) {
            next = cap;
            break;
        }
    }
    // Relies on ascending caps; once every cap is passed, the result is zero or negative.
    return Rounding::SaturateToInt(next - exp);
}

int32_t GameUtil::CalSupportUnitLevel(int8_t rank, int32_t userLv, int32_t unitLv)
{
    if (userLv == 0) {
        userLv = PlayerLevel();
    }
    const int32_t top = 10 * rank;
    if (unitLv <= 0) {
        // The upper bound is exclusive, so the offset is -2, -1 or 0.
        const int64_t level = static_cast<int64_t>(userLv) + RandomRange(-2, 1);
        return Rounding::Clamp(Rounding::SaturateToInt(level), 1, top);
    }
    const int32_t reach = Rounding::SaturateToInt(static_cast<int64_t>(userLv) + 3);
    return Rounding::Clamp(unitLv, 1, top < reach ? top : reach);
}

int32_t GameUtil::CalRankCap(int8_t rank)
{
    const int32_t r = RandomRange(1, 10000);
    const float x = std::sqrt(static_cast<float>(r)) * 0.5f * 1.25f;
    // High results are rare: only draws 1 and 2 give k = 1 and thus 4, before the rank limit.
    const int32_t k = Rounding::CeilToInt(std::sqrt(x));
    return Rounding::Clamp(5 - k, 0, rank - 1);
}

int32_t GameUtil::CalPlantBagPay()
{
    // Whole steps of five count: size 23 gives 200.
    return (PlayerBagSize() - 10) / 5 * 100;
}
