/*
 * Drives StoreManager through purchases, answers and restarts, and checks which purchases stay
 * open in the phone's store and which get confirmed. The first fixture works on recorded links: a
 * click and one frame put an entry in links.sent, and the test plays the server by calling that
 * entry's answer, which ends in shopHandler. The second fixture sends the same kind of purchase
 * over HTTP to a loopback server, so the packet reader and the request body take part too. In
 * both, the answer's handler calls ConfirmPurchase, and the confirmed vector records what it
 * returned.
 */
#include <string>
#include <vector>

#include "app/links/ClientLinks.h"
#include "core/DebugUtil.h"
#include "core/StoreManager.h"
#include "engine/http/HttpRequest.h"
#include "engine/json/Fields.h"
#include "server/HttpManager.h"
#include "server/NetUtil.h"
#include "server/ShopPackets.h"
#include "tests/support/GameServer.h"
#include "tests/core/ServicesFixture.h"

namespace {

using engine::LogLevel;

struct Answer {
    // Starts at -1, so an answer counts as good only when its own text sets err to 0.
    int32_t err = -1;
    FIELDS(err)
};

class StoreManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Prices are in millionths of the currency unit: 12990000 is 12.99 USD. Two products are
        // priced here, so a row such as 20002 finds no store product until a test adds one.
        settings.store.items = {{"farm_gem_100", 12990000, "USD"}, {"farm_pass_magic", 4990000, "USD"}};
        // Settings take effect with a launch, so they must be filled in before this call. Tests
        // that change them later launch again for the same reason.
        Relaunch(settings);
        StartRoot();
        // The shop screen's handler: a valid answer confirms the purchase before the goods.
        links.shopHandler = [this](const std::string& json) {
            Answer answer;
            if (!engine::json::Read(json, answer) || answer.err != 0) return;
            // The shop id is read while the answer is being handled; once the handler has returned
            // it is 0 again.
            answeredShops.push_back(StoreManager::Instance->AnsweringShopId());
            confirmed.push_back(StoreManager::Instance->ConfirmPurchase());
        };
    }
    // Create gives back the live manager if there is one. The frame after it lets the store report
    // its products and hand over purchases left open by an earlier launch, so a test can look at
    // links.sent straight afterwards.
    StoreManager* Open() {
        StoreManager* store = StoreManager::Create();
        host->RunFrame();
        return store;
    }
    // Puts the shop screen on a row. An id of 0 with an empty product stands for a shop that is
    // open with nothing tapped.
    void ShowRow(int32_t id, const std::string& productId) {
        links.shopRowOpen = true;
        links.shopRow = {id, productId};
    }
    // Takes a purchase as far as the send: the row is shown, the product clicked, and one frame
    // run in which the store's result comes back.
    void Buy(StoreManager* store, int32_t id, const std::string& productId) {
        ShowRow(id, productId);
        store->OnPurchaseClicked(productId);
        host->RunFrame();
    }
    // Products of the purchases the phone's store still holds unconfirmed. This is the store's own
    // list, not StoreManager's PendingPurchases, and the two can differ: a send that fails leaves
    // the purchase here without a pending record.
    std::vector<std::string> OpenProducts() {
        std::vector<std::string> ids;
        for (const auto& open : engine::PhoneServices::Store().OpenPurchases()) ids.push_back(open.productId);
        return ids;
    }
    // Results of ConfirmPurchase in the order the calls were made.
    std::vector<bool> confirmed;
    std::vector<int32_t> answeredShops;
};

TEST_F(StoreManagerTest, OffersTheShopRowsWithAStoreId) {
    StoreManager* store = Open();
    EXPECT_TRUE(store->IsReadyProduct());
    EXPECT_EQ(StoreManager::Instance, store);
    EXPECT_EQ(StoreManager::Create(), store);
    const auto& products = engine::PhoneServices::Store().Products();
    std::vector<std::string> ids;
    for (const auto& product : products) ids.push_back(product.id);
    // Seven ids are offered although the settings price two of them, and their order is checked as
    // well.
    EXPECT_EQ(ids, (std::vector<std::string>{"farm_pass_garden", "farm_gem_1200", "farm_gem_100", "farm_gem_3200",
                                             "farm_pass_magic", "farm_weekly_garden", "farm_weekly_magic"}));
    EXPECT_EQ(products[0].type, engine::ProductType::Consumable);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "id:farm_gem_100 name:GooglePlay"));
    // The fraction is dropped, not rounded.
    EXPECT_EQ(store->GetProductLocalPrice("farm_gem_100"), "12 USD");
    EXPECT_EQ(store->GetProductLocalPrice("farm_pass_magic"), "4 USD");
    // An unknown product gives an empty text, not a price of zero.
    EXPECT_EQ(store->GetProductLocalPrice("nothing"), "");
}

