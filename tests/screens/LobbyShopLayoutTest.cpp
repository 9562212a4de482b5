// The shipped lobby's shop and pass: opened from the shortcut button, every row of the
// shop table a button on its tab, the passes locked, a purchase made offline, a piece of
// equipment bought for gems, the contents of each pass, and the texts the shop shows
// present in every language.
#include <string>
#include <vector>

#include "core/StoreManager.h"
#include "engine/http/HttpRequest.h"
#include "engine/services/PhoneServices.h"
#include "engine/ui/UiHost.h"
#include "screens/ShopPanel.h"
#include "screens/ShopPassControl.h"
#include "tests/screens/ShippedLobbyFixture.h"
#include "ui/ResourceTip.h"

namespace screentest {
namespace {

const std::string kHub = "Canvas/UIManager/";
// The trailing slash serves both uses: child names are appended directly, and the bare constant
// goes to IsShown to ask about the panel itself.
const std::string kShopPath = kHub + "ShopPanel/";

// Puts the shipped lobby behind a simulated phone store that knows every row of the shop table.
// The tests then work through the buttons' scene paths, whose names carry the row's id, such as
// ShopButton10004.
class LobbyShopLayoutTest : public ShippedLobbyFixture {
protected:
    void SetUp() override {
        ShippedLobbyFixture::SetUp();
        // The base SetUp has to come first: it provides the host that is dereferenced here.
        engine::PhoneServices::PollEachFrame(*host);
        engine::PhoneServiceSettings settings;
        ContentsManager::Shops()->IterateShops([&](const ShopContent& row) {
            // Every row gets the same price, whether or not it is sold for cash. Taken as
            // millionths, 4990000 is 4.99, and the whole part, 4, is what the first test reads in
            // "4 USD".
            settings.store.items.push_back({row.productId, 4990000, "USD"});
        });
        // Launch takes the finished settings, so the item list has to be filled before this call.
        // The fixed kNow keeps the services independent of the machine's clock.
        engine::PhoneServices::Launch(settings, uitest::kNow);
    }
    ShopPanel& Shop() { return *hub->shopPanel->GetComponent<ShopPanel>(); }
};

// Walks all four tabs. The row count is compared with the table itself and so follows it, while
// the two period products and the quoted labels are literals that must change along with the
// shipped table.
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

