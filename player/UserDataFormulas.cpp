// Numbers that follow from the player's exp and league points. The fractional steps
// are single precision on purpose: the caps the server and the stored data agree on
// come from float arithmetic (the gold cap at level 40 is 19599, not 19600). Sums that
// could pass 32 bits are made in 64 and saturated back.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/formulas/GameDefine.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/Rounding.h"
#include "core/formulas/TimeDefine.h"
#include "player/UserDataManager.h"

int32_t UserDataManager::UserLevel() const { return GameUtil::CalUserLevel(Exp()); }

int32_t UserDataManager::LevelOrCurrent(int32_t lv) const { return lv == 0 ? UserLevel() : lv; }

int32_t UserDataManager::GetUnitCapacity(int32_t lv) const
{
    const float share = static_cast<float>(LevelOrCurrent(lv)) / 50.0f * 16.0f;
    return Rounding::SaturateToInt(static_cast<int64_t>(Rounding::FloorToInt(share)) + 4);
}

int32_t UserDataManager::GetStaminaCap(int32_t lv) const
{
    const float bonus = static_cast<float>(LevelOrCurrent(lv)) * 0.3f;
    return Rounding::SaturateToInt(static_cast<int64_t>(Rounding::TruncateToInt(bonus)) + 10);
}

int32_t UserDataManager::GetCurrentStamina() const
{
    const int64_t elapsed = static_cast<int64_t>(GameClockNow()) - StaminaUt();
    // Integer division truncates toward zero, so a clock behind StaminaUt adds nothing.
    const int64_t periods = elapsed / TimeDefine::TimeStaminaUnit;
    if (periods < 1) return Stamina();
    const int64_t regenerated = static_cast<int64_t>(Stamina()) + periods;
    return Rounding::SaturateToInt(std::min<int64_t>(regenerated, GetStaminaCap(0)));
}

void UserDataManager::GetHarvestCaps(std::array<int32_t, 2>& caps, int32_t cLv) const
{
    // In 64 bits: a level from outside (an opponent's) may be the lowest int.
    const int64_t above = static_cast<int64_t>(LevelOrCurrent(cLv)) - 1;
    const float x = static_cast<float>(above) / 50.0f;
    const float element = x * 225.0f;
    const float gold = x * 20000.0f;
    caps[0] = Rounding::SaturateToInt(static_cast<int64_t>(Rounding::FloorToInt(element)) + 100);
    caps[1] = Rounding::SaturateToInt(static_cast<int64_t>(Rounding::FloorToInt(gold)) + 4000);
}

int32_t UserDataManager::GetRescanGold() const
{
    const float steps = static_cast<float>(UserLevel() - 1) * 1.85f;
    return Rounding::SaturateToInt(static_cast<int64_t>(Rounding::FloorToInt(steps)) * 10 + 100);
}

int32_t UserDataManager::UserSupportLimitLv() const
{
    return Rounding::Clamp(UserLevel() + 3, 1, GameDefine::MAX_USER_LEVEL);
}

int32_t UserDataManager::GetFriendSlotCapacity() const
{
    return GameDefine::MIN_SUPPORT_UNIT_NUM + (UserLevel() + 1) / 2;
}

int32_t UserDataManager::GetHarvestAmpValue() const
{
    const int32_t points = BattlePoint();
    if (points < 600) return 0;
    if (points < 1200) return 20;
    if (points < 1800) return 50;
    if (points < 2400) return 80;
    return 120;
}

std::string UserDataManager::GetBattleRankInfo(bool /*showPower*/) const
{
    return "랭크버프(" + std::to_string(GetHarvestAmpValue()) + "%)";
}
