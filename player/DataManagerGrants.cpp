/*
 * Credits the player's gold, gems, stones and other counters, and keeps count of the daily gifts.
 * Rewards come in by two main roads: Server_GetItem takes over the server's answer and refuses to
 * run offline, while GetItem does the adding itself when offline or forced, and serves post items,
 * coupons and weekly rewards. Sums of gold, gems and magic stones stop at the edge of their type
 * instead of wrapping. Where a method refreshes the screen, it does so after the balances are
 * written, so that the new totals are shown.
 */
#include <array>
#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/ItemContents.h"
#include "core/content/LocalizationContents.h"
#include "core/content/PostContents.h"
#include "core/formulas/GameDefine.h"
#include "engine/loop/Random.h"
#include "player/DataManager.h"
#include "player/DataManagerPopups.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"

using datamanager::AddCount;

namespace {

// An overflow can only go in the direction of v, so the sign of v picks the edge: INT64_MAX plus 1
// stays at INT64_MAX.
int64_t AddGold(int64_t gold, int64_t v)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(gold, v, &sum)) return v > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

// One counter of the daily answer: the difference is added, unless the server's own
// total says otherwise; then the server's total is what the player holds.
int32_t CheckedTotal(const char* what, int64_t old, int32_t diff, int64_t sum, bool hasSum)
{
    // The sum is made in 64 bits, so a 32-bit counter cannot wrap before the comparison. With old
    // 100, diff 20 and a server total of 125, a warning is logged and 125 is returned.
    const int64_t added = old + diff;
    if (!hasSum || added == sum) return Rounding::SaturateToInt(added);
    DebugUtil::LogWarningFormat("{0}: {1} + {2} is not the server's {3}; the server's total is kept", what, old,
                                diff, sum);
    return Rounding::SaturateToInt(sum);
}

}  // namespace

// The item number picks the balance. A sum of 0, or for gold a goldSum of 0 or less, means that no
// total was sent, and then the difference alone counts. An unknown item returns before the popup
// and the refresh.
void DataManager::Server_GetItem(int32_t item, int32_t diff, int32_t sum, int64_t goldSum, bool isNoMessage)
{
    if (GameInstance::IsOffline()) {
        DebugUtil::Assert(false, "Server_GetItem offline");
        return;
    }
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    const TokenType type = static_cast<TokenType>(item);
    bool showResult = !isNoMessage;
    int64_t shown = diff;
    switch (item) {
    case 41:
    case 43: {
        const int64_t old = user->Gold();
        int64_t total = AddGold(old, diff);
        if (goldSum > 0 && total != goldSum) {
            DebugUtil::LogWarningFormat("gold: {0} + {1} is not the server's {2}; the server's total is kept", old,
                                        diff, goldSum);
            total = goldSum;
        }
        user->SetGold(total);
        // The popup shows the change that took place, not diff: 100 gold with a diff of 50 and a
        // server total of 170 shows 70.
        shown = total - old;
        break;
    }
    case 84:
    case 86: {
        const bool gem = item == 84;
        const int32_t old = gem ? user->Gem() : user->MagicStone();
        const int32_t total = CheckedTotal(gem ? "gem" : "magic stone", old, diff, sum, sum != 0);
        if (gem) user->SetGem(total);
        else user->SetMagicStone(total);
        shown = static_cast<int64_t>(total) - old;
        break;
    }
    case 74: user->SetElement(CheckedTotal("element", user->Element(), diff, sum, sum != 0)); showResult = false; break;
    case 101: user->SetMagicChip(CheckedTotal("magic chip", user->MagicChip(), diff, sum, sum != 0)); showResult = false; break;
    case 113: user->SetTimeStone(CheckedTotal("time stone", user->TimeStone(), diff, sum, sum != 0)); showResult = false; break;
    default:
        DebugUtil::Assert(false, "invalid item type");
        return;
    }
    if (showResult) datamanager::ShowBuyResult(type, Rounding::SaturateToInt(shown));
    datamanager::UpdateResourceItem();
}

