#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Rect.h"
#include "player/ItemDataManager.h"
#include "player/JsonSave.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "screens/ScanPannel.h"
#include "stage/GridMainControl.h"
#include "stage/Inventory.h"
#include "stage/ZoneManager.h"
#include "tests/stage/ShippedBattleFixture.h"
#include "tests/support/GameServer.h"
#include "ui/BattleBuffPanel.h"
#include "ui/ClearPanel.h"
#include "ui/Slot.h"
#include "ui/ItemParams.h"
#include "ui/UIManager.h"
#include "ui/UseItemPanel.h"
#include "units/PlayerParams.h"

namespace stagetest {
namespace {

constexpr int32_t kFirstStage = 10101;

// The first stage of the first chapter, offline on the shipped data: the board's start,
// the countdown, the deck's cards dragged onto the field through the event system, and
// the fight to its result.
class ShippedAdventureTest : public ShippedBattleFixture {
protected:
    void SetUp() override {
        ShippedBattleFixture::SetUp();
        MakePlayer();
        Data().SetCurrentPlayType(ZonePlayType::Adventure);
        GameInstance::ZoneManager()->SetCurrentSelectStage(kFirstStage);
        GameInstance::ZoneManager()->SyncCurrentZone();
    }

    void StartBattle() {
        ASSERT_TRUE(UIManager::instance && UIManager::instance->scanManager);
        UIManager::instance->scanManager->RunAdventure();
        WaitForTheStart();
    }
};

TEST_F(ShippedAdventureTest, AStrongDeckClearsTheStageWithStarsAndKeepsItsEarnings) {
    Deck(1103, 5, 200000, 3);
    const int64_t goldBefore = User().Gold();
    const int32_t expBefore = User().Exp();
    const int32_t elementBefore = User().Element();
    const int32_t levelBefore = User().UserLevel();
    // The stage button makes the stage's drop caps; the zone's lay-out splits them over its enemies.
    GameInstance::ZoneManager()->MakeZoneDropCap(kFirstStage, 0, nullptr);
    LoadBattle("Zone_101_01");
    const ZoneManager& zone = *GameInstance::ZoneManager();
    const int32_t expCap = zone.dropExpCap;
    const int32_t elementCap = zone.dropElCap;
    ASSERT_GT(expCap, 0);
    ASSERT_GT(elementCap, 0);
    StartBattle();
    DeployDeck();
    // The avatar and a group of each of five plants.
    EXPECT_GE(GameManager::instance->companions.size(), 6u);
    ASSERT_TRUE(PlayToTheResult(300.0f)) << capture.Joined();
    EXPECT_TRUE(GameManager::instance->isClear);
    EXPECT_GT(GameManager::instance->GetClearStar(), 0);
    EXPECT_GE(GameManager::instance->removeEnemyNum, GameManager::instance->allEnemyNum);
    // Offline the battle's earnings are granted on the device.
    const EarnItem& earned = GameInstance::ItemDataManager()->GetEarnRewards();
    // Kills carry no gold (mimics and boxes may); what was earned is granted.
    EXPECT_EQ(User().Gold(), goldBefore + earned.gold);
    // The kills carry the stage's exp and element, at most the caps, and the grant adds them.
    EXPECT_GT(earned.exp, 0);
    EXPECT_LE(earned.exp, expCap);
    EXPECT_GT(earned.element, 0);
    EXPECT_LE(earned.element, elementCap);
    EXPECT_EQ(User().Exp(), expBefore + earned.exp);
    EXPECT_EQ(User().Element(), elementBefore + earned.element);
    // And the offline file keeps them.
    std::optional<UserData> saved;
    ASSERT_EQ(JsonSave::LoadGameData(SaveKey::USER_DATA, saved), JsonSave::LoadResult::Loaded);
    EXPECT_EQ(saved->player.exp, User().Exp());
    EXPECT_EQ(saved->player.element, User().Element());
    EXPECT_EQ(saved->player.gold, User().Gold());
    // The result panel opens; its level-up notice only when the earned exp raised the level.
    ASSERT_TRUE(UIManager::instance->clearPanel);
    const ClearPanel& result = *UIManager::instance->clearPanel;
    EXPECT_TRUE(result.Owner()->ActiveSelf());
    EXPECT_EQ(result.lastLv, levelBefore);
    EXPECT_EQ(result.levelUpPannel->ActiveSelf(), User().UserLevel() > levelBefore);
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "")) << capture.Joined();
}

TEST_F(ShippedAdventureTest, NobodyDeployedLosesTheStageWhenTheClockRunsOut) {
    const int64_t goldBefore = User().Gold();
    LoadBattle("Zone_101_01");
    StartBattle();
    ASSERT_TRUE(PlayToTheResult(310.0f));
    EXPECT_FALSE(GameManager::instance->isClear);
    EXPECT_EQ(GameManager::instance->GetClearStar(), 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "clearType: time end"));
    EXPECT_EQ(User().Gold(), goldBefore);
}

