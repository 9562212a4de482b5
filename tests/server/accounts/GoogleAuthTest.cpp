/*
 * Runs GoogleAuth against the fixture's simulated service and checks the number handed to the
 * callback along with what is left in the play state. The answers are 1 for a new sign-in, 2 when
 * already signed in and 0 for a failure. Each answer is added to `results`; a new sign-in answers
 * only in a later frame, so the tests wait with RunUntilAnswered.
 */
#include <optional>
#include <string>

#include "tests/server/accounts/AccountsFixture.h"

using accountstest::AccountsTest;
using accountstest::kGoogle;

class GoogleAuthTest : public AccountsTest {
protected:
    // The sign-in as the title runs it: Init before every try.
    void Try() {
        // A fatal assertion in a helper leaves only the helper; the test goes on and then fails at
        // its own check of `results`.
        GoogleAuth* auth = GameInstance::GoogleAuth();
        ASSERT_NE(auth, nullptr);
        auth->Init();
        auth->TryGoogleLogin([this](int32_t success) { results.push_back(success); });
    }
    // The count is the total since the test began, and it must match exactly.
    bool RunUntilAnswered(size_t count) {
        return RunUntil([this, count] { return results.size() == count; });
    }
    void ExpectNoSecretInTheLog() {
        std::string log = capture.Joined();
        EXPECT_EQ(log.find(kGoogle.email), std::string::npos);
        EXPECT_EQ(log.find(kGoogle.idToken), std::string::npos);
    }

    std::vector<int32_t> results;
};

TEST_F(GoogleAuthTest, ASignInLeavesAddressAndTokenInThePlayState) {
    Try();
    EXPECT_TRUE(capture.Contains("try google stoped"));
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(RunUntilAnswered(1));
    EXPECT_EQ(results[0], 1);
    EXPECT_EQ(Data().MailAddress(), kGoogle.email);
    EXPECT_EQ(Data().GoogleToken(), kGoogle.idToken);
    EXPECT_TRUE(capture.Contains("Success login google"));
    ExpectNoSecretInTheLog();
}

TEST_F(GoogleAuthTest, AlreadySignedInAnswersAtOnceAndRefreshesNothing) {
    Try();
    ASSERT_TRUE(RunUntilAnswered(1));
    // Other values replace those of the first sign-in; a second write would bring the account's
    // own back and be seen.
    Data().SetMailAddress("kept@example.com");
    Data().SetGoogleToken("kept-token");
    capture.Clear();
    Try();
    // No frame has run since Try, so the answer 2 must have come within the call.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], 2);
    EXPECT_TRUE(capture.Contains("try google loged in state"));
    EXPECT_FALSE(capture.Contains("try google stoped"));
    EXPECT_EQ(Data().MailAddress(), "kept@example.com");
    EXPECT_EQ(Data().GoogleToken(), "kept-token");
}

TEST_F(GoogleAuthTest, AFailedSignInAnswersZeroAfterTheTryLineAndChangesNothing) {
    LaunchGoogle(std::nullopt);
    Try();
    ASSERT_TRUE(RunUntilAnswered(1));
    EXPECT_EQ(results[0], 0);
    const std::string log = capture.Joined();
    size_t tried = log.find("try google stoped");
    size_t failed = log.find("Fail to login google");
    // Both lines must be found before their places are compared: npos is the largest size_t, so a
    // missing failure line would pass the "less than" check.
    ASSERT_NE(tried, std::string::npos);
    ASSERT_NE(failed, std::string::npos);
    EXPECT_LT(tried, failed);
    EXPECT_TRUE(Data().MailAddress().empty());
    EXPECT_TRUE(Data().GoogleToken().empty());
}

// Without the build's web client the service gives no ID token: the address alone.
TEST_F(GoogleAuthTest, WithoutAWebClientThereIsNoToken) {
    GoogleAuth::webClientId.clear();
    Try();
    ASSERT_TRUE(RunUntilAnswered(1));
    EXPECT_EQ(results[0], 1);
    EXPECT_EQ(Data().MailAddress(), kGoogle.email);
    EXPECT_TRUE(Data().GoogleToken().empty());
}
