/*
 * Reads and writes the player's currencies, timers, shop rows, posts, gift and event records.
 * Getters that only read answer 0 while userData is null, whereas writers and the methods
 * returning references go through Tree(). The plain setters save on every call; a caller that
 * edits through a returned reference has to see to the save itself. Sums of 32-bit totals and
 * times are made in 64 bits and clamped before they are stored.
 */
#include <algorithm>
#include <utility>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/PostContents.h"
#include "core/formulas/Rounding.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {

// The record of a shop row: the first one when several share the id.
ShopData* FindShop(std::vector<ShopData>& shops, int32_t shopId)
{
    auto it = std::find_if(shops.begin(), shops.end(), [&](const ShopData& s) { return s.id == shopId; });
    // Points into the vector, so it must not be used after AppendShop, which can move the rows.
    return it != shops.end() ? &*it : nullptr;
}

// Does not look for an existing row; callers run FindShop first, which keeps one row per id.
ShopData& AppendShop(std::vector<ShopData>& shops, int32_t shopId, int32_t count, int32_t limitUt)
{
    ShopData record;
    record.id = shopId;
    record.count = count;
    record.limitUt = limitUt;
    shops.push_back(record);
    return shops.back();
}

// Times and totals are 32-bit; a sum that would pass the limits stops at them
// instead of wrapping round to the other sign.
int32_t AddSaturated(int64_t a, int64_t b) { return Rounding::SaturateToInt(a + b); }

}  // namespace

int32_t UserDataManager::GameClockNow()
{
    const ::DataManager* data = GameInstance::DataManager();
    // Without a data manager the common clock is used, so shop and post times can still be worked
    // out.
    return data != nullptr ? data->GetTimeNowUt() : CommonUtil::NowUt();
}

// Gold is 64 bits wide, unlike the other currencies, so comparisons and sums with it must not be
// narrowed.
int64_t UserDataManager::Gold() const { return userData ? userData->player.gold : 0; }
int32_t UserDataManager::Gem() const { return userData ? userData->player.gem : 0; }
int32_t UserDataManager::MagicStone() const { return userData ? userData->player.magicStone : 0; }
int32_t UserDataManager::MagicChip() const { return userData ? userData->player.magicChip : 0; }
int32_t UserDataManager::TimeStone() const { return userData ? userData->player.timeStone : 0; }
int32_t UserDataManager::Element() const { return userData ? userData->player.element : 0; }
int32_t UserDataManager::Stamina() const { return userData ? userData->player.stamina : 0; }
int32_t UserDataManager::StaminaUt() const { return userData ? userData->player.staminaUt : 0; }
int32_t UserDataManager::Face() const { return userData ? userData->player.face : 0; }
int32_t UserDataManager::DeliveryUt() const { return userData ? userData->player.deliveryUt : 0; }

// The member pointer lets the setters share one write and save. Its type selects the overload:
// gold takes this one and the 32-bit fields the next. A field of another width fits neither, which
// is why SetUnitBagSize writes its own.
void UserDataManager::SetPlayerField(int64_t PlayerData::*field, int64_t value)
{
    Tree().player.*field = value;
    SaveUserData();
}

void UserDataManager::SetPlayerField(int32_t PlayerData::*field, int32_t value)
{
    Tree().player.*field = value;
    SaveUserData();
}

void UserDataManager::SetGold(int64_t value) { SetPlayerField(&PlayerData::gold, value); }
void UserDataManager::SetGem(int32_t value) { SetPlayerField(&PlayerData::gem, value); }
void UserDataManager::SetMagicStone(int32_t value) { SetPlayerField(&PlayerData::magicStone, value); }
void UserDataManager::SetMagicChip(int32_t value) { SetPlayerField(&PlayerData::magicChip, value); }
void UserDataManager::SetTimeStone(int32_t value) { SetPlayerField(&PlayerData::timeStone, value); }
void UserDataManager::SetElement(int32_t value) { SetPlayerField(&PlayerData::element, value); }
void UserDataManager::SetStamina(int32_t value) { SetPlayerField(&PlayerData::stamina, value); }
void UserDataManager::SetStaminaUt(int32_t value) { SetPlayerField(&PlayerData::staminaUt, value); }
void UserDataManager::SetExp(int32_t value) { SetPlayerField(&PlayerData::exp, value); }
void UserDataManager::SetFace(int32_t value) { SetPlayerField(&PlayerData::face, value); }
void UserDataManager::SetDeliveryUt(int32_t value) { SetPlayerField(&PlayerData::deliveryUt, value); }
void UserDataManager::SetProductUt(int32_t value) { SetPlayerField(&PlayerData::productUt, value); }
void UserDataManager::SetHarvestUt(int32_t value) { SetPlayerField(&PlayerData::harvestUt, value); }

