// The shipped lobby's shop and pass: opened from the shortcut button, every row of the
// shop table a button on its tab, the passes locked, a purchase made offline, and the
// texts the shop shows present in every language.
#include <set>
#include <string>
#include <vector>

#include "core/StoreManager.h"
#include "engine/services/PhoneServices.h"
#include "screens/ShopPanel.h"
#include "screens/ShopPassControl.h"
#include "tests/screens/ShippedLobbyFixture.h"

namespace screentest {
namespace {

const std::string kHub = "Canvas/UIManager/";
const std::string kShopPath = kHub + "ShopPanel/";

class LobbyShopLayoutTest : public ShippedLobbyFixture {
protected:
    void SetUp() override {
        ShippedLobbyFixture::SetUp();
        engine::PhoneServices::PollEachFrame(*host);
        engine::PhoneServiceSettings settings;
        ContentsManager::Shops()->IterateShops([&](const ShopContent& row) {
            settings.store.items.push_back({row.productId, 4990000, "USD"});
        });
        engine::PhoneServices::Launch(settings, uitest::kNow);
    }
    ShopPanel& Shop() { return *hub->shopPanel->GetComponent<ShopPanel>(); }
};

TEST_F(LobbyShopLayoutTest, TheShortcutOpensTheShopWithEveryRowOnItsTab) {
    ASSERT_TRUE(driver.Click(kHub + "shortCutGroup/shopBtn"));
    Frames(3);
    ASSERT_TRUE(driver.IsShown(kShopPath));
    EXPECT_EQ(Shown(kShopPath + "title"), "Shop");
    EXPECT_EQ(Shown(kShopPath + "tabFrame1/buttons1/label"), "Gold");
    EXPECT_TRUE(driver.IsShown(kShopPath + "shops0"));
    size_t rows = ContentsManager::Shops()->shops.size();
    EXPECT_EQ(Shop().allProducts.size(), rows);
    EXPECT_EQ(Shop().periodProds.size(), 2u);
    EXPECT_EQ(Shown(kShopPath + "shops0/ShopButton10004/price/payCashT"), "4 USD");
    EXPECT_EQ(Shown(kShopPath + "shops0/ShopButton10002/noteT"), " Stamina refill");

    for (int tab = 1; tab < 4; ++tab) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(driver.Click(kShopPath + "tabFrame" + std::to_string(tab) + "/buttons" + std::to_string(tab)));
        EXPECT_TRUE(driver.IsShown(kShopPath + "shops" + std::to_string(tab)));
        EXPECT_FALSE(driver.IsShown(kShopPath + "shops0"));
        if (tab != 1) continue;
        EXPECT_EQ(Shown(kShopPath + "shops1/ShopButton20004/goods/buyTemBase1/num"), "x20");
        EXPECT_TRUE(driver.IsShown(kShopPath + "shops1/ShopButton20004/goods/bonusBtns0"));
    }
    ASSERT_TRUE(driver.Click(kShopPath + "closeBtn"));
    EXPECT_FALSE(driver.IsShown(kShopPath));
    ExpectNoErrors();
}

TEST_F(LobbyShopLayoutTest, AnOfflineGemPurchaseGrantsItsGold) {
    User().SetGem(60);
    const int64_t gold = User().Gold();
    hub->ShowShopPanel(1);
    Frames(3);
    ASSERT_TRUE(driver.Click(kShopPath + "shops1/ShopButton20005"));
    ASSERT_TRUE(driver.Click(uitest::kOk));
    Frames(20);
    EXPECT_EQ(User().Gold(), gold + 6000);
    ExpectNoErrors();
}

TEST_F(LobbyShopLayoutTest, ThePassShowsItsShieldAndLocksThePasses) {
    hub->shopPass->InitPassState(30004, Data().GetTimeNowUt() + 5000, Data().GetTimeNowUt() + 100);
    EXPECT_TRUE(driver.IsShown(kHub + "shopPass/shieldButton"));
    EXPECT_FALSE(driver.IsShown(kHub + "shopPass/passRewardBtn"));
    Shop().SetAllPeriodProdLock(Data().GetTimeNowUt() + 5000);
    hub->ShowShopPanel(0);
    Frames(3);
    EXPECT_TRUE(driver.IsShown(kShopPath + "shops0/ShopButton10004/lockCover"));
    EXPECT_FALSE(driver.IsShown(kShopPath + "shops0/ShopButton10004/saleTag"));
    ExpectNoErrors();
}

TEST_F(LobbyShopLayoutTest, TheShopsTextsAreShippedInEveryLanguage) {
    std::vector<int32_t> ids = {1015, 1016, 1020014, 1020015, 1020016, 1020017, 1020018, 1020019, 1020020,
                                1020025, 1020026, 1020027, 1020028};
    for (const ShopContent& row : ContentsManager::Shops()->shops) ids.push_back(row.noteTxtId);
    for (const char* lang : {"en", "kr", "jp"}) {
        const std::set<int32_t> shipped = ShippedTextIds(lang);
        for (int32_t id : ids) EXPECT_TRUE(shipped.count(id)) << lang << " " << id;
    }
}

}  // namespace
}  // namespace screentest
