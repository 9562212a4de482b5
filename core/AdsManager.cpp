/*
 * Carries an ad request from load to reward through callbacks. ShowAD notes which reward is wanted
 * and starts a load; the load listener shows the ad once it has arrived, and OnAdsFinish then pays
 * through GetAdsRewards. InitAds has to run first, as it creates the load listener and sets the
 * placement that both request methods pass on.
 */
#include "core/AdsManager.h"

#include "core/DebugUtil.h"
#include "core/GameLinks.h"
#include "engine/services/PhoneServices.h"

void AdsManager::Start() { InitAds(); }

void AdsManager::OnDestroy() {
    // The service was given a bare pointer to this object, so it must be taken back before the
    // object goes. The flag skips this when InitAds never ran, and makes a second call harmless.
    if (registered) engine::PhoneServices::Ads().RemoveListener(this);
    registered = false;
}

void AdsManager::InitAds() {
    engine::AdsService& service = engine::PhoneServices::Ads();
    initListener = std::make_shared<AdsInitListener>();
    loadListener = std::make_shared<AdsLoadListener>();
    service.AddListener(this);
    registered = true;
    service.Initialize(gameId, testMode, true, initListener);
    // Replaces the field's initial "rewardedVideo", so later loads ask for "Rewarded_Android".
    myPlacementId = PlacementId;
}

bool AdsManager::CheckAdsReady() const {
    const engine::AdsService& service = engine::PhoneServices::Ads();
    return service.IsSupported() && service.IsReady();
}

void AdsManager::ShowAD(bool battle) {
    // Stored because the reward is paid much later, in a callback that does not carry the caller's
    // choice.
    isBattle = battle;
    DebugUtil::Log(initResult);
    DebugUtil::Log("Show AD");
    engine::PhoneServices::Ads().Load(myPlacementId, loadListener);
}

// Unlike ShowAD, this waits for the service, asking again once a second, and leaves isBattle as it
// was.
engine::Routine AdsManager::Show() {
    while (!engine::PhoneServices::Ads().IsReady()) co_await engine::Seconds(1.0f);
    engine::PhoneServices::Ads().Load(myPlacementId, loadListener);
}

void AdsManager::GetAdsRewards() {
    GameLinks& links = GameLinks::Current();
    // The battle reward returns early, so the lobby's roulette and ads button are touched only for
    // a lobby request.
    if (isBattle) {
        links.RunRescan(true);
        return;
    }
    links.ShowLobbyRoulette();
    links.ShowLobbyAdsButton(false);
}

void AdsManager::OnAdsReady(const std::string& placementId) { DebugUtil::Log(placementId); }
void AdsManager::OnAdsError(const std::string& message) { DebugUtil::LogError(message); }
void AdsManager::OnAdsStart(const std::string& placementId) { DebugUtil::Log(placementId); }

void AdsManager::OnAdsFinish(const std::string& /*placementId*/, engine::AdShowResult result) {
    switch (result) {
        case engine::AdShowResult::Failed: DebugUtil::Log("the ad failed to be shown"); break;
        case engine::AdShowResult::Skipped: DebugUtil::Log("the ad was skipped before reaching the end"); break;
        case engine::AdShowResult::Finished: DebugUtil::Log("the ad was successfully shown"); break;
        // A result outside the three named ones leaves here and pays nothing; the three above
        // break out of the switch and reach the reward.
        default: return;
    }
    GetAdsRewards();
}

void AdsManager::AdsInitListener::OnInitializationComplete() {
    DebugUtil::Log("Ads initialiization complete");
    // The listener holds no pointer to its manager, so the outcome goes into the manager's static
    // text, which ShowAD logs with the next request.
    initResult = "Ads Success";
}

void AdsManager::AdsInitListener::OnInitializationFailed(engine::AdsInitError error, const std::string& message) {
    initResult = "Ads initialiization failed: " + std::string(engine::AdsInitErrorName(error)) + " " + message;
    DebugUtil::LogError(initResult);
}

void AdsManager::AdsLoadListener::OnAdLoaded(const std::string& placementId) {
    DebugUtil::Log("Ads loaded: " + placementId);
    engine::PhoneServices::Ads().Show(placementId);
    isLoaded = true;
}

void AdsManager::AdsLoadListener::OnAdFailedToLoad(const std::string& placementId, engine::AdsLoadError error,
                                                   const std::string& message) {
    DebugUtil::LogError("Ads load failed: " + placementId + " " + std::string(engine::AdsLoadErrorName(error)) + " " +
                        message);
}

void AdsManager::DeclareMethods(engine::MethodTable& t) {
    t.Add("ShowAD", &AdsManager::ShowAD);
    t.Add("Show", &AdsManager::Show);
}
