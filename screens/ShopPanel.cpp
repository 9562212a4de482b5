/*
 * Takes a purchase from the tap to the delivered goods and keeps the product buttons in step with
 * it. InitShop collects the buttons on the first opening, and they are refreshed only once the
 * store has settled. A tapped product is copied into curShopContent, which RunBuyAction checks
 * before it grants the goods offline, sends the shop request, or asks for the check that leads to
 * the store purchase. The store's own answer arrives in Server_OnShopGoogle, which works from the
 * row the store names, and a bought period product also starts the pass and locks its siblings.
 */
#include "screens/ShopPanel.h"

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/StoreManager.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationTextManager.h"
#include "core/formulas/Rounding.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "screens/ShopPassControl.h"
#include "screens/UnitUpgradePannel.h"
#include "server/NetUtil.h"
#include "server/OnlineAnswer.h"
#include "server/ShopPackets.h"
#include "server/WWWPacketRequester.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {

using State = MessagePanel::State;

constexpr int32_t kStaminaShop = ShopButton::kStaminaShop;
constexpr int32_t kPlantBagShop = ShopButton::kPlantBagShop;

// The end of a period product bought now: its periods times their length.
int32_t PeriodEnd(const ShopContent& row, int32_t now) {
    // Widened before multiplying, so a long schedule cannot overflow 32 bits: 4 periods of 604800
    // seconds make 2419200, and from 1700000000 the end is 1702419200.
    const int64_t span = static_cast<int64_t>(row.payScheduleCount) * row.payScheduleTime;
    return Rounding::SaturateToInt(static_cast<int64_t>(now) + span);
}

// A product without amounts counts as 0, so the offline grants can pass the result on without
// testing the list.
int32_t FirstBuyNum(const ShopContent& row) { return row.buyNums.empty() ? 0 : row.buyNums[0]; }

// Null when there is no UI manager or it holds no pass control; callers then skip the pass display
// and go on with the purchase.
ShopPassControl* ScenePass() {
    UIManager* hub = UIManager::instance.Get();
    return hub ? hub->shopPass.Get() : nullptr;
}

}  // namespace

// The order matters. Init fills the frames that SetShop colours, and the panel must be active
// before UpdateShopComponent, because ResetShopButton does not start its wait on a hidden panel.
void ShopPanel::InitShop(int32_t select) {
    if (!isLoaded) Init();
    UpdateMySource();
    SetShop(select);
    Owner()->SetActive(true);
    UpdateShopComponent();
    // A purchase the store handed over before the shop was open is delivered now.
    if (StoreManager* store = StoreManager::Instance) store->DeliverWaitingPurchases();
}

void ShopPanel::Init() {
    isLoaded = true;
    if (!StoreManager::Instance) StoreManager::Create();
    if (auto* labels = Owner()->GetComponent<LocalizationTextManager>()) labels->Init();
    frames.clear();
    for (const auto& tab : buttons) {
        engine::SceneObject* frame = tab ? tab->Parent() : nullptr;
        // A tab without a frame still gets a null entry, so that frames[i] and shops[i] keep
        // speaking of the same tab.
        frames.push_back(frame ? frame->GetComponent<engine::Image>() : nullptr);
    }
    allProducts.clear();
    for (const auto& page : shops) {
        if (!page) continue;
        for (ShopButton* product : page->GetComponentsInChildren<ShopButton>(true)) {
            product->shop = this;
            allProducts.push_back(product);
        }
    }
    // Read before SetShop first enlarges a tab. The first frame's scale serves for all the tabs.
    if (!frames.empty() && frames[0]) ogScale = frames[0]->Owner()->LocalScale();
}

// A step outside the page list is not refused: every tab is drawn deselected and every page
// hidden.
void ShopPanel::SetShop(int32_t step) {
    curSelect = step;
    for (size_t i = 0; i < shops.size(); ++i) {
        const bool selected = static_cast<int32_t>(i) == step;
        if (i < frames.size() && frames[i]) {
            frames[i]->color = selected ? glm::vec4(1.0f) : deselectColor;
            // Scaled from the stored ogScale and not from the current scale, so choosing the same
            // tab again gives 1.1 times and not 1.21.
            frames[i]->Owner()->SetLocalScale(selected ? ogScale * 1.1f : ogScale);
        }
        if (shops[i]) shops[i]->SetActive(selected);
    }
}

