/*
 * Offers the shop table to the phone's store and carries each purchase from hand-over to
 * confirmation. ProcessPurchase either parks a purchase or passes it to SendReceipt, which has
 * SendPurchase record and send each accepted receipt entry. The answer returns through
 * OnShopGoogleAnswer, which sets `answering` while the handler runs; AnsweringShopId and
 * ConfirmPurchase find their record through it. Buying, confirming and price queries need
 * `controller`, which is null until OnInitialized.
 */
#include "core/StoreManager.h"

#include <algorithm>

#include "core/DebugUtil.h"
#include "core/GameLinks.h"
#include "core/content/ContentsManager.h"
#include "core/content/ItemContents.h"
#include "engine/services/PhoneServices.h"

namespace {

std::unique_ptr<StoreManager>& Holder() {
    static std::unique_ptr<StoreManager> holder;
    return holder;
}

}  // namespace

StoreManager::StoreManager() {
    if (!Instance) Instance = this;
}

// Only the object registered as `Instance` clears it, so destroying a second one leaves the first
// reachable.
StoreManager::~StoreManager() {
    if (Instance == this) Instance = nullptr;
}

StoreManager* StoreManager::Create() {
    if (Instance) return Instance;
    Holder() = std::make_unique<StoreManager>();
    // The constructor has set `Instance` by now, so a callback made during Initialize already
    // finds the manager.
    Holder()->Initialize();
    return Holder().get();
}

void StoreManager::ResetForNewRun() { Holder().reset(); }

// Without a shop table the store is still initialised, with an empty catalogue.
void StoreManager::Initialize() {
    std::vector<engine::ProductDefinition> catalogue;
    if (const ShopContents* shops = ContentsManager::Shops()) {
        shops->IterateShops([&](const ShopContent& row) {
            engine::ProductDefinition product;
            product.id = row.productId;
            product.type = engine::ProductType::Consumable;
            product.storeIds = {{StoreName, row.productId}};
            catalogue.push_back(std::move(product));
            DebugUtil::Log("id:" + row.productId + " name:" + StoreName);
        });
    }
    engine::PhoneServices::Store().Initialize(this, std::move(catalogue));
}

void StoreManager::OnInitialized(engine::StoreController& storeController) {
    // Kept as a plain pointer and not owned, so the controller must outlive its use here.
    controller = &storeController;
    isLoaded = true;
}

void StoreManager::OnInitializeFailed(engine::StoreInitFailure reason) {
    // `controller` stays null, but IsSettled turns true and ends the wait for the store.
    setUpFailed = true;
    DebugUtil::LogError(engine::StoreInitFailureName(reason));
}

// This only starts the purchase; the outcome arrives in ProcessPurchase or OnPurchaseFailed.
void StoreManager::OnPurchaseClicked(const std::string& productId) {
    if (!controller) {
        DebugUtil::LogError("OnPurchaseClicked: the store is not initialised: " + productId);
        return;
    }
    controller->InitiatePurchase(productId);
}

void StoreManager::OnPurchaseFailed(const engine::Product& /*product*/, engine::PurchaseFailure reason) {
    DebugUtil::LogError("OnPurchaseFailed:" + std::string(engine::PurchaseFailureName(reason)));
}

// Both paths answer Pending, because the store must keep the purchase open until ConfirmPurchase
// closes it. Reporting it complete here would close it before the server has answered.
engine::ProcessingResult StoreManager::ProcessPurchase(const engine::Product& product) {
    pendingProduct = product;
    ShopPurchaseRow row;
    if (!GameLinks::Current().CurrentShopRow(row)) {
        // Kept for the shop: the goods are delivered once it opens.
        std::erase_if(waitingPurchases, [&](const engine::Product& p) { return p.transactionId == product.transactionId; });
        // Any older copy with this transaction id has just been removed, so a purchase handed over
        // twice waits once, in its newest form.
        waitingPurchases.push_back(product);
        DebugUtil::LogWarning("ProcessPurchase: no shop open for " + product.id + "; it waits for the shop");
        return engine::ProcessingResult::Pending;
    }
    SendReceipt(product, row);
    return engine::ProcessingResult::Pending;
}

void StoreManager::DeliverWaitingPurchases() {
    if (waitingPurchases.empty()) return;
    ShopPurchaseRow row;
    // With no shop row yet, the list stays untouched for the next call.
    if (!GameLinks::Current().CurrentShopRow(row)) return;
    // The list is taken out before sending, so a purchase that starts waiting during the loop
    // joins a new list and does not disturb this one.
    std::vector<engine::Product> waiting = std::move(waitingPurchases);
    waitingPurchases.clear();
    for (const engine::Product& product : waiting) SendReceipt(product, row);
}

