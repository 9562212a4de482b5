/*
 * Takes StoreService through launches, purchases and restarts, with a listener that records what
 * it is told. Launch builds a service over the test's data folder and polls once, which delivers
 * the initialisation result and then purchases an earlier launch left open. Buy requests a product
 * and polls again, so the answer has arrived by the time it returns. The folder outlives the
 * services a test creates, and that shared state is what makes a second Launch behave like a
 * restart. A listener's answer has to be set before Launch, since purchases can already reach it
 * there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/services/Store.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;

namespace {

// A shop that keeps every purchase open (as the game does until its server answers)
// unless told to complete them at once.
struct Shop : StoreListener {
    // Stays null until initialisation succeeds, so a null here after Launch means the failure path
    // was taken. It is borrowed from the service and must not be used once the service is gone.
    StoreController* controller = nullptr;
    std::optional<StoreInitFailure> initFailure;
    std::vector<Product> processed;
    std::vector<std::string> failures;
    // Pending leaves the purchase open until ConfirmPendingPurchase; Complete closes it as soon as
    // ProcessPurchase returns.
    ProcessingResult answer = ProcessingResult::Pending;

    void OnInitialized(StoreController& c) override { controller = &c; }
    void OnInitializeFailed(StoreInitFailure reason) override { initFailure = reason; }
    ProcessingResult ProcessPurchase(const Product& product) override {
        processed.push_back(product);
        return answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailure reason) override {
        // Id and reason go into one string so that a test can compare both at once, as in "gem_100
        // UserCancelled".
        failures.push_back(product.id + " " + std::string(PurchaseFailureName(reason)));
    }
};

StoreConfig Catalogue() {
    StoreConfig config;
    // Prices are in millionths of the currency unit: 12990000 is 12.99.
    config.items = {{"gem_100", 12990000, "USD"}, {"gem_500", 49000000, "USD"}};
    return config;
}

// gem_gone is asked for here but is absent from Catalogue(), which gives the tests a product that
// is known yet not on sale.
std::vector<ProductDefinition> Offered() {
    return {{"gem_100", ProductType::Consumable, {{"GooglePlay", "gem_100"}}},
            {"gem_500", ProductType::Consumable, {{"GooglePlay", "gem_500"}}},
            {"gem_gone", ProductType::Consumable, {{"GooglePlay", "gem_gone"}}}};
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderr(false); }

    // A launch of the app: a fresh service over the same data folder, initialised.
    std::unique_ptr<StoreService> Launch(Shop& shop, StoreConfig config = Catalogue()) {
        auto service = std::make_unique<StoreService>(std::move(config));
        service->Initialize(&shop, Offered());
        // Initialize queues its result; without this poll the listener would have heard nothing
        // when Launch returns. The listener is passed by address, so callers declare the shop
        // before the service.
        service->Poll();
        return service;
    }
    static void Buy(StoreService& service, const std::string& id) {
        service.InitiatePurchase(id);
        service.Poll();
    }

    // GoogleTest builds a new fixture for each test, so the store state is shared between launches
    // in one test and not between tests.
    testsupport::TempDataFolder folder;
};

TEST_F(StoreTest, CatalogueGivesLocalPricesAndUnknownProductsAreUnavailable) {
    Shop shop;
    auto service = Launch(shop);
    ASSERT_EQ(shop.controller, service.get());
    const Product* gems = service->WithId("gem_100");
    ASSERT_NE(gems, nullptr);
    EXPECT_TRUE(gems->availableToPurchase);
    // 12990000 micros is 12.99, and the whole units are cut, not rounded: 12 rather than 13.
    EXPECT_EQ(gems->PriceWholeUnits(), 12);
    EXPECT_EQ(gems->isoCurrencyCode, "USD");
    // An offered product the store lacks still has an entry, marked unavailable; an id that was
    // never offered gives null.
    EXPECT_FALSE(service->WithId("gem_gone")->availableToPurchase);
    EXPECT_EQ(service->WithId("nothing"), nullptr);
}

TEST_F(StoreTest, InitialisationFailures) {
    Shop closed;
    StoreConfig unavailable = Catalogue();
    unavailable.available = false;
    Launch(closed, unavailable);
    EXPECT_EQ(closed.initFailure, StoreInitFailure::PurchasingUnavailable);
    EXPECT_EQ(closed.controller, nullptr);

    Shop empty;
    StoreConfig elsewhere;
    // The store has an item, but none of the three offered ids matches it. One match is enough to
    // initialise, as Catalogue() shows with gem_gone missing.
    elsewhere.items = {{"gem_other", 1000000, "USD"}};
    auto service = Launch(empty, elsewhere);
    EXPECT_EQ(empty.initFailure, StoreInitFailure::NoProductsAvailable);
    EXPECT_FALSE(service->IsInitialized());
}

TEST_F(StoreTest, WithNoItemsOfItsOwnEveryProductIsOnSaleAtTheDefaultPrice) {
    Shop shop;
    // An empty item list is not the same as a list without matches: here all the offered products
    // go on sale, gem_gone included.
    auto service = Launch(shop, StoreConfig{});
    ASSERT_NE(shop.controller, nullptr);
    ASSERT_EQ(service->Products().size(), Offered().size());
    for (const Product& product : service->Products()) {
        EXPECT_TRUE(product.availableToPurchase) << product.id;
        EXPECT_EQ(product.priceMicros, DefaultPriceMicros);
        EXPECT_EQ(product.isoCurrencyCode, DefaultCurrencyCode);
    }
}

TEST_F(StoreTest, PurchaseIsHandedOverWithAReadableReceiptAndStaysOpenUntilConfirmed) {
    Shop shop;
    auto service = Launch(shop);
    Buy(*service, "gem_100");
    ASSERT_EQ(shop.processed.size(), 1u);
    auto entries = StoreService::ReadReceipt(shop.processed[0].receipt);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].store, "GooglePlay");
    EXPECT_EQ(entries[0].productId, "gem_100");
    EXPECT_EQ(entries[0].purchaseState, PurchaseState::Purchased);
    EXPECT_FALSE(entries[0].purchaseToken.empty());
    EXPECT_EQ(service->OpenPurchases().size(), 1u);

    EXPECT_TRUE(service->ConfirmPendingPurchase(*service->WithId("gem_100")));
    EXPECT_TRUE(service->OpenPurchases().empty());
    // The first confirmation closed the purchase, so a second finds nothing open for the product
    // and returns false.
    EXPECT_FALSE(service->ConfirmPendingPurchase(*service->WithId("gem_100")));
}

TEST_F(StoreTest, OpenPurchaseSurvivesARestartUntilConfirmed) {
    std::string token;
    {
        Shop shop;
        auto service = Launch(shop);
        Buy(*service, "gem_500");
        ASSERT_EQ(shop.processed.size(), 1u);
        // The token is copied out because the shop and its service end with this block, and the
        // next launch is compared against it.
        token = StoreService::ReadReceipt(shop.processed[0].receipt).at(0).purchaseToken;
    }  // the app dies before its server answered
    {
        Shop shop;
        auto service = Launch(shop);
        // Nothing is bought in this launch: the purchase comes from the saved state, during the
        // poll inside Launch.
        ASSERT_EQ(shop.processed.size(), 1u);
        EXPECT_EQ(shop.processed[0].id, "gem_500");
        // An equal token shows that this is the same purchase handed over again, not a new one for
        // the same product.
        EXPECT_EQ(StoreService::ReadReceipt(shop.processed[0].receipt).at(0).purchaseToken, token);
        EXPECT_TRUE(service->ConfirmPendingPurchase(shop.processed[0]));
    }
    // The third launch proves that the confirmation was saved too; otherwise gem_500 would be
    // handed over once more.
    Shop shop;
    auto service = Launch(shop);
    EXPECT_TRUE(shop.processed.empty());
}

TEST_F(StoreTest, CompletedAtOnceClosesThePurchase) {
    Shop shop;
    shop.answer = ProcessingResult::Complete;
    auto service = Launch(shop);
    Buy(*service, "gem_100");
    EXPECT_EQ(shop.processed.size(), 1u);
    EXPECT_TRUE(service->OpenPurchases().empty());
    Buy(*service, "gem_100");  // a consumable can be bought again
    EXPECT_EQ(shop.processed.size(), 2u);
}

TEST_F(StoreTest, PaymentPendingIsHandedOverInItsState) {
    Shop shop;
    StoreConfig config = Catalogue();
    config.outcome = PurchaseOutcome::PaymentPending;
    auto service = Launch(shop, config);
    Buy(*service, "gem_100");
    ASSERT_EQ(shop.processed.size(), 1u);
    // This Pending is the state of the payment, read from the receipt. It is separate from
    // ProcessingResult::Pending, the listener's own answer.
    EXPECT_EQ(StoreService::ReadReceipt(shop.processed[0].receipt).at(0).purchaseState, PurchaseState::Pending);
}

TEST_F(StoreTest, PurchaseFailures) {
    struct Case {
        PurchaseOutcome outcome;
        const char* product;
        const char* failure;
    };
    // The last two rows would succeed by their outcome; they fail because the product is not on
    // sale or was never offered.
    const Case cases[] = {
        {PurchaseOutcome::UserCancelled, "gem_100", "gem_100 UserCancelled"},
        {PurchaseOutcome::PaymentDeclined, "gem_100", "gem_100 PaymentDeclined"},
        {PurchaseOutcome::Purchased, "gem_gone", "gem_gone ProductUnavailable"},
        {PurchaseOutcome::Purchased, "nothing", "nothing ProductUnavailable"},
    };
    for (const Case& c : cases) {
        // Shop and service are new for each row but the folder is shared, so a failed purchase
        // saved by mistake would turn up in the next row's processed list.
        Shop shop;
        StoreConfig config = Catalogue();
        config.outcome = c.outcome;
        auto service = Launch(shop, config);
        Buy(*service, c.product);
        EXPECT_EQ(shop.failures, std::vector<std::string>{c.failure});
        EXPECT_TRUE(shop.processed.empty());
        EXPECT_TRUE(service->OpenPurchases().empty());
    }
}

TEST_F(StoreTest, NoPurchaseBeforeInitialisationNorWhileOneIsOpen) {
    Shop never;
    StoreService uninitialised(Catalogue());
    Buy(uninitialised, "gem_100");  // no listener to tell, nothing recorded
    EXPECT_TRUE(uninitialised.OpenPurchases().empty());

    Shop shop;
    StoreService early(Catalogue());
    early.Initialize(&shop, Offered());
    early.InitiatePurchase("gem_100");  // queued behind the initialisation
    early.Poll();
    // One poll works through both queued steps in order: first the initialisation, then the
    // purchase.
    EXPECT_EQ(shop.processed.size(), 1u);

    Shop second;
    StoreService relaunched(Catalogue());
    relaunched.Initialize(&second, Offered());
    relaunched.Poll();
    Buy(relaunched, "gem_100");  // the first launch's purchase is still open
    EXPECT_EQ(second.processed.size(), 1u);  // handed over at initialisation
    // The refusal is per request: the open gem_100 was delivered once by the poll, and buying it
    // again adds a failure but no second delivery.
    EXPECT_EQ(second.failures, std::vector<std::string>{"gem_100 ExistingPurchasePending"});
}

// A store file cut short by a crash: the paid purchase it held stays on disk, and the
// numbers it handed out are not handed out again.
TEST_F(StoreTest, BrokenStoreIsKeptAsideAndTransactionNumbersGoOn) {
    // The text stops inside the purchaseToken string, so it does not parse as a whole, yet
    // nextTransaction 5 and transaction GPA.sim-4 can still be read from it.
    const std::string broken =
        "{\"nextTransaction\": 5, \"open\": [{\"store\": \"GooglePlay\", \"transactionId\": \"GPA.sim-4\", "
        "\"productId\": \"gem_100\", \"purchaseToken\": \"simtoken-4-gem_1";
    ASSERT_TRUE(Files::WriteAllText(folder.File(StoreService::StateFile), broken));
    LogCapture capture;
    Shop shop;
    auto service = Launch(shop);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "store_purchases.json is broken"));
    EXPECT_EQ(Files::ReadAllText(folder.File(StoreService::StateFile) + ".corrupt"), broken);
    Buy(*service, "gem_500");
    ASSERT_EQ(shop.processed.size(), 1u);
    // Numbering goes on at 5. Starting over would in time reuse GPA.sim-4, which the broken file
    // had already given out.
    EXPECT_EQ(shop.processed[0].transactionId, "GPA.sim-5");
    // The next broken launch keeps its own copy beside the first.
    ASSERT_TRUE(Files::WriteAllText(folder.File(StoreService::StateFile), "{"));
    // The name ending in .corrupt is taken by now, so the new copy gets a number and the earlier
    // one keeps its contents.
    Shop again;
    Launch(again);
    EXPECT_EQ(Files::ReadAllText(folder.File(StoreService::StateFile) + ".corrupt1"), "{");
    EXPECT_EQ(Files::ReadAllText(folder.File(StoreService::StateFile) + ".corrupt"), broken);
}

}  // namespace
