// The options board: who sees it, the damage-number switch and its stored flag, the
// language questions, the Google link through the simulated sign-in and the
// "register-google" request with the link button's states, and the alarm board's pause.
#include <optional>
#include <string>
#include <vector>

#include "player/PrefsSave.h"
#include "engine/loop/Time.h"
#include "engine/services/PhoneServices.h"
#include "server/GoogleAuth.h"
#include "tests/ui/UiFixture.h"
#include "ui/OptionPanel.h"

namespace uitest {
namespace {

// One value serves as the answer of the simulated sign-in and as the address and token that tests
// store beforehand, so presets and expectations cannot drift apart.
const engine::GoogleAccount kAccount{"farmer@example.com", "id-token.7"};
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
// Differs from both the grey of a chosen button and the white of an unchosen language button, so a
// check for it proves that the panel put the button's own colour back.
const glm::vec4 kSceneColour{0.2f, 0.4f, 0.9f, 1.0f};

// The panel reads player state when it starts, so a test first sets the clear zone, mail address
// or sign-in it needs and then calls MakeOptions. Changing the clear zone after that needs a new
// panel to be seen.
class OptionPanelTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // This progress is enough for the board to show; the first test sets it back to 0 to see
        // the board hidden.
        Data().SetLastClearZone(10101);
        MakeHub(UIManager::UseType::Lobby);
    }

    // The board as the lobby lays it out, started on the next frame.
    OptionPanel* MakeOptions() {
        engine::SceneObject* object = engine::SceneObject::Create("OptionPanel", hub->Owner());
        // The object stays inactive while the fields are filled, so the component does not start
        // with half of its references empty. It is switched on at the end, and one frame then runs
        // its start.
        object->SetActive(false);
        auto* made = object->AddComponent<OptionPanel>();
        made->optionBoard = engine::SceneObject::Create("optionBoard", object);
        made->damageBtn = engine::SceneObject::Create("damageBtn", made->optionBoard.Get())->AddComponent<engine::Image>();
        // Must be set before the start, because this is the colour the panel is expected to give
        // back once the damage numbers are off.
        made->damageBtn->color = kSceneColour;
        // The order matters: the position in this list is the number passed to ChangeLanguige, so
        // 0 is English, 1 Korean and 2 Japanese.
        for (const char* name : {"english", "korean", "japanese"}) {
            made->languageBtns.emplace_back(
                engine::SceneObject::Create(name, made->optionBoard.Get())->AddComponent<engine::Image>());
        }
        engine::SceneObject* link = engine::SceneObject::Create("linkBtn", made->optionBoard.Get());
        made->linkBtn = link->AddComponent<engine::Button>();
        // The label has to sit below the link button, since LinkLabel searches for it from the
        // button's owner downwards.
        engine::SceneObject::Create("label", link)->AddComponent<engine::Text>();
        made->accountLinkBtn = engine::SceneObject::Create("accountLinkBtn", made->optionBoard.Get());
        made->thanksBtn = engine::SceneObject::Create("thanksBtn", made->optionBoard.Get());
        for (int i = 0; i < 2; ++i) {
            made->thanksT.emplace_back(engine::SceneObject::Create("thanksT", made->thanksBtn.Get())->AddComponent<engine::Text>());
        }
        hub->optionPanel = made;
        object->SetActive(true);
        Frames(1);
        return made;
    }

    // Without an account the simulated sign-in fails. The service is polled from the host's
    // frames, so a sign-in result arrives while frames run and not inside the call that asked for
    // it.
    void LaunchGoogle(std::optional<engine::GoogleAccount> account) {
        engine::PhoneServiceSettings settings;
        settings.google.account = std::move(account);
        engine::PhoneServices::Launch(settings, kNow);
        engine::PhoneServices::PollEachFrame(*host);
    }

    // The two frames in front let a pending sign-in answer and send its request; without them
    // nothing would be in flight yet and the wait would end at once. The two behind let the
    // effects of the answer reach the panel. False means that a request was still open at the
    // limit.
    bool Settle() {
        Frames(2);
        const bool idle = host->RunUntil([] { return engine::HttpClient::Shared().InFlight() == 0; }, 20000);
        Frames(2);
        return idle;
    }