void UserDataManager::SetHarvestStores(int64_t el, int64_t gold)
{
    // Both stores are written before the single save, so no save made here holds one new value and
    // one old.
    Tree().player.harvestEl = el;
    Tree().player.harvestGold = gold;
    SaveUserData();
}

void UserDataManager::SetUnitBagSize(int32_t value)
{
    // The stored field is 16 bits; the value keeps its low 16 bits, as the record's
    // form always has.
    Tree().player.bagSize = static_cast<int16_t>(value);
    SaveUserData();
}

// There is one element total; the index is accepted but has no effect, here or in AddElement.
int32_t UserDataManager::GetElement(int32_t /*index*/) const { return Element(); }

int32_t UserDataManager::AddElement(int32_t /*index*/, int32_t count)
{
    // A negative count lowers the total, and a sum past the 32-bit limits stops there. The total
    // is read back afterwards for the return value.
    SetElement(AddSaturated(Element(), count));
    return Element();
}

void UserDataManager::AddUserExp(int32_t exp)
{
    // The level must be read before SetExp, as the comparison with the level afterwards is what
    // detects a rise.
    const int32_t before = UserLevel();
    SetExp(AddSaturated(Exp(), exp));
    const int32_t after = UserLevel();
    // The level-up post is made here only in offline play.
    if (!GameInstance::IsOffline() || after <= before) return;
    const PostContents* posts = ContentsManager::Posts();
    if (posts == nullptr) {
        DebugUtil::LogError("UserDataManager: no post table for the level-up post");
        return;
    }
    // Asked once, for the level reached: a jump from 4 to 6 looks up 6 and not 5. An empty result
    // adds nothing to the mailbox.
    std::optional<PostData> post = posts->CheckLevelUpSystemPost(after, GameClockNow());
    if (post) AddPost(*post);
}

bool UserDataManager::CheckResourceReady(int32_t sourceId, int32_t sourceNum) const
{
    // Only compares and takes nothing. Several ids draw on one total: 41 and 43 on gold, 72 to 76
    // on element.
    switch (sourceId) {
    case 41:
    case 43:
        return Gold() >= static_cast<int64_t>(sourceNum);
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
        return Element() >= sourceNum;
    case 84:
        return Gem() >= sourceNum;
    case 86:
        return MagicStone() >= sourceNum;
    case 101:
        return MagicChip() >= sourceNum;
    case 106:
        return Stamina() >= sourceNum;
    case 113:
        return TimeStone() >= sourceNum;
    default:
        // An id not listed above counts as affordable, so a new resource with a cost needs its own
        // case.
        return true;
    }
}

// The same test as in UseStemina, but without the popup.
bool UserDataManager::CheckSteminaAmount(int32_t cost) const { return Stamina() >= cost; }

bool UserDataManager::UseStemina(int32_t point)
{
    // The server takes the stamina; here it is only checked.
    if (Stamina() >= point) return true;
    // The popup is optional: a scene without it gets a log line, and the answer is false in both
    // cases.
    UIManager* ui = UIManager::instance.Get();
    MessagePanel* panel = ui != nullptr ? ui->msgPanel.Get() : nullptr;
    if (panel != nullptr) {
        panel->ShowMessagePanel(MessagePanel::State::NotEnoughPortal, point);
    } else {
        DebugUtil::LogWarningFormat("Not enough stamina ({0}) and no popup in this scene", point);
    }
    return false;
}

// The live list: GetShopCount and the shop setters can append to it, which invalidates pointers
// and iterators into it.
std::vector<ShopData>& UserDataManager::GetShotDatas() { return Tree().shops; }

int32_t UserDataManager::GetShopCount(int32_t shopId)
{
    std::vector<ShopData>& shops = Tree().shops;
    if (const ShopData* record = FindShop(shops, shopId)) return record->count;
    // Not a pure read: an unknown shop gets a row with count 0 and limit 0, so this can grow the
    // list.
    AppendShop(shops, shopId, 0, 0);
    return 0;
}

void UserDataManager::SetShopDataUt(int32_t id, int32_t limitUt, int32_t deliveryUt)
{
    // The delivery time is a single player field shared by the shops, while the limit belongs to
    // the row. A new row starts with count 0.
    SetDeliveryUt(deliveryUt);
    std::vector<ShopData>& shops = Tree().shops;
    if (ShopData* record = FindShop(shops, id)) {
        record->limitUt = limitUt;
    } else {
        AppendShop(shops, id, 0, limitUt);
    }
}

