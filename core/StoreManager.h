#pragma once
// In-app purchases through the phone's store ("GooglePlay"). Every shop row with a
// store product id is offered as a consumable. A purchase the store hands over is
// sent to the game server with "shop-google" and stays open with the store until a
// valid answer for that very purchase confirms it; one left open is handed over again
// at the next initialisation. Each purchase awaiting its answer is kept apart by
// product and token, so two in flight never take each other's confirmation, and keeps
// the shop row of its own product. One handed over while no shop screen is open waits
// until the shop opens.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Store.h"

struct ShopPurchaseRow;

class StoreManager : public engine::StoreListener {
public:
    static constexpr const char* StoreName = "GooglePlay";
    // The shop row whose product's currency the nickname popup shows.
    static constexpr int32_t CurrencyShopId = 20002;

    struct PendingPurchase {
        engine::Product product;
        std::string token;
        int32_t shopId = 0;
    };

    // The first one constructed; it lives for the rest of the run.
    static inline StoreManager* Instance = nullptr;

    StoreManager();
    ~StoreManager() override;
    StoreManager(const StoreManager&) = delete;
    StoreManager& operator=(const StoreManager&) = delete;

    // Makes the run's store manager and initialises it; the one there is when it exists.
    static StoreManager* Create();
    // Tests: forgets the run's store manager (the store service must be launched anew too).
    static void ResetForNewRun();

    void Initialize();
    bool IsReadyProduct() const { return isLoaded; }
    // Set up or failed to: nothing that waits for the store waits any longer.
    bool IsSettled() const { return isLoaded || setUpFailed; }
    void OnPurchaseClicked(const std::string& productId);
    // Sends the purchases handed over while no shop screen was open; the shop calls it
    // when it opens.
    void DeliverWaitingPurchases();
    // Confirms the purchase whose "shop-google" answer is being handled; outside such an
    // answer, or a second time for it, an assertion failure and false.
    bool ConfirmPurchase();
    // The shop row of the purchase whose "shop-google" answer is being handled; 0 outside one.
    int32_t AnsweringShopId() const;
    std::string GetProductLocalPrice(const std::string& productId) const;
    std::string GetProductIsoCurrencyCode() const;

    void OnInitializeFailed(engine::StoreInitFailure reason) override;
    engine::ProcessingResult ProcessPurchase(const engine::Product& product) override;
    void OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailure reason) override;
    void OnInitialized(engine::StoreController& storeController) override;

    const std::vector<PendingPurchase>& PendingPurchases() const { return pendingPurchases; }
    // Handed over with no shop screen open, in the order they came.
    const std::vector<engine::Product>& WaitingPurchases() const { return waitingPurchases; }
    // The last purchase handed over.
    const std::optional<engine::Product>& PendingProduct() const { return pendingProduct; }

private:
    struct AnswerKey {
        std::string productId;
        std::string token;
    };

    void SendReceipt(const engine::Product& product, const ShopPurchaseRow& row);
    void SendPurchase(const engine::Product& product, int32_t shopId, const std::string& token);
    void OnShopGoogleAnswer(const AnswerKey& key, const std::string& json,
                            const std::function<void(const std::string&)>& handler);

    engine::StoreController* controller = nullptr;
    std::optional<engine::Product> pendingProduct;
    bool isLoaded = false;
    bool setUpFailed = false;
    std::vector<PendingPurchase> pendingPurchases;
    std::vector<engine::Product> waitingPurchases;
    std::optional<AnswerKey> answering;
};
