/*
 * Checks ZoneManager, taken from the game root that the fixture builds over a small JSON zone
 * table. The tests set a current zone or load a row by id, then read back the state the manager
 * keeps: zone, element, violence, entrance and the scene to add. That state carries over between
 * calls, so the order of steps inside a test matters. Expected numbers come from the fixture's
 * table rows, while the current play type and cleared zones go through Data() and User().
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TimeManager.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "stage/ZoneParam.h"
#include "tests/stage/zones/ZonesFixture.h"

namespace zonetest {
namespace {

using ZoneStateTest = ZonesFixture;

TEST_F(ZoneStateTest, ARunStartsInTheTutorialZoneAtAnHourFromTenToThirteen) {
    EXPECT_EQ(zones->CurrentZoneID(), 991);
    // The hour has to be queued before the manager is built. The empty queue afterwards shows that
    // the hour really was drawn from the script.
    random.PushInt(13);
    ZoneManager fresh;
    EXPECT_EQ(fresh.GetCurTimeOfDay(), 13);
    EXPECT_EQ(random.PendingInts(), 0u);
    // With the scripted source gone the hours are no longer known in advance, so fifty managers
    // are only held to the range, both ends included.
    engine::Random::SetSource(nullptr);
    for (int i = 0; i < 50; ++i) {
        const int32_t hour = ZoneManager().GetCurTimeOfDay();
        EXPECT_GE(hour, 10);
        EXPECT_LE(hour, 13);
    }
}

TEST_F(ZoneStateTest, StartCollectsTheStagesInTableOrderAndSyncTakesThePickedStage) {
    zones->Start();
    // Of the eight table rows the chapters 101 and 102, the farm 906 and the tutorial zone 991 are
    // left out.
    EXPECT_EQ(zones->allZone, (std::vector<int32_t>{10105, 10106, 10201, 80101}));
    zones->curSelectStage = 10201;
    EXPECT_EQ(zones->SyncCurrentZone(), 10201);
    EXPECT_EQ(zones->CurrentZoneID(), 10201);
    // Row 10201 has a "named" value of 13; row 10105 has none.
    EXPECT_TRUE(zones->CheckCurZoneNamed());
    zones->SetCurrentZoneID(10105);
    EXPECT_FALSE(zones->CheckCurZoneNamed());
}

TEST_F(ZoneStateTest, ChapterMapShowsTheNextChapterOnlyAfterAThreeStarClear) {
    struct Case {
        int32_t lastClear;
        int8_t stars;
        int32_t chapter;
    } cases[] = {
        {0, 0, 101},      // nothing cleared
        {10105, 2, 101},  // not cleared yet
        {10105, 3, 102},  // cleared, with a next list
        {10106, 3, 101},  // cleared, no next list
    };
    // Stored stars only rise, so the cases run in this order.
    for (const Case& c : cases) {
        // Id 0 means that nothing was cleared, so no stars are stored for it.
        Data().SetLastClearZone(c.lastClear);
        if (c.lastClear > 0) User().SetZoneClearStarNum(c.lastClear, c.stars);
        // The cast prints the stars as a number; an int8_t would be streamed as a character.
        EXPECT_EQ(ZoneManager::LoadCurrentAdventureChapter(), c.chapter) << c.lastClear << " " << int(c.stars);
    }
}

TEST_F(ZoneStateTest, ChapterQueriesReadTheirRows) {
    // The name of chapter 102 is text row 300102. The text table holds no row for 10001, which
    // gives an empty name, not a failure.
    EXPECT_EQ(ZoneManager::LoadChapterName(102), "Misty Marsh");
    EXPECT_EQ(ZoneManager::LoadChapterName(10001), "");
    // The 8 is the "numAmp" of row 101.
    EXPECT_EQ(ZoneManager::LoadCurrentStageLocations(101), 8);
    zones->LoadCurrentStageType(102);
    EXPECT_EQ(zones->GetCurStageChapter(), 102);
    EXPECT_EQ(zones->GetCurElement(), 4);
    // Rows 10105 and 10106 share this scene name, and the first in table order is returned.
    EXPECT_EQ(ZoneManager::FindZoneIDFromName("zone_10101"), 10105);
    EXPECT_EQ(ZoneManager::FindZoneIDFromName("nowhere"), 0);
    // An id without a row gives 0 and logs an error that names the id.
    EXPECT_EQ(ZoneManager::LoadCurrentStageLocations(4242), 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "4242"));
}

TEST_F(ZoneStateTest, FootstepsAndWaterFollowTheZoneAndItsElement) {
    struct Case {
        int32_t zone;
        int32_t element;
        bool lobby;
        const char* step;
        const char* water;
    } cases[] = {
        {10105, 4, false, "waterStep", "Water"},  // chapter 101 ignores the element
        {10201, 4, false, "blindStep", "Sanctuary"},
        {10201, 4, true, "waterStep", "Sanctuary"},
        {10201, 1, false, "sandStep", "Sand"},
        {10201, 2, false, "waterStep", "Water"},
        {10201, 3, false, "leafStep", "Stone"},
        {10201, 5, false, "swampStep", "Swamp"},
        {10201, 0, false, "footStep", "Water"},
        {10201, 9, false, "footStep", "Water"},
        {60101, 1, false, "sandStep", "Water"},   // defense towns keep plain water
        {100150, 1, false, "waterStep", "Sand"},  // the week range walks in water
    };
    // Zone and element are both set on each pass, so no case leans on the one before. For zone
    // 10201 with element 4 the lobby flag turns "blindStep" into "waterStep", while the water
    // type, which takes no such flag, stays "Sanctuary". Elements 0 and 9 show the fallback pair.
    for (const Case& c : cases) {
        zones->SetCurrentZoneID(c.zone);
        zones->SetCurElement(c.element);
        EXPECT_EQ(zones->GetCurrentZoneHuddleType(c.lobby), c.step) << c.zone << " " << c.element;
        EXPECT_EQ(zones->GetCurrentZoneWaterType(), c.water) << c.zone << " " << c.element;
    }
}

TEST_F(ZoneStateTest, ZoneRowFillsTheSceneParametersAndTheBattleHoleUsesThePlayersLevel) {
    ZoneParam param;
    // Set beforehand to show that loading a row leaves this field alone.
    param.nameIndex = 7;
    ASSERT_TRUE(zones->LoadZoneParamsFromCSV(10201, param));
    EXPECT_EQ(param.nextScene, "zone_10201");
    // The level comes from the row's "coverage" and the rank from its "coverRank".
    EXPECT_EQ(param.level, 12);
    EXPECT_EQ(param.rank, 1);
    EXPECT_EQ(param.todTime, 9);
    EXPECT_EQ(param.numAmp, 5);
    EXPECT_EQ(param.length, 4);
    // The row numbers these twelve fields 3 to 14 without repeats, so two swapped fields would
    // fail the comparison.
    EXPECT_EQ((std::vector<int32_t>{param.subBase, param.mainBase, param.mainA, param.mainB, param.subA, param.subB,
                                    param.trapA, param.trapB, param.cannonA, param.cannonB, param.named,
                                    param.servant}),
              (std::vector<int32_t>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(param.mimics, (std::vector<int32_t>{15, 16}));
    EXPECT_EQ(param.nameIndex, 7);
    EXPECT_EQ(zones->GetCurElement(), 4);
    EXPECT_EQ(zones->GetCurViolent(), 30);
    // A farm zone keeps the element and violence of the zone before it.
    ASSERT_TRUE(zones->LoadZoneParamsFromCSV(906, param));
    // Row 906 has element 1 of its own, yet the current element stays 4.
    EXPECT_EQ(param.nextScene, "Farm_906");
    EXPECT_EQ(zones->GetCurElement(), 4);

    ASSERT_TRUE(zones->LoadZoneParamsFromCSV(80101, param));
    // The row's coverage of 40 is not used as the level here.
    EXPECT_EQ(param.level, User().UserLevel());
    EXPECT_EQ(zones->GetCurElement(), 5);
    EXPECT_EQ(zones->GetCurViolent(), 20);

    // A failed load returns false and leaves the scene name of the last good load in place.
    EXPECT_FALSE(zones->LoadZoneParamsFromCSV(4242, param));
    EXPECT_EQ(param.nextScene, "zone_80101");
}

TEST_F(ZoneStateTest, StageMoveWritesTheZoneAndEntranceAndLoadsTheZoneSceneOnTop) {
    ZoneParam param;
    // Without a scene name the move changes nothing: the tutorial zone stays current although
    // 10201 was passed.
    zones->MoveScene("Main", std::nullopt, 3, 10201);
    EXPECT_EQ(zones->CurrentZoneID(), 991);

    ASSERT_TRUE(zones->LoadPortalParamsFromCSV(10201, param));
    EXPECT_EQ(param.nextScene, "zone_10201");
    // Loading the portal already makes its zone current, before any move.
    EXPECT_EQ(zones->CurrentZoneID(), 10201);
    EXPECT_EQ(zones->GetCurElement(), 4);
    // Scene and zone differ on purpose here: the added scene follows the name, the current zone
    // follows the id.
    zones->MoveScene("Main", param.nextScene, 2, 10105);
    EXPECT_EQ(zones->CurrentZoneID(), 10105);
    EXPECT_EQ(zones->GetCurEntrance(), 2);
    EXPECT_EQ(zones->addScene, "zone_10201");

    zones->MoveToLoby();
    EXPECT_EQ(zones->addScene, "");
}

TEST_F(ZoneStateTest, RaidOnAFarmLoadsItsSceneAndAPlayerWithoutAFarmIsRefused) {
    Data().SetCurrentPlayType(ZonePlayType::Adventure);
    zones->MoveToPlotStorm(906);
    EXPECT_EQ(Data().CurrentPlayType(), ZonePlayType::PlotStorm);
    EXPECT_EQ(zones->addScene, "Farm_906");
    // The raid changes the play type and the scene, but not the current zone.
    EXPECT_EQ(zones->CurrentZoneID(), 991);

    Data().SetCurrentPlayType(ZonePlayType::Adventure);
    // Cleared so that only the refused call can supply the message looked for below.
    capture.Clear();
    zones->MoveToPlotStorm(0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no garden zone 0")) << capture.Joined();
    EXPECT_EQ(Data().CurrentPlayType(), ZonePlayType::Adventure);
    // The refusal leaves the scene of the earlier raid standing.
    EXPECT_EQ(zones->addScene, "Farm_906");
}

TEST_F(ZoneStateTest, NextSequenceZoneMovesOnThroughTheTable) {
    zones->SetCurrentZoneID(10105);
    // From 10105 the next row is 10106, whose scene carries the same name "zone_10101", so the
    // zone id is what proves the step.
    EXPECT_EQ(zones->LoadNextSquenceZoneFromCSV(), std::optional<std::string>("zone_10101"));
    EXPECT_EQ(zones->CurrentZoneID(), 10106);
    zones->SetCurrentZoneID(991);
    // 991 is the last row, so there is no next zone and the current one is kept.
    EXPECT_EQ(zones->LoadNextSquenceZoneFromCSV(), std::nullopt);
    EXPECT_EQ(zones->CurrentZoneID(), 991);
}

}  // namespace
}  // namespace zonetest
