#pragma once
// The shop screen: tabs of product pages. It checks a purchase before any request
// (linked account for store products, full stamina, free bag slots, enough gems), sends
// "shop", or "shop-check" then the store purchase whose "shop-google" answer delivers
// the goods, counts purchases against their limits and locks the period products while
// a pass runs. The store's prices are never drawn before its catalogue is in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/content/ItemContents.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "screens/ShopButton.h"

class ShopPanel : public engine::Behaviour {
public:
    static constexpr int32_t kCashPay = 111;
    static constexpr int32_t kGemPay = 84;
    static constexpr int8_t kPeriodType = 3;

    // Tab buttons and their pages, in tab order.
    std::vector<engine::Ref<engine::SceneObject>> buttons;
    std::vector<engine::Ref<engine::SceneObject>> shops;
    engine::Ref<engine::Text> sourceGemT;
    std::vector<engine::Ref<ShopButton>> periodProds;
    FIELDS(buttons, shops, sourceGemT, periodProds)

    std::vector<engine::Ref<engine::Image>> frames;
    std::vector<engine::Ref<ShopButton>> allProducts;
    glm::vec3 ogScale{1.0f};
    glm::vec4 deselectColor{0.0f, 0.0f, 0.0f, 0.5f};
    // The product of the purchase under way.
    std::optional<ShopContent> curShopContent;
    bool isLoaded = false;
    // Set for a second after an offline grant; nothing reads it.
    bool btnLock = false;
    // The tab shown last; -1 before the shop first opens.
    int32_t curSelect = -1;

    void InitShop(int32_t select);
    void SetShop(int32_t step);
    void UpdateMySource();
    void ResetShopButton();
    void UpdateShopComponent();
    void SetShopButton(const ShopContent& content);
    void RunBuyAction();
    void CancleShopButton() { curShopContent.reset(); }
    void SetAllPeriodProdLock(int32_t endTime);
    void SetCountLock(int32_t shopId);
    void Server_OnShop(const std::string& json);
    void Server_OnShopCheck(const std::string& json);
    void Server_OnShopGoogle(const std::string& json);
    void FailIAPPurchase();
    void HideShopPanel();
    void ButtonCool() { btnLock = false; }
    // A routine stops with its object: a shop hidden mid-wait waits again when it opens.
    void OnDisable() override { waitingStore = false; }

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("SetShop", &ShopPanel::SetShop);
        t.Add("HideShopPanel", &ShopPanel::HideShopPanel);
        t.Add("ButtonCool", &ShopPanel::ButtonCool);
        t.Add("WaitStoreCatalogue", &ShopPanel::WaitStoreCatalogue);
    }

    // Hides the products until the store's catalogue is in, then shows and refreshes them.
    engine::Routine WaitStoreCatalogue();

private:
    void Init();
    void ShowState(int32_t state);
    void RunOfflineBuy(const ShopContent& content);
    void ApplyStorePurchase(const ShopContent& row, int32_t now);
    void SetProductsShown(bool shown);
    static bool StoreRefuses();
    void InitAllButtons();
    void RefreshAfterPurchase();

    bool waitingStore = false;
};
