// The popup's input layout (nickname and coupon) and its notice layout.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/StoreManager.h"
#include "engine/log/Log.h"
#include "engine/http/HttpRequest.h"
#include "engine/scene/Resources.h"
#include "engine/services/PhoneServices.h"
#include "flow/LoadingSceneManager.h"
#include "server/LoginManager.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// A text shown as it stands, with no arguments put in.
std::string Raw(int32_t id) { return "#" + std::to_string(id) + " {0}|{1}|{2}|{3}"; }

using S = MessagePanel::State;
using Notice = MessagePanel::NoticeType;

// The input layout and the notice layout are separate branches of the same popup, beside the
// message layout, and opening one must hide the others.
const std::string kNick = kPopup + "nickBase/";
const std::string kNotice = kPopup + "noticeBase/";

// The store manager, the login listener and the resource root are static, so they are set before
// the hub is built and cleared again after each test. A test that expects the confirm button to
// work calls StoreReady first, because the nickname input waits for the store.
class PopupInputTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        StoreManager::ResetForNewRun();
        LoginManager::onDel = nullptr;
        // The empty word must not refuse every name.
        WriteResource("tables/forbiddenNick.json", R"({"nicks":[{"nick":"admin"},{"nick":""},{"nick":"Boss"}]})");
        // The root is switched once the table is written and before the hub exists, so the popup
        // finds the test's own list of forbidden names.
        engine::Resources::SetRoot(folder.Path() + "/res");
        MakeHub(UIManager::UseType::Lobby);
        Frames(1);
    }
    void TearDown() override {
        LoginManager::onDel = nullptr;
        StoreManager::ResetForNewRun();
        // The root would otherwise keep pointing into this test's folder when the next test loads
        // something.
        engine::Resources::SetRoot("");
        UiFixture::TearDown();
    }

    // The folders are created first because a file stream does not create them. The stream is a
    // temporary, so the file is flushed and closed when the statement ends and can be read right
    // away.
    void WriteResource(const std::string& path, const std::string& text) {
        const std::string full = folder.Path() + "/res/" + path;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full) << text;
    }

    // The store as it reports once it has set itself up.
    static void StoreReady() {
        // Called before the nickname input opens, this removes the wait for the store; called
        // afterwards, it ends a wait already running.
        StoreManager::Create()->OnInitialized(engine::PhoneServices::Store());
    }

    bool ConfirmOn() { return Popup().nickConfirm->interactable; }
};

