#pragma once
// The rewarded-video ads service, simulated. It behaves as the phone's does: it must be
// initialised before it loads, a placement must be loaded before it shows, a show ends
// with one result, and every answer arrives through the listeners on a later frame.
// Support, fill and the result of a show are configured by tests or the client's
// options.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/ServiceSupport.h"

namespace engine {

enum class AdShowResult { Failed, Skipped, Finished };
enum class AdsInitError { Unknown, InternalError, InvalidArgument };
enum class AdsLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill };

std::string_view AdsInitErrorName(AdsInitError error);
std::string_view AdsLoadErrorName(AdsLoadError error);

class AdsInitListener {
public:
    virtual ~AdsInitListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdsInitError error, const std::string& message) = 0;
};

class AdsLoadListener {
public:
    virtual ~AdsLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, AdsLoadError error, const std::string& message) = 0;
};

// The general listener, in the order the service calls its slots.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsError(const std::string& message) = 0;
    virtual void OnAdsStart(const std::string& placementId) = 0;
    virtual void OnAdsFinish(const std::string& placementId, AdShowResult result) = 0;
};

struct AdsConfig {
    bool supported = true;
    bool initFails = false;
    // Whether an ad is available when a placement is loaded.
    bool fill = true;
    AdShowResult showResult = AdShowResult::Finished;
};

class AdsService {
public:
    explicit AdsService(AdsConfig config = {});
    void Configure(AdsConfig config) { settings = config; }
    const AdsConfig& Config() const { return settings; }

    bool IsSupported() const { return settings.supported; }
    // A general listener (usually a component) removes itself before it goes.
    void AddListener(AdsListener* listener);
    void RemoveListener(AdsListener* listener);

    // The init and load listeners are held weakly: one that is gone by the time its
    // answer is due misses it.
    void Initialize(std::string gameId, bool testMode, bool perPlacementLoad, std::weak_ptr<AdsInitListener> listener);
    bool IsInitialized() const { return initialized; }
    bool IsTestMode() const { return testMode; }
    // An ad can be had: initialised, supported, and the network has fill.
    bool IsReady() const;
    bool IsLoaded(std::string_view placementId) const;

    void Load(std::string placementId, std::weak_ptr<AdsLoadListener> listener);
    void Show(std::string placementId);

    void Poll() { deferred.Deliver(); }

private:
    void FinishInitialize(std::weak_ptr<AdsInitListener> listener);
    void FinishLoad(const std::string& placementId, const std::weak_ptr<AdsLoadListener>& listener);
    void FinishShow(const std::string& placementId);
    template <class Call>
    void ForListeners(Call call);

    AdsConfig settings;
    std::string gameId;
    bool testMode = false;
    bool initialized = false;
    std::vector<std::string> loaded;
    std::vector<AdsListener*> listeners;
    services::Deferred deferred;
};

}  // namespace engine
