/*
 * Builds a working shop inside the shared screen scene. SetUp loads the shop and text tables,
 * launches the simulated store, then creates the panel and the pass control and hands both to the
 * hub. Product rows, page layout and the Product path helper share the same ids, so the three have
 * to change together. Tests seed User() records first, open the shop with OpenShop, tap through
 * the driver and read results back through the lookup helpers. The device clock stands still until
 * ClockFollowsFrames is called, which keeps times taken with Now() exact across frames.
 */
#pragma once
// The shop screen built in code with the names the shipped layout uses: two pages of
// product buttons over a small shop table, the store simulator selling its store
// products, the client's production links (the store reaches the shop through them)
// and the loopback game server answering the shop's requests.
#include <string>
#include <vector>

#include "core/StoreManager.h"
#include "engine/services/PhoneServices.h"
#include "screens/ShopButton.h"
#include "screens/ShopPanel.h"
#include "screens/ShopPassControl.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/ProductionLinks.h"
#include "ui/ResourceTip.h"

namespace screentest {

// 10004 and 30004 are the passes, 10004, 30004 and 20002 store products, 40003 a piece
// of equipment.
inline constexpr const char* kShopRows = R"({"shops":[
  {"id":10002,"type":1,"payId":84,"payNum":10,"buyIds":[106],"buyNums":[10],"noteTxtId":1021002},
  {"id":10003,"type":1,"payId":84,"payNum":0,"buyIds":[121],"buyNums":[5],"noteTxtId":1021003},
  {"id":10004,"type":3,"limitCount":1,"payScheduleCount":4,"payScheduleTime":86400,"payId":111,"payNum":5,
   "buyIds":[131,43,84],"buyNums":[1,500,5],"noteTxtId":1021004,"productId":"farm_pass_garden"},
  {"id":30004,"type":3,"limitCount":1,"payScheduleCount":7,"payScheduleTime":86400,"payId":111,"payNum":9,
   "buyIds":[132,86],"buyNums":[1,3],"noteTxtId":1021005,"productId":"farm_pass_magic"},
  {"id":20002,"type":1,"limitCount":3,"payId":111,"payNum":10,"buyIds":[84],"buyNums":[1200],
   "noteTxtId":1021006,"productId":"farm_gem_1200"},
  {"id":20005,"type":1,"limitCount":2,"payId":84,"payNum":50,"buyIds":[43],"buyNums":[6000],"noteTxtId":1021007},
  {"id":30003,"type":0,"payId":84,"payNum":20,"buyIds":[90],"buyNums":[1],"noteTxtId":1021008},
  {"id":40002,"type":1,"payId":84,"payNum":30,"buyIds":[86,101],"buyNums":[5,7],"noteTxtId":1021009,
   "bonusIds":[1102,1104],"bonusNums":[1,1]},
  {"id":40003,"type":4,"payId":84,"payNum":150,"buyIds":[1],"buyNums":[1],"noteTxtId":1021009}]})";

// Ends in a slash so that child names can be appended directly.
inline const std::string kShop = "Canvas/UIManager/ShopPanel/";
// A product's path: page 0 holds the first four rows, page 1 the rest.
inline std::string Product(int32_t id) {
    // These ids repeat the first page listed in BuildShop. Product(20002), for example, gives
    // Canvas/UIManager/ShopPanel/shops1/ShopButton20002.
    const bool first = id == 10002 || id == 10003 || id == 10004 || id == 30004;
    return kShop + "shops" + (first ? "0" : "1") + "/ShopButton" + std::to_string(id);
}

