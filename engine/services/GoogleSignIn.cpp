#include "engine/services/GoogleSignIn.h"

namespace engine {

GoogleSignIn::GoogleSignIn(GoogleSignInConfig settings) : config(std::move(settings)) {
    Stored stored = services::LoadState<Stored>(StateFile);
    // A remembered sign-in holds while the device still has that account.
    authenticated = !stored.email.empty() && config.account && config.account->email == stored.email;
}

void GoogleSignIn::Configure(GoogleSignInConfig settings) { config = std::move(settings); }

void GoogleSignIn::Initialize(const GoogleSignInOptions& requested) {
    options = requested;
    initialized = true;
}

void GoogleSignIn::Activate() { active = true; }

void GoogleSignIn::Debug(const std::string& text) const {
    if (debugLogging) Log::Info("GoogleSignIn: " + text);
}

void GoogleSignIn::Authenticate(std::function<void(bool)> done) {
    deferred.Add([this, done = std::move(done)] { Finish(done); });
}

void GoogleSignIn::Finish(const std::function<void(bool)>& done) {
    bool success = false;
    if (!initialized || !active) {
        Debug("authentication failed: the service is not initialised and active");
    } else if (!config.account || config.account->email.empty()) {
        Debug("authentication failed: no account");
    } else {
        success = true;
        authenticated = true;
        // The address and the token are the player's: the debug line names neither.
        Debug("signed in");
        services::SaveState(StateFile, Stored{config.account->email});
    }
    if (done) done(success);
}

std::string GoogleSignIn::Email() const {
    if (!authenticated || !options.requestEmail || !config.account) return {};
    return config.account->email;
}

std::string GoogleSignIn::IdToken() const {
    if (!authenticated || !options.requestIdToken || options.webClientId.empty() || !config.account) return {};
    if (!config.account->idToken.empty()) return config.account->idToken;
    // An account given without a token of its own gets one issued for the web client.
    return "simulated-id-token." + options.webClientId + "." + config.account->email;
}

}  // namespace engine
