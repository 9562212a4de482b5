/*
 * Sends LoginManager's requests to the loopback server and checks what was sent, what was stored
 * and where the player ends up. A login is a chain of "login", "load-user" and "load-league" that
 * ends in the lobby, and a registration leads into the same chain. A failed step stops the chain
 * and reports through `failures`, while the Google link calls show their result in the popup and
 * the account-link hook. A test that needs a special answer scripts it before the call, then runs
 * frames until the outcome shows.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/json/Document.h"
#include "engine/json/Fields.h"
#include "server/AccountPackets.h"
#include "player/PrefsSave.h"
#include "player/SaveKey.h"
#include "stage/ZoneManager.h"
#include "tests/server/accounts/AccountsFixture.h"
#include "tests/support/DefaultAnswers.h"
#include "tests/support/Nicknames.h"

using accountstest::AccountsTest;
using testsupport::ScriptedAnswer;

namespace {

// Integers come back as text, so an "os" of 1 is compared with "1". The two marked words make a
// failed comparison tell a body that did not parse from a member that is missing or of another
// type.
std::string BodyMember(const testsupport::ReceivedRequest& request, const char* name) {
    engine::json::Document doc;
    if (!doc.Parse(request.body)) return "<unreadable>";
    engine::json::Value value = doc.Root().Find(name);
    if (value.IsString()) return std::string(value.AsString());
    if (value.IsInteger()) return std::to_string(value.AsInt64());
    return "<absent>";
}

// Records what the account-link hook is told while it lives.
struct LinkStates {
    // The listener holds this object's address and the destructor removes it by id, so copying is
    // ruled out: a copy would remove the same listener a second time, and the listener would still
    // write to the first object.
    LinkStates() : id(LoginManager::onAccountLink.AddListener([this](bool linked) { states.push_back(linked); })) {}
    ~LinkStates() { LoginManager::onAccountLink.RemoveListener(id); }
    LinkStates(const LinkStates&) = delete;
    LinkStates& operator=(const LinkStates&) = delete;
    // Declared before `id`, because members are initialised in this order and the listener is
    // added while `id` is being set.
    std::vector<bool> states;
    int id;
};

}  // namespace

TEST_F(AccountsTest, OneLoginRunsToTheLobbyWithTheFarmsZoneScene) {
    Data().SetAccount("guest-1", "pw-1");
    LoginManager::Login(Data().Account(), Data().Password());
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Lobby"; }));

    // The whole list is compared, so a step that is repeated, missing or out of order fails here.
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/login", "/api/load-user", "/api/load-league"}));
    auto login = game.RequestsTo("login");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(BodyMember(login[0], "account"), "guest-1");
    EXPECT_EQ(BodyMember(login[0], "password"), "pw-1");
    EXPECT_TRUE(failures.empty());
    // The time logged at login and the time left in the play state differ from each other and from
    // the host's start, so the two checks tell which answer's time was taken.
    EXPECT_TRUE(capture.Contains("Login completed: 1700000010"));

    // The clock came first: it starts the player state anew, so the sections after it stayed.
    EXPECT_EQ(Data().GetTimeNowUt(), 1700000020);
    ASSERT_NE(User().GetFarm(), nullptr);
    // The lobby base 901 is looked up in the zone table, whose row names "farm_901"; that name
    // must reach both the loading manager and the zone manager.
    EXPECT_EQ(User().CurrentLobbyBase(), 901);
    EXPECT_EQ(User().BattlePoint(), 1500);
    EXPECT_EQ(LoadingSceneManager::nextScene, "Lobby");
    EXPECT_EQ(LoadingSceneManager::addNextScene, "farm_901");
    EXPECT_EQ(GameInstance::ZoneManager()->addScene, "farm_901");
}

// "load-league" ends the chain by handing the tree's own nickname back to SetNick.
TEST_F(AccountsTest, ANicknameOfAnyLengthSurvivesTheLoginChain) {
    Data().SetAccount("guest-1", "pw-1");
    for (const testsupport::NicknameCase& c : testsupport::kNicknameCases) {
        SCOPED_TRACE(c.nick);
        // Checks the test data first: size() counts bytes, not characters, and a changed source
        // encoding would alter the length being tested.
        ASSERT_EQ(std::string(c.nick).size(), c.bytes);
        // Starts from the default answer, so that the nickname is all that differs from a normal
        // login.
        WWWPacketLoadUserRes answer = testsupport::DefaultAnswer<WWWPacketLoadUserRes>();
        answer.player.nick = c.nick;
        game.AnswerOnce("load-user", ScriptedAnswer::Json(engine::json::Write(answer)));
        // Each pass ends in the lobby. Without going back to the title, the next wait for "Lobby"
        // would be met at once, and the checks would read the state of the pass before.
        ASSERT_TRUE(engine::SceneManager::LoadScene("Title"));
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Title"; }));
        LoginManager::Login(Data().Account(), Data().Password());
        ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Lobby"; }));
        // The nickname is shown as a name and a tag, while the user tree must still hold it whole.
        EXPECT_EQ(User().Nick(), c.name);
        EXPECT_EQ(User().GetUIFarmTag(), c.tag);
        EXPECT_EQ(User().UserData()->player.nick, c.nick);
        EXPECT_TRUE(failures.empty());
    }
}

TEST_F(AccountsTest, RegistrationStoresTheAccountAndLogsInWithoutLoggingThePassword) {
    LoginManager::Register("kim", 1, "USD", "", "");
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Lobby"; }));
    auto reg = game.RequestsTo("register");
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(BodyMember(reg[0], "nick"), "kim");
    EXPECT_EQ(BodyMember(reg[0], "os"), "1");
    EXPECT_EQ(BodyMember(reg[0], "currency"), "USD");
    // The account comes from the registration answer, not from the nickname sent, and the login
    // that follows must carry it.
    EXPECT_EQ(Data().Account(), "guest-new");
    ASSERT_EQ(game.RequestsTo("login").size(), 1u);
    EXPECT_EQ(BodyMember(game.RequestsTo("login")[0], "account"), "guest-new");
    EXPECT_TRUE(capture.Contains("User registered account: guest-new"));
    // Compares with the password actually stored, so the check still holds if the server's default
    // answer changes.
    EXPECT_EQ(capture.Joined().find(Data().Password()), std::string::npos);
}

TEST_F(AccountsTest, RefusedRegistrationTellsTheSceneAndStoresNothing) {
    // The first two answers report no error but lack the password or the account: both are needed
    // before anything is stored. The others are a refusal by the server and a text that does not
    // parse.
    for (const char* answer : {R"({"err":0,"account":"guest-9","password":""})",
                               R"({"err":0,"account":"","password":"pw"})", R"({"err":4})", "not json"}) {
        SCOPED_TRACE(answer);
        failures.clear();
        game.ClearRequests();
        game.AnswerOnce("register", ScriptedAnswer::Json(answer));
        LoginManager::Register("kim", 1, "USD", "", "");
        ASSERT_TRUE(RunUntilIdle());
        // Gives a login sent by mistake the time to show up before the checks below say there was
        // none.
        host->RunFrames(2);
        EXPECT_EQ(failures, std::vector<int32_t>{LoginManager::FailLogin});
        EXPECT_TRUE(Data().Account().empty());
        EXPECT_TRUE(game.RequestsTo("login").empty());
        EXPECT_EQ(ActiveScene(), "Title");
    }
}

// Every failed step hands the title back; nothing is loaded and no later step is sent.
TEST_F(AccountsTest, AFailedStepOfTheChainLeavesTheTitleUsable) {
    struct Case {
        const char* path;
        ScriptedAnswer answer;
        // The requests expected in all, up to and including the one that fails.
        std::vector<std::string> sent;
    };
    // The list of requests grows with the place of the failure: a refused login sends one, a
    // broken "load-league" all three. An empty body stops the chain just as an error code does.
    const std::vector<Case> cases = {
        {"login", ScriptedAnswer::Json(R"({"err":3})"), {"/api/login"}},
        {"load-user", ScriptedAnswer::Json(R"({"err":7})"), {"/api/login", "/api/load-user"}},
        {"load-user", ScriptedAnswer::Json(""), {"/api/login", "/api/load-user"}},
        {"load-league", ScriptedAnswer::Json("{broken"), {"/api/login", "/api/load-user", "/api/load-league"}},
        // 65 million relic records from a 50 KB answer.
        {"load-user", ScriptedAnswer::Json(testsupport::LoadUserRelicHoardAnswer()), {"/api/login", "/api/load-user"}},
    };
    Data().SetAccount("guest-1", "pw-1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        failures.clear();
        game.ClearRequests();
        // The scripted answer serves one request, so the steps before the failing one get their
        // normal answers and the next case starts afresh.
        game.AnswerOnce(c.path, c.answer);
        LoginManager::Login(Data().Account(), Data().Password());
        ASSERT_TRUE(RunUntil([this] { return !failures.empty(); }));
        // More frames after the failure, so that a further request or a change of scene would be
        // caught.
        host->RunFrames(3);
        EXPECT_EQ(failures, std::vector<int32_t>{LoginManager::FailLogin});
        EXPECT_EQ(Paths(), c.sent);
        EXPECT_EQ(ActiveScene(), "Title");
    }
}

TEST_F(AccountsTest, ChangeGoogleToAnotherAccountWipesTheSettingsStoresItAndQuits) {
    // One plain setting and one written through PrefsSave: the wipe has to take both.
    engine::Prefs::SetInt("guestSetting", 5);
    PrefsSave::SetInt(SaveKey::FEED_BACK_USER_LV, 12);
    Data().SetAccount("guest-1", "pw-1");
    Data().SetMailAddress(accountstest::kGoogle.email);
    game.AnswerOnce("change-google", ScriptedAnswer::Json(R"({"err":0,"account":"linked-7","password":"pw-7"})"));
    // The last argument is the player's choice: 1 moves to the account in the answer, while 2,
    // used in the next test, keeps the guest.
    LoginManager::ChangeGoogle(Data().MailAddress(), Data().Account(), 1);
    ASSERT_TRUE(RunUntil([] { return engine::Device::QuitRequested(); }));
    // The application is ending: what the next launch finds is in the stores.

    auto change = game.RequestsTo("change-google");
    ASSERT_EQ(change.size(), 1u);
    EXPECT_EQ(BodyMember(change[0], "email"), accountstest::kGoogle.email);
    EXPECT_EQ(BodyMember(change[0], "guest"), "guest-1");
    EXPECT_EQ(BodyMember(change[0], "type"), "1");
    EXPECT_FALSE(engine::Prefs::HasKey("guestSetting"));
    EXPECT_EQ(PrefsSave::GetInt(SaveKey::FEED_BACK_USER_LV), 0);
    // The new account must be written after the wipe, or it would be lost with the rest. The
    // values are read from the stores rather than the play state, and the password from the
    // credential store, not the settings.
    EXPECT_EQ(PrefsSave::GetString(SaveKey::ACCOUNT), "linked-7");
    EXPECT_EQ(engine::CredentialStore::Read(DataManager::PasswordCredential), std::optional<std::string>("pw-7"));
    EXPECT_EQ(PrefsSave::GetString(SaveKey::MAILADDRESS), accountstest::kGoogle.email);
}

TEST_F(AccountsTest, ChangeGoogleKeepingTheGuestLinksItOnlyWhereThereIsAUiHub) {
    Data().SetAccount("guest-1", "pw-1");
    Data().SetMailAddress(accountstest::kGoogle.email);
    // Removes any address already saved, so that a key found later can only have been written on
    // the server's answer.
    PrefsSave::DeleteKey(SaveKey::MAILADDRESS);
    LinkStates links;
    // First without a UI hub: the request is sent and answered, yet no address is saved and the
    // hook stays silent.
    LoginManager::ChangeGoogle(Data().MailAddress(), Data().Account(), 2);
    ASSERT_TRUE(RunUntilIdle());
    host->RunFrames(2);
    ASSERT_EQ(game.RequestsTo("change-google").size(), 1u);
    EXPECT_FALSE(engine::Device::QuitRequested());
    EXPECT_EQ(Data().Account(), "guest-1");
    EXPECT_FALSE(PrefsSave::HasKey(SaveKey::MAILADDRESS));
    EXPECT_TRUE(links.states.empty());

    MessagePanel* popup = AddUiHub();
    // Gives the new components a frame before an answer has to use them.
    host->RunFrames(1);
    LoginManager::ChangeGoogle(Data().MailAddress(), Data().Account(), 2);
    ASSERT_TRUE(RunUntil([popup] { return popup->curState == MessagePanel::State::SuccessLinkAccount; }));
    EXPECT_EQ(PrefsSave::GetString(SaveKey::MAILADDRESS), accountstest::kGoogle.email);
    // Covers both calls: a single entry shows that the one without a hub added none.
    EXPECT_EQ(links.states, std::vector<bool>{true});
    EXPECT_FALSE(engine::Device::QuitRequested());
}

TEST_F(AccountsTest, RegisterGoogleStoresTheAddressAndShowsTheLink) {
    MessagePanel* popup = AddUiHub();
    host->RunFrames(1);
    LinkStates links;
    Data().SetMailAddress(accountstest::kGoogle.email);
    LoginManager::RegisterGoogle(accountstest::kGoogle.email, accountstest::kGoogle.idToken);
    ASSERT_TRUE(RunUntil([popup] { return popup->curState == MessagePanel::State::SuccessLinkAccount; }));
    auto reg = game.RequestsTo("register-google");
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(BodyMember(reg[0], "token"), accountstest::kGoogle.idToken);
    EXPECT_EQ(PrefsSave::GetString(SaveKey::MAILADDRESS), accountstest::kGoogle.email);
    EXPECT_EQ(links.states, std::vector<bool>{true});
    // These lines are matched letter for letter, so a change to the log texts has to be made here
    // as well.
    EXPECT_TRUE(capture.Contains("complete resister Google"));
    EXPECT_TRUE(capture.Contains("end resister Google"));
}

// The refusal first opens the way back to the title; the conflict notice takes its place.
TEST_F(AccountsTest, RefusedGoogleLinkShowsTheConflictNoticeWhereThereIsAUiHub) {
    LinkStates links;
    game.AnswerOnce("register-google", ScriptedAnswer::Json(R"({"err":12})"));
    LoginManager::RegisterGoogle(accountstest::kGoogle.email, accountstest::kGoogle.idToken);
    ASSERT_TRUE(RunUntilIdle());
    host->RunFrames(2);
    EXPECT_TRUE(links.states.empty());
    EXPECT_FALSE(PrefsSave::HasKey(SaveKey::MAILADDRESS));

    MessagePanel* popup = AddUiHub();
    host->RunFrames(1);
    // The first scripted answer is used up, so the refusal has to be set again for the second try.
    game.AnswerOnce("register-google", ScriptedAnswer::Json(R"({"err":12})"));
    LoginManager::RegisterGoogle(accountstest::kGoogle.email, accountstest::kGoogle.idToken);
    // Waits for the notice rather than for an idle client, because the refusal puts the popup
    // through another state first.
    ASSERT_TRUE(RunUntil([popup] { return popup->curNotice.has_value(); }));
    EXPECT_EQ(popup->curNotice, MessagePanel::NoticeType::AccountConflict);
    EXPECT_NE(popup->curState, MessagePanel::State::ReturnTitle);
    // The hook is told once, with false, and only by the try that had a hub.
    EXPECT_EQ(links.states, std::vector<bool>{false});
    EXPECT_FALSE(PrefsSave::HasKey(SaveKey::MAILADDRESS));
}

// Without a base address nothing but "enter2" can leave: each step fails at once.
TEST_F(AccountsTest, ARequestThatCannotBeSentFailsItsStep) {
    // The reset drops the base address given in SetUp. The entry address is put back, so only the
    // base address is missing.
    HttpManager::ResetForNewRun();
    ASSERT_TRUE(HttpManager::SetEntryAddress(game.EntryAddress()));
    ASSERT_FALSE(LoginManager::HasBaseAddress());
    std::vector<std::string> answers;
    auto keep = [&answers](const std::string& text) { answers.push_back(text); };
    const std::vector<std::function<void()>> steps = {
        [] { LoginManager::Register("kim", 1, "USD", "", ""); },
        [] { LoginManager::Login("guest-1", "pw-1"); },
        [] { LoginManager::LoadUser(); },
        [keep] { LoginManager::LoginGoogle(accountstest::kGoogle.email, keep); },
        [keep] { LoginManager::DevLogin(7, keep); },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        failures.clear();
        steps[i]();
        // No frame has run since the step was called, so the failure must be reported within the
        // call itself.
        EXPECT_EQ(failures, std::vector<int32_t>{LoginManager::FailLogin});
    }
    // Frames are run only now, to show that nothing was queued for sending and that no caller's
    // callback is reached later.
    host->RunFrames(3);
    EXPECT_TRUE(game.Requests().empty());
    EXPECT_TRUE(answers.empty());
}

TEST_F(AccountsTest, APressWithoutABaseAddressAsksForTheEntryAnswerAgain) {
    struct Case {
        const char* name;
        ScriptedAnswer entry;
        // Whether the action given to EnterAgain is expected to run.
        bool ran;
    };
    // Only the first answer has no error, no maintenance and a web address. The last one fails on
    // the scheme of its address alone, since its other members match the valid case.
    const std::vector<Case> cases = {
        {"valid", ScriptedAnswer::Json(R"({"err":0,"maintenance":0,"market":"","url":")" + game.BaseAddress() + R"("})"), true},
        {"maintenance", ScriptedAnswer::Json(R"({"err":0,"maintenance":1,"url":")" + game.BaseAddress() + R"("})"), false},
        {"invalid", ScriptedAnswer::Json(R"({"err":9})"), false},
        {"not a web address", ScriptedAnswer::Json(R"({"err":0,"maintenance":0,"url":"file:///tmp/"})"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The valid case leaves a base address behind, so each case has to start without one.
        HttpManager::ResetForNewRun();
        ASSERT_TRUE(HttpManager::SetEntryAddress(game.EntryAddress()));
        failures.clear();
        game.ClearRequests();
        game.AnswerOnce("enter2", c.entry);
        bool ran = false;
        LoginManager::EnterAgain([&ran] { ran = true; });
        // Waits for either outcome, so that a wrong one fails the checks below at once instead of
        // using up the whole wait.
        ASSERT_TRUE(RunUntil([&] { return ran || !failures.empty(); }));
        EXPECT_EQ(ran, c.ran);
        // Exactly one of the two may happen: the action runs, or a failure is reported.
        EXPECT_EQ(failures.empty(), c.ran);
        EXPECT_EQ(LoginManager::HasBaseAddress(), c.ran);
        EXPECT_EQ(Paths(), std::vector<std::string>{"/enter2"});
    }
}

TEST_F(AccountsTest, EntryAndDeveloperLoginGoToTheirOwnAddressesAndAnswerTheCaller) {
    std::vector<std::string> answers;
    LoginManager::Enter(GameInstance::Version, [&answers](const std::string& text) { answers.push_back(text); });
    LoginManager::DevLogin(77, [&answers](const std::string& text) { answers.push_back(text); });
    LoginManager::LoginGoogle(accountstest::kGoogle.email, [&answers](const std::string& text) { answers.push_back(text); });
    // The three requests are under way together, so only the number of answers is checked and not
    // their order.
    ASSERT_TRUE(RunUntil([&answers] { return answers.size() == 3; }));
    ASSERT_EQ(game.RequestsTo("enter2").size(), 1u);
    // The paths show the different bases: the entry request has no prefix and the developer login
    // has "/dev", where the login chain uses "/api".
    EXPECT_EQ(game.RequestsTo("enter2")[0].path, "/enter2");
    // This is GameInstance::Version as text, so raising the version means changing this value too.
    EXPECT_EQ(BodyMember(game.RequestsTo("enter2")[0], "version"), "3");
    ASSERT_EQ(game.RequestsTo("dev-login").size(), 1u);
    EXPECT_EQ(game.RequestsTo("dev-login")[0].path, "/dev/dev-login");
    EXPECT_EQ(BodyMember(game.RequestsTo("dev-login")[0], "id"), "77");
    ASSERT_EQ(game.RequestsTo("login-google").size(), 1u);
    EXPECT_EQ(BodyMember(game.RequestsTo("login-google")[0], "email"), accountstest::kGoogle.email);
}

TEST_F(AccountsTest, OfflineEveryAccountRequestIsRefused) {
    // Both addresses from SetUp are still set, so this flag alone has to hold the requests back.
    root->isNetwork = false;
    auto ignore = [](const std::string&) {};
    LoginManager::Enter(3, ignore);
    LoginManager::Register("kim", 1, "USD", "", "");
    LoginManager::Login("a", "b");
    LoginManager::LoadUser();
    LoginManager::RegisterGoogle("e", "t");
    LoginManager::LoginGoogle("e", ignore);
    LoginManager::ChangeGoogle("e", "g", 1);
    LoginManager::DevLogin(1, ignore);
    // Lets a request that was merely delayed reach the server before the list is checked.
    host->RunFrames(3);
    EXPECT_TRUE(game.Requests().empty());
}
