#pragma once
// In-app purchases, simulated as one store ("GooglePlay" unless configured). The store
// side (what it sells, at what local price, how the next purchase goes) is configured
// by tests or the client's options. As on the phone, a purchase handed to the game
// stays open until the game confirms it: open purchases are kept in the data folder
// and handed over again after each initialisation, also in a later launch.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/ServiceSupport.h"

namespace engine {

enum class ProductType { Consumable, NonConsumable, Subscription };
// The store's own numbers, as its receipts carry them.
enum class PurchaseState : int32_t { Purchased = 0, Cancelled = 1, Pending = 2 };
enum class ProcessingResult { Complete, Pending };
enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailure { PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, UserCancelled, PaymentDeclined, Unknown };

std::string_view StoreInitFailureName(StoreInitFailure reason);
std::string_view PurchaseFailureName(PurchaseFailure reason);

// What the game asks the store for.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    // Store name to the id under that store; none: the product's own id.
    std::vector<std::pair<std::string, std::string>> storeIds;
};

// What the simulated store sells.
struct StoreItem {
    std::string storeId;
    int64_t priceMicros = 0;  // local price in millionths, as the store reports it
    std::string isoCurrencyCode;
};

// How the next purchase goes.
enum class PurchaseOutcome { Purchased, PaymentPending, UserCancelled, PaymentDeclined };

// With no items of its own the store sells every product asked for at this price.
inline constexpr int64_t DefaultPriceMicros = 1000000;
inline constexpr std::string_view DefaultCurrencyCode = "USD";

struct StoreConfig {
    std::string storeName = "GooglePlay";
    bool available = true;
    // Empty: every product at the default price; else only these are on sale.
    std::vector<StoreItem> items;
    PurchaseOutcome outcome = PurchaseOutcome::Purchased;
};

struct ReceiptEntry {
    std::string store;
    std::string transactionId;
    std::string productId;  // the store's id of the product
    std::string purchaseToken;
    PurchaseState purchaseState = PurchaseState::Purchased;
    FIELDS(store, transactionId, productId, purchaseToken, purchaseState)
};

struct Product {
    std::string id;
    std::string storeId;
    ProductType type = ProductType::Consumable;
    bool availableToPurchase = false;
    int64_t priceMicros = 0;
    std::string isoCurrencyCode;
    // Set while a purchase of it is being handed over.
    std::string transactionId;
    std::string receipt;

    // The local price without its fraction (12.99 gives 12).
    int64_t PriceWholeUnits() const { return priceMicros / 1000000; }
};

class StoreController {
public:
    virtual ~StoreController() = default;
    virtual const std::vector<Product>& Products() const = 0;
    virtual const Product* WithId(std::string_view id) const = 0;
    virtual void InitiatePurchase(std::string_view productId) = 0;
    // Closes a purchase that the game kept open; false (logged) when none is open.
    virtual bool ConfirmPendingPurchase(const Product& product) = 0;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreController& controller) = 0;
    virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
    virtual ProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailure reason) = 0;
};

class StoreService : public StoreController {
public:
    static constexpr const char* StateFile = "store_purchases.json";

    explicit StoreService(StoreConfig config = {});
    void Configure(StoreConfig config) { settings = std::move(config); }
    const StoreConfig& Config() const { return settings; }

    // Answers on a later Poll. The listener must outlive the service's use of it.
    void Initialize(StoreListener* listener, std::vector<ProductDefinition> products);
    bool IsInitialized() const { return initialized; }

    const std::vector<Product>& Products() const override { return products; }
    const Product* WithId(std::string_view id) const override;
    void InitiatePurchase(std::string_view productId) override;
    bool ConfirmPendingPurchase(const Product& product) override;

    // The entries of a receipt; none (logged) when it cannot be read.
    static std::vector<ReceiptEntry> ReadReceipt(std::string_view receipt);
    // Purchases open with the store, oldest first.
    std::vector<ReceiptEntry> OpenPurchases() const { return store.open; }

    void Poll() { deferred.Deliver(); }

private:
    struct Stored {
        int64_t nextTransaction = 1;
        std::vector<ReceiptEntry> open;
        FIELDS(nextTransaction, open)
    };

    void FinishInitialize(std::vector<ProductDefinition> definitions);
    Product MakeProduct(const ProductDefinition& definition) const;
    void HandOver(const ReceiptEntry& purchase);
    void FinishPurchase(const std::string& productId);
    Product* Find(std::string_view id);
    void Fail(const std::string& productId, PurchaseFailure reason);
    bool IsOpen(std::string_view transactionId) const;
    void Close(std::string_view transactionId);

    StoreConfig settings;
    StoreListener* listener = nullptr;
    bool initialized = false;
    std::vector<Product> products;
    Stored store;
    services::Deferred deferred;
};

}  // namespace engine
