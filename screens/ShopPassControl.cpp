/*
 * Follows the one running period pass, counts it down once a second and swaps the shield for the
 * reward button when a delivery is due. SetShopPass restores the pass from the stored records on
 * its first call, while InitPassState starts one from a purchase. Both fill passId, passUt, nextUt
 * and curShop, which Update works from until the end is reached and Clear empties them.
 * RunPassReward collects a delivery, after which the shield comes back.
 */
#include "screens/ShopPassControl.h"

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "screens/ShopButton.h"
#include "screens/ShopPanel.h"
#include "server/NetUtil.h"
#include "server/ShopPackets.h"
#include "server/WWWPacketRequester.h"
#include "ui/ResourceTip.h"
#include "ui/UIManager.h"

namespace {

// Must agree with ShopPanel::kPeriodType: the panel starts passes by that type and PeriodRow
// accepts them by this one.
constexpr int8_t kPeriodType = 3;

// Null for a missing table, an unknown id or a row of another type, so callers can read null as
// "not a pass".
const ShopContent* PeriodRow(int32_t shopId) {
    const ShopContents* shops = ContentsManager::Shops();
    const ShopContent* row = shops && shops->Contain(shopId) ? shops->GetContent(shopId) : nullptr;
    return row && row->type == kPeriodType ? row : nullptr;
}

void Show(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void ShopPassControl::SetShopPass() {
    if (!isLoaded) Init();
    // Passing false updates the icon and tip without putting the shield back over a reward that
    // Init has just found due.
    if (passId > 0) SetShieldButton(false);
}

void ShopPassControl::Init() {
    isLoaded = true;
    if (shieldButton && !passTimeT) passTimeT = shieldButton->GetComponentInChildren<engine::Text>(true);
    UserDataManager* user = GameInstance::UserDataManager();
    const int32_t now = ShopNowUt();
    const ShopData* latest = nullptr;
    if (user && user->userData) {
        for (const ShopData& record : user->GetShotDatas()) {
            if (record.limitUt <= now || !PeriodRow(record.id)) continue;
            // The record that ends last wins. With now at 600, one ending at 500 is skipped, and
            // of two ending at 700 and 900 the second is taken.
            if (!latest || record.limitUt > latest->limitUt) latest = &record;
        }
    }
    if (!latest) return Clear();
    passId = latest->id;
    passUt = latest->limitUt;
    // The loop kept only records whose row PeriodRow finds, so there is a row to copy. It must be
    // set before PeriodTime is used below, which gives 0 without it.
    curShop = *PeriodRow(passId);
    nextUt = user->DeliveryUt();
    DrawRemainingTime(now);
    if (nextUt <= now) {
        SetRewardButton(true);
        // Moved on as soon as the button shows: a delivery due at 1000 with a period of 100 makes
        // the next one 1100.
        nextUt += PeriodTime();
    } else {
        SetRewardButton(false);
    }
    UIManager* hub = UIManager::instance.Get();
    ShopPanel* shop = hub && hub->shopPanel ? hub->shopPanel->GetComponent<ShopPanel>() : nullptr;
    // Works even before the shop was first opened, because the period products are scene fields
    // and not collected by the panel's Init.
    if (shop) shop->SetAllPeriodProdLock(passUt);
}

void ShopPassControl::Clear() {
    // A passId of 0 also stops the countdown in Update.
    passId = 0;
    passUt = 0;
    nextUt = 0;
    curShop.reset();
    Show(passRewardBtn.Get(), false);
    Show(shieldButton.Get(), false);
}

void ShopPassControl::DrawRemainingTime(int32_t now) {
    // Looked up here as well as in Init, since a purchase can reach this through InitPassState
    // before Init has run.
    if (shieldButton && !passTimeT) passTimeT = shieldButton->GetComponentInChildren<engine::Text>(true);
    if (passTimeT) passTimeT->SetText(CommonUtil::GetTimeStringSimple(passUt - now));
}

// Only the two known passes have a display; with any other id both objects are hidden. The
// shield's icon is the first bought item, which stands for the pass itself.
void ShopPassControl::SetShieldButton(bool reset) {
    if (passId != kGardenPass && passId != kMagicPass) {
        Show(passRewardBtn.Get(), false);
        Show(shieldButton.Get(), false);
        return;
    }
    if (shieldButton && curShop && !curShop->buyIds.empty()) {
        const ItemDataManager* items = GameInstance::ItemDataManager();
        if (auto* icon = shieldButton->GetComponent<engine::Image>()) {
            icon->sprite = items ? items->LoadItemIcon(curShop->buyIds[0]) : engine::Sprite{};
        }
        if (auto* tip = shieldButton->GetComponent<ResourceTip>()) {
            tip->resourceType = passId == kMagicPass ? MiniTip::ResouceType::PassMagic : MiniTip::ResouceType::PassGarden;
            tip->targetId = passId;
        }
    }
    if (reset) SetRewardButton(false);
}

void ShopPassControl::SetRewardButton(bool reward) {
    Show(passRewardBtn.Get(), reward);
    Show(shieldButton.Get(), !reward);
}

void ShopPassControl::InitPassState(int32_t shopId, int32_t limitUt, int32_t next) {
    passId = shopId;
    const ShopContent* row = shopId > 0 ? PeriodRow(shopId) : nullptr;
    if (row) {
        curShop = *row;
    } else {
        curShop.reset();
    }
    passUt = limitUt;
    nextUt = next;
    // Starts a full second for the new pass. The shield shows first; if the delivery is already
    // due, the next tick in Update turns it into the reward button.
    timer = 0.0f;
    if (passId > 0) DrawRemainingTime(ShopNowUt());
    SetShieldButton(true);
}

void ShopPassControl::Update() {
    if (passId <= 0) return;
    timer += engine::Time::DeltaTime();
    if (timer < 1.0f) return;
    // Subtracting keeps the fraction, so the countdown does not fall behind: 1.02 leaves 0.02 for
    // the next second.
    timer -= 1.0f;
    const int32_t now = ShopNowUt();
    // Tested before the delivery, so a pass that has just ended no longer brings up the reward
    // button.
    if (passUt - now <= 0) return Clear();
    DrawRemainingTime(now);
    if (nextUt > now) return;
    if (passRewardBtn && !passRewardBtn->ActiveSelf()) SetRewardButton(true);
    // Moves one period per tick. If nextUt is 1000, the period 100 and now about 1250, three ticks
    // take it to 1300 and it then rests until that time.
    nextUt += PeriodTime();
}

void ShopPassControl::RunPassReward() {
    if (GameInstance::IsOffline()) {
        // Offline a delivery is only shown: nothing is granted or stored.
        if (curShop) UpdatePassRewards(curShop->buyIds, curShop->buyNums);
        return;
    }
    Server_GetWeeklyItems(passId);
}

void ShopPassControl::Server_GetWeeklyItems(int32_t shopId) {
    const ShopContent* row = PeriodRow(shopId);
    if (!row) {
        DebugUtil::Assert(false, DebugUtil::Format("shop-delivery: shop {0} is not a pass", shopId));
        return;
    }
    curShop = *row;
    engine::Ref<ShopPassControl> self(this);
    WWWPacketRequester::ShopDelivery(shopId, [self](const std::string& json) {
        if (self) self->Server_OnShopDelivery(json);
    });
}

void ShopPassControl::Server_OnShopDelivery(const std::string& json) {
    const WWWPacketShopDeliveryRes res = NetUtil::GetPacket<WWWPacketShopDeliveryRes>(json, false);
    // A refused answer returns with the reward button still showing, so the player can tap it
    // again.
    if (res.err != 0 || !curShop) return;
    if (DataManager* data = GameInstance::DataManager()) data->Server_AddTokens(res.tokens);
    if (UserDataManager* user = GameInstance::UserDataManager()) {
        user->SetShopDataNextUt(curShop->id, curShop->payScheduleTime, curShop->payScheduleCount);
    }
    UpdatePassRewards(curShop->buyIds, curShop->buyNums);
}

void ShopPassControl::UpdatePassRewards(const std::vector<int32_t>& items, const std::vector<int32_t>& nums) {
    // The first entry is the pass's own item.
    const std::vector<int32_t> goods(items.size() > 1 ? items.begin() + 1 : items.end(), items.end());
    // Both lists drop their first entry, so that goods and counts still match by index: counts 1,
    // 30, 2 become 30, 2. A list with one entry or none gives an empty one.
    const std::vector<int32_t> counts(nums.size() > 1 ? nums.begin() + 1 : nums.end(), nums.end());
    if (UIManager* hub = UIManager::instance.Get()) {
        const glm::vec3 from = passRewardBtn ? passRewardBtn->Position() : glm::vec3(0.0f);
        hub->SpawnMultyRewardsIcons(goods, counts, from);
        hub->UpdateResourceItem();
        if (hub->gridPanel) hub->gridPanel->UpdateCurrentResource();
    }
    // nextUt moves on in the step that shows the reward button, so hiding the button is enough
    // here.
    SetRewardButton(false);
}
