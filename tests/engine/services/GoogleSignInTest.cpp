/*
 * Checks sign-in with a configured account: the outcome that is reported, the details that are
 * handed out, and what a state file carries over to the next launch. A helper runs the full order
 * of Initialize, Activate, Authenticate and Poll, and the tests then read the getters. A further
 * service object over the same temporary folder plays the part of a later launch.
 */
#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/services/GoogleSignIn.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;

namespace {

// Distinctive values, because tests search the log and the stored file for these exact strings.
const GoogleAccount kAccount{"player@example.com", "eyJ-secret-token"};

class GoogleSignInTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderr(false); }

    // In order: email wanted, token wanted, web client id.
    static GoogleSignInOptions FullOptions() { return {true, true, "web-client-1"}; }

    // Initialises, activates and authenticates; the outcome once polled.
    static std::optional<bool> SignIn(GoogleSignIn& service, const GoogleSignInOptions& options) {
        service.Initialize(options);
        // Switched on so that the search of the log for email and token covers the debug lines
        // too.
        service.SetDebugLogging(true);
        service.Activate();
        // Optional, to tell no answer yet from a false answer. The callback writes to this local
        // by reference, so the Poll has to come before the return.
        std::optional<bool> outcome;
        service.Authenticate([&](bool success) { outcome = success; });
        EXPECT_FALSE(outcome.has_value());  // never inside the call
        service.Poll();
        return outcome;
    }

    testsupport::TempDataFolder folder;
};

TEST_F(GoogleSignInTest, ConfiguredAccountSignsInWithEmailAndTokenThatNoLogShows) {
    // Created before the service, so lines logged by its constructor are searched as well.
    LogCapture capture;
    GoogleSignIn service(GoogleSignInConfig{kAccount});
    EXPECT_FALSE(service.IsAuthenticated());
    EXPECT_EQ(SignIn(service, FullOptions()), true);
    EXPECT_TRUE(service.IsAuthenticated());
    EXPECT_EQ(service.Email(), kAccount.email);
    EXPECT_EQ(service.IdToken(), kAccount.idToken);
    EXPECT_EQ(capture.Joined().find(kAccount.email), std::string::npos);
    EXPECT_EQ(capture.Joined().find(kAccount.idToken), std::string::npos);
}

TEST_F(GoogleSignInTest, FailsWithoutAccountOrWithoutActivation) {
    GoogleSignIn noAccount;
    EXPECT_EQ(SignIn(noAccount, FullOptions()), false);
    EXPECT_FALSE(noAccount.IsAuthenticated());
    EXPECT_EQ(noAccount.Email(), "");

    // Has an account but is neither initialized nor activated. The callback still comes, with
    // false, and the token stays empty.
    GoogleSignIn inactive(GoogleSignInConfig{kAccount});
    std::optional<bool> outcome;
    inactive.Authenticate([&](bool success) { outcome = success; });
    inactive.Poll();
    EXPECT_EQ(outcome, false);
    EXPECT_EQ(inactive.IdToken(), "");
}

TEST_F(GoogleSignInTest, OnlyRequestedDetailsAreGiven) {
    struct Case {
        GoogleSignInOptions options;
        const char* email;
        const char* token;
    };
    const Case cases[] = {
        {{true, false, "web-client-1"}, "player@example.com", ""},
        {{false, true, "web-client-1"}, "", "eyJ-secret-token"},
        {{true, true, ""}, "player@example.com", ""},  // tokens need a web client
    };
    for (const Case& c : cases) {
        GoogleSignIn service(GoogleSignInConfig{kAccount});
        // Success does not depend on the details: in the third case sign-in gives true although
        // the token is withheld for want of a web client.
        ASSERT_EQ(SignIn(service, c.options), true);
        EXPECT_EQ(service.Email(), c.email);
        EXPECT_EQ(service.IdToken(), c.token);
    }
    // An account without a token of its own gets one issued for the web client.
    GoogleSignIn issued(GoogleSignInConfig{GoogleAccount{"player@example.com", ""}});
    ASSERT_EQ(SignIn(issued, {true, true, "web-client-1"}), true);
    // A fixed prefix, the web client id and the email, joined by dots.
    EXPECT_EQ(issued.IdToken(), "simulated-id-token.web-client-1.player@example.com");
}

TEST_F(GoogleSignInTest, NextLaunchStartsSignedInWithoutStoringTheToken) {
    {
        GoogleSignIn first(GoogleSignInConfig{kAccount});
        // The service goes away at the end of this block, so whatever the next launch knows must
        // be in the file by then.
        ASSERT_EQ(SignIn(first, FullOptions()), true);
    }
    auto stored = Files::ReadAllText(folder.File(GoogleSignIn::StateFile));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->find(kAccount.idToken), std::string::npos);

    GoogleSignIn again(GoogleSignInConfig{kAccount});
    // True straight after construction, with no Activate, Authenticate or Poll.
    EXPECT_TRUE(again.IsAuthenticated());
    // Another account on the device: the remembered sign-in no longer holds.
    GoogleSignIn other(GoogleSignInConfig{GoogleAccount{"someone@example.com", "t"}});
    EXPECT_FALSE(other.IsAuthenticated());
}

TEST_F(GoogleSignInTest, BrokenStateIsKeptAside) {
    // Valid JSON with a number where the email text belongs, so a wrong type counts as broken just
    // as bad syntax would.
    ASSERT_TRUE(Files::WriteAllText(folder.File(GoogleSignIn::StateFile), "{\"email\": 3}"));
    LogCapture capture;
    GoogleSignIn service(GoogleSignInConfig{kAccount});
    EXPECT_FALSE(service.IsAuthenticated());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "google_signin.json is broken"));
    // The old content is moved under the added suffix unchanged, so it can still be examined.
    EXPECT_EQ(Files::ReadAllText(folder.File(GoogleSignIn::StateFile) + ".corrupt"), "{\"email\": 3}");
}

}  // namespace