namespace {

// The shop row a purchase is for: the row being bought when it sells that product,
// else the first row of the table that does (a purchase handed over again, or one
// that finished after another row was tapped).
int32_t ShopIdOfProduct(const std::string& storeId, const ShopPurchaseRow& current) {
    if (current.id != 0 && current.productId == storeId) return current.id;
    // 0 means not found. The walk goes on after a match, so the test below keeps the first row.
    int32_t found = 0;
    if (const ShopContents* shops = ContentsManager::Shops()) {
        shops->IterateShops([&](const ShopContent& row) {
            if (found == 0 && row.productId == storeId) found = row.id;
        });
    }
    return found;
}

}  // namespace

// An entry without a shop row, from another store or not in the purchased state ends the walk;
// entries sent before it stay in flight.
void StoreManager::SendReceipt(const engine::Product& product, const ShopPurchaseRow& row) {
    for (const engine::ReceiptEntry& entry : engine::StoreService::ReadReceipt(product.receipt)) {
        const int32_t shopId = ShopIdOfProduct(entry.productId, row);
        if (shopId == 0) {
            DebugUtil::Log(entry.productId);
            break;
        }
        if (entry.store != StoreName) break;
        if (entry.purchaseState != engine::PurchaseState::Purchased) {
            DebugUtil::Log(static_cast<int32_t>(entry.purchaseState));
            break;
        }
        SendPurchase(product, shopId, entry.purchaseToken);
    }
}

void StoreManager::SendPurchase(const engine::Product& product, int32_t shopId, const std::string& token) {
    GameLinks& links = GameLinks::Current();
    // Fetched before sending and held by the callback, so the answer goes to the handler that was
    // current at that time.
    std::function<void(const std::string&)> handler = links.ShopGoogleHandler();
    AnswerKey key{product.id, token};
    // The same purchase handed over again (a new start) replaces its earlier record.
    std::erase_if(pendingPurchases, [&](const PendingPurchase& p) { return p.product.id == key.productId && p.token == token; });
    // Recorded before sending, so an answer that arrives during the call finds its record.
    pendingPurchases.push_back({product, token, shopId});
    bool sent = links.SendShopGoogle(shopId, token, [key, handler](const std::string& json) {
        // Looked up when the answer arrives, since the manager may be gone by then; the handler
        // then still gets the answer.
        if (StoreManager* store = Instance) {
            store->OnShopGoogleAnswer(key, json, handler);
        } else if (handler) {
            handler(json);
        }
    });
    // A send that was refused gets no answer, so its record is taken back.
    if (!sent) pendingPurchases.pop_back();
}

void StoreManager::OnShopGoogleAnswer(const AnswerKey& key, const std::string& json,
                                      const std::function<void(const std::string&)>& handler) {
    // Set only while the handler runs. A handler that puts off its work finds no purchase to
    // confirm afterwards.
    answering = key;
    if (handler) handler(json);
    answering.reset();
}

// ConfirmPurchase removes the record, so a handler must read the shop row before confirming;
// afterwards this gives 0.
int32_t StoreManager::AnsweringShopId() const {
    if (!answering) return 0;
    for (const PendingPurchase& p : pendingPurchases) {
        if (p.product.id == answering->productId && p.token == answering->token) return p.shopId;
    }
    return 0;
}

bool StoreManager::ConfirmPurchase() {
    auto it = pendingPurchases.end();
    if (answering) {
        // Product and token must both match: with (A, t1) and (A, t2) pending, the answer for t2
        // leaves the first alone.
        it = std::find_if(pendingPurchases.begin(), pendingPurchases.end(), [this](const PendingPurchase& p) {
            return p.product.id == answering->productId && p.token == answering->token;
        });
    }
    if (it == pendingPurchases.end() || !controller) {
        DebugUtil::Assert(false, "ConfirmPurchase: no pending purchase for this answer");
        return false;
    }
    // Copied out because erasing invalidates `it`. Erasing before the confirmation makes a second
    // call in the same answer fail.
    engine::Product product = it->product;
    pendingPurchases.erase(it);
    return controller->ConfirmPendingPurchase(product);
}

// Gives an empty string when the product is unknown or the store is not ready. 4900 whole units
// with code KRW become "4900 KRW".
std::string StoreManager::GetProductLocalPrice(const std::string& productId) const {
    const engine::Product* product = controller ? controller->WithId(productId) : nullptr;
    if (!product) {
        DebugUtil::LogError("GetProductLocalPrice: no store product " + productId);
        return {};
    }
    return DebugUtil::Format("{0} {1}", product->PriceWholeUnits(), product->isoCurrencyCode);
}

std::string StoreManager::GetProductIsoCurrencyCode() const {
    const ShopContents* shops = ContentsManager::Shops();
    const ShopContent* row = shops ? shops->GetContent(CurrencyShopId) : nullptr;
    // Each link may be missing (table, row, controller, product), and any gap ends in the same
    // logged empty result.
    const engine::Product* product = row && controller ? controller->WithId(row->productId) : nullptr;
    if (!product || product->isoCurrencyCode.empty()) {
        DebugUtil::LogError("GetProductIsoCurrencyCode: no store product for shop row " + std::to_string(CurrencyShopId));
        return {};
    }
    return product->isoCurrencyCode;
}
