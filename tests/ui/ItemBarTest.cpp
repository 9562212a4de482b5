// The battle item records and the item bar: rows from the stored choice and the
// battle's extra potions, the choice's confirm and cancel, the cooldown cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameInstance.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/ItemParams.h"
#include "ui/MessagePanel.h"
#include "ui/UseItemPanel.h"

namespace {

using engine::SceneObject;

// Ids 31 to 33 fill the stored choice, and 60 and 61 serve as extra potions. The values differ
// from each other so that a row filled from the wrong item shows up.
constexpr const char* kItems = R"({"items":[
  {"id":31,"name":"Attack","type":3,"value":10,"icon":""},
  {"id":32,"name":"Speed","type":3,"value":20,"icon":""},
  {"id":33,"name":"Range","type":3,"value":30,"icon":""},
  {"id":60,"name":"Heal","type":4,"value":40,"icon":""},
  {"id":61,"name":"Haste","type":4,"value":50,"icon":""}]})";

// Slots are built by hand through Row, either alone or as the two templates that MakeBar gives to
// a bar. Stock, choice and buffs live in the data managers, so the tests change them there and
// check how the slots follow.
class ItemBarTest : public screentest::ScreensFixture {
protected:
    void SetUp() override {
        // The item table must be in place before the two loads below, which read their data from
        // it.
        SetUpWith({{"tables/item_table", kItems}});
        // The stored battle-item choice and the use-item catalogue, as the game's start loads them.
        Data().Init();
        GameInstance::ItemDataManager()->LoadItemData();
    }

    // A potion slot as the layouts make it: icon, count, selection mark and cover.
    static ItemParams* Row(const std::string& name, SceneObject* parent) {
        SceneObject* row = Object(name, parent, {200.0f, 80.0f});
        auto* item = row->AddComponent<ItemParams>();
        item->postFace = ImageAt("postFace", row);
        item->portionNum = TextAt("portionNum", row);
        item->portionSelect = ImageAt("portionSelect", row);
        // The mark and, below, the cover start switched off, so a test that finds either one on
        // knows the code under test did it.
        item->portionSelect->SetEnabled(false);
        item->coolImg = ImageAt("coolImg", row);
        item->coolImg->SetEnabled(false);
        return item;
    }

    // The bar builds its rows when it first wakes.
    UseItemPanel* MakeBar() {
        SceneObject* object = Object("UseItemPanel", hub->Owner());
        // Kept inactive while the templates are assigned. Activating the object at the end wakes
        // the bar, which then finds both templates to copy.
        object->SetActive(false);
        auto* bar = object->AddComponent<UseItemPanel>();
        bar->basePotion = Row("basePotion", Object("chosen", object))->Owner();
        // A known starting height, from which the rows are measured downwards.
        bar->basePotion->SetLocalPosition({0.0f, 500.0f, 0.0f});
        bar->extPotion = Row("extPotion", Object("extra", object))->Owner();
        object->SetActive(true);
        return bar;
    }

    // A hidden row becomes -1 instead of being left out, so the list shows gaps at their own
    // positions and its length stays the number of rows.
    static std::vector<int32_t> ShownIds(const std::vector<engine::Ref<ItemParams>>& rows) {
        std::vector<int32_t> ids;
        for (const auto& row : rows) ids.push_back(row->Owner()->ActiveSelf() ? row->id : -1);
        return ids;
    }

    // A member, so it is listening before SetUp runs and catches errors for the whole test.
    engine::LogCapture capture;
};