// True means that the caller may go on, not that something was added: online and without force no
// balance changes here, and the server's answer is what brings the item.
bool DataManager::GetItem(int32_t id, int32_t v, bool isNetForce)
{
    if (!GameInstance::IsOffline() && !isNetForce) return true;
    // Forced items 9 to 11 are accepted without touching a balance. This has to stand before the
    // switch, where they would end in the default branch and its assertion.
    if (isNetForce && id >= 9 && id <= 11) return true;
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return false;
    switch (id) {
    case 41:
    case 43: user->SetGold(AddGold(user->Gold(), v)); break;
    case 74: user->AddElement(0, v); break;
    case 84: user->SetGem(AddCount(user->Gem(), v)); break;
    case 86: user->SetMagicStone(AddCount(user->MagicStone(), v)); break;
    case 101: user->SetMagicChip(AddCount(user->MagicChip(), v)); break;
    default:
        DebugUtil::Assert(false, "empty item");
        return false;
    }
    return true;
}

void DataManager::GetPostItem(int32_t id, int32_t v)
{
    // Item 90 skips GetItem and goes straight to the display refresh.
    if (id == 90 || GetItem(id, v, false)) datamanager::UpdateResourceItem();
}

bool DataManager::InitPostData(const std::function<void(const PostData&)>& action)
{
    if (const ::UserDataManager* user = GameInstance::UserDataManager()) user->IteratePosts(action);
    return true;
}

// Returns 1 when no coupon matches the text, 2 when the user data reports it as expired, 0 online,
// where Server_OnCoupon applies the server's answer, and 3 when gems were granted on the spot. The
// expiry test comes before the grant, so a refused coupon adds nothing.
int32_t DataManager::GetCouponItem(std::string_view str)
{
    const GiftContents* gifts = ContentsManager::Gifts();
    const GiftContent* coupon = gifts ? gifts->GetCouponContent(str) : nullptr;
    if (!coupon) return 1;
    const ::UserDataManager* user = GameInstance::UserDataManager();
    if (user && user->CheckExpiredCoupon(coupon->id)) return 2;
    if (!GameInstance::IsOffline()) return 0;
    GetItem(coupon->itemType, coupon->itemNum, false);
    datamanager::UpdateResourceItem();
    if (coupon->itemType == static_cast<int32_t>(TokenType::GEM)) {
        datamanager::ShowGetResult(TokenType::GEM, coupon->itemNum);
        return 3;
    }
    DebugUtil::Assert(false, "coupon of an item without a grant rule");
    return 1;
}

// Items other than 43, 84 and 86 leave the balances alone, yet the hub is updated for them as
// well; the roulette type chooses which of its two updates runs.
void DataManager::GetRouletteReward(RoulettePanel::RouletteType type, int32_t item, int32_t num)
{
    if (::UserDataManager* user = GameInstance::UserDataManager()) {
        if (item == 43) user->SetGold(AddGold(user->Gold(), num));
        else if (item == 84) user->SetGem(AddCount(user->Gem(), num));
        else if (item == 86) user->SetMagicStone(AddCount(user->MagicStone(), num));
    }
    UIManager* hub = datamanager::Hub();
    if (!hub) return;
    if (type == RoulettePanel::RouletteType::LuckyBattle) hub->UpdateLuckboxRewardResult();
    else hub->UpdateBuyResult();
}

// Returns a flat list in which items and counts alternate: items 43 and 84 with counts 500 and 10
// give 43, 500, 84, 10. A type other than 0 or 2, or a missing row, gives an empty list.
std::vector<int32_t> DataManager::GetWeeklyReward(int32_t type)
{
    const int32_t rowId = type == 0 ? 10001 : type == 2 ? 30001 : 0;
    const ShopContents* shops = ContentsManager::Shops();
    const ShopContent* row = rowId != 0 && shops ? shops->GetContent(rowId) : nullptr;
    if (!row) return {};
    static constexpr std::array<int32_t, 3> bombs = {33, 34, 35};
    static constexpr std::array<int32_t, 5> elements = {72, 73, 74, 75, 76};
    std::vector<int32_t> pairs;
    for (size_t i = 0; i < row->buyIds.size(); ++i) {
        int32_t item = row->buyIds[i];
        // In row 30001 the items 30 and 70 are placeholders, replaced by one of three or one of
        // five items at random. The drawn item goes into the list, so the caller and GetItem see
        // the same draw.
        if (rowId == 30001 && item == 30) item = bombs[static_cast<size_t>(engine::Random::Range(0, 3))];
        if (rowId == 30001 && item == 70) item = elements[static_cast<size_t>(engine::Random::Range(0, 5))];
        if (i >= row->buyNums.size()) DebugUtil::LogErrorFormat("shop row {0}: no count for item {1}", rowId, item);
        pairs.push_back(item);
        // A missing count is entered as 0, so that items and counts stay paired.
        pairs.push_back(i < row->buyNums.size() ? row->buyNums[i] : 0);
    }
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) GetItem(pairs[i], pairs[i + 1], false);
    return pairs;
}