// The registration's currency is the one of the currency row's product, whatever the others use.
TEST_F(StoreManagerTest, CurrencyCodeIsTheCurrencyRowsProducts) {
    StoreManager* store = Open();
    // Row 20002 decides the currency, and its product farm_gem_1200 is not among the priced items
    // yet. The code therefore stays empty although both priced items are in USD.
    EXPECT_EQ(store->GetProductIsoCurrencyCode(), "");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no store product for shop row 20002"));

    // 129000000000 millionths are 129000 KRW, a number that does not fit in 32 bits.
    settings.store.items.push_back({"farm_gem_1200", 129000000000, "KRW"});
    Relaunch(settings);
    store = Open();
    EXPECT_EQ(store->GetProductIsoCurrencyCode(), "KRW");
    EXPECT_EQ(store->GetProductLocalPrice("farm_gem_100"), "12 USD");
}

TEST_F(StoreManagerTest, APurchaseStaysOpenUntilAValidAnswerEvenAcrossARestart) {
    StoreManager* store = Open();
    Buy(store, 20003, "farm_gem_100");
    ASSERT_EQ(links.sent.size(), 1u);
    EXPECT_EQ(links.sent[0].shopId, 20003);
    // Copied, because links.sent is cleared further down and the token has to be compared after
    // the restart.
    const std::string token = links.sent[0].token;
    EXPECT_EQ(token, engine::PhoneServices::Store().OpenPurchases().at(0).purchaseToken);
    ASSERT_EQ(store->PendingPurchases().size(), 1u);

    // With err at 7 the handler returns before ConfirmPurchase, so the store keeps the purchase.
    links.sent[0].answer(R"({"err":7})");
    EXPECT_TRUE(confirmed.empty());
    EXPECT_EQ(OpenProducts(), std::vector<std::string>{"farm_gem_100"});

    // The next start of the app hands it over again; the shop shows its row.
    Relaunch(settings);
    // Emptied so that index 0 is the entry sent by the new launch.
    links.sent.clear();
    store = Open();
    ASSERT_EQ(links.sent.size(), 1u);
    EXPECT_EQ(links.sent[0].token, token);
    links.sent[0].answer(R"({"err":0,"plants":[],"tokens":[{"type":84,"num":110}]})");
    EXPECT_EQ(confirmed, std::vector<bool>{true});
    EXPECT_TRUE(OpenProducts().empty());
    EXPECT_TRUE(store->PendingPurchases().empty());

    // A third launch shows that the confirmation reached the store: with no purchase left open,
    // nothing is handed over.
    Relaunch(settings);
    links.sent.clear();
    Open();
    EXPECT_TRUE(links.sent.empty());
}

TEST_F(StoreManagerTest, TwoPurchasesInFlightEachTakeTheirOwnAnswer) {
    StoreManager* store = Open();
    Buy(store, 20003, "farm_gem_100");
    Buy(store, 30004, "farm_pass_magic");
    ASSERT_EQ(links.sent.size(), 2u);
    EXPECT_EQ(links.sent[1].shopId, 30004);
    // PendingProduct follows the latest purchase, so it cannot tell which purchase an answer
    // belongs to once two are in flight.
    EXPECT_EQ(store->PendingProduct()->id, "farm_pass_magic");

    // Each answer confirms its own purchase and names its own row, not the last one handed over.
    links.sent[1].answer(R"({"err":0})");
    EXPECT_EQ(OpenProducts(), std::vector<std::string>{"farm_gem_100"});
    links.sent[0].answer(R"({"err":0})");
    EXPECT_TRUE(OpenProducts().empty());
    EXPECT_EQ(confirmed, (std::vector<bool>{true, true}));
    EXPECT_EQ(answeredShops, (std::vector<int32_t>{30004, 20003}));
    EXPECT_EQ(store->AnsweringShopId(), 0);
}

TEST_F(StoreManagerTest, AFailedAnswerLeavesOnlyItsOwnPurchaseOpen) {
    StoreManager* store = Open();
    Buy(store, 20003, "farm_gem_100");
    Buy(store, 30004, "farm_pass_magic");
    ASSERT_EQ(links.sent.size(), 2u);
    // The later purchase is answered first, so the one left open must be picked by its own record
    // and not by its position.
    links.sent[1].answer(R"({"err":0})");
    links.sent[0].answer(R"({"err":3})");
    EXPECT_EQ(OpenProducts(), std::vector<std::string>{"farm_gem_100"});
    ASSERT_EQ(store->PendingPurchases().size(), 1u);
    EXPECT_EQ(store->PendingPurchases()[0].product.id, "farm_gem_100");
}

