// The shop through its controls: tabs, prices and goods, purchase limits, the period
// lock and its countdown, the refusals before any request, gem purchases with "shop",
// the wait for the store's catalogue and the offline grants.
#include <functional>
#include <string>
#include <vector>

#include "screens/UnitUpgradePannel.h"
#include "tests/screens/ShopFixture.h"

namespace screentest {
namespace {

using uitest::kOk;
using State = MessagePanel::State;

class ShopPanelTest : public ShopFixture {
protected:
    // The popup's confirm pumps before its action runs.
    void Confirm() {
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(driver.Click(kOk));
        Frames(20);
    }
};

// Starts on the second tab and goes back to the first, so each frame is seen both marked and
// unmarked.
TEST_F(ShopPanelTest, TabsShowOnePageAndMarkTheirFrame) {
    OpenShop(1);
    EXPECT_FALSE(driver.IsShown(kShop + "shops0"));
    EXPECT_TRUE(driver.IsShown(kShop + "shops1"));
    EXPECT_EQ(shop->frames[1]->color, glm::vec4(1.0f));
    EXPECT_EQ(shop->frames[0]->color, shop->deselectColor);
    // The selected frame is enlarged by a tenth, and line by line below it must shrink back to 1.0
    // when the other tab is chosen.
    EXPECT_FLOAT_EQ(shop->frames[1]->Owner()->LocalScale().x, 1.1f);
    ASSERT_TRUE(driver.Click(kShop + "tabFrame0/buttons"));
    EXPECT_TRUE(driver.IsShown(kShop + "shops0"));
    EXPECT_FALSE(driver.IsShown(kShop + "shops1"));
    EXPECT_FLOAT_EQ(shop->frames[0]->Owner()->LocalScale().x, 1.1f);
    EXPECT_FLOAT_EQ(shop->frames[1]->Owner()->LocalScale().x, 1.0f);
    EXPECT_EQ(Shown(kShop + "sourceGemT"), "100");
    // Four products on the first page and five on the second: products of the hidden page are
    // counted too.
    EXPECT_EQ(shop->allProducts.size(), 9u);
}

TEST_F(ShopPanelTest, PricesAndGoodsOfEachKindOfProduct) {
    // 40 gems lie between the two prices compared below: too few for 20005 at 50, enough for 40002
    // at 30.
    User().SetGem(40);
    OpenShop(1);
    // A store product shows the store's price, whole units and currency, and no token icon.
    EXPECT_EQ(Label(20002, "price/payCashT"), "12 USD");
    EXPECT_FALSE(driver.IsShown(Product(20002) + "/price/payNumT"));
    EXPECT_FALSE(driver.IsShown(Product(20002) + "/price/payTem"));
    EXPECT_EQ(Label(20002, "noteT"), "x1200 #1021006");
    // A gem product the player cannot pay for takes the refusal colour.
    EXPECT_EQ(Label(20005, "price/payNumT"), "x50");
    EXPECT_FALSE(driver.IsShown(Product(20005) + "/price/payCashT"));
    EXPECT_EQ(Button(20005).payNumT->color, Button(20005).rejectC);
    EXPECT_EQ(Label(20005, "noteT"), "x6000 #1021007");
    // Several goods: each slot counts its own, the bonus seeds show, the note stands alone.
    EXPECT_EQ(Button(40002).payNumT->color, Button(40002).confirmC);
    EXPECT_EQ(Label(40002, "goods/buyTemBase/num"), "x5");
    EXPECT_EQ(Label(40002, "goods/buyTemBase1/num"), "x7");
    // The second entry of the row's bonusIds, so the seeds keep the order of the table.
    EXPECT_EQ(Button(40002).bonusBtns[1]->seedUnitId, 1104);
    EXPECT_TRUE(driver.IsShown(Product(40002) + "/goods/bonusBtns1"));
    EXPECT_EQ(Label(40002, "noteT"), "#1021009");
    // A row of type 0 is not offered.
    EXPECT_EQ(Label(30003, "noteT"), "#1020014");
    EXPECT_FALSE(Interactable(30003));
    EXPECT_FALSE(driver.IsShown(Product(30003) + "/price"));
    EXPECT_FALSE(driver.IsShown(Product(30003) + "/goods"));
    // Equipment: its own icon and name, and the relic tip.
    EXPECT_EQ(Label(40003, "noteT"), "relic1");
    EXPECT_EQ(Button(40003).buyTemBase->GetComponent<ResourceTip>()->resourceType, MiniTip::ResouceType::RelicType);
    // The row buys one piece, but equipment shows no count.
    EXPECT_EQ(Label(40003, "goods/buyTemBase/num"), "");

    ASSERT_TRUE(driver.Click(kShop + "tabFrame0/buttons"));
    // The leading space belongs to the expected text: no amount is put before this note, unlike
    // the "+5" of the bag product.
    EXPECT_EQ(Label(10002, "noteT"), " #1021002");
    EXPECT_EQ(Label(10003, "noteT"), "+5 #1021003");
    // The bag extension is priced from the bag: (20 - 10) / 5 x 100.
    EXPECT_EQ(Label(10003, "price/payNumT"), "x200");
    // A pass's goods are laid out to the right, a fifth of the button's width apart.
    const auto& slots = Button(10004).allBuyTems;
    // One slot for each of the row's goods 131, 43 and 84.
    ASSERT_EQ(slots.size(), 3u);
    // The button is 300 wide, so a step is 300 / 5 = 60, and the third slot lies two steps, or
    // 120, from the first.
    EXPECT_FLOAT_EQ(slots[2]->LocalPosition().x - slots[0]->LocalPosition().x, 120.0f);
    EXPECT_FLOAT_EQ(slots[2]->LocalPosition().y, slots[0]->LocalPosition().y);
}

// At 150 slots the price gives way to a text in the ordinary colour. The colour matters because
// the player has only 100 gems, and a refusal colour would suggest that more gems could help.
TEST_F(ShopPanelTest, TheBagProductIsClosedOnceTheBagIsAtItsLargest) {
    User().SetUnitBagSize(150);
    OpenShop(0);
    EXPECT_EQ(Label(10003, "price/payNumT"), "#1020015");
    EXPECT_EQ(Button(10003).payNumT->color, Button(10003).confirmC);
    EXPECT_FALSE(Interactable(10003));
    EXPECT_FALSE(driver.Click(Product(10003)));
}

// Each case is a fresh shop, since a button reads the stored count on its first build.
struct LimitCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    int32_t stored;  // -1: no record
    // Purchases left. Row 20005 allows two, so a stored 1 leaves 1 and a stored 5 gives -3, which
    // is not cut off at zero.
    int32_t useCount;
    // True when nothing is left, that is when useCount is 0 or below.
    bool soldOut;
};

class ShopLimitTest : public ShopFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ShopLimitTest, TheStoredCountDecidesWhatIsLeft) {
    const LimitCase& c = GetParam();
    // Without this call the player has no record for the product at all, which is the case marked
    // -1.
    if (c.stored >= 0) SetStoredCount(20005, c.stored);
    OpenShop(1);
    ShopButton& product = Button(20005);
    EXPECT_EQ(product.useCount, c.useCount);
    EXPECT_EQ(product.forceSoldout, c.soldOut);
    EXPECT_EQ(driver.IsShown(Product(20005) + "/lockCover"), c.soldOut);
    EXPECT_EQ(Interactable(20005), !c.soldOut);
    if (c.soldOut) {
        EXPECT_EQ(Label(20005, "lockCover/lockBack/lockTimeT"), "#1015");
        EXPECT_FALSE(driver.Click(Product(20005)));
        // The tap must not open the purchase question either.
        EXPECT_FALSE(driver.IsShown(kOk));
    }
}

