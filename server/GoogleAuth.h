#pragma once
// Google sign-in through the phone's games service. A successful sign-in leaves the
// player's mail address and ID token in the play state for the account requests.
// Neither is ever written to the log.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Component.h"

class GoogleAuth : public engine::Behaviour {
public:
    // 0 the sign-in failed, 1 just signed in, 2 already signed in.
    using GoogleAuthDelegate = std::function<void(int32_t success)>;

    // The games service issues ID tokens only for this client; a setting of the build.
    static std::string webClientId;

    void Init();
    void TryGoogleLogin(GoogleAuthDelegate del);
    // Only asks whether the player is signed in; signs nothing out.
    void TryGoogleLogout();

    std::string fireBaseId;
};
