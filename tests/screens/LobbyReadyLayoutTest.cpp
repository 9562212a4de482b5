// The shipped lobby's options board, representative picker and battle-ready screen,
// driven at their layout paths, with the texts they show shipped in every language.
#include <set>
#include <string>
#include <vector>

#include "player/DataManager.h"
#include "screens/BattleReadyPanel.h"
#include "tests/screens/ShippedLobbyFixture.h"
#include "ui/OptionPanel.h"

namespace screentest {
namespace {

// Works through three lobby screens by their paths: the options board, the picker for the player's
// representative, and the battle-ready screen. The fixture has no state of its own, so each test
// adds the player data it needs before it opens a screen. Results are read from the player state
// and from the shared message popup, whose state tells which question or notice is up. A popup has
// to be closed or answered before the test goes on to the next control.
const std::string kHub = "Canvas/UIManager/";
const std::string kOptions = kHub + "OptionPanel/";
const std::string kBoard = kOptions + "optionBoard/";
const std::string kPicker = kHub + "ChangeRepresentPanel/";

class LobbyReadyLayoutTest : public ShippedLobbyFixture {};

TEST_F(LobbyReadyLayoutTest, OptionsBoardWaitsForTheTutorialThenSwitchesDamageNumbers) {
    // A new player who has cleared nothing does not see the board's button.
    ASSERT_TRUE(hub->optionPanel);
    EXPECT_FALSE(driver.IsShown(kOptions + "optionBtn"));
    // The panel is switched on by hand to get past the wait for the tutorial, so the rest of the
    // test does not need a player with cleared stages.
    hub->optionPanel->Owner()->SetActive(true);
    ASSERT_TRUE(driver.Click(kOptions + "optionBtn"));
    ASSERT_TRUE(driver.IsShown(kBoard + "damageBtn"));
    // The old setting is kept and compared, so the test holds whichever way the switch stands at
    // the start.
    const bool shown = Data().IsShowDamage();
    ASSERT_TRUE(driver.Click(kBoard + "damageBtn"));
    EXPECT_NE(Data().IsShowDamage(), shown);
    ASSERT_TRUE(driver.Click(kBoard + "koreanBtn"));
    // Choosing a language first brings up a question. Hiding the popup leaves it unanswered, and
    // the test goes on with the board still open.
    EXPECT_EQ(Popup().curState, MessagePanel::State::LanguigeKor);
    Popup().HideMessagePanel();
    ASSERT_TRUE(driver.Click(kBoard + "thanksOpenBtn"));
    EXPECT_TRUE(driver.IsShown(kOptions + "thanksBtn/thanksT0"));
    EXPECT_FALSE(Shown(kOptions + "thanksBtn/thanksT0").empty());
    ASSERT_TRUE(driver.Click(kOptions + "thanksBtn/thanksCloseBtn"));
    ASSERT_TRUE(driver.Click(kBoard + "closeBtn"));
    EXPECT_FALSE(driver.IsShown(kBoard + "damageBtn"));
    ExpectNoErrors();
}

TEST_F(LobbyReadyLayoutTest, PickerOpensFromTheFarmPageAndMakesTheRepresentative) {
    User().SetNick("kim#77");
    User().AddAvatar(1);
    User().AddAvatar(2);
    User().SetFace(1);
    User().AddNewPlant(5001, 1102, 2);
    // A second plant of the same unit. Two avatars and two plants would make four choices, yet the
    // picker is expected to stop at three, so plants of one unit share a button.
    User().AddNewPlant(5002, 1102, 1);
    ASSERT_TRUE(driver.Click(kHub + "faceBack"));
    ASSERT_TRUE(driver.Click(kHub + "PlayerInfoPanel/userAdd/changeRepresentBtn"));
    ASSERT_TRUE(driver.IsShown(kPicker + "baseButton"));
    EXPECT_FALSE(Shown(kPicker + "subjectT").empty());
    // The first button has no number, so baseButton2 is the third and baseButton3 would be a
    // fourth.
    EXPECT_TRUE(driver.IsShown(kPicker + "baseButton2"));
    EXPECT_FALSE(driver.IsShown(kPicker + "baseButton3"));

    // The third button is the plant unit: it becomes the representative by its unit id.
    ASSERT_TRUE(driver.Click(kPicker + "baseButton2"));
    EXPECT_EQ(Popup().curState, MessagePanel::State::ChangedPortrait);
    ASSERT_TRUE(driver.Click(uitest::kOk));
    // The change is read only after some frames have run, which gives the popup and the picker
    // time to finish closing.
    Frames(40);
    EXPECT_EQ(User().Face(), 1102);
    EXPECT_FALSE(driver.IsShown(kPicker + "baseButton"));
    ExpectNoErrors();
}

TEST_F(LobbyReadyLayoutTest, BattleReadyScreenLaysOutItsRowAndRefusesTooLittleStamina) {
    // The search includes inactive objects, which is needed because the screen may still be hidden
    // when it is looked up.
    auto* panel = hub->Owner()->GetComponentInChildren<BattleReadyPanel>(true);
    ASSERT_NE(panel, nullptr);
    engine::SceneObject* object = panel->Owner();
    object->SetActive(true);
    // The screen is opened by hand here, so the test makes both setup calls itself after
    // activating the object; the row of five is counted after them.
    panel->InitLoad();
    panel->InitbattleItems();
    EXPECT_EQ(panel->allUnits.size(), 5u);
    // With no stamina the start must be refused. The popup carries the panel's own fuel cost as
    // its number, so the test does not fix the amount.
    User().SetStamina(0);
    ASSERT_TRUE(driver.Click(kHub + "BattleReadyPanel/startBtn"));
    EXPECT_EQ(Popup().curState, MessagePanel::State::NotEnoughPortal);
    EXPECT_EQ(Popup().curNumber, panel->curFuelCost);
}

TEST_F(LobbyReadyLayoutTest, TextsOfTheseScreensShipInEveryLanguage) {
    const std::vector<int32_t> ids{1017, 1018, 1010131, 1010132, 1010254, 1000138, 1010401, 1010402};
    // Each language's ids are loaded once and then searched. A missing id does not stop the loop,
    // and the message names the language and the id, so one run lists all the gaps.
    for (const char* lang : {"en", "kr", "jp"}) {
        const std::set<int32_t> shipped = ShippedTextIds(lang);
        for (int32_t id : ids) EXPECT_TRUE(shipped.count(id)) << lang << " " << id;
    }
}

}  // namespace
}  // namespace screentest