// The plain fixture's texts with the shop's labels and notes ("#1015"), the pass
// contents' subject and day counts.
inline std::string ShopTexts() {
    std::string table = uitest::TextTable();
    // Cuts off the closing "]}" so rows can be appended; the return puts it back. This relies on
    // the base table ending in exactly those two characters and holding at least one row, because
    // each added row starts with a comma.
    table.resize(table.size() - 2);
    // The value goes into the JSON unescaped, so it must hold no quotes or backslashes.
    auto add = [&table](int32_t id, const std::string& value) {
        table += R"(,{"id":)" + std::to_string(id) + R"(,"type":0,"value":[")" + value + R"("]})";
    };
    for (int32_t id : {1015, 1016, 1020014, 1020015, 1020025, 1020026, 1020027}) add(id, uitest::Label(id));
    add(1020028, "{0} contents");
    for (int32_t id = 1021002; id <= 1021009; ++id) add(id, uitest::Label(id));
    add(105, "{0}d {1}h {2}m");
    return table + "]}";
}

class ShopFixture : public ScreensFixture {
protected:
    // The tables come first and the player's values last. A bag of 20 and 100 gems are the
    // baseline for the tests: 20005 at 50 gems is affordable, while the bag extension at 200 is
    // not.
    void SetUp() override {
        SetUpWith({{"tables/shop_table", kShopRows}, {"tables/text_table_en", ShopTexts()}});
        // Ties the phone services to the host's frames, which is why OpenShop runs some before
        // anyone reads a store price.
        engine::PhoneServices::PollEachFrame(*host);
        LaunchStore();
        BuildShop();
        BuildPass();
        User().SetUnitBagSize(20);
        User().SetGem(100);
    }

    // A fresh start of the app's store, which keeps what it left open in the data folder.
    void LaunchStore() {
        engine::PhoneServiceSettings settings;
        // The ids must equal the productId values in kShopRows. Prices are in millionths of the
        // currency unit: 12990000 is 12.99, which the shop shows as "12 USD".
        settings.store.items = {{"farm_pass_garden", 4990000, "USD"},
                                {"farm_pass_magic", 9990000, "USD"},
                                {"farm_gem_1200", 12990000, "USD"}};
        engine::PhoneServices::Launch(settings, uitest::kNow);
    }

    // Child names here are part of the paths that Label and the driver look up, so renaming one
    // breaks the lookups and not the build.
    ShopButton* MakeProduct(engine::SceneObject* page, int32_t id, float y) {
        engine::SceneObject* object = Object("ShopButton" + std::to_string(id), page, {300.0f, 200.0f});
        object->SetLocalPosition({0.0f, y, 0.0f});
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<engine::Button>();
        auto* product = object->AddComponent<ShopButton>();
        product->shopId = id;
        // The button and the product sit on the same object, so the captured pointer is good for
        // as long as the button can be tapped.
        button->onClick.AddListener([product] { product->RunShopButton(); });
        engine::SceneObject* price = Object("price", object);
        product->payTem = ImageAt("payTem", price);
        product->payNumT = TextAt("payNumT", price);
        product->payCashT = TextAt("payCashT", price);
        engine::SceneObject* goods = Object("goods", object);
        // Only one slot is built. For a product with several goods the shop makes the others
        // itself, named buyTemBase1 and so on.
        engine::SceneObject* slot = Object("buyTemBase", goods, {80.0f, 80.0f});
        slot->AddComponent<engine::Image>();
        slot->AddComponent<ResourceTip>();
        TextAt("num", slot);
        product->buyTemBase = slot;
        // Two bonus slots are enough for the longest bonus list in the table, the one of 40002.
        for (int k = 0; k < 2; ++k) {
            engine::SceneObject* bonus = Object("bonusBtns" + std::to_string(k), goods);
            auto* info = bonus->AddComponent<BonusSeedInfo>();
            info->face = ImageAt("face", bonus);
            bonus->AddComponent<ResourceTip>();
            product->bonusBtns.push_back(info);
        }
        product->noteT = TextAt("noteT", object);
        product->saleTag = Object("saleTag", object);
        engine::SceneObject* cover = Object("lockCover", object);
        product->lockTimeT = TextAt("lockTimeT", Object("lockBack", cover));
        cover->SetActive(false);
        return product;
    }

