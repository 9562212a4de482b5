/*
 * Exercises DataManager's account, clock and debug-mode calls against settings and credential
 * files in a temporary folder. A password can sit in the manager's memory, in the credential
 * store, or in an older settings row that SetLocalAccount moves out. The clock tests set the
 * server time and advance the fixture's clock, and the reset test looks at both stores and the
 * quit request. The closing test runs these paths together and searches the captured log for the
 * password and the token.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/CommonUtil.h"
#include "engine/device/Device.h"
#include "engine/files/CredentialStore.h"
#include "engine/prefs/Prefs.h"
#include "player/PrefsSave.h"
#include "tests/player/facade/FacadeFixture.h"

namespace facadetest {
namespace {

// Both values are long and unusual, so finding one in a raw file or in the log cannot be chance.
constexpr const char* kPassword = "s3cret-Pa55word-9f2c";
constexpr const char* kGoogleToken = "eyJhbGciOiJSUzI1NiJ9.id-token-body.sig-7781";

// A file that cannot be opened yields an empty string, so a side file that does not exist simply
// contains no password.
std::string ReadRaw(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Asks the credential store itself, so the result does not depend on what a manager holds in
// memory.
std::optional<std::string> StoredPassword()
{
    return engine::CredentialStore::Read(DataManager::PasswordCredential);
}

using AccountTest = FacadeTest;

TEST_F(AccountTest, SetAccountKeepsNameAndMailInSettingsAndPasswordInCredentials)
{
    Data().SetMailAddress("kim@example.com");
    Data().SetAccount("acc-1", kPassword);

    EXPECT_EQ(PrefsSave::GetString(SaveKey::ACCOUNT), "acc-1");
    EXPECT_EQ(PrefsSave::GetString(SaveKey::MAILADDRESS), "kim@example.com");
    EXPECT_FALSE(PrefsSave::HasKey(SaveKey::PASSWORD));
    EXPECT_EQ(StoredPassword(), kPassword);
    EXPECT_TRUE(Data().IsAccountCreated());
    EXPECT_TRUE(Data().CheckAccountLink());

    // A second manager has to take the values from storage, which shows they were written and not
    // just kept by the first one.
    DataManager fresh;
    fresh.SetLocalAccount();
    EXPECT_EQ(fresh.Account(), "acc-1");
    EXPECT_EQ(fresh.Password(), kPassword);
    EXPECT_EQ(fresh.MailAddress(), "kim@example.com");
}

TEST_F(AccountTest, NoStoredAccountIsNotCreated)
{
    Data().SetLocalAccount();
    EXPECT_EQ(Data().Account(), "");
    EXPECT_EQ(Data().Password(), "");
    EXPECT_FALSE(Data().IsAccountCreated());
    EXPECT_FALSE(Data().CheckAccountLink());
}

TEST_F(AccountTest, LegacyPasswordMovesToCredentialsAndLeavesNoCopyInSettings)
{
    PrefsSave::SetString(SaveKey::ACCOUNT, "old-acc");
    PrefsSave::SetString(SaveKey::PASSWORD, kPassword);
    // Saved before the move, so the raw search further down looks for a row that had been stored
    // and then deleted.
    engine::Prefs::Save();

    Data().SetLocalAccount();

    EXPECT_EQ(Data().Password(), kPassword);
    EXPECT_EQ(StoredPassword(), kPassword);
    EXPECT_FALSE(PrefsSave::HasKey(SaveKey::PASSWORD));
    // Not even the bytes of the deleted row stay in the store's files.
    engine::Prefs::Close();
    const std::string db = folder.File("prefs.db");
    // The two suffixes are those SQLite gives its write-ahead log and rollback journal, where old
    // row contents could otherwise linger.
    for (const std::string& file : {db, db + "-wal", db + "-journal"}) {
        EXPECT_EQ(ReadRaw(file).find(kPassword), std::string::npos) << file;
    }
    // The checks below go through Prefs again, so the store has to be open.
    engine::Prefs::Open(db);
    EXPECT_FALSE(PrefsSave::HasKey(SaveKey::PASSWORD));

    // Read once: the next start finds it in the credential store only.
    DataManager next;
    next.SetLocalAccount();
    EXPECT_EQ(next.Password(), kPassword);
}

TEST_F(AccountTest, LegacyCopyBesideProtectedPasswordIsDeletedUnread)
{
    // With an entry already in the credential store, that entry wins; the settings row must
    // neither replace it nor survive.
    ASSERT_TRUE(engine::CredentialStore::Write(DataManager::PasswordCredential, "current"));
    PrefsSave::SetString(SaveKey::PASSWORD, "stale");

    Data().SetLocalAccount();

    EXPECT_EQ(Data().Password(), "current");
    EXPECT_EQ(StoredPassword(), "current");
    EXPECT_FALSE(PrefsSave::HasKey(SaveKey::PASSWORD));
}

TEST_F(AccountTest, LegacyPasswordStaysWhenCredentialsCannotBeWritten)
{
    // prefs.db is a file, so no path below it can be created and writing credentials fails.
    engine::CredentialStore::SetPath(folder.File("prefs.db") + "/credentials");
    PrefsSave::SetString(SaveKey::PASSWORD, kPassword);

    Data().SetLocalAccount();

    // The password is still usable in this session, and the settings row stays because it is the
    // only stored copy.
    EXPECT_EQ(Data().Password(), kPassword);
    EXPECT_TRUE(PrefsSave::HasKey(SaveKey::PASSWORD));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "could not be moved"));
}

using ClockTest = FacadeTest;

TEST_F(ClockTest, DeviceAheadOfServerIsCorrected)
{
    EXPECT_EQ(Data().GetTimeNowUt(), kNow);  // before "load-user": the device time
    // The gap of -100 seconds is kept and applied to later readings: after 3600 seconds the result
    // is kNow + 3500, while CommonUtil::NowUt goes on giving the plain device time.
    Data().SetServerTime(kNow - 100);
    EXPECT_EQ(Data().GetTimeNowUt(), kNow - 100);
    clock->Advance(3600);
    EXPECT_EQ(CommonUtil::NowUt(), kNow + 3600);
    EXPECT_EQ(Data().GetTimeNowUt(), kNow + 3600 - 100);
}

TEST_F(ClockTest, ServerTimeResetsThePlayerTree)
{
    SetOffline(false);
    Data().Init();
    ASSERT_NE(User().UserData(), nullptr);
    ASSERT_EQ(User().UserData()->player.nick, "kim#77");
    // The tree is replaced by a blank one, not removed: the pointer stays valid but the nickname
    // is gone. Player data loaded before the server time is set is therefore lost.
    Data().SetServerTime(kNow + 5);
    ASSERT_NE(User().UserData(), nullptr);
    EXPECT_EQ(User().UserData()->player.nick, "");
    EXPECT_EQ(Data().GetTimeNowUt(), kNow + 5);
}

using DebugModeTest = FacadeTest;

TEST_F(DebugModeTest, SetterAndToggleStoreTheFlag)
{
    Data().SetIsDebugMode(true);
    EXPECT_TRUE(PrefsSave::GetBool(SaveKey::DEBUG_MODE));
    Data().ToogleDebugMode();
    EXPECT_FALSE(Data().IsDebugMode());
    // With true as the fallback, only a stored false can pass.
    EXPECT_FALSE(PrefsSave::GetBool(SaveKey::DEBUG_MODE, true));
}

TEST_F(DebugModeTest, ResetWipesOnTheThirdPressOnly)
{
    SetOffline(true);
    Data().Init();
    Data().SetAccount("acc-1", kPassword);
    // A key written by plain name, to show that the reset empties the whole settings store and not
    // just the account entries.
    engine::Prefs::SetInt("curSort", 2);

    Data().DebugReset();
    Data().DebugReset();
    EXPECT_TRUE(engine::Prefs::HasKey("curSort"));
    EXPECT_EQ(StoredPassword(), kPassword);
    EXPECT_FALSE(engine::Device::QuitRequested());

    Data().DebugReset();
    EXPECT_FALSE(engine::Prefs::HasKey("curSort"));
    EXPECT_FALSE(PrefsSave::HasKey(SaveKey::ACCOUNT));
    EXPECT_FALSE(StoredPassword().has_value());
    EXPECT_EQ(User().UserData()->player.nick, "");
    EXPECT_TRUE(capture.Contains("Remove All Data! Restart Application."));
    EXPECT_TRUE(engine::Device::QuitRequested());
}

// A whole sign-in as the title and the login flow drive it, with the failure paths
// of the credential store on the way: no line at any level names a secret.
TEST_F(AccountTest, NoSecretReachesTheLog)
{
    engine::Log::SetMinLevel(engine::LogLevel::Info);
    // The password row in the settings makes SetLocalAccount take the path that moves it.
    PrefsSave::SetString(SaveKey::ACCOUNT, "acc-7");
    PrefsSave::SetString(SaveKey::PASSWORD, kPassword);
    SetOffline(false);

    Data().SetLocalAccount();
    Data().SetGoogleToken(kGoogleToken);
    Data().SetMailAddress("kim@example.com");
    Data().SetAccount("acc-7", kPassword);
    Data().Init();
    Data().SetServerTime(kNow - 100);
    Data().InitLobbyScene();
    Data().InitBattleScene();

    // A broken and an unwritable credential file.
    engine::CredentialStore::SetPath(folder.File("credentials"));
    {
        // Appending keeps the existing entries and adds a line without a separator that holds the
        // password, so an error message quoting the bad line would be caught.
        std::ofstream broken(folder.File("credentials"), std::ios::app);
        broken << "garbage-line-without-separator " << kPassword << "\n";
    }
    DataManager again;
    again.SetLocalAccount();
    engine::CredentialStore::SetPath(folder.File("prefs.db") + "/credentials");
    // The row is put back so that the move is tried again, this time with a credential path that
    // cannot be written; SetPassword then meets the same failure directly.
    PrefsSave::SetString(SaveKey::PASSWORD, kPassword);
    again.SetLocalAccount();
    again.SetPassword(kPassword);
    Data().DebugReset();
    Data().DebugReset();
    Data().DebugReset();

    // An empty log would let the searches below pass without proving anything.
    ASSERT_FALSE(capture.Entries().empty());
    const std::string all = capture.Joined();
    EXPECT_EQ(all.find(kPassword), std::string::npos) << all;
    EXPECT_EQ(all.find(kGoogleToken), std::string::npos) << all;
    // The tail of the token is searched for by itself, in case a line printed just part of it.
    EXPECT_EQ(all.find("sig-7781"), std::string::npos);
}

}  // namespace
}  // namespace facadetest