// The values step around the limit of 2 and the sentinel of 100. From 100 upwards the stored
// number no longer counts as purchases, so 100 and 250 both leave the full 2.
INSTANTIATE_TEST_SUITE_P(Counts, ShopLimitTest,
                         ::testing::Values(LimitCase{"none", -1, 2, false}, LimitCase{"one", 1, 1, false},
                                           LimitCase{"atTheLimit", 2, 0, true}, LimitCase{"over", 5, -3, true},
                                           LimitCase{"sentinel", 100, 2, false},
                                           LimitCase{"aboveTheSentinel", 250, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player starts with 100 gems and pays 50. The limit of 20005 stays untouched by this: its
// stored count remains 0 and two purchases are still left.
TEST_F(ShopPanelTest, AGemPurchaseTakesTheServersTotalsAndLeavesTheCount) {
    // An upgrade screen opened earlier shows the gold it can spend.
    engine::SceneObject* upgradeObject = Object("UnitUpgradePannel", hub->Owner());
    auto* upgrade = upgradeObject->AddComponent<UnitUpgradePannel>();
    upgrade->haveGoldT = TextAt("haveGoldT", upgradeObject);
    upgrade->isLoaded = true;
    hub->unitUpgradePannel = upgrade;
    OpenShop(1);
    // Must be scripted before the tap, so that the answer is ready when the request arrives.
    game.AnswerOnce("shop", testsupport::ScriptedAnswer::Json(
                                R"({"err":0,"cost":50,"tokens":[{"type":43,"num":6000}]})"));
    ASSERT_TRUE(driver.Click(Product(20005)));
    // The question names what is bought, 6000 of item 43, before what it costs, 50 of item 84.
    EXPECT_EQ(Shown(uitest::kBase + "notice"), "#1030100 item43|6000|item84|50");
    Confirm();
    Settle();
    ASSERT_EQ(game.RequestsTo("shop").size(), 1u);
    EXPECT_EQ(game.RequestsTo("shop")[0].body, R"({"shopId":20005})");
    EXPECT_EQ(User().Gem(), 50);
    EXPECT_EQ(User().Gold(), 6000);
    EXPECT_EQ(Shown(kShop + "sourceGemT"), "50");
    // The other screen's text has to follow the new total without being opened again.
    EXPECT_EQ(upgrade->haveGoldT->text, "6000");
    EXPECT_EQ(StoredCount(20005), 0);
    EXPECT_EQ(Button(20005).useCount, 2);
    EXPECT_TRUE(Interactable(20005));
}

// The answer carries an error code, so the 100 gems stay and the popup moves to its
// return-to-title state.
TEST_F(ShopPanelTest, AnErrorAnswerToShopChangesNothing) {
    OpenShop(1);
    game.AnswerOnce("shop", testsupport::ScriptedAnswer::Json(R"({"err":4,"cost":0})"));
    ASSERT_TRUE(driver.Click(Product(20005)));
    Confirm();
    Settle();
    EXPECT_EQ(User().Gem(), 100);
    EXPECT_EQ(Popup().curState, State::ReturnTitle);
}

// Products paid in gems ask first and are refused only after the confirm. All cases share one
// shop, so each one has to leave the player as it found them.
TEST_F(ShopPanelTest, RefusalsComeInOrderAndSendNothing) {
    struct Case {
        const char* name;
        int32_t id;
        std::function<void()> setUp;
        State expected;
    };
    // The first case breaks two rules at once, full stamina and no gems, to show which is
    // reported. The others miss narrowly: 29 gems against a price of 30, and 199 against the bag's
    // (20 - 10) / 5 x 100 = 200.
    const std::vector<Case> cases = {
        // A full stamina comes before the gems.
        {"stamina full", 10002, [this] { hub->curStamina = 50; User().SetGem(0); }, State::RejectFullStamina},
        {"no room for the bonus seeds", 40002,
         [this] {
             // Nine plants in a bag of 10 leave one place, but 40002 brings two bonus seeds. The
             // plants stay for the later cases; once the bag is back at 20, 9 + 2 fits and the
             // next case gets as far as the gem check.
             User().SetUnitBagSize(10);
             for (int i = 0; i < 9; ++i) User().AddNewPlant(7000 + i, 1102, 1);
         },
         State::NotEnoughPlantBag},
        {"too few gems", 40002, [this] { User().SetGem(29); }, State::BuyGem},
        {"the bag's own price", 10003, [this] { User().SetGem(199); }, State::BuyGem},
        {"store product without a linked account", 20002, [] {}, State::CanNotUseShop},
    };
    OpenShop(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        // Only products on the page being shown can be tapped.
        shop->SetShop(c.id == 10002 || c.id == 10003 ? 0 : 1);
        ASSERT_TRUE(driver.Click(Product(c.id)));
        // A store product is refused at the tap itself, so there is no question to confirm.
        if (c.id != 20002) Confirm();
        Settle();
        EXPECT_EQ(Popup().curState, c.expected);
        // Restores the popup, gems, bag and stamina, or one case's refusal would carry over into
        // the next.
        Popup().HideMessagePanel();
        User().SetGem(100);
        User().SetUnitBagSize(20);
        hub->curStamina = 0;
    }
    // Neither path to the server may be used, the gem purchase or the check before a store
    // purchase.
    EXPECT_TRUE(game.RequestsTo("shop").empty());
    EXPECT_TRUE(game.RequestsTo("shop-check").empty());
}

// The click itself succeeds because the button is still active; the product drops it while the
// guard is set. curShopContent shows whether a purchase was begun, and cancelling must empty it
// again.
TEST_F(ShopPanelTest, ATapDuringADragOfThePageIsIgnored) {
    ClickManager* input = MakeSceneInput();
    OpenShop(1);
    input->swipeBtnGuard = true;
    ASSERT_TRUE(driver.Click(Product(20005)));
    EXPECT_FALSE(driver.IsShown(kOk));
    EXPECT_FALSE(shop->curShopContent);
    input->swipeBtnGuard = false;
    ASSERT_TRUE(driver.Click(Product(20005)));
    EXPECT_TRUE(driver.IsShown(kOk));
    ASSERT_TRUE(driver.Click(uitest::kCancel));
    EXPECT_FALSE(shop->curShopContent);
}

// Locks the passes directly through the panel, without buying one, and follows the countdown to
// its end.
TEST_F(ShopPanelTest, PeriodLockCoversEveryPassAndCountsDownToItsEnd) {
    OpenShop(0);
    ClockFollowsFrames();
    // 125 seconds read as 2m 5s.
    const int32_t end = Now() + 125;
    shop->SetAllPeriodProdLock(end);
    for (int32_t id : {10004, 30004}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(driver.IsShown(Product(id) + "/lockCover"));
        EXPECT_EQ(Label(id, "lockCover/lockBack/lockTimeT"), "#1016 2m 5s");
        EXPECT_FALSE(Interactable(id));
        EXPECT_FALSE(driver.IsShown(Product(id) + "/saleTag"));
    }
    // 10002 is not among the period products, so the lock passes it by.
    EXPECT_TRUE(Interactable(10002));
    // Slightly over two seconds, so that the second tick has surely come: 125 - 2 = 123, shown as
    // 2m 3s.
    host->RunSeconds(2.05f);
    EXPECT_EQ(Label(10004, "lockCover/lockBack/lockTimeT"), "#1016 2m 3s");
    // 126.05 seconds in all, just past the end at 125.
    host->RunSeconds(124.0f);
    for (int32_t id : {10004, 30004}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(driver.IsShown(Product(id) + "/lockCover"));
        EXPECT_TRUE(Interactable(id));
        EXPECT_TRUE(driver.IsShown(Product(id) + "/saleTag"));
        // Zero stands for no lock once the time has run out.
        EXPECT_EQ(Button(id).endLockTime, 0);
    }
}

// The row allows one purchase and one is stored. When the lock runs out after two seconds the
// cover must stay and change to the sold-out text, while the unsold 30004 opens again.
TEST_F(ShopPanelTest, ASoldOutPassStaysSoldOutWhenItsLockEnds) {
    SetStoredCount(10004, 1);
    OpenShop(0);
    ClockFollowsFrames();
    shop->SetAllPeriodProdLock(Now() + 2);
    host->RunSeconds(4.0f);
    EXPECT_TRUE(driver.IsShown(Product(10004) + "/lockCover"));
    EXPECT_EQ(Label(10004, "lockCover/lockBack/lockTimeT"), "#1015");
    EXPECT_FALSE(Interactable(10004));
    EXPECT_TRUE(Interactable(30004));
}

TEST_F(ShopPanelTest, ProductsWaitHiddenForTheStoresCatalogue) {
    // Calls the hub directly, because OpenShop would run the frames in which the catalogue
    // arrives.
    hub->ShowShopPanel(1);
    // The store answers on a later frame: nothing is drawn before.
    EXPECT_FALSE(driver.IsShown(Product(20002)));
    EXPECT_EQ(Label(20002, "price/payCashT"), "");
    Frames(3);
    EXPECT_TRUE(driver.IsShown(Product(20002)));
    EXPECT_EQ(Label(20002, "price/payCashT"), "12 USD");
}

TEST_F(ShopPanelTest, OfflinePurchasesGrantOnTheDevice) {
    SetOffline(true);
    // Without a mail address a store product is refused before anything is granted.
    Data().SetMailAddress("player@example.com");
    OpenShop(0);
    // A pass starts at once and its first delivery is due now.
    ASSERT_TRUE(driver.Click(Product(10004)));
    EXPECT_EQ(pass->passId, 10004);
    // The row's payScheduleCount of 4 times its payScheduleTime of 86400 seconds.
    EXPECT_EQ(pass->passUt, Now() + 4 * 86400);
    EXPECT_TRUE(driver.IsShown("Canvas/UIManager/shopPass/shieldButton"));
    // Gems bought with money are granted without a store.
    User().SetGem(0);
    shop->SetShop(1);
    ASSERT_TRUE(driver.Click(Product(20002)));
    // Starting from 0, the total is exactly the row's buyNums of 1200.
    EXPECT_EQ(User().Gem(), 1200);
    // The buttons stay locked for about a second after the grant, and the gem text is checked once
    // that is over.
    EXPECT_TRUE(shop->btnLock);
    host->RunSeconds(1.1f);
    EXPECT_FALSE(shop->btnLock);
    EXPECT_EQ(Shown(kShop + "sourceGemT"), "1200");
    EXPECT_TRUE(game.RequestsTo("shop").empty());
    EXPECT_TRUE(game.RequestsTo("shop-check").empty());
}

}  // namespace
}  // namespace screentest
