// The shipped lobby's unit and player information panels: opened as a player opens
// them, read and driven at their layout paths, with every text they show shipped in
// each language.
#include <string>
#include <vector>

#include "player/DataManager.h"
#include "ui/InformationPanel.h"
#include "ui/PlayerInfoPanel.h"
#include "tests/screens/ShippedLobbyFixture.h"

namespace screentest {
namespace {

// Opens the unit panel through the hub and the player panel through the top bar, then reads and
// clicks their controls by path. Setup gives the player two avatars, a face and one plant, and the
// expected texts and tags follow from those. A click is checked on both sides where it changes
// state: on the screen and in the player's data. The last test opens nothing and only checks that
// the texts exist in the shipped languages.
const std::string kInfo = "Canvas/UIManager/InformationPanel/";
const std::string kPlayer = "Canvas/UIManager/PlayerInfoPanel/";
constexpr int64_t kPlant = 5001;

class LobbyInfoLayoutTest : public ShippedLobbyFixture {
protected:
    // The face is set to avatar 1, which makes it the representative. The farm page test depends
    // on this when it expects the tag in place of the button.
    void SetUp() override {
        ShippedLobbyFixture::SetUp();
        User().SetNick("kim#77");
        User().AddAvatar(1);
        User().AddAvatar(2);
        User().SetFace(1);
        // Unit 1102: a cannon with a rank cap of 3.
        User().AddNewPlant(kPlant, 1102, 2);
    }
};

TEST_F(LobbyInfoLayoutTest, UnitPanelShowsThePlantAndHoldsIt) {
    ASSERT_TRUE(hub->infoPanel);
    // The panel is opened by plant id, not unit id, since holding belongs to the single plant.
    hub->infoPanel->ShowInfoPanel(kPlant, false);
    ASSERT_TRUE(driver.IsShown(kInfo));
    EXPECT_EQ(Shown(kInfo + "subjectionT"), "Unit information");
    // Only the type suffix is searched for, so the unit's name and level may change without
    // breaking this check.
    EXPECT_NE(Shown(kInfo + "nameLv").find(" (Cannon)"), std::string::npos) << Shown(kInfo + "nameLv");
    EXPECT_EQ(Shown(kInfo + "rank"), "Level cap 20");
    EXPECT_TRUE(driver.IsShown(kInfo + "defaultSpecObj/harvest"));
    EXPECT_FALSE(driver.IsShown(kInfo + "sourceObj"));
    EXPECT_EQ(hub->infoPanel->tips.size(), 14u);
    // Only the active equipment buttons are collected, in list order, so the step left in a hidden
    // button does not matter.
    std::vector<int32_t> freeLocked;
    for (const auto& button : hub->infoPanel->equipBtns) {
        if (button->Owner()->ActiveSelf()) freeLocked.push_back(button->useStep);
    }
    EXPECT_EQ(freeLocked, (std::vector<int32_t>{1, 1, 2}));

    // The button's picture shows what the next click will do, not the present state: a held plant
    // shows "unlock" and a free one "lock". The second click proves that the same button also
    // releases the plant.
    ASSERT_TRUE(driver.Click(kInfo + "lockImg"));
    EXPECT_TRUE(driver.IsShown(kInfo + "lockTag"));
    EXPECT_TRUE(User().GetPlant(kPlant)->hold);
    // A missing sprite is read as an empty name, so it fails the comparison and the test goes on.
    EXPECT_EQ(driver.ReadSprite(kInfo + "lockImg").value_or(""), "unlock");
    ASSERT_TRUE(driver.Click(kInfo + "lockImg"));
    EXPECT_FALSE(User().GetPlant(kPlant)->hold);
    EXPECT_EQ(driver.ReadSprite(kInfo + "lockImg").value_or(""), "lock");

    ASSERT_TRUE(driver.Click(kInfo + "closeBtn"));
    EXPECT_FALSE(driver.IsShown(kInfo));
    ExpectNoErrors();
}

TEST_F(LobbyInfoLayoutTest, TopBarFaceOpensTheFarmPageAndItsRepresentativeTheAvatarPage) {
    ASSERT_TRUE(driver.Click("Canvas/UIManager/faceBack"));
    ASSERT_TRUE(driver.IsShown(kPlayer + "userAdd"));
    EXPECT_FALSE(driver.IsShown(kPlayer + "avataAdd"));
    EXPECT_EQ(Shown(kPlayer + "userAdd/farmLvT"), "Farm Lv.1");
    EXPECT_EQ(Shown(kPlayer + "userAdd/farmNameT"), User().Nick());
    EXPECT_EQ(Shown(kPlayer + "userAdd/restoreBuffB"), "HP +0.00%  Range +0.00%  Move speed +0.00%");

    // The representative's picture leads to the avatar page of the same panel. Avatar 1 already is
    // the representative, so the page shows the tag and hides the button that would choose it.
    ASSERT_TRUE(driver.Click(kPlayer + "userAdd/rAvata"));
    ASSERT_TRUE(driver.IsShown(kPlayer + "avataAdd"));
    EXPECT_NE(Shown(kPlayer + "avataAdd/nameT").find("Farmer Mia"), std::string::npos);
    EXPECT_TRUE(driver.IsShown(kPlayer + "avataAdd/representTag"));
    EXPECT_FALSE(driver.IsShown(kPlayer + "avataAdd/representBtn"));
    EXPECT_EQ(Shown(kPlayer + "avataAdd/levelT"), "Level cap 10");

    // Back returns to the farm page and leaves the panel open; the close button on that page then
    // hides the panel itself.
    ASSERT_TRUE(driver.Click(kPlayer + "avataAdd/backBtn"));
    EXPECT_TRUE(driver.IsShown(kPlayer + "userAdd"));
    ASSERT_TRUE(driver.Click(kPlayer + "closeBtn"));
    EXPECT_FALSE(driver.IsShown(kPlayer));
    ExpectNoErrors();
}

TEST_F(LobbyInfoLayoutTest, PanelTextsShipInEveryLanguage) {
    std::vector<int32_t> ids = {1, 800000, 1010050, 1010051, 1010052, 1010251, 1011003, 1011004, 1011005, 1011006};
    // The set-type suffixes of the shipped units.
    for (int32_t type = 1; type <= 5; ++type) ids.push_back(50 + type);
    // The loop above has added ids 51 to 55, so these are checked together with the fixed ones.
    ExpectShippedInEveryLanguage(ids);
}

}  // namespace
}  // namespace screentest
