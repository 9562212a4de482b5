#pragma once
// The phone's services as the game reaches them: one of each for the process. A launch
// builds them from their settings (tests, or the client's options) and from what the
// last launch left in the data folder; the frame loop polls them once a frame, which
// is when their answers arrive.
#include <cstdint>

#include "engine/services/Ads.h"
#include "engine/services/GoogleSignIn.h"
#include "engine/services/Notifications.h"
#include "engine/services/Store.h"

namespace engine {

class Host;

struct PhoneServiceSettings {
    AdsConfig ads;
    StoreConfig store;
    NotificationConfig notifications;
    GoogleSignInConfig google;
};

class PhoneServices {
public:
    // Builds every service anew, as a fresh start of the app finds them. Listeners and
    // handlers of the previous ones are dropped with them.
    static void Launch(const PhoneServiceSettings& settings = {}, int64_t nowUt = 0);
    static void Poll(int64_t nowUt);
    // Polls them at the start of every frame of the host, with its device clock.
    static int PollEachFrame(Host& host);

    static AdsService& Ads();
    static StoreService& Store();
    static NotificationService& Notifications();
    static GoogleSignIn& Google();
};

}  // namespace engine