void ShopPanel::UpdateMySource() {
    const UserDataManager* user = GameInstance::UserDataManager();
    if (sourceGemT && user) sourceGemT->SetText(std::to_string(user->Gem()));
}

void ShopPanel::UpdateShopComponent() {
    if (StoreManager::Instance) ResetShopButton();
}

// Refreshes at once when the store has settled; otherwise it starts one wait, which does the
// refresh later. waitingStore keeps repeated calls from starting a second routine.
void ShopPanel::ResetShopButton() {
    const StoreManager* store = StoreManager::Instance;
    // Settled is not the same as ready: StoreRefuses also handles a store that has settled with no
    // products ready.
    if (store && store->IsSettled()) return InitAllButtons();
    // A hidden shop waits again when it next opens.
    if (waitingStore || !Owner()->ActiveInHierarchy()) return;
    StartRoutine(WaitStoreCatalogue());
}

engine::Routine ShopPanel::WaitStoreCatalogue() {
    waitingStore = true;
    SetProductsShown(false);
    for (;;) {
        // Yields before the first test, so the products stay hidden for at least a frame. The
        // store is looked up again each time, and while there is none the wait goes on.
        co_await engine::NextFrame();
        const StoreManager* store = StoreManager::Instance;
        if (store && store->IsSettled()) break;
    }
    SetProductsShown(true);
    InitAllButtons();
    waitingStore = false;
}

void ShopPanel::SetProductsShown(bool shown) {
    for (const auto& product : allProducts) {
        if (product) product->Owner()->SetActive(shown);
    }
}

void ShopPanel::InitAllButtons() {
    for (const auto& product : allProducts) {
        if (product) product->InitButton();
    }
}

// Products not paid in cash go to the confirm popup. Cash products skip it but need a linked
// account, and without one the player gets a message instead of a purchase.
void ShopPanel::SetShopButton(const ShopContent& content) {
    curShopContent = content;
    if (content.payId != kCashPay) {
        UIManager* hub = UIManager::instance.Get();
        if (hub && hub->msgPanel) hub->msgPanel->ShowConfirmBuyAction(content);
        return;
    }
    const DataManager* data = GameInstance::DataManager();
    if (data && data->CheckAccountLink()) {
        RunBuyAction();
    } else {
        ShowState(static_cast<int32_t>(State::CanNotUseShop));
    }
}

// With no message panel in the scene the state is only logged, so a refused purchase still leaves
// a trace.
void ShopPanel::ShowState(int32_t state) {
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->msgPanel) {
        hub->msgPanel->ShowMessagePanel(static_cast<State>(state));
    } else {
        DebugUtil::LogWarningFormat("ShopPanel: no popup for state {0}", state);
    }
}

// Offline a purchase only stands for the store's, so only a store that failed refuses it.
bool ShopPanel::StoreRefuses() {
    const StoreManager* store = StoreManager::Instance;
    // Offline, a store that is absent or still loading lets the purchase through. Online, either
    // of those refuses it.
    if (GameInstance::IsOffline()) return store && store->IsSettled() && !store->IsReadyProduct();
    return !store || !store->IsReadyProduct();
}