// Names may have 2 to 16 UTF-16 units. One emoji passes with two units, while a letter and eight
// emoji make 17 and fail; sixteen Hangul syllables pass although they take 48 bytes. Forbidden
// words match anywhere in the name and with their letter case, so "theadminfarm" is refused and
// "theAdminfarm" is not.
TEST_F(PopupInputTest, NicknameRulesApplyInTheirOrder) {
    StoreReady();
    struct Case {
        const char* nick;
        int32_t refusal;  // 0: accepted and registered
    } cases[] = {
        {"A", 1010838},
        {"ab", 0},
        {"abcdefghijklmnop", 0},
        {"abcdefghijklmnopq", 1010839},
        // UTF-16 units: each Hangul syllable is one, each emoji two.
        {"농부농부농부농부농부농부농부농부", 0},
        {"농부농부농부농부농부농부농부농부농", 1010839},
        {"🌱", 0},
        {"a🌱🌱🌱🌱🌱🌱🌱🌱", 1010839},
        {"ab cd", 1010840},
        {"7farmer", 1010841},
        {"farmer7", 0},
        // A digit, a space and a letter: the space is reported first.
        {"1 a", 1010840},
        {"far_mer", 1010842},
        {"far-mer", 1010842},
        {"far#mer", 1010842},
        {"far@mer", 1010842},
        {"far'mer", 1010842},
        // Not UTF-8 (a lone continuation byte, a cut sequence, an overlong slash), control
        // characters and line breaks.
        {"far\x80mer", 1010842},
        {"farmer\xEC\x95", 1010842},
        {"far\xC0\xAFmer", 1010842},
        {"far\nmer", 1010842},
        {"far\tmer", 1010842},
        {"farmer\r", 1010842},
        {"far\x7Fmer", 1010842},
        {"far\xC2\x85mer", 1010842},
        {"far\xE2\x80\xA8mer", 1010842},
        {"theadminfarm", 1010843},
        {"theAdminfarm", 0},
        {"BigBoss", 1010843},
        {"Bigboss", 0},
    };
    std::vector<std::string> registered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nick);
        // Opening the input again resets the guide text and the confirm button, which an accepted
        // name in the row before has left switched off.
        Popup().ShowInputMessagePanel(MessagePanel::InputType::Nick);
        Popup().nickField->SetText(c.nick);
        Popup().ConfirmChangeNick();
        // An accepted name keeps the opening guide text and takes the confirm button away while
        // its request is under way. No frame runs inside the loop, so no answer can disturb a
        // later row.
        if (c.refusal == 0) {
            EXPECT_EQ(Shown(kNick + "nickGuideT"), Raw(1010831));
            EXPECT_FALSE(ConfirmOn());
            registered.push_back(c.nick);
        } else {
            // A refused name empties the field but leaves the button on, so the player can try
            // again at once.
            EXPECT_EQ(Shown(kNick + "nickGuideT"), Raw(c.refusal));
            EXPECT_EQ(Popup().nickField->text, "");
            EXPECT_TRUE(ConfirmOn());
        }
        EXPECT_TRUE(driver.IsShown(kNick));
    }
    // Waits for the expected number of requests and for the last answer, so that nothing is still
    // open when the bodies are read.
    ASSERT_TRUE(host->RunUntil([&] {
        return game.RequestsTo("register").size() == registered.size() && engine::HttpClient::Shared().InFlight() == 0;
    }, 4000));
    // Sent as typed; the answers may come back in any order.
    std::vector<std::string> sent;
    for (const auto& request : game.RequestsTo("register")) {
        const size_t at = request.body.find(R"("nick":")");
        ASSERT_NE(at, std::string::npos) << request.body;
        // The searched key is 8 characters long, so the name starts at the match plus 8 and runs
        // to the next quote. With the match at 1 and the name "ab", the value starts at 9, the
        // quote is at 11 and the length is 2. Accepted names contain no quote, so none can end
        // early.
        sent.push_back(request.body.substr(at + 8, request.body.find('"', at + 8) - at - 8));
    }
    std::sort(sent.begin(), sent.end());
    std::sort(registered.begin(), registered.end());
    // Comparing the sorted lists also catches a name that was sent twice in place of another.
    EXPECT_EQ(sent, registered);
}

TEST_F(PopupInputTest, AnEmptyNicknameKeepsTheFieldAndSendsNothing) {
    StoreReady();
    Popup().ShowInputMessagePanel(MessagePanel::InputType::Nick);
    Popup().ConfirmChangeNick();
    // An empty field has its own guide text and is not reported as a name that is too short.
    EXPECT_EQ(Shown(kNick + "nickGuideT"), Raw(1010833));
    EXPECT_TRUE(ConfirmOn());
    // The frames give a wrongly started request time to show up before the check that none was
    // sent.
    Frames(3);
    EXPECT_TRUE(game.RequestsTo("register").empty());
}

TEST_F(PopupInputTest, NicknameInputHasOneButtonAndTheCouponTwo) {
    StoreReady();
    // Taken before any input opens, as the coupon layout moves the button away from this place.
    const glm::vec3 placed = Popup().nickConfirm->Owner()->LocalPosition();
    Popup().ShowInputMessagePanel(MessagePanel::InputType::Coupon);
    EXPECT_TRUE(driver.IsShown(kNick));
    EXPECT_FALSE(driver.IsShown(kBase));
    EXPECT_EQ(Shown(kNick + "nickGuideT"), Raw(1010832));
    EXPECT_TRUE(driver.IsShown(kNick + "nickCancle"));
    EXPECT_EQ(LabelOf(kNick + "nickCancle"), Label(1002));
    // The two coupon buttons stand 150 to either side of the spot where the single nickname button
    // sits.
    EXPECT_FLOAT_EQ(Popup().nickConfirm->Owner()->LocalPosition().x, placed.x - 150.0f);
    EXPECT_FLOAT_EQ(Popup().nickCancle->Owner()->LocalPosition().x, placed.x + 150.0f);
    ASSERT_TRUE(driver.Click(kNick + "nickCancle"));
    EXPECT_FALSE(driver.IsShown(kPopup));

    Popup().ShowInputMessagePanel(MessagePanel::InputType::Nick);
    EXPECT_EQ(Shown(kNick + "nickGuideT"), Raw(1010831));
    EXPECT_FALSE(driver.IsShown(kNick + "nickCancle"));
    EXPECT_EQ(LabelOf(kNick + "nickConfirm"), Label(1001));
    // The nickname layout must restore the exact place; a button left where the coupon put it
    // would sit 150 too far to the left.
    EXPECT_EQ(Popup().nickConfirm->Owner()->LocalPosition(), placed);
}