// The row comes from the purchase's own product, not from what was tapped since.
TEST_F(StoreManagerTest, APurchaseGoesOutWithTheRowOfItsOwnProduct) {
    StoreManager* store = Open();
    // The screen shows row 20003 while the click is for farm_pass_magic, whose row is 30004. The
    // send has to carry 30004.
    ShowRow(20003, "farm_gem_100");
    store->OnPurchaseClicked("farm_pass_magic");
    host->RunFrame();
    ASSERT_EQ(links.sent.size(), 1u);
    EXPECT_EQ(links.sent[0].shopId, 30004);

    // With the shop open and nothing tapped the row is found the same way.
    ShowRow(0, "");
    store->OnPurchaseClicked("farm_gem_100");
    host->RunFrame();
    ASSERT_EQ(links.sent.size(), 2u);
    EXPECT_EQ(links.sent[1].shopId, 20003);
}

TEST_F(StoreManagerTest, APurchaseHandedOverWithNoShopOpenWaitsForTheShop) {
    StoreManager* store = Open();
    // Without an open shop there is no row to send with, so the purchase goes to the waiting list
    // and stays open in the store.
    links.shopRowOpen = false;
    store->OnPurchaseClicked("farm_gem_100");
    host->RunFrame();
    EXPECT_TRUE(links.sent.empty());
    EXPECT_EQ(OpenProducts(), std::vector<std::string>{"farm_gem_100"});
    ASSERT_EQ(store->WaitingPurchases().size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no shop open for farm_gem_100"));

    // Delivering while the shop is still closed keeps the purchase waiting instead of losing it.
    store->DeliverWaitingPurchases();
    EXPECT_TRUE(links.sent.empty());
    ASSERT_EQ(store->WaitingPurchases().size(), 1u);

    // Now the shop is open. The purchase leaves the waiting list, goes out with the row of its own
    // product and is confirmed by its answer like one bought on screen.
    ShowRow(0, "");
    store->DeliverWaitingPurchases();
    ASSERT_EQ(links.sent.size(), 1u);
    EXPECT_EQ(links.sent[0].shopId, 20003);
    EXPECT_TRUE(store->WaitingPurchases().empty());
    links.sent[0].answer(R"({"err":0})");
    EXPECT_EQ(confirmed, std::vector<bool>{true});
    EXPECT_TRUE(OpenProducts().empty());
}

TEST_F(StoreManagerTest, APurchaseNotYetPaidSendsNothing) {
    // The store lists such a purchase as open before the payment is through, so being open is not
    // enough reason to ask the server for the goods.
    settings.store.outcome = engine::PurchaseOutcome::PaymentPending;
    Relaunch(settings);
    StoreManager* store = Open();
    Buy(store, 20003, "farm_gem_100");
    EXPECT_TRUE(links.sent.empty());
    EXPECT_EQ(OpenProducts(), std::vector<std::string>{"farm_gem_100"});
}

TEST_F(StoreManagerTest, StoreFailuresAreLogged) {
    settings.store.outcome = engine::PurchaseOutcome::UserCancelled;
    Relaunch(settings);
    StoreManager* store = Open();
    Buy(store, 20003, "farm_gem_100");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "OnPurchaseFailed:UserCancelled"));
    EXPECT_TRUE(links.sent.empty());

    // Create returns a live manager as it is, so the old one is cleared before the launch with an
    // unavailable store.
    StoreManager::ResetForNewRun();
    settings.store.available = false;
    Relaunch(settings);
    store = Open();
    EXPECT_FALSE(store->IsReadyProduct());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "PurchasingUnavailable"));
}

TEST_F(StoreManagerTest, AConfirmationOutsideItsAnswerIsRefused) {
    bool debug = DebugUtil::IsDebugBuild();
    // Run as a release build, so that a refused confirmation comes back as false. The flag is
    // static and outlives this test, hence the saved value put back at the end.
    DebugUtil::SetDebugBuild(false);
    // A handler that confirms twice gets false the second time.
    links.shopHandler = [this](const std::string&) {
        confirmed.push_back(StoreManager::Instance->ConfirmPurchase());
        confirmed.push_back(StoreManager::Instance->ConfirmPurchase());
    };
    StoreManager* store = Open();
    Buy(store, 20003, "farm_gem_100");
    // The purchase has been sent, but no answer is being handled at this moment, so there is
    // nothing this call may confirm.
    EXPECT_FALSE(store->ConfirmPurchase());
    EXPECT_EQ(OpenProducts().size(), 1u);
    links.sent[0].answer(R"({"err":0})");
    EXPECT_EQ(confirmed, (std::vector<bool>{true, false}));
    EXPECT_TRUE(OpenProducts().empty());
    DebugUtil::SetDebugBuild(debug);
}