TEST_F(ItemBarTest, ChosenRowsFollowTheStoredChoiceAndSkipItsGaps) {
    // Taking the middle item out leaves a gap. Its row is hidden and 33 stays in the third row
    // instead of moving up.
    Data().RemoveBattleItem(32);
    // Set before the bar is made, because the row step is worked out while the rows are built.
    hub->canvasScaleFactor = 2.0f;
    UseItemPanel* bar = MakeBar();
    // The row height of 80 halved by the canvas scale and widened by a quarter gives 50. The third
    // row therefore stands at 500 - 2 * 50 = 400.
    EXPECT_FLOAT_EQ(bar->potionStep, 80.0f / 2.0f * 1.25f);
    ASSERT_EQ(bar->basePotions.size(), 3u);
    EXPECT_EQ(ShownIds(bar->basePotions), (std::vector<int32_t>{31, -1, 33}));
    EXPECT_EQ(bar->basePotions[2]->itemName, "Range");
    EXPECT_EQ(bar->basePotions[2]->value, 30);
    EXPECT_FALSE(bar->basePotions[2]->isLobby);
    EXPECT_FLOAT_EQ(bar->basePotions[2]->Owner()->LocalPosition().y, 500.0f - 2.0f * bar->potionStep);
    // Without battle potions every extra row is hidden.
    ASSERT_EQ(bar->extPotions.size(), 5u);
    EXPECT_EQ(ShownIds(bar->extPotions), (std::vector<int32_t>(5, -1)));

    // The getter hands out the list itself, so this replaces the battle's stock. The bar shows it
    // only after the reset that follows.
    GameInstance::ItemDataManager()->GetBattlePotions() = {{60, 2}, {61, 7}};
    bar->ResetExtendPotions();
    EXPECT_EQ(ShownIds(bar->extPotions), (std::vector<int32_t>{60, 61, -1, -1, -1}));
    EXPECT_EQ(bar->extPotions[1]->portionNum->text, "7");
    EXPECT_TRUE(bar->extPotions[1]->isExtPotion);
    EXPECT_EQ(bar->extPotions[1]->itemType, ItemParams::ItemType::Portion);

    bar->HideItems();
    EXPECT_EQ(ShownIds(bar->basePotions), (std::vector<int32_t>(3, -1)));
    // Row 1 is the gap left by item 32, and HideItems has just hidden all rows. The tutorial
    // brings the row back regardless of either.
    bar->SetTutorialItem(1);
    EXPECT_TRUE(bar->basePotions[1]->isTuto);
    EXPECT_TRUE(bar->basePotions[1]->Owner()->ActiveSelf());
    // One past the last row gives null instead of reading beyond the list.
    EXPECT_EQ(bar->GetBasePotion(3), nullptr);
}

// The slot's id is never set, so there is no item to show and setting it up switches the object
// off.
TEST_F(ItemBarTest, LobbySlotWithoutAnItemHidesItself) {
    ItemParams* slot = Row("slot", hub->Owner());
    slot->PotionInit(true);
    EXPECT_TRUE(slot->isLobby);
    EXPECT_FALSE(slot->Owner()->ActiveSelf());
}

// The selection mark decides what both calls do. Without it, confirming a full choice opens the
// popup and cancelling changes nothing. With it, confirming raises no popup, and cancelling clears
// the mark and empties the stored place, which then reads 0.
TEST_F(ItemBarTest, ConfirmAndCancelOfABattleItem) {
    ItemParams* slot = Row("slot", hub->Owner());
    slot->id = 31;
    slot->PotionInit(true);
    // The choice service answers that the choice is full.
    slot->SelectItem();
    EXPECT_EQ(Popup().curState, MessagePanel::State::ItemOverSelect);
    EXPECT_FALSE(slot->portionSelect->IsEnabled());
    // A hidden mark: cancelling keeps the stored choice.
    slot->DeselectItem();
    EXPECT_EQ(Data().GetSelectBattleItem(0), 31);

    slot->portionSelect->SetEnabled(true);
    // The popup is still open from the first confirm. It is closed so that opening it again would
    // be noticed.
    Popup().Owner()->SetActive(false);
    slot->SelectItem();
    EXPECT_FALSE(Popup().Owner()->ActiveSelf());
    slot->DeselectItem();
    EXPECT_FALSE(slot->portionSelect->IsEnabled());
    EXPECT_EQ(Data().GetSelectBattleItem(0), 0);
}