TEST_F(PopupInputTest, ConfirmWaitsForTheStore) {
    Popup().ShowInputMessagePanel(MessagePanel::InputType::Nick);
    // SetUp cleared the store manager, so its presence here shows that opening the nickname input
    // creates it.
    ASSERT_NE(StoreManager::Instance, nullptr);
    Frames(5);
    EXPECT_FALSE(ConfirmOn());
    ASSERT_TRUE(driver.Type(kNick + "nickField", "Farmer"));
    // The driver reports false because the button cannot be pressed while the store is still
    // setting up.
    EXPECT_FALSE(driver.Click(kNick + "nickConfirm"));
    StoreReady();
    Frames(1);
    EXPECT_TRUE(ConfirmOn());
    // A store already there: no wait.
    Popup().ShowInputMessagePanel(MessagePanel::InputType::Nick);
    // No frame runs between opening and this check, so the button must be on from the very start.
    EXPECT_TRUE(ConfirmOn());
}

// A store that cannot set itself up never keeps the name back: it registers with no
// currency, and says so.
TEST_F(PopupInputTest, AStoreThatFailsToSetUpReleasesTheConfirmAndRegistersWithoutACurrency) {
    // The capture has to exist before the registration, since the error is logged while the
    // request is being put together.
    engine::LogCapture capture;
    game.Answer("register", testsupport::ScriptedAnswer::Json(R"({"err":0})"));
    Popup().ShowInputMessagePanel(MessagePanel::InputType::Nick);
    Frames(2);
    EXPECT_FALSE(ConfirmOn());
    // A failed set-up ends the wait just as a successful one does.
    StoreManager::Instance->OnInitializeFailed(engine::StoreInitFailure::PurchasingUnavailable);
    Frames(1);
    EXPECT_TRUE(ConfirmOn());
    ASSERT_TRUE(driver.Type(kNick + "nickField", "Farmer"));
    ASSERT_TRUE(driver.Click(kNick + "nickConfirm"));
    ASSERT_TRUE(host->RunUntil([&] { return !game.RequestsTo("register").empty(); }, 4000));
    const std::string body = game.RequestsTo("register")[0].body;
    // With no product to read a currency from, the field is still sent, but empty.
    EXPECT_NE(body.find(R"("currency":"")"), std::string::npos) << body;
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "GetProductIsoCurrencyCode: no store product"));
}

// The prologue's failure listener; the button the request took away comes back.
TEST_F(PopupInputTest, AFailedRegistrationShowsTheErrorAndGivesConfirmBack) {
    StoreReady();
    // Error 0 without any account data is treated as a failed registration, which is what calls
    // the listener.
    game.Answer("register", testsupport::ScriptedAnswer::Json(R"({"err":0})"));
    engine::Ref<MessagePanel> popup(&Popup());
    // The listener is static and can outlive this scope, so it holds its own reference and tests
    // it before use. TearDown removes it.
    LoginManager::onDel = [popup](int32_t type) {
        if (popup && type == LoginManager::FailLogin) popup->SetLoginError();
    };
    Popup().ShowInputMessagePanel(MessagePanel::InputType::Nick);
    ASSERT_TRUE(driver.Type(kNick + "nickField", "Farmer"));
    ASSERT_TRUE(driver.Click(kNick + "nickConfirm"));
    Frames(6);
    // Six frames are enough to send the request but not to have its answer handled, so the button
    // is still off here.
    EXPECT_FALSE(ConfirmOn());
    ASSERT_TRUE(host->RunUntil([&] { return Shown(kNick + "nickGuideT") == Raw(1010846); }, 4000));
    EXPECT_EQ(Popup().nickField->text, "");
    EXPECT_TRUE(ConfirmOn());
    EXPECT_EQ(game.RequestsTo("register").size(), 1u);
}

