/*
 * Holds the process's single set of services and hands out references to them, launching with
 * defaults on first access if no launch came before. A launch replaces all four objects, so
 * references obtained earlier no longer hold after it. A poll visits them in a fixed order, and
 * only the notifications need the clock.
 */
#include "engine/services/PhoneServices.h"

#include <memory>

#include "engine/loop/Host.h"

namespace engine {
namespace {

struct Instances {
    std::unique_ptr<AdsService> ads;
    std::unique_ptr<StoreService> store;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<GoogleSignIn> google;
};

Instances& Current() {
    static Instances instances;
    return instances;
}

// First use without a launch: default settings, as an app started without options.
Instances& Launched() {
    Instances& instances = Current();
    // The ads pointer stands for all four, as Launch fills them together.
    if (!instances.ads) PhoneServices::Launch();
    return instances;
}

}  // namespace

void PhoneServices::Launch(const PhoneServiceSettings& settings, int64_t nowUt) {
    Instances& instances = Current();
    instances.ads = std::make_unique<AdsService>(settings.ads);
    instances.store = std::make_unique<StoreService>(settings.store);
    instances.notifications = std::make_unique<NotificationService>(settings.notifications, nowUt);
    instances.google = std::make_unique<GoogleSignIn>(settings.google);
}

void PhoneServices::Poll(int64_t nowUt) {
    Instances& instances = Current();
    // Polling before a launch does nothing, and does not create the services.
    if (!instances.ads) return;
    instances.ads->Poll();
    instances.store->Poll();
    instances.notifications->Poll(nowUt);
    instances.google->Poll();
}

int PhoneServices::PollEachFrame(Host& host) {
    // The hook keeps a reference to the host, so it must not run once the host is gone.
    return host.AddFrameStartHook([&host] { Poll(host.GetClock().NowUt()); });
}

AdsService& PhoneServices::Ads() { return *Launched().ads; }
StoreService& PhoneServices::Store() { return *Launched().store; }
NotificationService& PhoneServices::Notifications() { return *Launched().notifications; }
GoogleSignIn& PhoneServices::Google() { return *Launched().google; }

}  // namespace engine