    std::string LinkLabel(const OptionPanel& panel) {
        return panel.linkBtn->Owner()->GetComponentInChildren<engine::Text>(true)->text;
    }

};

TEST_F(OptionPanelTest, HiddenUntilThePlayerMaySkipTheTutorial) {
    Data().SetLastClearZone(0);
    EXPECT_FALSE(MakeOptions()->Owner()->ActiveSelf());
    Data().SetLastClearZone(10101);
    // A second panel is built because the first one made its decision at its start, with the clear
    // zone still at 0.
    OptionPanel* shown = MakeOptions();
    EXPECT_TRUE(shown->Owner()->ActiveSelf());
    EXPECT_FALSE(shown->thanksBtn->ActiveSelf());
    // The text is filled in even though the thanks button that holds it stays hidden.
    EXPECT_EQ(shown->thanksT[1]->text, "#1010132");
    // English is in use: its button is the grey one.
    EXPECT_EQ(shown->languageBtns[0]->color, kGrey);
    EXPECT_EQ(shown->languageBtns[1]->color, glm::vec4(1.0f));
}

TEST_F(OptionPanelTest, DamageSwitchIsGreyWhileNumbersShowAndItsChoiceIsStored) {
    OptionPanel* panel = MakeOptions();
    ASSERT_TRUE(Data().IsShowDamage());
    EXPECT_EQ(panel->damageBtn->color, kGrey);
    panel->RunOptionMenu(2);
    EXPECT_FALSE(Data().IsShowDamage());
    EXPECT_EQ(panel->damageBtn->color, kSceneColour);
    // What the next start reads.
    EXPECT_FALSE(PrefsSave::GetBool("showDamage", true));
    panel->RunOptionMenu(2);
    // The fallback is the opposite of the expected value, here and in the read above, so a flag
    // that was never written fails the test instead of passing by default.
    EXPECT_TRUE(PrefsSave::GetBool("showDamage", false));
    EXPECT_EQ(panel->damageBtn->color, kGrey);
}

TEST_F(OptionPanelTest, MenuAndLanguageChoicesAskThroughThePopup) {
    OptionPanel* panel = MakeOptions();
    // English is already in use, so choosing it again asks nothing and the popup stays closed.
    panel->ChangeLanguige(0);
    EXPECT_FALSE(Popup().Owner()->ActiveSelf());
    struct Case {
        // A member pointer lets the language and the menu calls share one table, as both take a
        // single int.
        void (OptionPanel::*call)(int);
        int arg;
        MessagePanel::State state;
    };
    // Menu entries 4 and 5 lead to the same account question, so both rows expect the same state.
    for (const Case& c : {Case{&OptionPanel::ChangeLanguige, 1, MessagePanel::State::LanguigeKor},
                          Case{&OptionPanel::ChangeLanguige, 2, MessagePanel::State::LanguigeJpn},
                          Case{&OptionPanel::RunOptionMenu, 1, MessagePanel::State::QuitGame},
                          Case{&OptionPanel::RunOptionMenu, 4, MessagePanel::State::CheckAccountLink},
                          Case{&OptionPanel::RunOptionMenu, 5, MessagePanel::State::CheckAccountLink}}) {
        // Closes the question of the row before, so that the next call has to open its own.
        Popup().HideMessagePanel();
        (panel->*c.call)(c.arg);
        EXPECT_EQ(Popup().curState, c.state) << c.arg;
    }
    // Picking a language merely asks; the type changes after OK is clicked and the following
    // frames have run.
    panel->ChangeLanguige(1);
    ASSERT_TRUE(driver.Click(kOk));
    Frames(40);
    EXPECT_EQ(root->GetLocalizationType(), LocalizationType::KR);
}

TEST_F(OptionPanelTest, FailedSignInGivesTheLinkButtonBack) {
    LaunchGoogle(std::nullopt);
    OptionPanel* panel = MakeOptions();
    // The button goes off within the call, before the sign-in has answered, which is what blocks a
    // second press.
    panel->RunAccountLink();
    EXPECT_FALSE(panel->linkBtn->interactable);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(panel->linkBtn->interactable);
    EXPECT_TRUE(panel->accountLinkBtn->ActiveSelf());
    EXPECT_TRUE(game.RequestsTo("register-google").empty());
}

