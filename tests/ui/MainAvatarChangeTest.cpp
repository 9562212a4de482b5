// The avatar page's representative button: the shown avatar becomes the farm's face,
// on the device offline and through "avatar-change" online.
#include <string>

#include "tests/ui/InfoPanelFixture.h"

namespace infotest {
namespace {

// SetUp registers avatars 101 and 102 and makes 101 the face. Avatar 102 is therefore the one each
// test can switch to, while 103 stays unregistered for the last test.
class MainAvatarChangeTest : public InfoPanelFixture {
protected:
    void SetUp() override {
        InfoPanelFixture::SetUp();
        panel = MakePlayerPanel();
        Avatar(101, 1, 0);
        Avatar(102, 1, 0);
        User().SetFace(101);
    }
    // Reads whether the button accepts a press, which is separate from whether it is shown: the
    // tests check ActiveSelf for that.
    bool ButtonReady() const { return panel->representBtn->GetComponent<engine::Button>()->IsInteractable(); }

    PlayerInfoPanel* panel = nullptr;
};

TEST_F(MainAvatarChangeTest, OfflineTheShownAvatarBecomesTheFace) {
    SetOffline(true);
    panel->ShowNpcInfoPanel(102);
    ASSERT_TRUE(panel->representBtn->ActiveSelf());
    panel->ChangeMainAvatar();
    // The face has changed as soon as the call returns, with no frame run in between.
    EXPECT_EQ(User().Face(), 102);
    EXPECT_EQ(panel->rAvata->unitId, 102);
    EXPECT_FALSE(panel->representBtn->ActiveSelf());
    EXPECT_TRUE(panel->representTag->IsEnabled());
    EXPECT_EQ(game.RequestsTo("avatar-change").size(), 0u);
}

TEST_F(MainAvatarChangeTest, OnlineTheAnswerDecidesAndTheButtonWaitsForIt) {
    SetOffline(false);
    game.AnswerOnce("avatar-change", testsupport::ScriptedAnswer::Json(R"({"err":0,"avatarId":102})"));
    // Holding the answer back opens a window in which the button must be locked and the face still
    // 101; only Release lets the change happen.
    game.Hold("avatar-change");
    panel->ShowNpcInfoPanel(102);
    panel->ChangeMainAvatar();
    Frames(2);
    EXPECT_FALSE(ButtonReady());
    EXPECT_EQ(User().Face(), 101);
    game.Release("avatar-change");
    Settle();
    const auto sent = game.RequestsTo("avatar-change");
    // Stops the test here if nothing was sent, because the next line reads sent[0].
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"avatarId":102})");
    EXPECT_EQ(User().Face(), 102);
    EXPECT_FALSE(panel->representBtn->ActiveSelf());
}

TEST_F(MainAvatarChangeTest, AFailedOrStrangeAnswerKeepsTheFaceAndFreesTheButton) {
    SetOffline(false);
    // Each answer breaks one of two conditions: the first has the right id but err 4, the second
    // has err 0 but names 777 instead of the requested 102. The face stays 101 after the first
    // round, so the second starts from the same state.
    for (const char* answer : {R"({"err":4,"avatarId":102})", R"({"err":0,"avatarId":777})"}) {
        panel->ShowNpcInfoPanel(102);
        game.AnswerOnce("avatar-change", testsupport::ScriptedAnswer::Json(answer));
        panel->ChangeMainAvatar();
        Settle();
        EXPECT_EQ(User().Face(), 101) << answer;
        EXPECT_TRUE(ButtonReady()) << answer;
    }
}

TEST_F(MainAvatarChangeTest, AnAvatarNotOwnedHasNoPageAndSendsNothing) {
    SetOffline(false);
    panel->ShowPlayerInfoPanel();
    panel->ShowNpcInfoPanel(103);
    EXPECT_TRUE(panel->CheckIsFarmInfo());
    EXPECT_FALSE(panel->avataAdd->ActiveSelf());
    // The refused page leaves the panel on the farm view, so the id is forced in by hand to prove
    // that ChangeMainAvatar itself refuses 103.
    panel->curId = 103;
    panel->ChangeMainAvatar();
    Settle();
    EXPECT_EQ(game.RequestsTo("avatar-change").size(), 0u);
    EXPECT_EQ(User().Face(), 101);
}

}  // namespace
}  // namespace infotest