// The checks run from general to specific, and each refusal returns before any request is sent.
// Only the cash check applies offline; stamina, bag space and gems are tested for online purchases
// alone.
void ShopPanel::RunBuyAction() {
    if (!curShopContent) {
        DebugUtil::LogWarning("ShopPanel: no product chosen to buy");
        return;
    }
    // A copy, so the rest of the purchase keeps its product even if curShopContent is reset or
    // replaced during the calls below.
    const ShopContent content = *curShopContent;
    if (content.payId == kCashPay && StoreRefuses()) {
        DebugUtil::LogError("ShopPanel: the store is not set up; " + content.productId + " cannot be bought");
        return ShowState(static_cast<int32_t>(State::FailedPurchase));
    }
    if (GameInstance::IsOffline()) return RunOfflineBuy(content);
    const UserDataManager* user = GameInstance::UserDataManager();
    const UIManager* hub = UIManager::instance.Get();
    if (!user || !user->userData) return;
    if (content.id == kStaminaShop && hub && hub->CurrentStamina() >= user->GetStaminaCap(0)) {
        return ShowState(static_cast<int32_t>(State::RejectFullStamina));
    }
    // Each bonus seed needs a bag slot of its own: a product with three bonus ids asks for three
    // free slots.
    if (!content.bonusIds.empty() && !user->CheckUnitBagEmpty(static_cast<int32_t>(content.bonusIds.size()))) {
        return ShowState(static_cast<int32_t>(State::NotEnoughPlantBag));
    }
    // The answers come later, when the panel may be gone, so both callbacks hold a Ref and test it
    // before use.
    engine::Ref<ShopPanel> self(this);
    if (content.payId == kCashPay) {
        WWWPacketRequester::ShopCheck(content.id, [self](const std::string& json) {
            if (self) self->Server_OnShopCheck(json);
        });
        return;
    }
    if (content.payId == kGemPay) {
        // The bag extension's price depends on the bag, so it comes from GetSeedBagPay and not
        // from the table row. A balance equal to the price is enough: at 50 gems, 49 is refused
        // and 50 passes.
        const int32_t price = content.id == kPlantBagShop ? ShopButton::GetSeedBagPay() : content.payNum;
        if (user->Gem() < price) return ShowState(static_cast<int32_t>(State::BuyGem));
    }
    WWWPacketRequester::Shop(content.id, [self](const std::string& json) {
        if (self) self->Server_OnShop(json);
    });
}

// A good answer only opens the store purchase; no goods are added here. If the choice was
// cancelled in the meantime, curShopContent is empty and the purchase stops with a log entry.
void ShopPanel::Server_OnShopCheck(const std::string& json) {
    const WWWPacketShopCheckRes res = NetUtil::GetPacket<WWWPacketShopCheckRes>(json, false);
    if (res.err != 0) return ShowState(static_cast<int32_t>(State::CanNotPurchase));
    StoreManager* store = StoreManager::Instance;
    if (!curShopContent || !store) {
        DebugUtil::LogError("shop-check: no product or no store to buy it from");
        return;
    }
    store->OnPurchaseClicked(curShopContent->productId);
}

void ShopPanel::Server_OnShop(const std::string& json) {
    const WWWPacketShopRes res = NetUtil::GetPacket<WWWPacketShopRes>(json, false);
    if (res.err != 0) return;
    UserDataManager* user = GameInstance::UserDataManager();
    DataManager* data = GameInstance::DataManager();
    if (!user || !user->userData || !data) return;
    // The answer's cost is handed to SetGem as the new balance, not subtracted: a cost of 150
    // leaves the player with 150 gems. A value of -1 leaves the balance as it was.
    if (res.cost != -1 && curShopContent && curShopContent->payId == kGemPay) {
        user->SetGem(Rounding::SaturateToInt(res.cost));
    }
    data->Server_AddTokens(res.tokens);
    RefreshAfterPurchase();
    UIManager* hub = UIManager::instance.Get();
    if (UnitUpgradePannel* upgrade = hub ? hub->unitUpgradePannel.Get() : nullptr) upgrade->SetUpgradeButton();
    ResetShopButton();
}

void ShopPanel::RefreshAfterPurchase() {
    if (UIManager* hub = UIManager::instance.Get()) hub->UpdateResourceItem();
    UpdateMySource();
}

void ShopPanel::Server_OnShopGoogle(const std::string& json) {
    const std::optional<WWWPacketShopGoogleRes> answer = ReadOnlineAnswer<WWWPacketShopGoogleRes>(json, false);
    if (!answer) return;
    const WWWPacketShopGoogleRes& res = *answer;
    UserDataManager* user = GameInstance::UserDataManager();
    DataManager* data = GameInstance::DataManager();
    StoreManager* store = StoreManager::Instance;
    if (!user || !user->userData || !data || !store) return;
    // The row of the purchase this answer is for, whatever was tapped since.
    const int32_t shopId = store->AnsweringShopId();
    // The returns above leave the purchase unconfirmed. From here on the goods are added even if
    // the row is not found below; in that case only the count, the pass and the locks are left
    // out.
    store->ConfirmPurchase();
    for (const NetNewPlant& plant : res.plants) user->AddNewPlant(plant.id, plant.unit, plant.rank);
    data->Server_AddTokens(res.tokens);
    const ShopContents* shops = ContentsManager::Shops();
    const ShopContent* row = shops && shopId != 0 ? shops->GetContent(shopId) : nullptr;
    if (row) {
        ApplyStorePurchase(*row, ShopNowUt());
    } else {
        DebugUtil::LogErrorFormat("shop-google: no shop row {0} for the purchase", shopId);
    }
    ResetShopButton();
}

