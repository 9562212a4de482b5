#pragma once
// Google sign-in through the phone's games service, simulated: the account the player
// would pick (or a failure) is configured by tests or the client's options. Like the
// real service it remembers across launches who signed in (the e-mail address only,
// in the data folder), so a later launch starts signed in. The ID token is a secret:
// it is handed to the caller and never logged or stored.
#include <functional>
#include <optional>
#include <string>

#include "engine/services/ServiceSupport.h"

namespace engine {

struct GoogleAccount {
    std::string email;
    // Empty: the simulator issues a token of its own for the web client.
    std::string idToken;
};

struct GoogleSignInConfig {
    // None: authentication fails, as when the player cancels or has no account.
    std::optional<GoogleAccount> account;
};

struct GoogleSignInOptions {
    bool requestEmail = false;
    bool requestIdToken = false;
    // The service issues ID tokens only for a configured web client.
    std::string webClientId;
};

class GoogleSignIn {
public:
    static constexpr const char* StateFile = "google_signin.json";

    explicit GoogleSignIn(GoogleSignInConfig config = {});
    void Configure(GoogleSignInConfig config);

    void Initialize(const GoogleSignInOptions& options);
    void SetDebugLogging(bool on) { debugLogging = on; }
    // Makes it the platform's social sign-in provider; authentication needs it.
    void Activate();
    bool IsInitialized() const { return initialized; }
    bool IsActive() const { return active; }

    bool IsAuthenticated() const { return authenticated; }
    // Completes on a later Poll with true (signed in) or false.
    void Authenticate(std::function<void(bool)> done);
    // Empty unless signed in and requested at initialisation.
    std::string Email() const;
    std::string IdToken() const;

    void Poll() { deferred.Deliver(); }

private:
    struct Stored {
        std::string email;
        FIELDS(email)
    };

    void Finish(const std::function<void(bool)>& done);
    void Debug(const std::string& text) const;

    GoogleSignInConfig config;
    GoogleSignInOptions options;
    bool initialized = false;
    bool active = false;
    bool debugLogging = false;
    bool authenticated = false;
    services::Deferred deferred;
};

}  // namespace engine
