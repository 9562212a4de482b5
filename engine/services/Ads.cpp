/*
 * Plays the part of an ads service whose outcomes come from its configuration; no ad is fetched or
 * displayed here. Initialize, Load and Show only put work on the deferred queue, and the matching
 * Finish method later checks the state and calls the listeners. A placement has to go through
 * these steps in order: loading needs a completed initialisation, and showing needs a loaded
 * placement.
 */
#include "engine/services/Ads.h"

#include <algorithm>

namespace engine {

std::string_view AdsInitErrorName(AdsInitError error) {
    switch (error) {
        case AdsInitError::Unknown: return "UNKNOWN";
        case AdsInitError::InternalError: return "INTERNAL_ERROR";
        case AdsInitError::InvalidArgument: return "INVALID_ARGUMENT";
    }
    return "UNKNOWN";
}

std::string_view AdsLoadErrorName(AdsLoadError error) {
    switch (error) {
        case AdsLoadError::Unknown: return "UNKNOWN";
        case AdsLoadError::InitializeFailed: return "INITIALIZE_FAILED";
        case AdsLoadError::InternalError: return "INTERNAL_ERROR";
        case AdsLoadError::InvalidArgument: return "INVALID_ARGUMENT";
        case AdsLoadError::NoFill: return "NO_FILL";
    }
    return "UNKNOWN";
}

AdsService::AdsService(AdsConfig config) : settings(config) {}

void AdsService::AddListener(AdsListener* listener) {
    // Null and repeated listeners are ignored, so a listener gets each event once.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) {
        listeners.push_back(listener);
    }
}

void AdsService::RemoveListener(AdsListener* listener) {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

// Walks a copy but checks the live list before each call. If A's callback removes B, B is skipped
// although it is still in the copy, so B may be destroyed right after its removal. A listener
// added during the round first hears the next event.
template <class Call>
void AdsService::ForListeners(Call call) {
    // A listener may remove itself from inside its callback.
    std::vector<AdsListener*> current = listeners;
    for (AdsListener* listener : current) {
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) call(*listener);
    }
}

void AdsService::Initialize(std::string id, bool test, bool /*perPlacementLoad*/, std::weak_ptr<AdsInitListener> listener) {
    gameId = std::move(id);
    testMode = test;
    deferred.Add([this, listener = std::move(listener)] { FinishInitialize(listener); });
}

// The first failing check decides the error: an unsupported device comes before a missing game id,
// and that before a configured failure. The initialized flag is set before the listener is looked
// up, so the service becomes ready even if the listener has expired, and a later failed attempt
// turns it off again.
void AdsService::FinishInitialize(std::weak_ptr<AdsInitListener> listener) {
    std::string failure;
    AdsInitError kind = AdsInitError::Unknown;
    if (!settings.supported) {
        failure = "the ads service is not supported on this device";
        kind = AdsInitError::InternalError;
    } else if (gameId.empty()) {
        failure = "no game id";
        kind = AdsInitError::InvalidArgument;
    } else if (settings.initFails) {
        failure = "the ads service could not be reached";
        kind = AdsInitError::InternalError;
    }
    initialized = failure.empty();
    std::shared_ptr<AdsInitListener> target = listener.lock();
    if (!target) return;
    if (initialized) {
        target->OnInitializationComplete();
    } else {
        target->OnInitializationFailed(kind, failure);
    }
}

bool AdsService::IsReady() const { return settings.supported && initialized && settings.fill; }

bool AdsService::IsLoaded(std::string_view placementId) const {
    return std::find(loaded.begin(), loaded.end(), placementId) != loaded.end();
}

// Nothing is checked at the call. The placement is judged by the state at the time the deferred
// work runs.
void AdsService::Load(std::string placementId, std::weak_ptr<AdsLoadListener> listener) {
    deferred.Add([this, placementId = std::move(placementId), listener = std::move(listener)] {
        FinishLoad(placementId, listener);
    });
}

void AdsService::FinishLoad(const std::string& placementId, const std::weak_ptr<AdsLoadListener>& listener) {
    std::shared_ptr<AdsLoadListener> target = listener.lock();
    // Load failures go only to the listener passed to Load, if it still exists; the general
    // listeners aren't told.
    auto fail = [&](AdsLoadError error, const std::string& message) {
        if (target) target->OnAdFailedToLoad(placementId, error, message);
    };
    if (!initialized) return fail(AdsLoadError::InitializeFailed, "the ads service is not initialised");
    if (placementId.empty()) return fail(AdsLoadError::InvalidArgument, "no placement id");
    if (!settings.fill) return fail(AdsLoadError::NoFill, "no ad available");
    // Loading a placement twice keeps one entry, so it still allows only one show. The entry is
    // added before the callbacks, which therefore already see the placement as loaded.
    if (!IsLoaded(placementId)) loaded.push_back(placementId);
    ForListeners([&](AdsListener& general) { general.OnAdsReady(placementId); });
    if (target) target->OnAdLoaded(placementId);
}

void AdsService::Show(std::string placementId) {
    deferred.Add([this, placementId = std::move(placementId)] { FinishShow(placementId); });
}

// A shown ad is used up: the next show needs a new load.
void AdsService::FinishShow(const std::string& placementId) {
    auto it = std::find(loaded.begin(), loaded.end(), placementId);
    if (!initialized || it == loaded.end()) {
        // All listeners get the error before any gets the finish event, which ends a show on each
        // path.
        ForListeners([&](AdsListener& general) { general.OnAdsError("placement not loaded: " + placementId); });
        ForListeners([&](AdsListener& general) { general.OnAdsFinish(placementId, AdShowResult::Failed); });
        return;
    }
    // The entry goes before the result is known, so a show that is configured to fail uses up the
    // ad as well.
    loaded.erase(it);
    AdShowResult result = settings.showResult;
    if (result == AdShowResult::Failed) {
        ForListeners([&](AdsListener& general) { general.OnAdsError("the ad could not be shown: " + placementId); });
    } else {
        ForListeners([&](AdsListener& general) { general.OnAdsStart(placementId); });
    }
    ForListeners([&](AdsListener& general) { general.OnAdsFinish(placementId, result); });
}

}  // namespace engine