void DataManager::UpdateRewardResource()
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    if (!user || !items) return;
    // The tally is read here but not cleared; InitBattleScene resets it, so this should run once
    // per battle or the earnings are added again.
    const EarnItem& earn = items->GetEarnRewards();
    user->SetGold(AddGold(user->Gold(), earn.gold));
    if (earn.mChip > 0) user->SetMagicChip(AddCount(user->MagicChip(), earn.mChip));
    if (earn.mStone > 0) user->SetMagicStone(AddCount(user->MagicStone(), earn.mStone));
    if (earn.element > 0) user->AddElement(0, earn.element);
    if (earn.gem > 0) user->SetGem(AddCount(user->Gem(), earn.gem));
    // Time-stone boxes drop in Adventure stages too; offline nothing else would grant them.
    if (earn.tStone > 0) user->SetTimeStone(AddCount(user->TimeStone(), earn.tStone));
}

int32_t DataManager::UpdateUserToken(TokenType token, int32_t num)
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (token != TokenType::MAGIC_STONE || !user) return -1;
    // A negative num spends, and the total stops at 0: 5 stones and a num of -8 leave 0. That
    // keeps -1 free to mean a refusal.
    user->SetMagicStone(std::max(0, AddCount(user->MagicStone(), num)));
    datamanager::UpdateResourceItem();
    return user->MagicStone();
}

void DataManager::AddUserExp(int32_t exp)
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    if (user->UserLevel() >= GameDefine::MAX_USER_LEVEL) {
        DebugUtil::LogWarning("Max User Level");
        return;
    }
    user->AddUserExp(exp);
}

int32_t DataManager::AddAvatarExp(int32_t diffExp, int32_t aid)
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return 0;
    // A negative aid stands for the id that Face() returns. FindAvatar below is asked just for its
    // yes or no, and an avatar that is not owned gains nothing.
    if (aid < 0) aid = user->Face();
    AvatarData* avatar = nullptr;
    if (!user->FindAvatar(aid, avatar)) {
        DebugUtil::Assert(false, DebugUtil::Format("avatar {0} not owned", aid));
        return 0;
    }
    return user->AddExpToAvatar(aid, diffExp);
}

bool DataManager::CheckUnusedGift()
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return false;
    const ::GiftData& gift = user->GiftData();
    // step counts the gifts unlocked and used the gifts taken, so a step of 3 with 2 used leaves
    // one open.
    return gift.used < gift.step;
}

void DataManager::UseGift()
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    ::GiftData gift = user->GiftData();
    gift.used = AddCount(gift.used, 1);
    user->SetGiftData(gift);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayClearSound();
}

void DataManager::UnlockNextDailyGifts()
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    // While an unlocked gift is still unused, no further one is unlocked.
    if (!user || CheckUnusedGift()) return;
    ::GiftData gift = user->GiftData();
    gift.step = AddCount(gift.step, 1);
    // Step 30 is the last: the next unlock gives 31, which starts a new round at step 1. used has
    // to return to 0 with it, because a used of 30 would keep CheckUnusedGift false through the
    // whole new round. Type 1 moves on to 2 and other types stay.
    if (gift.step > 30) {
        gift.step = 1;
        gift.used = 0;
        if (gift.type == 1) gift.type = 2;
    }
    user->SetGiftData(gift);
}

engine::Sprite DataManager::GetRewardItemIcon(int32_t rewardId, int32_t type) const
{
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    if (!items) return {};
    // Type 2 takes the face from the unit's row, type 1 gives the same icon for any rewardId, and
    // other types give an empty sprite.
    if (type == 2) {
        const CompanionContents* companions = ContentsManager::Companions();
        const CompanionContent* row = companions ? companions->GetContent(rewardId) : nullptr;
        return row ? items->LoadUnitIcon(row->face) : engine::Sprite{};
    }
    return type == 1 ? items->LoadExtentIcon("newPot") : engine::Sprite{};
}

std::string DataManager::GetUnitName(int32_t unitId) const
{
    const CompanionContents* companions = ContentsManager::Companions();
    const CompanionContent* row = companions ? companions->GetContent(unitId) : nullptr;
    const LocalizationTextContents* texts = ContentsManager::Texts;
    return row && texts ? texts->LoadSingleText(row->nameId) : std::string();
}