TEST_F(PopupInputTest, OfflineNameIsTheFarmNameAndTheLobbyOpens) {
    SetOffline(true);
    StoreReady();
    Popup().ShowInputMessagePanel(MessagePanel::InputType::Nick);
    Popup().nickField->SetText("Farmer");
    // Offline the whole registration happens inside this call, so the checks below need no frames.
    Popup().ConfirmChangeNick();
    EXPECT_FALSE(driver.IsShown(kPopup));
    EXPECT_EQ(User().Nick(), "Farmer");
    // The stored name gets a "#" and a tag behind it, and Nick() returns the part in front. The
    // search is limited to position 0, so it tests that the name starts this way.
    EXPECT_EQ(User().userData->player.nick.rfind("Farmer#", 0), 0u);
    EXPECT_EQ(LoadingSceneManager::nextScene, "Lobby");
    EXPECT_TRUE(game.RequestsTo("register").empty());
}

TEST_F(PopupInputTest, CouponResults) {
    // Coupon 502 is already in the player's list, which makes its code USED10 a used one and not
    // an unknown one.
    User().userData->coupons = {502};
    struct Case {
        const char* code;
        bool offline;
        S state;             // the popup state opened, Close for none
        bool inputStaysOpen;
    } cases[] = {
        {"gems30", false, S::InvalidCoupon, false},  // letter case matters
        {"NOPE", false, S::InvalidCoupon, false},
        {"USED10", false, S::UsedCoupon, false},
        {"GEMS30", false, S::Close, true},  // online: the server's turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetOffline(c.offline);
        // Reset by hand so that the row expecting Close cannot be confused with a state left over
        // from the row before.
        Popup().curState = S::Close;
        Popup().ShowInputMessagePanel(MessagePanel::InputType::Coupon);
        Popup().nickField->SetText(c.code);
        Popup().ConfirmCoupon();
        EXPECT_EQ(Popup().curState, c.state);
        EXPECT_EQ(driver.IsShown(kNick), c.inputStaysOpen);
    }
    SetOffline(true);
    // Offline there is no server to ask, so the same code is credited on the spot and the result
    // popup opens within the call.
    Popup().ShowInputMessagePanel(MessagePanel::InputType::Coupon);
    Popup().nickField->SetText("GEMS30");
    Popup().ConfirmCoupon();
    EXPECT_EQ(User().Gem(), 30);
    EXPECT_EQ(Popup().curResult, MessagePanel::Result::Get);
    EXPECT_TRUE(driver.IsShown(kBase));
}

// A known, unused code goes to the server; the answer's new total shows as the gain,
// a refusal through the error popup with the gems left alone.
TEST_F(PopupInputTest, OnlineCouponIsRedeemedByTheServer) {
    SetOffline(false);
    User().SetGem(20);
    // The refusal carries a gem total of 0, which must not be taken over. It is used up by the
    // first pass, which is why the loop runs the refused case first.
    game.AnswerOnce("coupon", testsupport::ScriptedAnswer::Json(R"({"err":9,"gem":0})"));
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        Popup().curState = S::Close;
        Popup().ShowInputMessagePanel(MessagePanel::InputType::Coupon);
        ASSERT_TRUE(driver.Type(kNick + "nickField", "GEMS30"));
        ASSERT_TRUE(driver.Click(kNick + "nickConfirm"));
        Frames(6);  // the confirm pump
        // Waits for the answer itself; the two frames after it let the popup show the result.
        host->RunUntil([] { return engine::HttpClient::Shared().InFlight() == 0; }, 20000);
        Frames(2);
        if (refused) {
            EXPECT_EQ(Popup().curState, S::ReturnTitle);
            EXPECT_EQ(User().Gem(), 20);
        } else {
            EXPECT_EQ(Popup().curResult, MessagePanel::Result::Get);
            // The total from the server replaces the 20 gems held before. Adding the coupon's 30
            // locally would have given 50.
            EXPECT_EQ(User().Gem(), 350);
        }
    }
    const auto sent = game.RequestsTo("coupon");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].body, R"({"coupon":"GEMS30"})");
}

