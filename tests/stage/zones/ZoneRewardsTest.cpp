/*
 * Follows drops from caps to reward lines: caps are split into one record per enemy, earnings
 * become an ordered list of lines, and a first clear marks part of that list as a bonus. The tests
 * set the public fields of the zone state or the earnings directly and compare whole lists, so the
 * order of entries counts as much as their values. The play type, the offline switch and the first
 * clear flag select the branch taken. Defense records, spread steps and shuffled stages are
 * checked with numbers of their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "stage/GameManager.h"
#include "stage/ItemManager.h"
#include "tests/stage/zones/ZonesFixture.h"

namespace zonetest {
namespace {

using Ints = std::vector<int32_t>;
using Records = std::vector<Ints>;
using Lines = std::vector<StageRewardParams>;

// A tag of 0 is an ordinary line; the first clear bonuses expected below carry 2.
StageRewardParams Token(int32_t id, int32_t num, int32_t tag = 0) { return {RewardType::Token, 0, 0, id, num, tag}; }
StageRewardParams Unit(int32_t id, int32_t tag = 0) { return {RewardType::Unit, 0, 0, id, 1, tag}; }

class ZoneRewardsTest : public ZonesFixture {
protected:
    void SetUp() override {
        ZonesFixture::SetUp();
        drops = engine::SceneObject::Create("ItemManager")->AddComponent<ItemManager>();
        Data().SetCurrentPlayType(ZonePlayType::Adventure);
    }
    // The arguments come in the order a drop record uses after its leading 0: exp, chip, el and
    // then the boxes.
    void SetCaps(int32_t exp, int32_t chip, int32_t el, Ints boxes) {
        zones->dropExpCap = exp;
        zones->dropChipCap = chip;
        zones->dropElCap = el;
        zones->dropBoxs = std::move(boxes);
    }
    EarnItem& Earn() { return GameInstance::ItemDataManager()->EarnRewards(); }

    ItemManager* drops = nullptr;
};

TEST_F(ZoneRewardsTest, CapsSplitOverTheEnemiesAndTheLastOneCarriesTheRestAndTheBoxes) {
    SetCaps(100, 10, 7, {84, 113});
    zones->LoadCurrentStageDrop(3);
    // 100 / 3 rounds down to 33, so the last enemy gets 100 - 66 = 34. In the same way 10 chips go
    // 3, 3, 4 and 7 elements go 2, 2, 3, and no remainder is lost.
    EXPECT_EQ(DropRecords(*drops), (Records{{0, 33, 3, 2}, {0, 33, 3, 2}, {0, 34, 4, 3, 84, 113}}));
    EXPECT_TRUE(drops->dData->monIndexs.empty());

    zones->LoadCurrentStageDrop(1);
    EXPECT_EQ(DropRecords(*drops), (Records{{0, 100, 10, 7, 84, 113}}));
}

TEST_F(ZoneRewardsTest, AZoneWithoutCountedEnemiesDropsNothing) {
    SetCaps(100, 10, 7, {84});
    // A record put in beforehand shows that a count of 0 leaves the existing drops in place
    // instead of emptying them.
    drops->SetCurrentStageDrop({{0, 1, 1, 1}}, {});
    zones->LoadCurrentStageDrop(0);
    EXPECT_EQ(DropRecords(*drops), (Records{{0, 1, 1, 1}}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no enemy to carry the drops"));
    EXPECT_TRUE(zones->SplitStageDrop(-2).empty());
}

TEST_F(ZoneRewardsTest, ServerCapsAreRefusedOfflineAndSplitOverTheCountedEnemiesOnline) {
    SetOffline(true);
    SetCaps(1, 1, 1, {});
    zones->dropNum = 2;
    zones->Server_MakeZoneDropCap(10, 20, 30, 2, 99, 1);
    // The caps set above survive the refused call, and no records are made from them either.
    EXPECT_EQ(zones->dropExpCap, 1);
    EXPECT_TRUE(DropRecords(*drops).empty());

    SetOffline(false);
    // Split over dropNum = 2, the 10 gives 5 chips each, the 20 gives 10 elements and the 30 gives
    // 15 exp. The 2 and the final 1 are the numbers of 84 and 113 boxes, which the last record
    // carries.
    zones->Server_MakeZoneDropCap(10, 20, 30, 2, 99, 1);
    EXPECT_EQ(zones->dropBoxs, (Ints{84, 84, 113}));
    EXPECT_EQ(DropRecords(*drops), (Records{{0, 15, 5, 10}, {0, 15, 5, 10, 84, 84, 113}}));
}

TEST_F(ZoneRewardsTest, RewardLinesFollowTheFixedItemOrderThenPlantsThenTheAvatar) {
    EarnItem& earn = Earn();
    // The fields are filled so that the expected lines count down from 9 to 1, which makes any two
    // swapped items visible.
    earn.tStone = 1;
    earn.rndSeed = 2;
    earn.seed = 3;
    earn.element = 4;
    earn.mChip = 5;
    earn.mStone = 6;
    earn.gem = 7;
    earn.exp = 8;
    earn.gold = 9;
    earn.plants = {2001, 2002};
    earn.avatar = 3001;
    Lines lines;
    zones->LoadStageRewards(lines);
    EXPECT_EQ(lines, (Lines{Token(43, 9), Token(71, 8), Token(84, 7), Token(86, 6), Token(101, 5), Token(74, 4),
                            Token(93, 3), Token(96, 2), Token(113, 1), Unit(2001), Unit(2002), Unit(3001)}));

    // Amounts of 0 make no line, but a raid always opens with its league points.
    Earn() = EarnItem{};
    Earn().exp = 1;
    Data().SetCurrentPlayType(ZonePlayType::PlotStorm);
    lines.clear();
    zones->ApplyRewardParam(lines);
    EXPECT_EQ(lines, (Lines{Token(114, 0), Token(71, 1)}));
}

TEST_F(ZoneRewardsTest, FirstClearBonusIsSplitOffItsLine) {
    // The bonus of zone 10105 is 5 gems: 12 earned split into 7 ordinary and 5 tagged, while
    // exactly 5 earned leave nothing over, so the ordinary line disappears.
    struct Case {
        int32_t zone;
        int32_t gems;
        bool firstClear;
        Lines expected;
    } cases[] = {
        {10105, 12, true, {Token(84, 7), Token(84, 5, 2)}},
        {10105, 5, true, {Token(84, 5, 2)}},
        {10105, 12, false, {Token(84, 12)}},
        {10106, 12, true, {Token(84, 12), Unit(2001, 2)}},  // a plant reward is tagged in place
        {10201, 12, true, {Token(84, 12), Unit(2001)}},     // no pack row
    };
    for (const Case& c : cases) {
        Earn() = EarnItem{};
        Earn().gem = c.gems;
        if (c.zone != 10105) Earn().plants = {2001};
        zones->SetCurrentZoneID(c.zone);
        zones->isFirstClear = c.firstClear;
        Lines lines;
        zones->ApplyRewardParam(lines);
        EXPECT_EQ(lines, c.expected) << c.zone << " " << c.gems;
    }
}

TEST_F(ZoneRewardsTest, OnlyAThreeStarWinOnAnUnclearedStageIsAFirstClear) {
    GameManager* world = engine::SceneObject::Create("GameManager")->AddComponent<GameManager>();
    world->SetAllEnemyNum(10);
    zones->SetCurrentZoneID(10105);
    // Starts as true, so the first check proves that a win with 8 of 10 enemies removed resets the
    // flag rather than just leaving it alone.
    zones->isFirstClear = true;

    world->removeEnemyNum = 8;
    zones->UpdateAdventureStageData();
    EXPECT_FALSE(zones->isFirstClear);
    EXPECT_EQ(Data().LastClearZone(), 0);

    world->removeEnemyNum = 10;
    zones->UpdateAdventureStageData();
    EXPECT_TRUE(zones->isFirstClear);
    EXPECT_EQ(Data().LastClearZone(), 10105);

    // Recording three stars marks the zone as cleared, so repeating the same full win is no longer
    // a first clear.
    zones->SetClearStarNum(3);
    EXPECT_TRUE(User().IsClearedZone(10105));
    zones->UpdateAdventureStageData();
    EXPECT_FALSE(zones->isFirstClear);
    // The instance pointer is static and would otherwise carry over into the next test.
    GameManager::instance = nullptr;
}

TEST_F(ZoneRewardsTest, BattlePassEarnsTheWholeCapsAndDrawsNewOnes) {
    zones->curSelectStage = 10105;
    SetCaps(50, 6, 0, {84, 84, 113});
    zones->curDropZone = 10105;
    Lines lines;
    zones->LoadBattlePassRewards(lines);
    // The boxes become counts, two of 84 and one of 113, and the element cap of 0 makes no line.
    EXPECT_EQ(lines, (Lines{Token(71, 50), Token(84, 2), Token(101, 6), Token(113, 1)}));
    EXPECT_EQ(zones->curDropZone, 10105);
    // The earnings start again from nothing.
    EXPECT_EQ(Earn().exp, 0);
    EXPECT_EQ(Earn().gem, 0);
    EXPECT_EQ(Earn().tStone, 0);
}

TEST_F(ZoneRewardsTest, DefenseRecordsGrowWithTheirRank) {
    // Ten shuffle swaps of the identity, then the zone and entrance draws of each record.
    for (int i = 0; i < 20; ++i) random.PushInt(0);
    for (int k = 0; k < 5; ++k) {
        random.PushInt(k);
        random.PushInt(15 - k);
    }
    const auto& recs = zones->MakeCurrentDefenseDatas();
    for (int k = 0; k < 5; ++k) {
        const DefenseZoneData& r = recs[static_cast<size_t>(k)];
        SCOPED_TRACE(k);
        EXPECT_EQ(r.chapterId, 601 + k);
        // For k = 2 this is 60001 + 300 + 2 = 60303, in chapter 603, with 5 towers, a waveSec of
        // 26 and a length of 7.
        EXPECT_EQ(r.zoneId, 60001 + 100 * (k + 1) + k);
        EXPECT_EQ(r.rank, k + 1);
        EXPECT_EQ(r.level, 1);
        EXPECT_EQ(r.towerNum, k + 3);
        EXPECT_EQ(r.waveSec, 30 - 2 * k);
        EXPECT_EQ(r.entrance, 15 - k);
        EXPECT_EQ(r.length, 3 + 2 * k);
    }
    EXPECT_EQ(zones->GetCurrentDefenseData(), recs[0]);
    zones->SetCurrentDefenseData(4);
    EXPECT_EQ(zones->GetCurrentDefenseData().towerNum, 7);
    // There are five records, so index 9 is out of range and the first one is used.
    zones->SetCurrentDefenseData(9);
    EXPECT_EQ(zones->GetCurrentDefenseData(), recs[0]);
}

TEST_F(ZoneRewardsTest, SpreadAndShuffleKeepTheirTotals) {
    // The size of the vector sets the number of shares, and 13 + 19 + 25 + 43 gives back the full
    // 100.
    Ints steps(4);
    ZoneManager::CalSpreadDrop(steps, 100);
    EXPECT_EQ(steps, (Ints{13, 19, 25, 43}));

    random.PushInt(2);  // the stage a
    zones->SetAllShuffleStage(5, 3);
    EXPECT_EQ(zones->GetShuffleStageNum().steps, (Ints{1}));
    EXPECT_EQ(zones->GetShuffleStageNum().selects, (Ints{2}));
    // A count of 0 clears the steps left by the call before.
    zones->SetAllShuffleStage(5, 0);
    EXPECT_TRUE(zones->stageSteps.empty());
}

}  // namespace
}  // namespace zonetest
