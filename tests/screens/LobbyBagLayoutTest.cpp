// The shipped lobby's bag hub, unit card, friends lists and menus: opened from their
// controls, the grids filled from the player state, and every control a player reaches
// wired without an error.
#include <string>

#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"
#include "screens/BagPanel.h"
#include "screens/PlantControl.h"
#include "screens/SupportPanel.h"
#include "screens/UnitPanel.h"
#include "ui/PlayerInfoPanel.h"
#include "tests/screens/ShippedLobbyFixture.h"

namespace screentest {
namespace {

// Drives the whole lobby by clicking scene paths and then compares what is shown with the player
// state behind it. The fixture puts two avatars, two plants and a bag of ten into that state
// before a test opens anything, so the grids are filled from known data. Clicks go through the
// driver, while the hub's panel pointers are used to read cells and slots that have no text of
// their own. Within a test the order matters, since each click needs the panel opened by the one
// before it.
const std::string kHub = "Canvas/UIManager/";
const std::string kBag = kHub + "PlantControl/";

class LobbyBagLayoutTest : public ShippedLobbyFixture {
protected:
    // The shared setup must run first because it provides the lobby and the player that the
    // following lines fill. Ten cells for two plants leaves eight empty ones, which the grid test
    // relies on.
    void SetUp() override {
        ShippedLobbyFixture::SetUp();
        User().AddAvatar(1);
        User().AddAvatar(2);
        User().SetUnitBagSize(10);
        User().AddNewPlant(5001, 1102, 2);
        User().AddNewPlant(5002, 1104, 1);
    }
};

TEST_F(LobbyBagLayoutTest, BagButtonOpensTheUnitGridWhoseButtonsOpenTheirInformation) {
    ASSERT_TRUE(driver.Click(kHub + "lobbyBottom/bagButton"));
    // kBag ends in a slash, and the driver is given it both as the path of the panel itself and as
    // the prefix of its children.
    ASSERT_TRUE(driver.IsShown(kBag));
    EXPECT_EQ(Shown(kBag + "title/subjectT"), "Units");
    UnitPanel& grid = *hub->unitPanel;
    EXPECT_TRUE(driver.IsShown(kBag + "unitPanel"));
    // The grid has one cell for each place in the bag, not for each plant. Plants fill it in the
    // order they were added, and an unused cell has plant id 0.
    EXPECT_EQ(grid.allUnits.size(), 10u);
    EXPECT_EQ(grid.allUnits[0]->plantId, 5001);
    EXPECT_EQ(grid.allUnits[1]->plantId, 5002);
    EXPECT_EQ(grid.allUnits[2]->plantId, 0);
    EXPECT_TRUE(driver.IsShown(kBag + "unitPanel/unitContainer/baseUnit9"));

    // Cells count from 0, so baseUnit1 is the second one and must open plant 5002.
    ASSERT_TRUE(driver.Click(kBag + "unitPanel/unitContainer/baseUnit1/face"));
    EXPECT_TRUE(driver.IsShown(kHub + "InformationPanel"));
    EXPECT_EQ(hub->infoPanel->curId, 5002);
    hub->infoPanel->HideInfoPanel();

    ASSERT_TRUE(driver.Click(kBag + "buttons1"));
    EXPECT_TRUE(driver.IsShown(kBag + "avatarPanel"));
    EXPECT_FALSE(driver.IsShown(kBag + "unitPanel"));
    EXPECT_EQ(Shown(kBag + "title/subjectT"), "Avatars");
    // Avatar cells are the same kind as unit cells and keep the avatar's id in plantId, so the
    // second cell holds 2 here.
    EXPECT_EQ(hub->avatarPanel->allUnits[1]->plantId, 2);
    EXPECT_EQ(Shown(kBag + "avatarPanel/unitContainer/baseUnit1/useTag/partyT"), "CH");
    ExpectNoErrors();
}

TEST_F(LobbyBagLayoutTest, BagMarkShowsWhileAnAvatarIsUnseen) {
    // Avatar 2 is put on the unseen list by hand. The mark does not follow the list by itself
    // here, so the hub is told to work it out again.
    Data().SetNewAvatas({2});
    hub->ResetNewSeedTag();
    EXPECT_TRUE(driver.IsShown(kHub + "newSeed"));
    // Seeing the avatar's page clears its mark and, with it, the bag's.
    auto* info = engine::UiDriver::Find(kHub + "PlayerInfoPanel")->GetComponent<PlayerInfoPanel>();
    // The pointer is used on the next line, so a missing panel has to end the test here.
    ASSERT_NE(info, nullptr);
    info->ShowNpcInfoPanel(2);
    EXPECT_TRUE(Data().GetNewAvataTagList().empty());
    EXPECT_FALSE(driver.IsShown(kHub + "newSeed"));
    // Working the mark out again from the now empty list must not bring it back.
    hub->ResetNewSeedTag();
    EXPECT_FALSE(driver.IsShown(kHub + "newSeed"));
    ExpectNoErrors();
}

TEST_F(LobbyBagLayoutTest, MaterialTabShowsTheTotalsAboveEmptyPages) {
    User().SetMagicStone(12);
    ASSERT_TRUE(driver.Click(kHub + "lobbyBottom/bagButton"));
    ASSERT_TRUE(driver.Click(kBag + "buttons2"));
    EXPECT_TRUE(driver.IsShown(kBag + "BagPanel"));
    EXPECT_EQ(Shown(kBag + "title/subjectT"), "Materials");
    // The shown total has a leading space, which is part of the expected text.
    EXPECT_EQ(Shown(kBag + "BagPanel/magicStone"), " 12");
    BagPanel& bag = *hub->plantPanel->bagPanel;
    // Two pages of 6 x 5, all empty.
    ASSERT_EQ(bag.allSlots.size(), 60u);
    EXPECT_FALSE(bag.allSlots[59]->itemImg->Owner()->ActiveSelf());
    // Slot 30 is the first of the second page (6 x 5 = 30 slots a page), so it stands exactly one
    // screen width to the right of slot 0.
    EXPECT_FLOAT_EQ(bag.allSlots[30]->Owner()->Position().x - bag.allSlots[0]->Owner()->Position().x,
                    static_cast<float>(engine::Device::ScreenWidth()));
    ASSERT_TRUE(driver.Click(kBag + "closeBtn"));
    EXPECT_FALSE(driver.IsShown(kBag));
    ExpectNoErrors();
}

TEST_F(LobbyBagLayoutTest, SortChooserStoresAndMarksTheChoice) {
    const UnitPanel& grid = *hub->plantPanel->unitPanel;
    // Only the chosen sort's button wears the chosen colour, and each is labelled.
    auto expectMarked = [&](int chosen) {
        // A failed assert inside the lambda leaves only the lambda, so the test itself carries on
        // with its next step.
        ASSERT_EQ(grid.allSorts.size(), 8u);
        for (const auto& sort : grid.allSorts) {
            const bool on = static_cast<int>(sort->type) == chosen;
            EXPECT_EQ(sort->Owner()->GetComponent<engine::Image>()->color, on ? sort->onBtnC : sort->offBtnC)
                << static_cast<int>(sort->type);
            EXPECT_FALSE(sort->sortT->text.empty());
        }
    };
    ASSERT_TRUE(driver.Click(kHub + "lobbyBottom/bagButton"));
    ASSERT_TRUE(driver.Click(kBag + "unitSortBtn"));
    ASSERT_TRUE(driver.IsShown(kBag + "unitPanel/sortPanel"));
    // Nothing has been chosen yet, so sort 0 is the marked one.
    expectMarked(0);
    EXPECT_EQ(Shown(kBag + "unitPanel/sortPanel/sortBoard/sortBtn4/label"), "Level ▲");
    ASSERT_TRUE(driver.Click(kBag + "unitPanel/sortPanel/sortBoard/sortBtn5"));
    EXPECT_FALSE(driver.IsShown(kBag + "unitPanel/sortPanel"));
    // The fallback passed here is 0, so reading 5 proves that the click stored the choice. The
    // chooser also closes on that click and has to be opened again below to check the mark.
    EXPECT_EQ(engine::Prefs::GetInt(UnitPanel::kSortKey, 0), 5);
    ASSERT_TRUE(driver.Click(kBag + "unitSortBtn"));
    expectMarked(5);
    ExpectNoErrors();
}

TEST_F(LobbyBagLayoutTest, CardListsAndMenusStandAtTheirPaths) {
    // The card is opened directly through the hub, as no control is clicked for it, and is then
    // closed by its own button.
    hub->ShowChangeResult(1102, 2, "01", true);
    ASSERT_TRUE(driver.IsShown(kHub + "changeResult/ChangeCard"));
    EXPECT_EQ(Shown(kHub + "changeResult/ChangeCard/newTag/banner"), "Rank up!");
    ASSERT_TRUE(driver.Click(kHub + "changeResult/ChangeCard/closeBtn"));
    EXPECT_FALSE(driver.IsShown(kHub + "changeResult"));

    for (const char* name : {"SupportPanel", "FriendPanel"}) {
        SCOPED_TRACE(name);
        // Both lists are of the same class, so one loop body checks them and only the hub pointer
        // and the path differ.
        SupportPanel& list = *(std::string(name) == "SupportPanel" ? hub->supportPanel : hub->friendPanel);
        list.ShowSupportPanel();
        EXPECT_EQ(list.allBtns.size(), 50u);
        EXPECT_TRUE(driver.IsShown(kHub + name + "/supportGroup/friendBtn49"));
        ASSERT_TRUE(driver.Click(kHub + name + "/closeBtn"));
        EXPECT_FALSE(driver.IsShown(kHub + name));
    }
    // These are pointer checks: they fail if the shipped layout leaves the hub's menu fields
    // unset.
    EXPECT_TRUE(hub->subMenu);
    EXPECT_TRUE(hub->baseMenu);
    EXPECT_NE(engine::UiDriver::Find(kHub + "StaticMenuPanel/homeBtn"), nullptr);
    ExpectNoErrors();
}

}  // namespace
}  // namespace screentest
