#pragma once
// Rewarded video ads on the one placement "Rewarded_Android". The caller picks the
// reward when it asks for an ad: a free rescan of raid opponents (battle) or a spin
// of the lobby lucky roulette. Every result of a shown ad pays the reward.
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/services/Ads.h"

class AdsManager : public engine::Behaviour, public engine::AdsListener {
public:
    static constexpr const char* PlacementId = "Rewarded_Android";
    // The ads service's game identifier, a setting of the build.
    static inline std::string gameId = "farm-client";

    class AdsInitListener : public engine::AdsInitListener {
    public:
        void OnInitializationComplete() override;
        void OnInitializationFailed(engine::AdsInitError error, const std::string& message) override;
    };
    class AdsLoadListener : public engine::AdsLoadListener {
    public:
        void OnAdLoaded(const std::string& placementId) override;
        void OnAdFailedToLoad(const std::string& placementId, engine::AdsLoadError error,
                              const std::string& message) override;
    };

    std::string myPlacementId = "rewardedVideo";
    bool testMode = false;
    bool isBattle = false;
    std::shared_ptr<AdsInitListener> initListener;
    std::shared_ptr<AdsLoadListener> loadListener;
    static inline std::string initResult;
    static inline bool isLoaded = false;

    void Start() override;
    void OnDestroy() override;

    void InitAds();
    bool CheckAdsReady() const;
    void ShowAD(bool battle);
    engine::Routine Show();
    void GetAdsRewards();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsError(const std::string& message) override;
    void OnAdsStart(const std::string& placementId) override;
    void OnAdsFinish(const std::string& placementId, engine::AdShowResult result) override;

    static void DeclareMethods(engine::MethodTable& t);

private:
    bool registered = false;
};