TEST_F(OptionPanelTest, NewSignInLinksOnceAndLabelsTheButton) {
    SetOffline(false);
    LaunchGoogle(kAccount);
    OptionPanel* panel = MakeOptions();
    panel->CheckAcountLink();
    EXPECT_TRUE(panel->accountLinkBtn->ActiveSelf());
    panel->RunAccountLink();
    // A second press while the sign-in is still pending, and a third below while the link request
    // is in flight, must both be ignored. The single request counted at the end proves it.
    panel->RunAccountLink();
    // The sign-in answers at the next frame's start and the link leaves at once; its
    // answer cannot be handled before a later frame.
    Frames(1);
    ASSERT_EQ(engine::HttpClient::Shared().InFlight(), 1);
    EXPECT_FALSE(panel->accountLinkBtn->ActiveSelf());
    EXPECT_FALSE(panel->linkBtn->interactable);
    panel->RunAccountLink();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(game.RequestsTo("register-google").size(), 1u);
    EXPECT_EQ(Popup().curState, MessagePanel::State::SuccessLinkAccount);
    // After success the button stays off for good and takes the linked label, whereas a failure or
    // a refusal switches it on again.
    EXPECT_FALSE(panel->linkBtn->interactable);
    EXPECT_EQ(LinkLabel(*panel), "#1000138");
    EXPECT_EQ(Data().MailAddress(), kAccount.email);
}

TEST_F(OptionPanelTest, AlreadySignedInLinksAtOnceAndARefusalClosesTheBoard) {
    SetOffline(false);
    LaunchGoogle(kAccount);
    GameInstance::GoogleAuth()->Init();
    // The service is signed in before the panel exists. The callback ignores the result because
    // the test needs just the signed-in state, which the two frames give time to arrive.
    engine::PhoneServices::Google().Authenticate([](bool) {});
    Frames(2);
    Data().SetMailAddress(kAccount.email);
    Data().SetGoogleToken(kAccount.idToken);
    // Error 12 is the refusal that opens the account conflict notice. It is scripted for one
    // answer.
    game.AnswerOnce("register-google", testsupport::ScriptedAnswer::Json(R"({"err":12})"));
    OptionPanel* panel = MakeOptions();
    panel->RunAccountLink();
    EXPECT_FALSE(panel->linkBtn->interactable);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(game.RequestsTo("register-google").size(), 1u);
    EXPECT_TRUE(panel->linkBtn->interactable);
    // The board has to make room, since the player's next choice is made in the conflict notice.
    EXPECT_FALSE(panel->optionBoard->ActiveSelf());
    EXPECT_EQ(Popup().curNotice, MessagePanel::NoticeType::AccountConflict);
}

TEST_F(OptionPanelTest, LinkedAccountStartsWithTheButtonOff) {
    // A stored mail address is what marks the account as linked. It is set before the panel is
    // made, so the start finds it and no sign-in is needed.
    Data().SetMailAddress(kAccount.email);
    OptionPanel* panel = MakeOptions();
    EXPECT_FALSE(panel->linkBtn->interactable);
    EXPECT_EQ(LinkLabel(*panel), "#1000138");
    panel->CheckAcountLink();
    EXPECT_FALSE(panel->accountLinkBtn->ActiveSelf());
}

TEST_F(OptionPanelTest, AlarmBoardStopsGameTimeWhileItShows) {
    engine::SceneObject* object = engine::SceneObject::Create("AlarmPanel", hub->Owner());
    object->SetActive(false);
    auto* alarm = object->AddComponent<AlarmPanel>();
    // The object was created inactive, so ShowAlarm has to switch it on itself as well as stop the
    // time scale.
    alarm->ShowAlarm(3);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    alarm->HideAlarm();
    EXPECT_FALSE(object->ActiveSelf());
    // The time scale is shared by the whole process, so hiding must bring it back to 1, or
    // whatever runs next would stand still.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace uitest
