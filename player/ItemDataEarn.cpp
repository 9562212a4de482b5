/*
 * Keeps the running totals of a battle's earnings, a list of capped rewards per item, the
 * step-by-step payout of a raid garden, and the potions and stat buffs used in battle.
 * ResetEarnRewards clears the totals and notes the player's current gold and gems; the update
 * methods then add to earnItem or earnMimic, and GetEarnMimic copies gold and gems into that list
 * before handing it out. GetEarnRushItem depends on ResetEarnRush having set the pools and the
 * total size. Integer sums are formed in 64 bits, so a large reward cannot wrap around to a
 * negative one.
 */
#include <algorithm>
#include <cmath>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/Rounding.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"

namespace {

// A pool's share floor(pool x size / total): the product is taken in 64 bits (two
// 32-bit values can overflow), divided in single precision as the game always did,
// and narrowed by saturation.
int32_t ShareOf(int32_t pool, int32_t size, int32_t total)
{
    const int64_t product = static_cast<int64_t>(pool) * size;
    // total must not be zero; GetEarnRushItem returns before it gets here when the total size is
    // not positive.
    return Rounding::FloorToInt(static_cast<float>(product) / static_cast<float>(total));
}

// The second operand is 64 bits wide so that callers can pass a negated 32-bit value without
// overflow.
int32_t Add(int32_t a, int64_t b) { return Rounding::SaturateToInt(static_cast<int64_t>(a) + b); }

}  // namespace

void ItemDataManager::ResetEarnRewards()
{
    earnItem = EarnItem{};
    earnMimic.clear();
    // This must follow the clearing of earnItem, which would otherwise wipe the gold and gem marks
    // just taken.
    ResetLastGem();
}

void ItemDataManager::ResetLastGem()
{
    const ::UserDataManager* user = GameInstance::UserDataManager();
    earnItem.lastGold = user ? user->Gold() : 0;
    earnItem.lastGem = user ? user->Gem() : 0;
}

void ItemDataManager::UpdateEarnResource(int32_t id, int32_t num)
{
    switch (id) {
    case 41: earnItem.gold = Add(earnItem.gold, num); break;
    case 71: earnItem.exp = Add(earnItem.exp, num); break;
    case 74: earnItem.element = Add(earnItem.element, num); break;
    // Item 101 counts in two totals at once, each by the full amount. Ids without a case are
    // ignored.
    case 101:
        earnItem.source = Add(earnItem.source, num);
        earnItem.mChip = Add(earnItem.mChip, num);
        break;
    default: break;
    }
}

// Counts one pickup twice: once in a group total, box or source, and once in the total for the
// item itself.
void ItemDataManager::UpdateEarnBox(int32_t id)
{
    auto both = [](int32_t& a, int32_t& b) {
        a = Add(a, 1);
        b = Add(b, 1);
    };
    switch (id) {
    case 74: both(earnItem.source, earnItem.element); break;
    case 84: both(earnItem.box, earnItem.gem); break;
    case 86: both(earnItem.box, earnItem.mStone); break;
    case 93: both(earnItem.box, earnItem.seed); break;
    case 96: both(earnItem.box, earnItem.rndSeed); break;
    case 101: both(earnItem.source, earnItem.mChip); break;
    case 113: both(earnItem.box, earnItem.tStone); break;
    default: break;
    }
}

// The pointer leads into earnMimic and is valid only until an entry is added or the list is
// cleared.
NetItem* ItemDataManager::FindMimic(int32_t id)
{
    auto it = std::find_if(earnMimic.begin(), earnMimic.end(), [id](const NetItem& item) { return item.type == id; });
    return it == earnMimic.end() ? nullptr : &*it;
}

// Returns how much of num was really credited, so the caller can show or pay the capped amount.
// With 8 held, 5 more and a cap of 10, the sum 13 is over the cap: 2 is returned and the entry
// becomes 10.
int32_t ItemDataManager::UpdateEarnMimic(int32_t id, int32_t num, int32_t cap)
{
    if (NetItem* entry = FindMimic(id)) {
        const int64_t sum = static_cast<int64_t>(entry->num) + num;
        const int32_t credited = sum > cap ? Rounding::SaturateToInt(static_cast<int64_t>(cap) - entry->num) : num;
        entry->num = static_cast<int32_t>(std::min<int64_t>(sum, cap));
        return credited;
    }
    const int32_t credited = std::min(num, cap);
    earnMimic.push_back(NetItem{id, credited});
    return credited;
}

// Replaces the amount instead of adding to it, so calling GetEarnMimic repeatedly does not count
// the same gold twice.
void ItemDataManager::SetFarmCaveReward(int32_t id, int32_t num)
{
    if (NetItem* entry = FindMimic(id)) entry->num = num;
    else earnMimic.push_back(NetItem{id, num});
}

