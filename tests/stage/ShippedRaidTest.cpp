/*
 * Plays a raid against a scanned garden: defenders and loot written into the scan data turn into
 * the enemy units of the farm zone and the prize of a win. Each test therefore fills the scan data
 * before LoadBattle brings up the scenes. The first test stays offline and checks where the
 * defenders stand right after the load. The second queues the server's answers, starts the raid,
 * drops the deck and compares the request sent and the player's totals with the board.
 */
#include <gtest/gtest.h>

#include <vector>

#include "screens/ScanPannel.h"
#include "stage/GridMainControl.h"
#include "tests/stage/ShippedBattleFixture.h"
#include "units/PlayerParams.h"

namespace stagetest {
namespace {

// A raid on the shipped farm: the scanned garden is the opponent.
class ShippedRaidTest : public ShippedBattleFixture {
protected:
    void SetUp() override {
        ShippedBattleFixture::SetUp();
        // Set before any scene is loaded, so both the battle and the zone scene come up with the
        // raid type already chosen.
        Data().SetCurrentPlayType(ZonePlayType::PlotStorm);
    }

    // Appends without looking for duplicates, so one unit may hold several cells, as 1101 does on
    // 44 and 99.
    void Defend(int32_t unit, uint8_t cell) {
        DefenseUnit d;
        d.id = unit;
        d.rank = 1;
        d.slot = cell;
        Data().GetScanEnemyData().units.push_back(d);
    }

    // Defender bodies under the monster container, by unit id and place.
    std::vector<const engine::SceneObject*> Defenders() const {
        std::vector<const engine::SceneObject*> found;
        const engine::SceneObject* container = GameManager::instance->monContainer.Get();
        for (const PlayerParams* p : container->GetComponentsInChildren<PlayerParams>()) found.push_back(p->Owner());
        return found;
    }
};

TEST_F(ShippedRaidTest, TheScannedGardenStandsOnTheFarmsCellsWithRocksAround) {
    Defend(1101, 44);
    Defend(1102, 0);
    Defend(1101, 99);
    LoadBattle("Farm_901");
    ASSERT_TRUE(GameManager::instance->blockManager);
    const GridMainControl& cells = *GameManager::instance->blockManager;
    ASSERT_EQ(cells.allLocs.size(), 100u);
    // The raid variant's entrance puts the battlefield's garden where the farm's lies.
    const glm::vec3 cell44 = cells.allLocs[44]->Position();
    EXPECT_NEAR(cell44.x, -0.5f, 1e-4f);
    EXPECT_NEAR(cell44.z, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(cell44.y, 100.0f);
    const std::vector<const engine::SceneObject*> defenders = Defenders();
    ASSERT_EQ(defenders.size(), 3u) << capture.Joined();
    for (const engine::SceneObject* d : defenders) {
        EXPECT_TRUE(d->CompareTag("Enemy")) << d->Name();
        EXPECT_GT(d->Position().x, -6.0f);
        EXPECT_LT(d->Position().x, 6.0f);
    }
    EXPECT_EQ(GameManager::instance->allEnemyNum, 3);
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "")) << capture.Joined();
}

TEST_F(ShippedRaidTest, OnlineARaidPlayedToItsEndSendsItsLootAndTakesTheAnswersTotals) {
    // GoOnline creates the server that the Answer calls below use, and MakePlayer empties the
    // decks, so Deck has to follow it.
    GoOnline();
    MakePlayer();
    Deck(1103, 5, 200000, 3);
    Defend(1101, 44);
    Defend(1102, 45);
    Data().GetScanEnemyData().lootEl = 100;
    Data().GetScanEnemyData().lootGold = 5000;
    game->Answer("battle", {200, R"({"err":0,"stamina":4,"staminaUt":0})"});
    // The totals 7777 and 333 differ from the loot of 5000 and 100, so the later checks show that
    // the player takes the answer's numbers as they are and does not add the loot.
    game->Answer("battle-clear", {200, R"({"err":0,"gold":7777,"el":333,"score":1210,"win":1})"});
    LoadBattle("Farm_901");
    ASSERT_TRUE(UIManager::instance && UIManager::instance->scanManager);
    UIManager::instance->scanManager->RunPlotStorm();
    WaitForTheStart();
    EXPECT_EQ(game->RequestsTo("battle").size(), 1u);
    // Next to the garden: its defenders hold their cells.
    DeployDeck(38.0f);
    ASSERT_TRUE(PlayToTheResult(300.0f)) << capture.Joined();
    // Frames after the result give the clear request time to reach the server and its answer time
    // to reach the player.
    host->RunFrames(10);
    const std::vector<testsupport::ReceivedRequest> clear = game->RequestsTo("battle-clear");
    ASSERT_EQ(clear.size(), 1u);
    const ScanPannel& board = *UIManager::instance->scanManager;
    EXPECT_NE(clear[0].body.find("\"gold\":" + std::to_string(board.goldLoot)), std::string::npos) << clear[0].body;
    EXPECT_NE(clear[0].body.find("\"el\":" + std::to_string(board.elementLoot)), std::string::npos) << clear[0].body;
    EXPECT_EQ(User().Gold(), 7777);
    EXPECT_EQ(User().Element(), 333);
    // Both defenders fell: the whole garden's loot was taken.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "clearType: no enemy player"));
    EXPECT_EQ(board.goldLoot, 5000);
    EXPECT_EQ(board.elementLoot, 100);
    EXPECT_EQ(board.GetClearStarRush(), 3);
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "")) << capture.Joined();
}

}  // namespace
}  // namespace stagetest