    void BuildShop() {
        engine::SceneObject* object = Object("ShopPanel", hub->Owner());
        shop = object->AddComponent<ShopPanel>();
        shop->sourceGemT = TextAt("sourceGemT", object);
        // The page order gives the tab numbers. Product() has to be kept in step with the first
        // list.
        const std::vector<std::vector<int32_t>> pages = {{10002, 10003, 10004, 30004},
                                                          {20002, 20005, 30003, 40002, 40003}};
        for (size_t p = 0; p < pages.size(); ++p) {
            engine::SceneObject* frame = ImageAt("tabFrame" + std::to_string(p), object)->Owner();
            // A copy per round, so each tab's listener keeps its own page number.
            const int step = static_cast<int>(p);
            shop->buttons.push_back(ButtonAt("buttons", frame, [this, step] { shop->SetShop(step); })->Owner());
            engine::SceneObject* page = Object("shops" + std::to_string(p), object);
            shop->shops.push_back(page);
            float y = 0.0f;
            for (int32_t id : pages[p]) {
                // The step is taken before the call, so the first product sits at -250 and the
                // second at -500.
                ShopButton* product = MakeProduct(page, id, y -= 250.0f);
                // Passes are also listed in periodProds, the group that SetAllPeriodProdLock locks
                // together.
                if (id == 10004 || id == 30004) shop->periodProds.push_back(product);
            }
        }
        ButtonAt("closeBtn", object, [this] { shop->HideShopPanel(); });
        // The panel starts hidden, as it does in the lobby, until the hub shows it.
        object->SetActive(false);
        hub->shopPanel = object;
    }

    void BuildPass() {
        engine::SceneObject* object = Object("shopPass", hub->Owner());
        pass = object->AddComponent<ShopPassControl>();
        engine::SceneObject* shield = Object("shieldButton", object);
        shield->AddComponent<engine::Image>();
        shield->AddComponent<ResourceTip>();
        TextAt("passTimeT", shield);
        pass->shieldButton = shield;
        pass->passRewardBtn = ButtonAt("passRewardBtn", object, [this] { pass->RunPassReward(); })->Owner();
        pass->rewardCon = Object("rewardCon", object);
        // The hub holds the control itself here, while for the shop it holds the scene object.
        hub->shopPass = pass;
    }

    // Opens the shop on a tab and lets the store's catalogue come in.
    void OpenShop(int tab = 0) {
        hub->ShowShopPanel(tab);
        Frames(3);
    }
    // Needs a shop that has been opened, since BuildShop leaves allProducts for the panel to fill.
    // An unknown id records a failure and returns the first product, so the test can run on to its
    // end.
    ShopButton& Button(int32_t id) {
        for (const auto& product : shop->allProducts) {
            if (product && product->shopId == id) return *product;
        }
        ADD_FAILURE() << "no product " << id;
        return *shop->allProducts.front();
    }
    // Returns -1 when there is no record, which differs from a record whose count is 0. The first
    // record with the id wins.
    int32_t StoredCount(int32_t id) {
        for (const ShopData& record : User().GetShotDatas()) {
            if (record.id == id) return record.count;
        }
        return -1;
    }
    // Appends without looking for an older record, so call it once per id and before the shop is
    // first opened.
    void SetStoredCount(int32_t id, int32_t count) {
        ShopData record;
        record.id = id;
        record.count = count;
        User().GetShotDatas().push_back(record);
    }
    // In seconds; a day is 86400.
    int32_t Now() { return Data().GetTimeNowUt(); }
    // The device clock moves with the frames from here on.
    void ClockFollowsFrames() { static_cast<engine::ManualClock&>(host->GetClock()).SetFollowFrames(true); }
    // Reads the button's own flag, whether or not its page is the one shown.
    bool Interactable(int32_t id) { return Button(id).Owner()->GetComponent<engine::Button>()->interactable; }
    std::string Label(int32_t id, const std::string& child) { return Shown(Product(id) + "/" + child); }

    // Constructed with the fixture, so it exists before SetUp launches the store.
    testsupport::ProductionLinks productionLinks;
    // Both pointers are set by SetUp and refer to components that belong to scene objects.
    ShopPanel* shop = nullptr;
    ShopPassControl* pass = nullptr;
};

}  // namespace screentest