TEST_F(PopupInputTest, AnEmptyCouponPumpsTheInputWithoutALookup) {
    SetOffline(true);
    Popup().ShowInputMessagePanel(MessagePanel::InputType::Coupon);
    Popup().ConfirmCoupon();
    EXPECT_EQ(Shown(kNick + "nickGuideT"), Raw(1010834));
    // The pump starts inside the call, so the input is already enlarged before a frame runs. It is
    // back to its normal size within six frames and stays open, unlike after an unknown code.
    EXPECT_TRUE(Popup().isPump);
    EXPECT_GT(Popup().nickBase->LocalScale().x, 1.0f);
    Frames(6);
    EXPECT_FALSE(Popup().isPump);
    EXPECT_FLOAT_EQ(Popup().nickBase->LocalScale().x, 1.0f);
    EXPECT_TRUE(driver.IsShown(kNick));
    EXPECT_EQ(User().Gem(), 0);
}

TEST_F(PopupInputTest, NoticeKindsFillTheirBlock) {
    struct Case {
        Notice type;
        // The index of the text block the notice uses. The other four must be hidden, whatever was
        // shown before.
        int block;
        std::string title;
        std::vector<std::string> texts;
        std::string label;
    } cases[] = {
        {Notice::EndFarmTuto, 0, Raw(1010547), {Raw(1010548), Raw(1010549)}, Label(1001)},
        {Notice::AccountChange, 3, "", {Raw(1010579)}, Label(1001)},
        {Notice::AccountConflict, 4, Raw(1010859), {Fmt(1010860, Label(11)), Fmt(1010861, Label(11)), Raw(1010862)},
         Label(1013)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // A message is opened first so that the notice has something to take over: it must hide
        // the message layout and reset the state to Close.
        Popup().ShowMessagePanel(S::ReturnTitle);
        Popup().ShowNoticeMessagePanel(c.type, 7);
        EXPECT_TRUE(driver.IsShown(kNotice));
        EXPECT_FALSE(driver.IsShown(kBase));
        EXPECT_EQ(Popup().curState, S::Close);
        EXPECT_EQ(Shown(kNotice + "alarmT"), c.title);
        EXPECT_EQ(LabelOf(kNotice + "noticeBtn"), c.label);
        for (int block = 0; block < 5; ++block) {
            EXPECT_EQ(driver.IsShown(kNotice + "alarmSubTs" + std::to_string(block)), block == c.block) << block;
        }
        // Builds the path of the block's texts, for example alarmSubTs4/alarmText0 for the first
        // line of the conflict notice.
        const std::string sub = kNotice + "alarmSubTs" + std::to_string(c.block) + "/alarmText";
        for (size_t k = 0; k < c.texts.size(); ++k) EXPECT_EQ(Shown(sub + std::to_string(k)), c.texts[k]);
        // The opening pump has to finish before the button is clicked.
        Frames(6);
        EXPECT_FLOAT_EQ(Popup().noticeBase->LocalScale().x, 1.0f);
        ASSERT_TRUE(driver.Click(kNotice + "noticeBtn"));
        EXPECT_FALSE(driver.IsShown(kPopup));
    }
    // Nothing opens the start notice; it opens empty.
    Popup().ShowNoticeMessagePanel(Notice::StartFarmTuto, 0);
    EXPECT_TRUE(driver.IsShown(kNotice));
    // The conflict notice used block 4 just before, so this also shows that an earlier block is
    // hidden again.
    for (int block = 0; block < 5; ++block) EXPECT_FALSE(driver.IsShown(kNotice + "alarmSubTs" + std::to_string(block)));
}

TEST_F(PopupInputTest, ConflictChoicesAskWhichFarmToKeep) {
    struct Case {
        const char* control;
        S state;
    } cases[] = {{"googleFirst", S::AccountLinkPlatform}, {"guestFirst", S::AccountLinkGuest}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Opened anew for each choice, because clicking one replaces the notice with a question in
        // the message layout.
        Popup().ShowNoticeMessagePanel(Notice::AccountConflict, 0);
        Frames(6);
        // The two choices lie inside block 4, so they can be reached while the conflict notice is
        // showing.
        ASSERT_TRUE(driver.Click(kNotice + "alarmSubTs4/" + c.control));
        EXPECT_EQ(Popup().curState, c.state);
        EXPECT_TRUE(driver.IsShown(kBase));
        // Checks that the platform's label was put into the question, without tying the test to
        // the rest of its wording.
        EXPECT_NE(Shown(kBase + "notice").find(Label(11)), std::string::npos);
    }
}

}  // namespace
}  // namespace uitest