// The flag tells whether the potion is still held. Without it the cover goes up and stays full,
// here even 3 seconds into a 2 second delay. With it the cover is half gone after 1 second and
// switched off after 2.2.
TEST_F(ItemBarTest, CooldownCoverDrainsOnlyWhenThePotionIsHeld) {
    ItemParams* slot = Row("slot", hub->Owner());
    slot->RunCoolTimeDelay(2.0f, false);
    host->RunSeconds(3.0f);
    EXPECT_TRUE(slot->coolImg->IsEnabled());
    EXPECT_FLOAT_EQ(slot->coolImg->fillAmount, 1.0f);
    slot->RunCoolTimeDelay(2.0f, true);
    host->RunSeconds(1.0f);
    EXPECT_NEAR(slot->coolImg->fillAmount, 0.5f, 0.05f);
    host->RunSeconds(1.2f);
    EXPECT_FALSE(slot->coolImg->IsEnabled());
}

// Using a potion changes three things together: the stack in the manager, the number on the slot,
// and the battle buffs with the count of uses. Item 32 adds 20 to the attack speed each time, so
// two uses give 40.
TEST_F(ItemBarTest, AnExtraPotionTakesFromItsStackAndWaitsForItsCover) {
    UseItemPanel* bar = MakeBar();
    ItemDataManager& items = *GameInstance::ItemDataManager();
    items.GetBattlePotions() = {{32, 2}, {60, 1}};
    bar->ResetExtendPotions();
    ItemParams& haste = *bar->extPotions[0];
    haste.UsePortion();
    EXPECT_EQ(items.GetBattlePotions()[0], (BattlePotion{32, 1}));
    EXPECT_EQ(haste.portionNum->text, "1");
    EXPECT_FLOAT_EQ(items.GetBattleBuffs().atkSpeedB, 20.0f);
    // Cooling: a tap is ignored until the cover has drained.
    haste.UsePortion();
    EXPECT_EQ(haste.pNum, 1);
    // Long enough for the cover to drain, which lets the next tap through.
    host->RunSeconds(3.5f);
    EXPECT_FALSE(haste.coolImg->IsEnabled());
    haste.UsePortion();
    EXPECT_EQ(haste.pNum, 0);
    // The emptied stack is removed from the list, not kept with a count of 0, while the count of
    // uses still remembers both potions.
    EXPECT_EQ(items.GetBattlePotions(), (std::vector<BattlePotion>{{60, 1}}));
    EXPECT_FLOAT_EQ(items.GetBattleBuffs().atkSpeedB, 40.0f);
    EXPECT_EQ(items.GetCountPotions(), (std::vector<BattlePotion>{{32, 2}}));
    host->RunSeconds(3.5f);
    // After the last potion the cover stays up for good, as in the cooldown test without a held
    // potion.
    EXPECT_TRUE(haste.coolImg->IsEnabled());

    // A potion without a battle effect is refused and kept; lobby slots only pick.
    ItemParams& heal = *bar->extPotions[1];
    heal.UsePortion();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "battle item 60 has no effect to use"));
    EXPECT_EQ(items.GetBattlePotions(), (std::vector<BattlePotion>{{60, 1}}));
    ItemParams* lobby = Row("lobbySlot", hub->Owner());
    lobby->id = 31;
    lobby->PotionInit(true);
    lobby->SetPotionNum(1);
    lobby->UsePortion();
    EXPECT_EQ(lobby->pNum, 1);

    // The next battle's bar starts with no item effect and no uses.
    engine::Destroy(bar->Owner());
    // Destroy takes effect with the frame, so one has to run before the manager's buffs and uses
    // are found cleared.
    host->RunFrames(1);
    EXPECT_FLOAT_EQ(items.GetBattleBuffs().atkSpeedB, 0.0f);
    EXPECT_TRUE(items.GetCountPotions().empty());
}

}  // namespace