// The caller passes the time in, so that the end, the stored record and the pass display all start
// from the same second.
void ShopPanel::ApplyStorePurchase(const ShopContent& row, int32_t now) {
    UserDataManager* user = GameInstance::UserDataManager();
    // Products without a limit are not counted, and a stored count of 100 or more is left alone.
    // Otherwise the count goes up first, since the button redraws its limit from it.
    if (row.limitCount > 0 && user->GetShopCount(row.id) < ShopButton::kCountSentinel) {
        user->SetShopCountAdd(row.id);
        SetCountLock(row.id);
    }
    if (row.type != kPeriodType) return RefreshAfterPurchase();
    const int32_t end = PeriodEnd(row, now);
    // The next delivery is set to the time of purchase, so the first one is due at once and not a
    // period later.
    user->SetShopDataUt(row.id, end, now);
    if (ShopPassControl* pass = ScenePass()) pass->InitPassState(row.id, end, now);
    // Locks each listed period product until the same end, not just the one bought.
    SetAllPeriodProdLock(end);
    ShowState(static_cast<int32_t>(State::GetPeriodItems));
}

void ShopPanel::SetAllPeriodProdLock(int32_t endTime) {
    for (const auto& product : periodProds) {
        if (product) product->LockShopButton(endTime);
    }
}

void ShopPanel::SetCountLock(int32_t shopId) {
    for (const auto& product : allProducts) {
        // Stops at the first button with this id, so a product is expected to have one button in
        // the shop.
        if (product && product->shopId == shopId) return product->SetLimitCount();
    }
}

void ShopPanel::FailIAPPurchase() { ShowState(static_cast<int32_t>(State::FailedPurchase)); }

void ShopPanel::HideShopPanel() { Owner()->SetActive(false); }

// Grants a product without the server, choosing the grant by fixed shop ids. A new product needs a
// branch here, or buying it offline gives nothing.
void ShopPanel::RunOfflineBuy(const ShopContent& content) {
    DataManager* data = GameInstance::DataManager();
    if (!data) return;
    const int32_t id = content.id;
    const int32_t buyNum = FirstBuyNum(content);
    bool cool = true;
    if (id == kStaminaShop) {
        data->GetFertilizer(content.payNum, buyNum);
    } else if (id == kPlantBagShop) {
        data->BuySeedBagSize(buyNum);
    } else if (id == 10004 || id == 30004) {
        const int32_t now = ShopNowUt();
        // As with a store purchase, the end is counted from now and the first delivery is due at
        // once.
        if (ShopPassControl* pass = ScenePass()) pass->InitPassState(id, PeriodEnd(content, now), now);
        cool = false;
    } else if (id == 10005) {
        data->FullChargeFuel(content.payNum);
    } else if (id >= 20002 && id <= 20004) {
        data->GetGem(content.payNum, buyNum);
    } else if (id == 20005 || id == 20006) {
        data->GetGold(content.payNum, buyNum);
    } else if (id == 30002) {
        data->BuyMagicStone(content.payNum, buyNum);
    } else if (id == 30003) {
        // The amount is fixed at 1 here; the table's first amount is not used.
        data->GetRainbowSeed(content.payNum, 1);
        cool = false;
    } else if (id == 40002) {
        data->GetBattlePass(content.payNum, buyNum);
    } else {
        cool = false;
    }
    if (cool) {
        btnLock = true;
        // Invoke finds the method by its text name, so ButtonCool must stay listed in
        // DeclareMethods under the same spelling.
        Invoke("ButtonCool", 1.0f);
    }
    // Gem packs and products priced in gems refresh the buttons as well; the gem text is updated
    // after any purchase.
    if ((id >= 20002 && id <= 20004) || content.payId == kGemPay) ResetShopButton();
    UpdateMySource();
}
