// The shipped lobby's seed house and craft workshop: opened from their lobby shortcuts,
// their controls reached at their paths, and closed again without an error.
#include <string>

#include "engine/prefs/Prefs.h"
#include "garden/CraftPanel.h"
#include "garden/SeedPanel.h"
#include "tests/screens/ShippedLobbyFixture.h"

namespace screentest {
namespace {

const std::string kHub = "Canvas/UIManager/";
const std::string kSeeds = kHub + "SeedPanel/";
const std::string kCraft = kHub + "CraftPanel/";

// Adds no set-up of its own, so both screens open on what the fixture's user has. Each test opens
// its screen first, because the controls are reached through the open panel.
class LobbyWorkshopLayoutTest : public ShippedLobbyFixture {};

TEST_F(LobbyWorkshopLayoutTest, SeedHouseOpensFromItsShortcutSortsAndCloses) {
    ASSERT_TRUE(driver.Click(kHub + "shortCutGroup/seedBtn"));
    ASSERT_TRUE(driver.IsShown(kSeeds));
    SeedPanel& house = *engine::UiDriver::Find(kSeeds)->GetComponent<SeedPanel>();
    EXPECT_EQ(house.curType, SeedPanel::PanelType::SeedHouse);
    // The size is 6 even though there is no seed to list, so it must not be read as the number of
    // seeds owned.
    EXPECT_EQ(house.sourceSeeds.size(), 6u);
    EXPECT_FALSE(driver.IsShown(kSeeds + "upgradeBase"));
    EXPECT_FALSE(driver.IsShown(kSeeds + "changeBase"));
    // No seed fills the list: its one button is empty and asks nothing.
    ASSERT_TRUE(driver.Click(kSeeds + "seedContainer/baseUnit/face"));
    EXPECT_FALSE(driver.IsShown(kHub + "MessagePanel"));

    ASSERT_TRUE(driver.Click(kSeeds + "sortBtn"));
    ASSERT_TRUE(driver.IsShown(kSeeds + "sortPanel"));
    ASSERT_TRUE(driver.Click(kSeeds + "sortPanel/sortBoard/sortBtn3"));
    EXPECT_FALSE(driver.IsShown(kSeeds + "sortPanel"));
    // The chosen order is kept in the preferences under the button's number, 3. The fallback of 0
    // differs from it, so a value that was never saved fails the check.
    EXPECT_EQ(engine::Prefs::GetInt(SeedPanel::kSortKey, 0), 3);

    ASSERT_TRUE(driver.Click(kSeeds + "closeBtn"));
    EXPECT_FALSE(driver.IsShown(kSeeds));
    ExpectNoErrors();
}

TEST_F(LobbyWorkshopLayoutTest, WorkshopOpensFromItsShortcutShowsARecipeAndCloses) {
    // Set before the workshop opens, because the gem label is read straight after opening.
    User().SetGem(7);
    ASSERT_TRUE(driver.Click(kHub + "shortCutGroup/craftBtn"));
    ASSERT_TRUE(driver.IsShown(kCraft));
    ASSERT_NE(hub->craftPanel, nullptr);
    EXPECT_EQ(Shown(kCraft + "curGemT"), "7");
    EXPECT_FALSE(driver.IsShown(kCraft + "cardBase/makeCard"));
    // The first visit's guide.
    ASSERT_TRUE(driver.Click(driver.IsShown(uitest::kClose) ? uitest::kClose : uitest::kOk));
    Frames(20);

    // The recipe buttons count from zero, so recipes2 is the third, and it opens craft 10003.
    ASSERT_TRUE(driver.Click(kCraft + "recipes2"));
    ASSERT_TRUE(driver.IsShown(kCraft + "cardBase/makeCard"));
    CraftCard& card = *hub->craftPanel->makeCard;
    EXPECT_EQ(card.craftId, 10003);
    ASSERT_TRUE(driver.Click(kCraft + "cardBase/makeCard/addBtn"));
    // The number to make starts at 1: one press on add gives 2, and one on minus brings it back to
    // 1.
    EXPECT_EQ(card.makeNum, 2);
    ASSERT_TRUE(driver.Click(kCraft + "cardBase/makeCard/minusBtn"));
    EXPECT_EQ(card.makeNum, 1);
    // Closes only the recipe's card; the workshop itself stays open until cancelBtn is pressed.
    ASSERT_TRUE(driver.Click(kCraft + "cardBase/makeCard/closeBtn"));
    EXPECT_FALSE(driver.IsShown(kCraft + "cardBase/makeCard"));

    ASSERT_TRUE(driver.Click(kCraft + "cancelBtn"));
    EXPECT_FALSE(driver.IsShown(kCraft));
    ExpectNoErrors();
}

}  // namespace
}  // namespace screentest
