/*
 * Checks the battle's drop manager on two separate accounts: the earnings booked in EarnRewards
 * when something drops, and the pieces shown from its pools. SetCurrentStageDrop must run before a
 * drop, since it fills the pools and takes the drop records. Kills then use up those records,
 * while SetDropItem, mimics and raids make drops without one. As frames run, pieces glide in and
 * raise curGold and curExp, so these counters trail the earnings. Shown and Sum read the values
 * the visible pieces carry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/render/RenderState.h"
#include "player/ItemDataManager.h"
#include "screens/ScanPannel.h"
#include "stage/ItemManager.h"
#include "stage/ItemMove.h"
#include "tests/stage/OwnSpawnFixture.h"
#include "ui/ItemParams.h"

namespace stagetest {
namespace {

using engine::SceneObject;

// The fixture's flat ground lies at height 100, so this point is on the ground.
const glm::vec3 kKillAt{2, 100, 2};

// The battle's drop manager with a pickup template, as the battle scene has it.
class ItemManagerTest : public OwnSpawnFixture {
protected:
    // The pool pieces are read through ItemParams on the piece and a SpriteRenderer on its child,
    // so the template has to carry both. It is kept inactive, because a piece counts as dropped
    // only once it is active.
    void SetUp() override {
        OwnSpawnFixture::SetUp();
        SceneObject* piece = SceneObject::Create("itemTemplate", drops->Owner());
        piece->SetActive(false);
        piece->AddComponent<ItemParams>();
        piece->AddComponent<ItemMove>();
        SceneObject::Create("icon", piece)->AddComponent<engine::SpriteRenderer>();
        drops->itemTemplate = piece;
        host->RunFrame();
    }
    EarnItem& Earn() { return GameInstance::ItemDataManager()->EarnRewards(); }
    // Values of the shown pieces of a pool, in pool order.
    static std::vector<int32_t> Shown(const ItemManager::Pool& pool) {
        std::vector<int32_t> values;
        for (const auto& p : pool) {
            // The order of the pool is kept, which lets a test compare the split of an amount
            // piece by piece. Hidden pieces are left out, whatever value they still hold from
            // earlier use.
            if (p && p->ActiveSelf()) values.push_back(p->GetComponent<ItemParams>()->value);
        }
        return values;
    }
    static int32_t Sum(const std::vector<int32_t>& v) { return std::accumulate(v.begin(), v.end(), 0); }
};

// The pools are filled even when there are no records. With nothing shown yet, the drop end
// already holds.
TEST_F(ItemManagerTest, PoolsFollowTheRecipePagesAndEachPieceStartsHidden) {
    drops->SetCurrentStageDrop({}, {});
    EXPECT_EQ(drops->dRecipe.coins.size(), 30u);
    EXPECT_EQ(drops->dRecipe.gems.size(), 5u);
    EXPECT_EQ(drops->dRecipe.boxs.size(), 10u);
    EXPECT_EQ(drops->monItems.size(), 90u);
    EXPECT_EQ(drops->buffItems.size(), 7u);
    EXPECT_TRUE(drops->CheckItemDropEnd());
    const ItemParams* exp = drops->dRecipe.exps[0]->GetComponent<ItemParams>();
    EXPECT_EQ(exp->id, 71);
    EXPECT_EQ(exp->itemType, ItemParams::ItemType::Element);
    // The true argument includes inactive objects; the piece is still hidden here, so its icon
    // would not be found otherwise.
    EXPECT_EQ(drops->dRecipe.exps[0]->GetComponentInChildren<engine::SpriteRenderer>(true)->sprite, "item_71");
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "")) << capture.Joined();
}

TEST_F(ItemManagerTest, AKillTakesTheNextRecordOnlyForARegisteredKey) {
    gm->AddMonToPack(2010, nullptr);
    gm->AddMonToPack(2010, nullptr);
    gm->AddMonToPack(2011, nullptr);
    drops->SetCurrentStageDrop({{5, 1, 0, 0}, {7, 2, 3, 4, 84}}, {});
    // A key is the pack times 100 plus the running number of the monster in that pack: the second
    // monster of 2010 gives 2010 * 100 + 2 = 201002.
    EXPECT_EQ(drops->dData->monIndexs, (std::vector<int32_t>{201001, 201002, 201101}));

    struct Kill {
        int32_t pack;
        int32_t step;
        size_t recordsLeft;
        int32_t gold;
        int32_t exp;
    };
    // Records go out in the order of the kills, not of the keys: 201101 is the third key but takes
    // the second record. Totals add up over the kills, so gold is 5 and then 5 + 7 = 12. The last
    // kill has a registered key, yet finds the list empty and changes nothing.
    const std::vector<Kill> kills = {
        {2010, 3, 2, 0, 0},   // not a registered key
        {2010, 1, 1, 5, 1},
        {2011, 1, 0, 12, 3},  // the second record, with chips, element and a gem box
        {2010, 2, 0, 12, 3},  // no record left
    };
    for (const Kill& k : kills) {
        drops->DropItemToPosition(kKillAt, k.pack, k.step);
        EXPECT_EQ(drops->dData->drops.size(), k.recordsLeft) << k.pack << "/" << k.step;
        EXPECT_EQ(Earn().gold, k.gold) << k.pack << "/" << k.step;
        EXPECT_EQ(Earn().exp, k.exp) << k.pack << "/" << k.step;
    }
    // A record lists gold, exp, chips and element, then optional item ids. Here id 84 adds one
    // gem, which is booked both as a gem and as a box.
    EXPECT_EQ(Earn().mChip, 3);
    EXPECT_EQ(Earn().element, 4);
    EXPECT_EQ(Earn().gem, 1);
    EXPECT_EQ(Earn().box, 1);
    EXPECT_EQ(Shown(drops->dRecipe.boxs).size(), 1u);
    EXPECT_EQ(Sum(Shown(drops->dRecipe.chips)), 3);
}

TEST_F(ItemManagerTest, PacksRegisteredAfterTheRecordsStillEarnTheirDrops) {
    // Offline the records come while the zone is laid out, before any spawner registers.
    drops->SetCurrentStageDrop({{0, 6, 1, 2}, {0, 8, 0, 5, 113}}, {});
    EXPECT_TRUE(drops->dData->monIndexs.empty());
    gm->AddMonToPack(2010, nullptr);
    drops->DropItemToPosition(kKillAt, 2010, 1);
    EXPECT_EQ(Earn().exp, 6);
    EXPECT_EQ(Earn().element, 2);
    gm->AddMonToPack(2011, nullptr);
    drops->DropItemToPosition(kKillAt, 2011, 1);
    // Exp adds up as 6 + 8 = 14 and element as 2 + 5 = 7; the extra id 113 earns one tStone.
    EXPECT_EQ(Earn().exp, 14);
    EXPECT_EQ(Earn().element, 7);
    EXPECT_EQ(Earn().tStone, 1);
    EXPECT_EQ(drops->dData->monIndexs, (std::vector<int32_t>{201001, 201101}));
    // A key no monster was registered for still earns nothing.
    drops->SetCurrentStageDrop({{0, 9, 0, 0}}, {});
    drops->DropItemToPosition(kKillAt, 2012, 1);
    // New records do not reset the earnings, so the 14 from before remains, and the unused record
    // stays in the list.
    EXPECT_EQ(Earn().exp, 14);
    EXPECT_EQ(drops->dData->drops.size(), 1u);
}

TEST_F(ItemManagerTest, AnAmountSplitsEvenlyAndTheLastPieceTakesTheRest) {
    drops->SetCurrentStageDrop({}, {});
    drops->SetDropItem(0, 12, 5, kKillAt);
    // Twelve over five pieces gives 12 / 5 = 2 each in whole numbers, and the last takes 12 - 4 *
    // 2 = 4, so nothing is lost to rounding.
    EXPECT_EQ(Shown(drops->dRecipe.coins), (std::vector<int32_t>{2, 2, 2, 2, 4}));
    // A zero amount still shows the requested number of pieces, each worth 0.
    drops->SetDropItem(1, 0, 2, kKillAt);
    EXPECT_EQ(Shown(drops->dRecipe.exps), (std::vector<int32_t>{0, 0}));
}

TEST_F(ItemManagerTest, PiecesStuckOnTheGroundSkipAPieceButTheEarningsStayWhole) {
    gm->AddMonToPack(2010, nullptr);
    drops->SetCurrentStageDrop({{60, 0, 0, 0}}, {});
    // Switching pieces on by hand makes them look like drops still lying there, so the search for
    // a free piece runs into them.
    for (size_t i = 0; i < 10; ++i) drops->dRecipe.coins[i]->SetActive(true);
    drops->DropItemToPosition(kKillAt, 2010, 1);
    EXPECT_EQ(Earn().gold, 60);
    std::vector<int32_t> fresh = Shown(drops->dRecipe.coins);
    // The ten blocked coins are the front of the pool and no frame has run since, so they are also
    // the first ten values listed. What remains comes from the kill.
    fresh.erase(fresh.begin(), fresh.begin() + 10);
    // The first piece found ten busy entries and was not shown.
    EXPECT_GE(fresh.size(), 3u);
    EXPECT_LE(fresh.size(), 5u);
    EXPECT_LT(Sum(fresh), 60);
}

TEST_F(ItemManagerTest, APoolThatRunsOutGrowsAtItsEnd) {
    drops->SetCurrentStageDrop({}, {});
    // The chips need four pieces more than the pool holds, which also raises the overall list from
    // 90 to 94. Thirteen pieces carry 100 / 14 = 7 and the last carries 100 - 91 = 9.
    drops->SetDropItem(2, 100, 14, kKillAt);
    EXPECT_EQ(drops->dRecipe.chips.size(), 14u);
    EXPECT_EQ(Sum(Shown(drops->dRecipe.chips)), 100);
    EXPECT_EQ(drops->monItems.size(), 94u);
}

TEST_F(ItemManagerTest, MimicsKeepToThePerBattleCaps) {
    drops->SetCurrentStageDrop({}, {});
    for (int i = 0; i < 30; ++i) {
        drops->DropMimicItem(kKillAt, 2010);
        // Lets the pieces glide in, so the pools never run short.
        host->RunSeconds(6.0f);
    }
    // Pack 2010 caps gold at 500, magic stones at 5 and gems at 3 per battle.
    EXPECT_GT(Earn().gold, 0);
    // The amounts are drawn at random, so the test checks limits instead of exact totals. Only the
    // booked earnings are capped; curGold adds up what the collected pieces carry.
    EXPECT_LE(Earn().gold, 500);
    EXPECT_LE(Earn().mStone, 5);
    EXPECT_LE(Earn().gem, 3);
    // Magic stones and gems each arrive in a box, so the box count has to match their sum.
    EXPECT_EQ(Earn().box, Earn().mStone + Earn().gem);
    EXPECT_GT(drops->curGold, Earn().gold) << "the pieces carry the drawn gold beyond the cap";
}

// The raid pools are 4 element and 30 gold. A unit filling 1 of 2 garden places yields 4 / 2 = 2
// element and 30 / 2 = 15 gold.
TEST_F(ItemManagerTest, ARaidedPlantDropsItsShareOfTheLoot) {
    Data().SetCurrentPlayType(ZonePlayType::PlotStorm);
    ItemDataManager& items = *GameInstance::ItemDataManager();
    // Unit 1101 has size 1 of a garden of 2: half the pools each.
    items.ResetEarnRush(2, 4, 30);
    engine::SceneObject* boardObject = SceneObject::Create("ScanPannel", hub->Owner());
    boardObject->SetActive(false);
    ScanPannel* board = boardObject->AddComponent<ScanPannel>();
    hub->scanManager = board;
    drops->SetCurrentStageDrop({}, {});
    drops->DropRushItem(kKillAt, 1101);
    // The share is the raid's loot.
    EXPECT_EQ(board->elementLoot, 2);
    EXPECT_EQ(board->goldLoot, 15);
    EXPECT_EQ(Sum(Shown(drops->dRecipe.elements)), 2);
    EXPECT_EQ(Shown(drops->dRecipe.elements).size(), 1u);
    const std::vector<int32_t> coins = Shown(drops->dRecipe.coins);
    EXPECT_EQ(Sum(coins), 15);
    EXPECT_GE(coins.size(), 1u);
    EXPECT_LE(coins.size(), 9u);
    // Raid loot is counted on the board, not in the battle's earnings, even though coins are shown
    // on the field.
    EXPECT_EQ(Earn().gold, 0);
}

TEST_F(ItemManagerTest, TheDropEndWaitsForEveryPieceToGlideIn) {
    hub->curGold = SceneObject::Create("curGold", hub->Owner())->AddComponent<engine::Text>();
    hub->curExp = SceneObject::Create("curExp", hub->Owner())->AddComponent<engine::Text>();
    gm->AddMonToPack(2010, nullptr);
    drops->SetCurrentStageDrop({{40, 6, 0, 0}}, {});
    drops->DropItemToPosition(kKillAt, 2010, 1);
    drops->DropRandomBuff(kKillAt);
    EXPECT_FALSE(drops->CheckItemDropEnd());
    host->RunSeconds(1.0f);
    EXPECT_FALSE(drops->CheckItemDropEnd()) << "still scattering";
    EXPECT_TRUE(host->RunUntil([&] { return drops->CheckItemDropEnd(); }, 600));
    // The counters reach the full amounts of the record only after the pieces have arrived, so
    // they are compared after the wait.
    EXPECT_EQ(drops->curGold, 40);
    EXPECT_EQ(drops->curExp, 6);
    // The head-up counters follow the pickups.
    EXPECT_EQ(hub->curGold->text, "40+");
    EXPECT_EQ(hub->curExp->text, "6+");
}

}  // namespace
}  // namespace stagetest
