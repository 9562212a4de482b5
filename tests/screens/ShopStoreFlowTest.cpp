// Store products from the tap to the goods: "shop-check", the simulated store's
// purchase, "shop-google" against the loopback game server, the store's confirmation,
// counting and the pass start; purchases left open are delivered when the shop opens.
#include <string>
#include <vector>

#include "tests/screens/ShopFixture.h"

namespace screentest {
namespace {

using State = MessagePanel::State;
using testsupport::ScriptedAnswer;

const char* kDelivered = R"({"err":0,"plants":[{"id":9001,"unit":1102,"rank":1}],"tokens":[{"type":84,"num":1300}]})";

class ShopStoreFlowTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        Data().SetMailAddress("player@example.com");
    }
    // A tap on a store product, through the store to the last answer.
    void Buy(int32_t id) {
        ASSERT_TRUE(driver.Click(Product(id)));
        Settle();
        Settle();
    }
    std::vector<engine::ReceiptEntry> Open() { return engine::PhoneServices::Store().OpenPurchases(); }
    bool SentFor(const std::string& path, int32_t id, size_t index = 0) {
        const auto requests = game.RequestsTo(path);
        return index < requests.size() &&
               requests[index].body.find("\"shopId\":" + std::to_string(id)) != std::string::npos;
    }
    // The store's purchase of the gem product left open by a refused answer; then a new start.
    void LeaveAPurchaseOpenAndRestart() {
        game.AnswerOnce("shop-google", ScriptedAnswer::Json(R"({"err":9})"));
        OpenShop(1);
        Buy(20002);
        ASSERT_EQ(Open().size(), 1u);
        StoreManager::ResetForNewRun();
        LaunchStore();
        game.ClearRequests();
    }
};

TEST_F(ShopStoreFlowTest, AValidAnswerConfirmsThePurchaseAndItsGoodsAreCounted) {
    SetStoredCount(20002, 2);
    OpenShop(1);
    game.AnswerOnce("shop-google", ScriptedAnswer::Json(kDelivered));
    Buy(20002);
    ASSERT_TRUE(SentFor("shop-check", 20002));
    ASSERT_TRUE(SentFor("shop-google", 20002));
    EXPECT_NE(game.RequestsTo("shop-google")[0].body.find("simtoken-1-farm_gem_1200"), std::string::npos);
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(User().Gem(), 1300);
    EXPECT_NE(User().GetPlant(9001), nullptr);
    // One below the limit: the counted purchase sells it out.
    EXPECT_EQ(StoredCount(20002), 3);
    EXPECT_EQ(Button(20002).useCount, 0);
    EXPECT_TRUE(driver.IsShown(Product(20002) + "/lockCover"));
    EXPECT_EQ(Shown(kShop + "sourceGemT"), "1300");
}

TEST_F(ShopStoreFlowTest, ACountAtTheSentinelIsNeverRaised) {
    SetStoredCount(20002, 100);
    OpenShop(1);
    game.AnswerOnce("shop-google", ScriptedAnswer::Json(kDelivered));
    Buy(20002);
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(StoredCount(20002), 100);
    EXPECT_EQ(Button(20002).useCount, 3);
}

TEST_F(ShopStoreFlowTest, AnErrorAnswerLeavesThePurchaseOpenAndTheGoodsUntouched) {
    OpenShop(1);
    game.AnswerOnce("shop-google", ScriptedAnswer::Json(R"({"err":9})"));
    Buy(20002);
    ASSERT_TRUE(SentFor("shop-google", 20002));
    EXPECT_EQ(Open().size(), 1u);
    EXPECT_EQ(User().Gem(), 100);
    EXPECT_EQ(StoredCount(20002), 0);
    EXPECT_EQ(Popup().curState, State::ReturnTitle);
}

TEST_F(ShopStoreFlowTest, ARefusedCheckStartsNoStorePurchase) {
    OpenShop(1);
    game.AnswerOnce("shop-check", ScriptedAnswer::Json(R"({"err":2})"));
    Buy(20002);
    EXPECT_EQ(Popup().curState, State::CanNotPurchase);
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(game.RequestsTo("shop-google").empty());
}

