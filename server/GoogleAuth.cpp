/*
 * Sets up the phone's Google sign-in service and runs the sign-in. Init passes the options to the
 * service, so it comes before the first TryGoogleLogin. A fresh sign-in ends in a callback that
 * fills DataManager and then reports a code to the caller's delegate.
 */
#include "server/GoogleAuth.h"

#include <utility>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/services/PhoneServices.h"
#include "player/DataManager.h"

std::string GoogleAuth::webClientId = FARM_GOOGLE_WEB_CLIENT_ID;

void GoogleAuth::Init() {
    engine::GoogleSignInOptions options;
    options.requestEmail = true;
    options.requestIdToken = true;
    options.webClientId = webClientId;
    engine::GoogleSignIn& service = engine::PhoneServices::Google();
    service.Initialize(options);
    // The service's own debug lines name no address and no token.
    service.SetDebugLogging(true);
    service.Activate();
}

void GoogleAuth::TryGoogleLogin(GoogleAuthDelegate del) {
    engine::GoogleSignIn& service = engine::PhoneServices::Google();
    // An existing session reports 2 at once, before this call returns, and leaves the address and
    // token in DataManager as they were.
    if (service.IsAuthenticated()) {
        DebugUtil::Log("try google loged in state");
        if (del) del(2);
        return;
    }
    service.Authenticate([del = std::move(del)](bool success) {
        if (!success) {
            DebugUtil::Log("Fail to login google");
            if (del) del(0);
            return;
        }
        DebugUtil::Log("Success login google");
        engine::GoogleSignIn& signedIn = engine::PhoneServices::Google();
        // Stored before the delegate gets 1, so the delegate can already use both values.
        if (DataManager* data = GameInstance::DataManager()) {
            data->SetMailAddress(signedIn.Email());
            data->SetGoogleToken(signedIn.IdToken());
        }
        if (del) del(1);
    });
    DebugUtil::Log("try google stoped");
}

void GoogleAuth::TryGoogleLogout() { engine::PhoneServices::Google().IsAuthenticated(); }
