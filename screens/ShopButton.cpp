/*
 * Draws one shop product as a button with its price, goods, note, purchase limit and lock
 * countdown, and hands the product to the shop panel when pressed. Init copies the content row of
 * shopId into shopParam, and the drawing methods work from that copy. InitButton runs Init on the
 * first call and afterwards refreshes what may have changed. The locked and sold-out states share
 * one cover and one label, and sold out outlasts a lock. A small companion class shows the details
 * of a bonus icon.
 */
#include "screens/ShopButton.h"

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/StoreManager.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/formulas/GameDefine.h"
#include "core/formulas/GameUtil.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "screens/ListRows.h"
#include "screens/ShopPanel.h"
#include "ui/InfoPanelParts.h"
#include "ui/ResourceTip.h"
#include "ui/UIManager.h"

namespace {

// A payId equal to this takes its price text from the store instead of payNum. The next id is the
// resource that the plant bag's computed price is checked against.
constexpr int32_t kCashPay = 111;
constexpr int32_t kGemPay = 84;
// Goods of this type are laid out in a row instead of a column. For the next type the goods id
// names a piece of equipment.
constexpr int8_t kPeriodType = 3;
constexpr int8_t kEquipType = 4;
constexpr int32_t kSoldOutText = 1015;
constexpr int32_t kLockText = 1016;
constexpr int32_t kNotOfferedText = 1020014;
constexpr int32_t kBagFullText = 1020015;

void SetLabel(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void Show(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Used as a divisor in the slot layout, so a missing hub or a scale of zero or less falls back to
// 1.
float CanvasScale() {
    const UIManager* hub = UIManager::instance.Get();
    const float scale = hub ? hub->GetCanvasScaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

engine::Sprite ItemIcon(int32_t item) {
    const ItemDataManager* items = GameInstance::ItemDataManager();
    return items ? items->LoadItemIcon(item) : engine::Sprite{};
}

}  // namespace

// The one clock for lock times: endLockTime is compared with this value, so it must be on the same
// time base. CommonUtil's clock serves only when there is no DataManager.
int32_t ShopNowUt() {
    const DataManager* data = GameInstance::DataManager();
    return data ? data->GetTimeNowUt() : CommonUtil::NowUt();
}

void BonusSeedInfo::SetInfo(int32_t unitId, int32_t num) {
    seedUnitId = unitId;
    // The id is kept either way, but a positive num leaves the icon as it is. DrawGoods passes 0,
    // so its bonus icons are redrawn.
    if (num > 0 || !face) return;
    const ItemDataManager* items = GameInstance::ItemDataManager();
    face->sprite = items ? items->LoadUnitIcon(unitId) : engine::Sprite{};
}

void BonusSeedInfo::ShowSeedInfo() {
    // Ids up to and including 1000 open the resource tip on this object; from 1001 on the id is
    // shown as a unit by the UI manager.
    if (seedUnitId <= 1000) {
        ResourceTip* tip = Owner()->GetComponent<ResourceTip>();
        const ItemDataManager* items = GameInstance::ItemDataManager();
        if (!tip || !items) return;
        tip->resourceType = items->GetResourceTipType(seedUnitId);
        tip->targetId = seedUnitId;
        tip->ShowTips();
        return;
    }
    if (UIManager* hub = UIManager::instance.Get()) hub->ShowChangeResult(seedUnitId, 1, "", false);
}

engine::Button* ShopButton::MyButton() const { return Owner()->GetComponent<engine::Button>(); }

void ShopButton::SetInteractable(bool on) const {
    if (engine::Button* button = MyButton()) button->SetInteractable(on);
}

// Runs once, behind the isLoaded check in InitButton. The row must be copied before the slots are
// built, and the slots must exist before ResetButton draws into them.
void ShopButton::Init() {
    isLoaded = true;
    const ShopContents* shops = ContentsManager::Shops();
    const ShopContent* row = shops ? shops->GetContent(shopId) : nullptr;
    if (row) {
        shopParam = *row;
    } else {
        // GetContent logged the missing row; the button shows as not offered.
        shopParam = ShopContent{};
        shopParam.id = shopId;
    }
    isNotUse = shopParam.type == 0;
    if (!isNotUse) BuildGoodsSlots();
    lockHeadS = infopanel::Text(kLockText);
    // The cover is found as the grandparent of the lock label, so the label has to stay two levels
    // below it in the scene.
    engine::SceneObject* holder = lockTimeT ? lockTimeT->Owner()->Parent() : nullptr;
    lockCover = holder ? holder->Parent() : nullptr;
    // A limit of 0 means unlimited and leaves useCount alone. With a limit of 3 and 1 bought, 2
    // remain; with 3 bought, 0 remain and the product is sold out. A count at or above the
    // sentinel is not a purchase count, so the full limit stands.
    if (shopParam.limitCount > 0) {
        useCount = shopParam.limitCount;
        UserDataManager* user = GameInstance::UserDataManager();
        const int32_t count = user && user->userData ? user->GetShopCount(shopId) : 0;
        if (count < kCountSentinel) {
            useCount = shopParam.limitCount - count;
            if (useCount <= 0) forceSoldout = true;
        }
    }
    // Also shows a lock that was set before the cover was known. The sold-out call has to follow,
    // because this line would hide the cover of an unlocked product.
    Show(lockCover.Get(), isLock);
    if (forceSoldout) SetSoldOut();
    ResetButton();
}

// Slot 0 is the base object itself, and each further goods id gets a copy of it. Clearing the list
// does not destroy earlier copies, so this belongs in the one-time Init.
void ShopButton::BuildGoodsSlots() {
    allBuyTems.clear();
    engine::SceneObject* base = buyTemBase.Get();
    if (!base) return;
    allBuyTems.push_back(base);
    glm::vec3 step{0.0f};
    if (shopParam.type == kPeriodType) {
        const auto* rect = Owner()->GetComponent<engine::RectTransform>();
        // A fifth of the button's width per slot, in canvas units: a width of 500 at scale 2 gives
        // 500 / 2 * 0.2 = 50 to the right.
        step.x = (rect ? rect->size.x : 0.0f) / CanvasScale() * 0.2f;
    } else {
        const auto* rect = base->GetComponent<engine::RectTransform>();
        // The height plus a tenth as a gap, downwards: a height of 100 at scale 2 gives -55, so
        // the third slot sits at -110 from the base.
        step.y = -(rect ? rect->size.y : 0.0f) / CanvasScale() * 1.1f;
    }
    const glm::vec3 origin = base->LocalPosition();
    for (size_t k = 1; k < shopParam.buyIds.size(); ++k) {
        engine::SceneObject* copy = engine::Instantiate(base, base->Parent());
        copy->SetName(base->Name() + std::to_string(k));
        copy->SetLocalPosition(origin + step * static_cast<float>(k));
        allBuyTems.push_back(copy);
    }
}

// Types 2 and 3 are redrawn in full; for the rest only the price colour is renewed, since it
// depends on what the player holds now.
void ShopButton::InitButton() {
    if (!isLoaded) Init();
    if (shopParam.type == 2 || shopParam.type == kPeriodType) {
        ResetButton();
    } else {
        SetPaySourceColor(0, 0);
    }
}

void ShopButton::ResetButton() {
    if (isNotUse) {
        SetLabel(noteT.Get(), infopanel::Text(kNotOfferedText));
        SetInteractable(false);
        Show(payTem ? payTem->Owner()->Parent() : nullptr, false);
        Show(buyTemBase ? buyTemBase->Parent() : nullptr, false);
        return;
    }
    DrawPrice();
    DrawGoods();
    if (isLock) DrawLockTime();
}

void ShopButton::DrawPrice() {
    if (payTem) {
        payTem->sprite = ItemIcon(shopParam.payId);
        // Switched on first because only the cash branch below hides it.
        payTem->Owner()->SetActive(true);
    }
    // The bag's price is computed, not read from the row. A price of 0 means the bag is at its
    // maximum, so the text says so and the button goes off. The early return keeps the row's price
    // from recolouring the label.
    if (shopId == kPlantBagShop) {
        SetPayValueText(false);
        const int32_t price = GetSeedBagPay();
        if (price != 0) {
            SetLabel(payNumT.Get(), "x" + std::to_string(price));
            SetPaySourceColor(kGemPay, price);
        } else {
            SetLabel(payNumT.Get(), infopanel::Text(kBagFullText));
            if (payNumT) payNumT->color = confirmC;
            SetInteractable(false);
        }
        return;
    }
    if (shopParam.payId == kCashPay) {
        Show(payTem ? payTem->Owner() : nullptr, false);
        const StoreManager* store = StoreManager::Instance;
        // A store that failed to set up has no prices; its purchase is refused when tried.
        const bool priced = store && store->IsReadyProduct();
        SetLabel(payCashT.Get(), priced ? store->GetProductLocalPrice(shopParam.productId) : std::string());
        SetPayValueText(true);
    } else {
        SetLabel(payNumT.Get(), "x" + std::to_string(shopParam.payNum));
        SetPayValueText(false);
    }
    SetPaySourceColor(0, 0);
}

// An index without a slot is ignored. With counts on, buyNums must reach the index, which
// DrawGoods checks beforehand.
void ShopButton::DrawGoodsSlot(size_t index, int32_t item, bool withCount) {
    if (index >= allBuyTems.size() || !allBuyTems[index]) return;
    engine::SceneObject* slot = allBuyTems[index].Get();
    if (auto* icon = slot->GetComponent<engine::Image>()) icon->sprite = ItemIcon(item);
    if (auto* tip = slot->GetComponent<ResourceTip>()) {
        const ItemDataManager* items = GameInstance::ItemDataManager();
        tip->resourceType = items ? items->GetResourceTipType(item) : MiniTip::ResouceType::Gold;
        tip->targetId = item;
    }
    if (auto* count = slot->GetComponentInChildren<engine::Text>(true)) {
        count->SetText(withCount ? "x" + std::to_string(shopParam.buyNums[index]) : std::string());
    }
}

// The goods id is an equipment id, never an item: no item look-up touches it.
void ShopButton::DrawEquipment(int32_t equipId) {
    engine::SceneObject* slot = allBuyTems.empty() ? nullptr : allBuyTems[0].Get();
    if (slot) {
        const ItemDataManager* items = GameInstance::ItemDataManager();
        if (auto* icon = slot->GetComponent<engine::Image>()) {
            icon->sprite = items ? items->LoadEquipIcon(equipId) : engine::Sprite{};
        }
        if (auto* tip = slot->GetComponent<ResourceTip>()) tip->SetRelicIndex(equipId);
        if (auto* count = slot->GetComponentInChildren<engine::Text>(true)) count->SetText(std::string());
    }
    const EquipContents* equips = ContentsManager::Equips();
    const EquipContent* equip = equips ? equips->GetContent(equipId) : nullptr;
    SetLabel(noteT.Get(), equip ? infopanel::Text(equip->nameId) : std::string());
}

void ShopButton::DrawGoods() {
    const std::vector<int32_t>& ids = shopParam.buyIds;
    const std::vector<int32_t>& nums = shopParam.buyNums;
    const std::string note = infopanel::Text(shopParam.noteTxtId);
    // Surplus amounts are accepted, missing ones are not: two ids with three amounts are drawn,
    // three ids with two are refused. Passing this check also makes ids[0] and nums[0] valid
    // below.
    if (ids.empty() || nums.size() < ids.size()) {
        DebugUtil::LogErrorFormat("Shop {0}: goods and amounts do not pair", shopId);
        SetLabel(noteT.Get(), note);
        return;
    }
    if (shopParam.type == kEquipType) return DrawEquipment(ids[0]);
    // A single product shows its amount in the note, so its slot text is blanked. An amount of 5
    // reads "+5" for the plant bag and "x5" elsewhere, while the stamina product shows the note
    // alone.
    if (ids.size() == 1) {
        DrawGoodsSlot(0, ids[0], false);
        if (shopId == kStaminaShop) {
            SetLabel(noteT.Get(), " " + note);
        } else {
            const char* sign = shopId == kPlantBagShop ? "+" : "x";
            SetLabel(noteT.Get(), sign + std::to_string(nums[0]) + " " + note);
        }
        return;
    }
    for (size_t i = 0; i < ids.size(); ++i) DrawGoodsSlot(i, ids[i], true);
    for (size_t k = 0; k < bonusBtns.size(); ++k) {
        BonusSeedInfo* bonus = bonusBtns[k].Get();
        if (!bonus) continue;
        // Buttons beyond the bonus list are hidden: with four buttons and two bonus ids, the last
        // two go off.
        const bool shown = k < shopParam.bonusIds.size();
        bonus->Owner()->SetActive(shown);
        if (shown) bonus->SetInfo(shopParam.bonusIds[k], 0);
    }
    SetLabel(noteT.Get(), note);
}

// The remaining time is worked out from the clock on each draw instead of being counted down, so
// late frames cannot make it drift.
void ShopButton::DrawLockTime() {
    SetLabel(lockTimeT.Get(), lockHeadS + " " + CommonUtil::GetTimeString(endLockTime - ShopNowUt()));
}

// An id of 0 or less stands for the product's own price. Without user data the price shows in the
// reject colour.
void ShopButton::SetPaySourceColor(int32_t temId, int32_t temNum) {
    if (temId <= 0) {
        temId = shopParam.payId;
        temNum = shopParam.payNum;
    }
    const UserDataManager* user = GameInstance::UserDataManager();
    const bool ready = user && user->userData && user->CheckResourceReady(temId, temNum);
    for (engine::Text* text : {payNumT.Get(), payCashT.Get()}) {
        if (text) text->color = ready ? confirmC : rejectC;
    }
}

void ShopButton::SetPayValueText(bool isCash) {
    Show(payCashT ? payCashT->Owner() : nullptr, isCash);
    Show(payNumT ? payNumT->Owner() : nullptr, !isCash);
}

void ShopButton::SetSaleTag(bool show) { Show(saleTag.Get(), show); }

// Returns 0 only as the "bag is full" signal that DrawPrice tests for, so a real price must not be
// 0.
int32_t ShopButton::GetSeedBagPay() {
    const UserDataManager* user = GameInstance::UserDataManager();
    const int32_t size = user ? user->UnitBagSize() : 0;
    if (size >= GameDefine::MAX_PLANT_BAG_SIZE) return 0;
    return GameUtil::CalPlantBagPay();
}

// Lock and sold-out are not tested here; those states work by switching the button off.
void ShopButton::RunShopButton() {
    if (listrows::SwipeGuard()) return;
    if (ShopPanel* panel = shop.Get()) panel->SetShopButton(shopParam);
}

// lockTime is the moment the lock ends, not a duration; 0 or less releases the lock.
void ShopButton::LockShopButton(int32_t lockTime) {
    if (lockTime <= 0) {
        isLock = false;
        endLockTime = 0;
        // A product sold out before the lock stays sold out after it.
        if (forceSoldout) return SetSoldOut();
        Show(lockCover.Get(), false);
        SetInteractable(true);
        SetSaleTag(true);
        return;
    }
    timer = 0.0f;
    endLockTime = lockTime;
    DrawLockTime();
    isLock = true;
    Show(lockCover.Get(), true);
    SetInteractable(false);
    SetSaleTag(false);
}

void ShopButton::Update() {
    if (!isLock) return;
    timer += engine::Time::DeltaTime();
    if (timer <= 1.0f) return;
    // Subtracting keeps the remainder: 1.03 seconds leaves 0.03 for the next tick. After a long
    // frame the surplus is used up over the following frames.
    timer -= 1.0f;
    if (endLockTime - ShopNowUt() <= 0) {
        LockShopButton(0);
    } else {
        DrawLockTime();
    }
}

// Borrows the lock's label and cover. Nothing in this code clears forceSoldout again, which is how
// the state survives the end of a lock.
void ShopButton::SetSoldOut() {
    forceSoldout = true;
    SetLabel(lockTimeT.Get(), infopanel::Text(kSoldOutText));
    SetInteractable(false);
    SetSaleTag(false);
    Show(lockCover.Get(), true);
}

// Takes one purchase off the remaining count; going from 1 to 0 sells the product out. It is meant
// for products with a limit, as Init sets useCount for those alone.
void ShopButton::SetLimitCount() {
    useCount -= 1;
    if (useCount <= 0) SetSoldOut();
}
