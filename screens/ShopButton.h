#pragma once
// One product of the shop: its price (tokens, or the store's local price), its goods
// and bonus seeds, its purchase limit and the cover that shows it sold out or locked
// with a countdown. Each button builds itself on its first refresh.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/content/ItemContents.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

class ShopPanel;

// The game clock the shop's locks and the pass run on; the device clock once the root is gone.
int32_t ShopNowUt();

// A bonus seed slot of a product: the seed's face; a tap shows its tip or its card.
class BonusSeedInfo : public engine::Behaviour {
public:
    engine::Ref<engine::Image> face;
    int32_t seedUnitId = 0;
    FIELDS(face, seedUnitId)

    void SetInfo(int32_t unitId, int32_t num);
    void ShowSeedInfo();

    static void DeclareMethods(engine::MethodTable& t) { t.Add("ShowSeedInfo", &BonusSeedInfo::ShowSeedInfo); }
};

// Kept as the table knows it; nothing reads it.
struct ShopButtonParam {
    int32_t id = 0;
    int32_t type = 0;
    int32_t payTem = 0;
    int32_t payNum = 0;
    std::vector<int32_t> buyTems;
    std::vector<int32_t> buyNums;
    int32_t coverId = 0;
};

class ShopButton : public engine::Behaviour {
public:
    static constexpr int32_t kStaminaShop = 10002;
    static constexpr int32_t kPlantBagShop = 10003;
    // A stored count from here up is never subtracted from the limit.
    static constexpr int32_t kCountSentinel = 100;

    int32_t shopId = 0;
    engine::Ref<engine::SceneObject> saleTag;
    engine::Ref<engine::Image> payTem;
    engine::Ref<engine::Text> payNumT;
    engine::Ref<engine::Text> payCashT;
    glm::vec4 confirmC{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 rejectC{1.0f, 0.3f, 0.3f, 1.0f};
    engine::Ref<engine::Text> noteT;
    std::vector<engine::Ref<BonusSeedInfo>> bonusBtns;
    // The first goods slot: an icon with its tip anchor and, below it, its count text.
    engine::Ref<engine::SceneObject> buyTemBase;
    engine::Ref<engine::Text> lockTimeT;
    bool forceSoldout = false;
    FIELDS(shopId, saleTag, payTem, payNumT, payCashT, confirmC, rejectC, noteT, bonusBtns, buyTemBase, lockTimeT,
           forceSoldout)

    ShopContent shopParam;
    std::vector<engine::Ref<engine::SceneObject>> allBuyTems;
    int32_t useCount = 0;
    bool isLock = false;
    int32_t endLockTime = 0;
    engine::Ref<engine::SceneObject> lockCover;
    std::string lockHeadS;
    float timer = 0.0f;
    bool isNotUse = false;
    bool isLoaded = false;
    // The panel that collected it; taps go there.
    engine::Ref<ShopPanel> shop;

    void Update() override;

    void Init();
    void InitButton();
    void ResetButton();
    void RunShopButton();
    void LockShopButton(int32_t lockTime);
    void SetSoldOut();
    void SetLimitCount();
    void SetSaleTag(bool show);
    void SetPayValueText(bool isCash);
    void SetPaySourceColor(int32_t temId, int32_t temNum);
    // The gem price of the next bag extension; 0 once the bag is at its largest.
    static int32_t GetSeedBagPay();

    static void DeclareMethods(engine::MethodTable& t) { t.Add("RunShopButton", &ShopButton::RunShopButton); }

private:
    engine::Button* MyButton() const;
    void SetInteractable(bool on) const;
    void BuildGoodsSlots();
    void DrawPrice();
    void DrawGoods();
    void DrawEquipment(int32_t equipId);
    void DrawGoodsSlot(size_t index, int32_t item, bool withCount);
    void DrawLockTime();
};
