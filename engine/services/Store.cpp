/*
 * Simulates a store whose purchases stay open until the game accepts them. Initialising and buying
 * are queued and finish later, with the result going to the listener. A successful purchase gets a
 * number, is saved as open, and is then handed to the listener; it closes when the listener
 * answers Complete or when the game confirms it afterwards. Purchases still open are handed over
 * again at the next successful initialisation, so the game must be ready to see the same
 * transaction more than once.
 */
#include "engine/services/Store.h"

#include <algorithm>

namespace engine {

std::string_view StoreInitFailureName(StoreInitFailure reason) {
    switch (reason) {
        case StoreInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case StoreInitFailure::NoProductsAvailable: return "NoProductsAvailable";
        case StoreInitFailure::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a value outside the enum.
    return "PurchasingUnavailable";
}

std::string_view PurchaseFailureName(PurchaseFailure reason) {
    switch (reason) {
        case PurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailure::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailure::UserCancelled: return "UserCancelled";
        case PurchaseFailure::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailure::Unknown: return "Unknown";
    }
    return "Unknown";
}

StoreService::StoreService(StoreConfig config) : settings(std::move(config)) {
    // The counter holds the next number to use, while the ids and tokens hold numbers already
    // used, hence the + 1 on those. If a broken file still shows GPA.sim-7 but no counter,
    // numbering goes on from 8. With nothing to recover, the searches give 0 and the result is at
    // least 1.
    std::string broken;
    store = services::LoadState<Stored>(StateFile, &broken);
    // Numbers once handed out are never handed out again: purchase tokens must stay unique.
    store.nextTransaction = std::max({store.nextTransaction, int64_t{1},
                                      services::HighestNumberAfter(broken, "\"nextTransaction\""),
                                      services::HighestNumberAfter(broken, "GPA.sim-") + 1,
                                      services::HighestNumberAfter(broken, "simtoken-") + 1});
}

void StoreService::Initialize(StoreListener* target, std::vector<ProductDefinition> definitions) {
    // Stored at once while the rest waits, so a second call before delivery sends both answers to
    // the newer listener.
    listener = target;
    if (!listener) Log::Error("store: initialised without a listener");
    // The lambda is mutable so that the captured definitions can be moved out when it runs.
    deferred.Add([this, definitions = std::move(definitions)]() mutable { FinishInitialize(std::move(definitions)); });
}

Product StoreService::MakeProduct(const ProductDefinition& definition) const {
    Product product;
    product.id = definition.id;
    product.type = definition.type;
    product.storeId = definition.id;
    // The product's own id serves as its store id unless the definition has an entry for the
    // configured store.
    for (const auto& [storeName, storeId] : definition.storeIds) {
        if (storeName == settings.storeName) product.storeId = storeId;
    }
    if (settings.items.empty()) {
        product.availableToPurchase = true;
        product.priceMicros = DefaultPriceMicros;
        product.isoCurrencyCode = std::string(DefaultCurrencyCode);
    }
    for (const auto& item : settings.items) {
        // Once items are configured, a product is on sale only if its store id is listed. There is
        // no early exit, so the last of several entries for one id sets the price.
        if (item.storeId != product.storeId) continue;
        product.availableToPurchase = true;
        product.priceMicros = item.priceMicros;
        product.isoCurrencyCode = item.isoCurrencyCode;
    }
    return product;
}

void StoreService::FinishInitialize(std::vector<ProductDefinition> definitions) {
    if (!listener) return;
    if (!settings.available) return listener->OnInitializeFailed(StoreInitFailure::PurchasingUnavailable);
    products.clear();
    for (const auto& definition : definitions) products.push_back(MakeProduct(definition));
    bool any = std::any_of(products.begin(), products.end(), [](const Product& p) { return p.availableToPurchase; });
    // One available product is enough; the unavailable ones stay in the list, and buying them
    // fails.
    if (!any) return listener->OnInitializeFailed(StoreInitFailure::NoProductsAvailable);
    initialized = true;
    listener->OnInitialized(*this);
    // What an earlier run left open comes back now, oldest first.
    std::vector<ReceiptEntry> open = store.open;
    // Walks a copy because HandOver may close a purchase, which erases it from store.open.
    for (const auto& purchase : open) HandOver(purchase);
}

// The pointer is good until the next initialisation rebuilds the product list.
Product* StoreService::Find(std::string_view id) {
    for (auto& product : products) {
        if (product.id == id) return &product;
    }
    return nullptr;
}

const Product* StoreService::WithId(std::string_view id) const {
    for (const auto& product : products) {
        if (product.id == id) return &product;
    }
    return nullptr;
}

void StoreService::HandOver(const ReceiptEntry& purchase) {
    auto it = std::find_if(products.begin(), products.end(),
                           [&](const Product& p) { return p.storeId == purchase.productId; });
    // A product the game no longer offers stays open with the store.
    if (it == products.end() || !listener) return;
    // The transaction id written here is what ConfirmPendingPurchase later looks up.
    it->transactionId = purchase.transactionId;
    it->receipt = json::Write(purchase);
    // Any other answer leaves the purchase open for a later confirmation. Close receives a view of
    // the id, so the purchase passed in must not be an element of store.open, which Close erases
    // from; both callers pass copies.
    if (listener->ProcessPurchase(*it) == ProcessingResult::Complete) Close(purchase.transactionId);
}

void StoreService::InitiatePurchase(std::string_view productId) {
    deferred.Add([this, id = std::string(productId)] { FinishPurchase(id); });
}

void StoreService::Fail(const std::string& productId, PurchaseFailure reason) {
    if (!listener) return;
    // The listener is given a product even for an id that is not in the list: a blank one carrying
    // just that id.
    const Product* known = Find(productId);
    Product unknown;
    unknown.id = productId;
    listener->OnPurchaseFailed(known ? *known : unknown, reason);
}

// The checks run on delivery, so the configuration of that moment decides and not that of the
// request. The first check to fail gives the reason, and a failed purchase uses no number.
void StoreService::FinishPurchase(const std::string& productId) {
    Product* product = Find(productId);
    if (!initialized) return Fail(productId, PurchaseFailure::PurchasingUnavailable);
    if (!product || !product->availableToPurchase) return Fail(productId, PurchaseFailure::ProductUnavailable);
    // Compared by store id: a product cannot be bought again until its earlier purchase is closed.
    bool owned = std::any_of(store.open.begin(), store.open.end(),
                             [&](const ReceiptEntry& open) { return open.productId == product->storeId; });
    if (owned) return Fail(productId, PurchaseFailure::ExistingPurchasePending);
    if (settings.outcome == PurchaseOutcome::UserCancelled) return Fail(productId, PurchaseFailure::UserCancelled);
    if (settings.outcome == PurchaseOutcome::PaymentDeclined) return Fail(productId, PurchaseFailure::PaymentDeclined);

    // The raised counter is saved together with the purchase below. Number 7 for gem_100 gives
    // GPA.sim-7 and simtoken-7-gem_100, with the digits right after the prefix, where the
    // constructor searches for them.
    std::string number = std::to_string(store.nextTransaction++);
    ReceiptEntry purchase;
    purchase.store = settings.storeName;
    purchase.transactionId = "GPA.sim-" + number;
    purchase.productId = product->storeId;
    purchase.purchaseToken = "simtoken-" + number + "-" + product->storeId;
    // A pending payment is kept and handed over like a paid one, and only this state tells them
    // apart.
    purchase.purchaseState = settings.outcome == PurchaseOutcome::PaymentPending ? PurchaseState::Pending
                                                                                 : PurchaseState::Purchased;
    // Kept before the game hears of it, so a crash in between loses nothing.
    store.open.push_back(purchase);
    services::SaveState(StateFile, store);
    HandOver(purchase);
}

bool StoreService::IsOpen(std::string_view transactionId) const {
    return std::any_of(store.open.begin(), store.open.end(),
                       [&](const ReceiptEntry& open) { return open.transactionId == transactionId; });
}

void StoreService::Close(std::string_view transactionId) {
    store.open.erase(std::remove_if(store.open.begin(), store.open.end(),
                                    [&](const ReceiptEntry& open) { return open.transactionId == transactionId; }),
                     store.open.end());
    // Written even when nothing matched.
    services::SaveState(StateFile, store);
}

bool StoreService::ConfirmPendingPurchase(const Product& product) {
    // A second confirmation of the same transaction ends here, since the first one closed it.
    if (product.transactionId.empty() || !IsOpen(product.transactionId)) {
        Log::Warning("store: no open purchase to confirm for " + product.id);
        return false;
    }
    Close(product.transactionId);
    return true;
}

std::vector<ReceiptEntry> StoreService::ReadReceipt(std::string_view receipt) {
    ReceiptEntry entry;
    if (json::ReadResult result = json::Read(receipt, entry); !result) {
        Log::Error("store: unreadable receipt: " + result.error);
        return {};
    }
    // One receipt holds one purchase, as HandOver writes it; an empty list means it could not be
    // read.
    return {entry};
}

}  // namespace engine