TEST_F(ShippedAdventureTest, OnlineTheClearIsSentWithItsStarsAndItsAnswerSetsTheTotals) {
    GoOnline();
    Deck(1103, 5, 200000, 3);
    game->Answer("adventure", {200, R"({"err":0,"gold":900,"dropChip":2,"dropEl":30,"dropExp":400,"dropGem":0,)"
                                   R"("dropGold":600,"dropTStone":0})"});
    game->Answer("adventure-clear", {200, R"({"err":0,"avatar":0,"chip":5,"el":70,"exp":1234,"gem":0,"gold":4321,)"
                                         R"("mStone":0,"plants":[],"stamina":0,"tStone":0})"});
    LoadBattle("Zone_101_01");
    StartBattle();
    const std::vector<testsupport::ReceivedRequest> start = game->RequestsTo("adventure");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_NE(start[0].body.find("\"zoneId\":10101"), std::string::npos) << start[0].body;
    EXPECT_EQ(User().Gold(), 900);
    DeployDeck();
    ASSERT_TRUE(PlayToTheResult(300.0f)) << capture.Joined();
    host->RunFrames(10);
    const std::vector<testsupport::ReceivedRequest> clear = game->RequestsTo("adventure-clear");
    ASSERT_EQ(clear.size(), 1u);
    const std::string stars = "\"star\":" + std::to_string(GameManager::instance->GetClearStar());
    EXPECT_NE(clear[0].body.find(stars), std::string::npos) << clear[0].body;
    EXPECT_NE(clear[0].body.find("\"mStone\":0"), std::string::npos) << clear[0].body;
    EXPECT_EQ(User().Gold(), 4321);
    EXPECT_EQ(User().MagicChip(), 5);
    EXPECT_EQ(GameInstance::ItemDataManager()->GetEarnRewards().gold, 4321 - 900);
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "")) << capture.Joined();
}

TEST_F(ShippedAdventureTest, AChosenBattleItemUsedFromTheBarRaisesTheSidesAttackOnce) {
    Deck(1103, 5, 200000, 3);
    LoadBattle("Zone_101_01");
    const UseItemPanel* bar = engine::FindObjectOfType<UseItemPanel>();
    ASSERT_NE(bar, nullptr);
    // A new player's choice: the three battle items, one use each; no extra potions.
    std::vector<int32_t> shown;
    for (const auto& row : bar->basePotions) shown.push_back(row->Owner()->ActiveSelf() ? row->id : 0);
    EXPECT_EQ(shown, (std::vector<int32_t>{31, 32, 33}));
    EXPECT_FALSE(bar->extPotions[0]->Owner()->ActiveSelf());
    ItemParams& tonic = *bar->basePotions[0];
    EXPECT_EQ(tonic.portionNum->text, "1");
    StartBattle();
    DeployDeck();
    ASSERT_FALSE(GameManager::instance->companions.empty());
    const PlayerParams& unit = *GameManager::instance->companions[0]->GetComponent<PlayerParams>();
    const float attackBefore = unit.atkPower;

    const char* path = "Canvas/UIManager/UseItemPanel/basePotions/basePotion";
    ASSERT_TRUE(driver.Click(path)) << capture.Joined();
    // Attack Tonic: +20 % attack power for the battle, on the units already fighting.
    EXPECT_FLOAT_EQ(GameInstance::ItemDataManager()->GetBattleBuffs().atkPowerB, 20.0f);
    EXPECT_FLOAT_EQ(unit.battleBuffs.atkPowerB, 0.2f);
    EXPECT_GT(unit.atkPower, attackBefore);
    EXPECT_EQ(tonic.pNum, 0);
    EXPECT_EQ(tonic.portionNum->text, "0");
    EXPECT_EQ(GameInstance::ItemDataManager()->GetCountPotions(), (std::vector<BattlePotion>{{31, 1}}));
    // The head-up buff row shows the item's attack buff and opens its tip.
    const BattleBuffPanel* buffs = engine::FindObjectOfType<BattleBuffPanel>();
    ASSERT_NE(buffs, nullptr);
    EXPECT_EQ(buffs->tipVars[7], 20);
    EXPECT_EQ(buffs->links[0], 7);
    EXPECT_TRUE(buffs->tipBtn->Owner()->ActiveSelf());
    // Spent: the cover stays full and a second tap changes nothing.
    host->RunSeconds(5.0f);
    EXPECT_TRUE(tonic.coolImg->IsEnabled());
    EXPECT_FLOAT_EQ(tonic.coolImg->fillAmount, 1.0f);
    ASSERT_TRUE(driver.Click(path));
    EXPECT_FLOAT_EQ(GameInstance::ItemDataManager()->GetBattleBuffs().atkPowerB, 20.0f);
    EXPECT_EQ(GameInstance::ItemDataManager()->GetCountPotions(), (std::vector<BattlePotion>{{31, 1}}));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "")) << capture.Joined();
}

}  // namespace
}  // namespace stagetest