// A store that cannot set itself up keeps no product back: those paid in gems sell as
// ever, and a store product says it cannot be bought when tapped, in both modes.
TEST_F(ShopStoreFlowTest, AStoreThatFailsToSetUpRefusesItsProductsWhereTheyAreTried) {
    StoreManager::ResetForNewRun();
    engine::PhoneServiceSettings closed;
    closed.store.available = false;
    engine::PhoneServices::Launch(closed, uitest::kNow);
    OpenShop(1);
    EXPECT_TRUE(driver.IsShown(Product(20005)));
    EXPECT_TRUE(driver.IsShown(Product(20002)));
    EXPECT_EQ(Label(20002, "price/payCashT"), "");
    ASSERT_TRUE(driver.Click(Product(20002)));
    EXPECT_EQ(Popup().curState, State::FailedPurchase);
    EXPECT_TRUE(game.RequestsTo("shop-check").empty());
    Popup().HideMessagePanel();
    SetOffline(true);
    User().SetGem(0);
    ASSERT_TRUE(driver.Click(Product(20002)));
    EXPECT_EQ(Popup().curState, State::FailedPurchase);
    EXPECT_EQ(User().Gem(), 0);
}

TEST_F(ShopStoreFlowTest, TheAnswerCountsThePurchasesOwnRowNotALaterTap) {
    OpenShop(1);
    game.Hold("shop-google");
    game.AnswerOnce("shop-google", ScriptedAnswer::Json(kDelivered));
    ASSERT_TRUE(driver.Click(Product(20002)));
    ASSERT_TRUE(host->RunUntil([this] { return !game.RequestsTo("shop-google").empty(); }, 2000));
    // Another product is tapped while the answer is on its way.
    ASSERT_TRUE(driver.Click(Product(20005)));
    EXPECT_EQ(shop->curShopContent->id, 20005);
    game.Release("shop-google");
    Settle();
    EXPECT_EQ(StoredCount(20002), 1);
    EXPECT_EQ(StoredCount(20005), 0);
    EXPECT_EQ(Button(20002).useCount, 2);
    EXPECT_EQ(Button(20005).useCount, 2);
    EXPECT_TRUE(Open().empty());
}

TEST_F(ShopStoreFlowTest, APurchaseHandedOverAtStartUpIsDeliveredWhenTheShopOpens) {
    LeaveAPurchaseOpenAndRestart();
    // The title makes the store for a new player: it hands the purchase over before the
    // new start's lobby has built its shop.
    shop->isLoaded = false;
    StoreManager::Create();
    Frames(3);
    EXPECT_TRUE(game.RequestsTo("shop-google").empty());
    ASSERT_EQ(StoreManager::Instance->WaitingPurchases().size(), 1u);

    game.AnswerOnce("shop-google", ScriptedAnswer::Json(kDelivered));
    OpenShop(1);
    Settle();
    ASSERT_TRUE(SentFor("shop-google", 20002));
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(User().Gem(), 1300);
    EXPECT_EQ(StoredCount(20002), 1);
    EXPECT_TRUE(StoreManager::Instance->WaitingPurchases().empty());
}

TEST_F(ShopStoreFlowTest, TheStoreTheShopStartsHandsOverWhatWasLeftOpen) {
    LeaveAPurchaseOpenAndRestart();
    game.AnswerOnce("shop-google", ScriptedAnswer::Json(kDelivered));
    // The lobby of the new start builds its shop, which makes the store itself.
    shop->HideShopPanel();
    shop->isLoaded = false;
    OpenShop(0);
    Settle();
    ASSERT_TRUE(SentFor("shop-google", 20002));
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(StoredCount(20002), 1);
}

TEST_F(ShopStoreFlowTest, APassStartsItsControlAndLocksEveryPass) {
    OpenShop(0);
    const int32_t now = Now();
    game.AnswerOnce("shop-google", ScriptedAnswer::Json(R"({"err":0,"plants":[],"tokens":[]})"));
    Buy(10004);
    ASSERT_TRUE(SentFor("shop-google", 10004));
    const int32_t end = now + 4 * 86400;
    EXPECT_EQ(Popup().curState, State::GetPeriodItems);
    EXPECT_EQ(StoredCount(10004), 1);
    EXPECT_EQ(User().DeliveryUt(), now);
    EXPECT_EQ(pass->passId, 10004);
    EXPECT_EQ(pass->passUt, end);
    for (int32_t id : {10004, 30004}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Button(id).isLock);
        EXPECT_EQ(Button(id).endLockTime, end);
        EXPECT_FALSE(Interactable(id));
    }
    EXPECT_TRUE(Open().empty());
}

}  // namespace
}  // namespace screentest