void UserDataManager::SetShopDataNextUt(int32_t shopId, int32_t scheduleTime, int32_t scheduleCount)
{
    std::vector<ShopData>& shops = Tree().shops;
    const int64_t now = GameClockNow();
    ShopData* record = FindShop(shops, shopId);
    if (record == nullptr) {
        // The first call starts the series: at time 1000 with period 100 and count 5, the delivery
        // is 1100 and the row's limit is 1500.
        SetDeliveryUt(AddSaturated(now, scheduleTime));
        // Widened before multiplying, since a long period times a large count can pass 32 bits;
        // AddSaturated then clamps the sum.
        const int64_t span = static_cast<int64_t>(scheduleTime) * scheduleCount;
        AppendShop(Tree().shops, shopId, 0, AddSaturated(now, span));
        return;
    }
    // For an existing row, a count of zero or less leaves the delivery time as it was.
    if (scheduleCount <= 0) return;
    const int64_t limit = record->limitUt;
    // This must stay ahead of the division below, which a period of 0 would break.
    if (scheduleTime <= 0) {
        // The series would never step back past now.
        DebugUtil::LogErrorFormat("Shop {0}: delivery period {1} is not positive", shopId, scheduleTime);
        return;
    }
    // The periods that can be stepped back from the limit and still be at or after now;
    // the earliest delivery not in the past is that many periods before the limit.
    const int64_t steps = limit >= now ? (limit - now) / scheduleTime : 0;
    // At 1000, in the example of limit 1500 and period 100, 5 steps fit into a count of 5, so the
    // whole series is still ahead and the stored delivery stays.
    if (steps >= scheduleCount) return;
    // At 1250, with that limit, 2 whole periods fit in the remaining 250, so the delivery becomes
    // 1500 - 200 = 1300. Once the limit has passed, steps is 0 and the delivery is the limit
    // itself.
    SetDeliveryUt(Rounding::SaturateToInt(limit - steps * scheduleTime));
}

void UserDataManager::SetShopCountAdd(int32_t id)
{
    std::vector<ShopData>& shops = Tree().shops;
    if (ShopData* record = FindShop(shops, id)) {
        // Stops at the 32-bit maximum instead of turning negative.
        record->count = AddSaturated(record->count, 1);
    } else {
        // The first count for an unknown shop creates its row at 1, with limit 0.
        AppendShop(shops, id, 1, 0);
    }
}

int32_t UserDataManager::PostCount() const
{
    return userData ? static_cast<int32_t>(userData->posts.size()) : 0;
}

// The live mailbox, not a copy; AddPost and RemovePost invalidate iterators into it.
std::vector<PostData>& UserDataManager::Posts() { return Tree().posts; }

void UserDataManager::SetPosts(std::vector<PostData> posts)
{
    Tree().posts = std::move(posts);
    SaveUserData();
}

void UserDataManager::AddPost(const PostData& post)
{
    Tree().posts.push_back(post);
    SaveUserData();
}

void UserDataManager::RemovePost(int32_t index)
{
    std::vector<PostData>& posts = Tree().posts;
    if (index < 0 || index >= static_cast<int32_t>(posts.size())) {
        DebugUtil::LogErrorFormat("RemovePost: no post at {0} of {1}", index, posts.size());
        return;
    }
    // Later posts move down one place: after removing 1 of 0 to 3, the old 2 is at 1. Remove
    // several from the highest index down.
    posts.erase(posts.begin() + index);
    SaveUserData();
}

void UserDataManager::IteratePosts(const std::function<void(const PostData&)>& del) const
{
    if (!userData) return;
    // A copy: the callback may take posts out of the mailbox.
    const std::vector<PostData> posts = userData->posts;
    // The walk shows the mailbox as it was at the start: a post removed on the way is still
    // visited, and one added is not.
    for (const PostData& post : posts) del(post);
}

bool UserDataManager::CheckExpiredCoupon(int32_t id) const
{
    if (!userData) return false;
    const std::vector<int32_t>& coupons = userData->coupons;
    // True when the id is in the record's coupon list; no time is compared here.
    return std::find(coupons.begin(), coupons.end(), id) != coupons.end();
}

::GiftData& UserDataManager::GiftData() { return Tree().gift; }

void UserDataManager::SetGiftData(const ::GiftData& gift)
{
    // Replaces the whole gift record, so a caller changing one field should start from the current
    // one.
    Tree().gift = gift;
    SaveUserData();
}

EventCheckData& UserDataManager::EventCheck() { return Tree().eventCheck; }

void UserDataManager::SetEventCheck(const EventCheckData& eventCheck)
{
    Tree().eventCheck = eventCheck;
    SaveUserData();
}

// Gives a read-only view, so changes have to go through SetBestAdventureUnits, which also saves.
const std::vector<int32_t>& UserDataManager::BestAdventureUnits() { return Tree().bestAdventureUnits; }

void UserDataManager::SetBestAdventureUnits(std::vector<int32_t> units)
{
    Tree().bestAdventureUnits = std::move(units);
    SaveUserData();
}

void UserDataManager::ReplaceBestAdventureUnits(std::vector<int32_t> units)
{
    SetBestAdventureUnits(std::move(units));
}