TEST_F(StoreManagerTest, ASendThatCannotLeaveKeepsNoRecord) {
    // A pending record would wait for an answer that cannot come. The purchase stays open in the
    // store, which hands open purchases over again at the next launch.
    links.sendWorks = false;
    StoreManager* store = Open();
    Buy(store, 20003, "farm_gem_100");
    EXPECT_TRUE(store->PendingPurchases().empty());
    EXPECT_EQ(OpenProducts(), std::vector<std::string>{"farm_gem_100"});
}

}  // namespace

namespace {

// The game's own links to the server client, with a shop screen whose row is set here.
class ShopScreenLinks : public ClientLinks {
public:
    // Reports the shop as open on every call, with the row that was set last.
    bool CurrentShopRow(ShopPurchaseRow& out) override {
        out = row;
        return true;
    }
    WWWAnswerCallback ShopGoogleHandler() override { return handler; }
    ShopPurchaseRow row;
    WWWAnswerCallback handler;
};

// Sends purchases through the client's HTTP code to a server on the loopback address, with the
// host's frames driving both the polling and the store.
class StoreOverServerTest : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        HttpManager::ResetForNewRun();
        // The wait at the start of a frame gives answers time to arrive, so that the polling has
        // something to deliver.
        host->AddFrameStartHook([] { engine::HttpClient::Shared().Wait(2); });
        engine::HttpClient::Shared().PollEachFrame(*host);
        engine::PhoneServices::PollEachFrame(*host);
        // The address has to be known before the first request goes out.
        ASSERT_TRUE(HttpManager::SetURL(game.BaseAddress()));
        engine::PhoneServiceSettings settings;
        settings.store.items = {{"farm_gem_100", 12990000, "USD"}, {"farm_pass_magic", 4990000, "USD"}};
        engine::PhoneServices::Launch(settings, engine::NowUt());
        ASSERT_NE(GameInstance::Instance(), nullptr);
        host->RunFrames(2);
        links.handler = [this](const std::string& json) {
            // The scripted err of 12 makes IsValid false, so that purchase gets no confirmation.
            WWWPacketShopGoogleRes answer = NetUtil::GetPacket<WWWPacketShopGoogleRes>(json, false);
            if (answer.IsValid()) confirmed.push_back(StoreManager::Instance->ConfirmPurchase());
        };
        store = StoreManager::Create();
        host->RunFrame();
    }
    void TearDown() override {
        // The store manager was created after the root, so it is cleared before the root is torn
        // down.
        StoreManager::ResetForNewRun();
        RootFixture::TearDown();
        HttpManager::ResetForNewRun();
    }
    void Buy(int32_t id, const std::string& productId) {
        links.row = {id, productId};
        store->OnPurchaseClicked(productId);
        host->RunFrame();
    }
    // Runs frames until no request is in flight. A false result means the limit was reached first.
    bool RunUntilIdle() {
        return host->RunUntil([] { return engine::HttpClient::Shared().InFlight() == 0; }, 20000);
    }

    testsupport::LoopbackGameServer game;
    ShopScreenLinks links;
    // Declared after links, which it is given. Members are destroyed in reverse order, so the
    // links are still there when this one goes.
    ScopedGameLinks linksInstalled{links};
    StoreManager* store = nullptr;
    std::vector<bool> confirmed;
};

TEST_F(StoreOverServerTest, TheServerAnswerOfEachPurchaseConfirmsThatPurchase) {
    // The scripted answer serves a single request: the first purchase gets err 12 and the second
    // the server's usual answer. Waiting for idle between the two keeps that assignment fixed.
    game.AnswerOnce("shop-google", testsupport::ScriptedAnswer::Json(R"({"err":12})"));
    Buy(20003, "farm_gem_100");
    ASSERT_TRUE(RunUntilIdle());
    Buy(30004, "farm_pass_magic");
    ASSERT_TRUE(RunUntilIdle());

    auto requests = game.RequestsTo("shop-google");
    ASSERT_EQ(requests.size(), 2u);
    auto open = engine::PhoneServices::Store().OpenPurchases();
    ASSERT_EQ(open.size(), 1u);
    // The refused first purchase stays open; the second one was confirmed.
    EXPECT_EQ(open[0].productId, "farm_gem_100");
    // The token of the purchase still open must be in the first request's body, which ties the
    // refusal to that purchase.
    EXPECT_NE(requests[0].body.find(open[0].purchaseToken), std::string::npos);
    EXPECT_NE(requests[0].body.find("\"shopId\":20003"), std::string::npos);
    EXPECT_EQ(confirmed, std::vector<bool>{true});
}

}  // namespace