const std::vector<NetItem>& ItemDataManager::GetEarnMimic()
{
    // Gold is listed here under id 43, although UpdateEarnResource takes it in under id 41.
    if (earnItem.gold > 0) SetFarmCaveReward(43, earnItem.gold);
    if (earnItem.gem > 0) SetFarmCaveReward(84, earnItem.gem);
    return earnMimic;
}

void ItemDataManager::UpdateEarnRewards(const EarnItem& earn)
{
    earnItem = earn;
    if (::DataManager* data = GameInstance::DataManager()) data->UpdateRewardResource();
    if (::UserDataManager* user = GameInstance::UserDataManager()) user->AddUserExp(earnItem.exp);
}

void ItemDataManager::ApplyFirstBonus()
{
    // The result is rounded up: 11 becomes 13.2 and is stored as 14. Each call multiplies again,
    // so call it once per result.
    earnItem.exp = Rounding::CeilToInt(static_cast<float>(earnItem.exp) * 1.2f);
}

void ItemDataManager::ResetEarnRush(int32_t allSize, int32_t element, int32_t gold)
{
    rushEarn = EarnItem{};
    allRushSize = allSize;
    rushElement = element;
    rushGold = gold;
    rushSize = 0;
}

// Pays the difference between the share due before this step and the share due after it, so
// rounding losses do not add up. A pool of 10 over a total size of 3, taken one at a time, has
// shares of 3, 6 and 10 and pays 3, 3 and 4. items[0] is the element and items[1] the gold; both
// are 0 if no garden is set up.
void ItemDataManager::GetEarnRushItem(int32_t size, std::vector<int32_t>& items)
{
    items.assign(2, 0);
    if (allRushSize <= 0) {
        DebugUtil::LogError("GetEarnRushItem: no raid garden set up");
        return;
    }
    const int32_t e0 = ShareOf(rushElement, rushSize, allRushSize);
    const int32_t g0 = ShareOf(rushGold, rushSize, allRushSize);
    // Progress stops at the total size, so further calls pay nothing once the pools are used up.
    rushSize = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(rushSize) + size, allRushSize));
    rushEarn.element = ShareOf(rushElement, rushSize, allRushSize);
    rushEarn.gold = ShareOf(rushGold, rushSize, allRushSize);
    items[0] = Add(rushEarn.element, -static_cast<int64_t>(e0));
    items[1] = Add(rushEarn.gold, -static_cast<int64_t>(g0));
}

void ItemDataManager::InitBattleItemParams()
{
    battleGoldAmp = 0;
    battleExpAmp = 0;
}

void ItemDataManager::InitBattlePotions()
{
    battlePotions.clear();
    countPotions.clear();
}

const BattlePotion* ItemDataManager::GetBattlePotion(int32_t index) const
{
    if (index < 0 || index >= GetBattlePotionNum()) {
        DebugUtil::LogErrorFormat("GetBattlePotion: position {0} outside {1} stacks", index, GetBattlePotionNum());
        return nullptr;
    }
    return &battlePotions[static_cast<size_t>(index)];
}

bool ItemDataManager::CheckBattlePotionNum(int32_t id) const
{
    auto it = std::find_if(battlePotions.begin(), battlePotions.end(), [id](const BattlePotion& p) { return p.id == id; });
    return it != battlePotions.end() && it->num > 0;
}

// Uses up one potion and returns how many are left: -1 means there was no such stack, 0 that the
// last one was just used. The empty stack is erased, so positions for GetBattlePotion shift down
// behind it.
int32_t ItemDataManager::GetNextBattlePotionNum(int32_t id)
{
    auto it = std::find_if(battlePotions.begin(), battlePotions.end(), [id](const BattlePotion& p) { return p.id == id; });
    if (it == battlePotions.end()) return -1;
    it->num = Add(it->num, -1);
    if (it->num < 1) {
        battlePotions.erase(it);
        return 0;
    }
    return it->num;
}

void ItemDataManager::AddCountPotion(int32_t id, int32_t count)
{
    auto it = std::find_if(countPotions.begin(), countPotions.end(), [id](const BattlePotion& p) { return p.id == id; });
    if (it != countPotions.end()) it->num = Add(it->num, count);
    else countPotions.push_back(BattlePotion{id, count});
}

// Values add up over repeated calls, and ids outside 51 to 57 have no effect.
void ItemDataManager::SetBattleBuffs(int32_t id, float value)
{
    switch (id) {
    case 51: battleBuffs.atkPowerB += value; break;
    case 52: battleBuffs.atkSpeedB += value; break;
    case 53: battleBuffs.atkRangeB += value; break;
    case 54: battleBuffs.atkCriB += value; break;
    case 55: battleBuffs.maxHpB += value; break;
    case 56: battleBuffs.moveSpeedB += value; break;
    case 57: battleBuffs.criDamB += value; break;
    default: break;
    }
}