    // Tab 0 is the one the shop opens on, so the loop starts at 1. The number appears in the
    // frame, the button and the group: tab 2 is tabFrame2/buttons2 and must show shops2.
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

// Nothing here calls SetOffline(false), so the purchase is settled on the client. Gold is compared
// with the balance read beforehand, which keeps the check independent of what the fixture's user
// starts with.
TEST_F(LobbyShopLayoutTest, AnOfflineGemPurchaseGrantsItsGold) {
    User().SetGem(60);
    const int64_t gold = User().Gold();
    hub->ShowShopPanel(1);
    Frames(3);
    ASSERT_TRUE(driver.Click(kShopPath + "shops1/ShopButton20005"));
    ASSERT_TRUE(driver.Click(uitest::kOk));
    // The click on OK only starts the purchase; the grant is read after these frames have run.
    Frames(20);
    EXPECT_EQ(User().Gold(), gold + 6000);
    ExpectNoErrors();
}

TEST_F(LobbyShopLayoutTest, ThePassShowsItsShieldAndLocksThePasses) {
    // Both times are given relative to the game's own clock, so the state stays the same whenever
    // the test runs.
    hub->shopPass->InitPassState(30004, Data().GetTimeNowUt() + 5000, Data().GetTimeNowUt() + 100);
    EXPECT_TRUE(driver.IsShown(kHub + "shopPass/shieldButton"));
    EXPECT_FALSE(driver.IsShown(kHub + "shopPass/passRewardBtn"));
    // The lock is set before the panel is shown, and its end lies far enough ahead to hold while
    // the three seconds below run.
    Shop().SetAllPeriodProdLock(Data().GetTimeNowUt() + 5000);
    hub->ShowShopPanel(0);
    host->RunSeconds(3.0f);
    EXPECT_TRUE(driver.IsShown(kShopPath + "shops0/ShopButton10004/lockCover"));
    EXPECT_FALSE(driver.IsShown(kShopPath + "shops0/ShopButton10004/saleTag"));
    ExpectNoErrors();
}

TEST_F(LobbyShopLayoutTest, AnEquipmentProductShowsItsEquipmentAndSellsForGems) {
    // The fixture starts offline; without this line no "shop" request would reach the scripted
    // server.
    SetOffline(false);
    User().SetGem(200);
    hub->ShowShopPanel(3);
    Frames(3);
    const std::string product = kShopPath + "shops3/ShopButton40003";
    EXPECT_EQ(Shown(product + "/noteT"), "Copper Ring");
    const auto* tip = engine::UiDriver::Find(product + "/goods/buyTemBase")->GetComponent<ResourceTip>();
    EXPECT_EQ(tip->resourceType, MiniTip::ResouceType::RelicType);
    EXPECT_EQ(tip->targetId, 11);
    ASSERT_TRUE(driver.Click(product + "/goods/buyTemBase"));
    // rfind with position 0 returns 0 only when the text starts with the name, so whatever follows
    // the name in the tip is left open.
    EXPECT_EQ(Shown(kHub + "miniTip/tipScreen/comment").rfind("<Copper Ring>", 0), 0u);
    // The answer must be scripted before the purchase is clicked. The balance goes from 200 to 50,
    // the number given as "cost"; subtracting that number would have left 150.
    game.AnswerOnce("shop", testsupport::ScriptedAnswer::Json(R"({"err":0,"cost":50,"tokens":[]})"));
    ASSERT_TRUE(driver.Click(product));
    EXPECT_NE(Shown(uitest::kBase + "notice").find("Copper Ring"), std::string::npos);
    ASSERT_TRUE(driver.Click(uitest::kOk));
    Frames(20);
    // Waits for the request to finish, with 20000 as the limit, and the two frames after it let
    // the answer reach the user data and the gem label.
    host->RunUntil([] { return engine::HttpClient::Shared().InFlight() == 0; }, 20000);
    Frames(2);
    ASSERT_EQ(game.RequestsTo("shop").size(), 1u);
    EXPECT_EQ(game.RequestsTo("shop")[0].body, R"({"shopId":40003})");
    EXPECT_EQ(User().Gem(), 50);
    EXPECT_EQ(Shown(kShopPath + "gemIcon/sourceGemT"), "50");
    ExpectNoErrors();
}

TEST_F(LobbyShopLayoutTest, EachPassShowsItsContentsEvenWhileLocked) {
    // Taps go through the event system: the lock cover must not take the info button's.
    engine::AttachUi(*host);
    const std::string contents = kHub + "PassRewardPannel/";
    const std::string info = kShopPath + "shops0/ShopButton10004/infoBtn";
    Shop().SetAllPeriodProdLock(Data().GetTimeNowUt() + 5000);
    hub->ShowShopPanel(0);
    // The lobby's fade-in covers the screen for its first moments.
    host->RunSeconds(3.0f);
    ASSERT_TRUE(driver.IsShown(kShopPath + "shops0/ShopButton10004/lockCover"));
    ASSERT_TRUE(driver.PressOn(info));
    ASSERT_TRUE(driver.ReleaseOn(info));
    ASSERT_TRUE(driver.IsShown(contents));
    EXPECT_EQ(Shown(contents + "window/subjectT"), "Garden pass contents");
    // The position in this list is the slot number: rewards0 must read "x1", rewards1 "x3000" and
    // rewards2 "x5".
    const std::vector<std::string> counts = {"x1", "x3000", "x5"};
    for (size_t k = 0; k < counts.size(); ++k) {
        EXPECT_EQ(Shown(contents + "window/rewardGroup/rewards" + std::to_string(k) + "/itemNumT"), counts[k]);
    }
    ASSERT_TRUE(driver.Click(contents + "window/closeBtn"));
    EXPECT_FALSE(driver.IsShown(contents));

    // The second pass goes through the same contents window, so its title also proves that the
    // window is filled anew for each pass.
    ASSERT_TRUE(driver.Click(kShopPath + "tabFrame2/buttons2"));
    ASSERT_TRUE(driver.Click(kShopPath + "shops2/ShopButton30004/infoBtn"));
    EXPECT_EQ(Shown(contents + "window/subjectT"), "Magic pass contents");
    ExpectNoErrors();
}

TEST_F(LobbyShopLayoutTest, TheShopsTextsAreShippedInEveryLanguage) {
    // These ids are listed by hand, so a new fixed text has to be added here. The rows' own notes
    // are appended from the table below and need no upkeep.
    std::vector<int32_t> ids = {1015, 1016, 1020014, 1020015, 1020016, 1020017, 1020018, 1020019, 1020020,
                                1020025, 1020026, 1020027, 1020028};
    for (const ShopContent& row : ContentsManager::Shops()->shops) ids.push_back(row.noteTxtId);
    ExpectShippedInEveryLanguage(ids);
}

}  // namespace
}  // namespace screentest
