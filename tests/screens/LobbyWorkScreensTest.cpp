// The shipped lobby's work screens over the unit grid: the upgrade panel from its
// lobby shortcut and the deck editor from the bag, driven through their controls and
// closed again, without an error.
#include <string>

#include "screens/DeckEditPannel.h"
#include "screens/PlantControl.h"
#include "screens/UnitPanel.h"
#include "screens/UnitUpgradePannel.h"
#include "tests/screens/ShippedLobbyFixture.h"

namespace screentest {
namespace {

const std::string kHub = "Canvas/UIManager/";
const std::string kBag = kHub + "PlantControl/";
const std::string kUpgrade = kBag + "UnitUpgradePannel/";
const std::string kDeck = kBag + "DeckEditPannel/";
// Both the upgrade panel and the deck editor take their plants from this one grid, so the same
// button means something different depending on which of them is open.
const std::string kGrid = kBag + "unitPanel/unitContainer/";

// Seeds three plants that the grid shows in the order they are added: 5001 on baseUnit, 5002 on
// baseUnit1, 5003 on baseUnit2. Changing that order changes what every grid click below selects.
class LobbyWorkScreensTest : public ShippedLobbyFixture {
protected:
    void SetUp() override {
        ShippedLobbyFixture::SetUp();
        User().AddAvatar(1);
        User().SetUnitBagSize(10);
        User().AddNewPlant(5001, 1102, 2);
        User().AddNewPlant(5002, 1104, 1);
        User().AddNewPlant(5003, 1104, 1);
    }
    // The first-visit guide goes with whichever button it shows.
    void ClosePopup() {
        // Call this only when a guide is expected: without an open popup the assertion fails and
        // the helper returns early.
        ASSERT_TRUE(Popup().Owner()->ActiveSelf());
        ASSERT_TRUE(driver.Click(driver.IsShown(uitest::kClose) ? uitest::kClose : uitest::kOk));
        Frames(20);
        EXPECT_FALSE(Popup().Owner()->ActiveSelf());
    }
};

// The first plant clicked becomes the one to upgrade, and the next one becomes its material. The
// guide has to be closed before the grid can be used.
TEST_F(LobbyWorkScreensTest, UpgradeShortcutOpensThePanelOverTheGridAndCloseShutsBoth) {
    ASSERT_TRUE(driver.Click(kHub + "shortCutGroup/upgradeBtn"));
    ASSERT_TRUE(driver.IsShown(kUpgrade));
    EXPECT_TRUE(driver.IsShown(kBag + "unitPanel"));
    EXPECT_TRUE(driver.IsShown(kUpgrade + "emptyBtn"));
    EXPECT_FALSE(driver.IsShown(kUpgrade + "levelUpBtn"));
    ClosePopup();

    ASSERT_TRUE(driver.Click(kGrid + "baseUnit/face"));
    UnitUpgradePannel& panel = *hub->unitUpgradePannel;
    EXPECT_EQ(panel.curPlant, 5001);
    EXPECT_TRUE(driver.IsShown(kUpgrade + "levelUpBtn"));
    EXPECT_EQ(Shown(kUpgrade + "nameLvT").rfind("Lv.1 ", 0), 0u);
    ASSERT_TRUE(driver.Click(kGrid + "baseUnit1/face"));
    EXPECT_EQ(panel.sourceIds, (std::vector<int64_t>{5002}));
    EXPECT_TRUE(driver.IsShown(kGrid + "baseUnit1/frame"));
    ASSERT_TRUE(driver.Click(kUpgrade + "levelUpBtn"));
    EXPECT_EQ(Popup().curState, MessagePanel::State::UpgradeUnit);
    // Cancelling the question must keep the material: its first slot is still shown, and the
    // second stays hidden because only 5002 was picked.
    ASSERT_TRUE(driver.Click(uitest::kCancel));
    Frames(20);
    EXPECT_TRUE(driver.IsShown(kUpgrade + "baseAvatarUnit"));
    EXPECT_FALSE(driver.IsShown(kUpgrade + "baseAvatarUnit1"));

    ASSERT_TRUE(driver.Click(kUpgrade + "unselectBtn"));
    // Zero stands for no plant chosen.
    EXPECT_EQ(panel.curPlant, 0);
    ASSERT_TRUE(driver.Click(kUpgrade + "cancelBtn"));
    // Opened from the lobby shortcut, the panel takes the whole bag screen with it when it closes;
    // the deck editor, opened from within the bag, goes back to the bag instead.
    EXPECT_FALSE(driver.IsShown(kBag));
    EXPECT_TRUE(Data().GetFirstGuides(FirstCheck::FirstUpgrade));
    ExpectNoErrors();
}

// Edits the first deck, turns the page and leaves. The label counts pages from one while the index
// counts from zero, so "(2/3)" goes with curDeckIdx 1.
TEST_F(LobbyWorkScreensTest, DeckButtonOpensTheEditorWhoseEditsAreKeptAndBackReturnsToTheBag) {
    ASSERT_TRUE(driver.Click(kHub + "lobbyBottom/bagButton"));
    ASSERT_TRUE(driver.Click(kBag + "deckBtn"));
    ASSERT_TRUE(driver.IsShown(kDeck));
    ClosePopup();
    EXPECT_EQ(Shown(kDeck + "pageT"), "(1/3)");
    EXPECT_TRUE(driver.IsShown(kDeck + "allButtons0"));
    EXPECT_FALSE(driver.IsShown(kDeck + "allButtons1"));

    ASSERT_TRUE(driver.Click(kGrid + "baseUnit1/face"));
    DeckEditPannel& deck = *hub->deckEditPannel;
    EXPECT_EQ(deck.decks[0].plants[0], 5002);
    EXPECT_TRUE(driver.IsShown(kGrid + "baseUnit1/frame"));
    EXPECT_EQ(Shown(kGrid + "baseUnit1/useTag/partyT"), "AT");
    ASSERT_TRUE(driver.Click(kGrid + "baseUnit2/face"));
    ASSERT_TRUE(driver.Click(kDeck + "allButtons5"));
    // A deck always has five places here, with 0 for an empty one. After the two picks and the
    // press on allButtons5, 5003 stands in the first place, and 5002 is out of the deck and
    // without its frame.
    EXPECT_EQ(deck.decks[0].plants, (std::vector<int64_t>{5003, 0, 0, 0, 0}));
    EXPECT_FALSE(driver.IsShown(kGrid + "baseUnit1/frame"));

    ASSERT_TRUE(driver.Click(kDeck + "nextBtn"));
    EXPECT_EQ(Shown(kDeck + "pageT"), "(2/3)");
    // Asserted first because the next line dereferences the deck. It is the user's stored copy,
    // not the editor's, that must hold the edit once the page has been turned.
    ASSERT_NE(User().GetDeck(0), nullptr);
    EXPECT_EQ(User().GetDeck(0)->plants, (std::vector<int64_t>{5003, 0, 0, 0, 0}));
    ASSERT_TRUE(driver.Click(kDeck + "cancelBtn"));
    EXPECT_FALSE(driver.IsShown(kDeck));
    EXPECT_TRUE(driver.IsShown(kBag + "unitPanel"));
    EXPECT_EQ(Data().curDeckIdx, 1);
    EXPECT_EQ(hub->unitPanel->curType, UnitPanel::PannelType::Bag);
    ExpectNoErrors();
}

}  // namespace
}  // namespace screentest
