/*
 * Follows DataManager through a play session: start-up, zone clears, revenge targets, and lobby
 * and battle set-up. Tests plant settings or player data, call the manager, and compare its
 * getters with what PrefsSave holds afterwards. Offline and online play differ in what is stored,
 * so tests that depend on this choose the mode before calling Init or ClearZone. Raids live as one
 * stored array and are found by position, with the zero vector meaning that there is no target.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/formulas/GameUtil.h"
#include "engine/device/Device.h"
#include "engine/files/Files.h"
#include "engine/loop/Random.h"
#include "engine/object/World.h"
#include "engine/ui/Graphics.h"
#include "player/JsonSave.h"
#include "player/PrefsSave.h"
#include "player/UserData.h"
#include "tests/player/facade/FacadeFixture.h"
#include "ui/UIManager.h"

namespace facadetest {
namespace {

// Raids are matched by position; the uid is there so a check can tell which ones are left.
RobData Raid(int32_t uid, glm::vec3 at)
{
    RobData raid;
    raid.uid = uid;
    raid.nick = "raider#" + std::to_string(uid);
    raid.footPos = at;
    return raid;
}

// Loads the array from the settings each time, so a removal that was never stored would show up.
std::vector<int32_t> StoredUids()
{
    std::vector<RobData> raids;
    PrefsSave::LoadObjectArrayData(SaveKey::REVENGE, raids);
    std::vector<int32_t> uids;
    for (const RobData& raid : raids) uids.push_back(raid.uid);
    return uids;
}

using InitTest = FacadeTest;

TEST_F(InitTest, OfflineStartReadsStoredSelections)
{
    SetOffline(true);
    PrefsSave::SetInt(SaveKey::LAST_CLEAR_ZONE, 10102);
    // The zero in the middle still takes a slot: the count is 3 and item 43 stays at index 2.
    PrefsSave::SetIntArray("selectedBattleItems", std::vector<int32_t>{41, 0, 43});
    PrefsSave::SetBool("showDamage", false);

    Data().Init();

    EXPECT_EQ(GameUtil::CalUserLevel(30 * (8 - 2)), 2);  // the level tables exist
    EXPECT_TRUE(User().IsCreatedPlayer());
    EXPECT_EQ(Data().LastClearZone(), 10102);
    EXPECT_EQ(Data().SelectBattleItemCount(), 3);
    EXPECT_EQ(Data().GetSelectBattleItem(2), 43);
    EXPECT_FALSE(Data().IsShowDamage());
    EXPECT_EQ(Data().specs.specParams.size(), 5u);
}

TEST_F(InitTest, DefaultsOnAFreshInstall)
{
    SetOffline(true);
    Data().Init();
    EXPECT_EQ(Data().LastClearZone(), 0);
    EXPECT_EQ(Data().SelectBattleItemCount(), 3);
    EXPECT_EQ(Data().GetSelectBattleItem(0), 31);
    EXPECT_EQ(Data().GetSelectBattleItem(1), 32);
    EXPECT_EQ(Data().GetSelectBattleItem(2), 33);
    EXPECT_TRUE(Data().IsShowDamage());
    EXPECT_FALSE(Data().CanIgnoreTuto());
}

TEST_F(InitTest, DebugModeStartsPastTheTutorial)
{
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline);
        // The offline pass stores 991, so the settings are emptied before the online pass expects
        // to find nothing there.
        engine::Prefs::DeleteAll();
        SetOffline(offline);
        DataManager data;
        data.SetIsDebugMode(true);
        data.Init();
        EXPECT_EQ(data.LastClearZone(), 991);
        EXPECT_TRUE(data.CanIgnoreTuto());
        // Only offline play keeps it.
        EXPECT_EQ(PrefsSave::GetInt(SaveKey::LAST_CLEAR_ZONE), offline ? 991 : 0);
    }
}

// A returning offline player whose settings store broke, or missed its last commit when
// the app was killed after the player file took a clear: the clears the file shows
// stand, so the tutorial (and its starter plants) does not come again.
TEST_F(InitTest, OfflineStartTakesALaterClearFromThePlayerFile)
{
    // The first pass leaves a readable store that lags behind at 991; the second replaces the
    // store with text that is no database.
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken);
        capture.Clear();
        engine::Prefs::DeleteAll();
        // The player file outlives DeleteAll, so stars from the first pass would otherwise carry
        // over into the second.
        std::remove(JsonSave::GetGameDataPath(SaveKey::USER_DATA).c_str());
        SetOffline(true);
        Data().Init();
        // Three stars count as a clear. Of the zones set here, 991 and 10101 qualify, 10102 has
        // two stars and 11701 is weekly, so the latest clear is 10101.
        User().SetZoneClearStarNum(991, 3);
        User().SetZoneClearStarNum(10101, 3);
        User().SetZoneClearStarNum(10102, 2);  // played, not cleared
        User().SetZoneClearStarNum(11701, 3);  // a weekly zone does not move the last clear
        PrefsSave::SetInt(SaveKey::LAST_CLEAR_ZONE, broken ? 10101 : 991);
        // Closed first, so the file can be replaced without an open store writing to it, then
        // opened again as a new start would.
        engine::Prefs::Close();
        if (broken) ASSERT_TRUE(engine::Files::WriteAllText(folder.File("prefs.db"), "not a settings store"));
        engine::Prefs::Open(folder.File("prefs.db"));

        DataManager next;
        // Init compares the settings with the stars in the player file, takes the later zone,
        // writes it back and logs a warning.
        next.Init();
        EXPECT_EQ(next.LastClearZone(), 10101);
        EXPECT_TRUE(next.CanIgnoreTuto());
        EXPECT_EQ(PrefsSave::GetInt(SaveKey::LAST_CLEAR_ZONE), 10101);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "the player file shows 10101"));
        // The unreadable store is kept under another name; a readable one leaves no such copy.
        EXPECT_EQ(engine::Files::Exists(folder.File("prefs.db.corrupt")), broken);
    }
}

using ZoneTest = FacadeTest;

TEST_F(ZoneTest, ClearZoneStopsAtTheWeeklyZones)
{
    SetOffline(true);
    Data().SetLastClearZone(11000);
    // Weekly zones start at 117 * 100 = 11700. That zone and 11701 leave the last clear alone,
    // while 11699 is the highest number that still moves it.
    Data().ClearZone(117 * 100);
    EXPECT_EQ(Data().LastClearZone(), 11000);
    Data().ClearZone(117 * 100 + 1);
    EXPECT_EQ(Data().LastClearZone(), 11000);
    Data().ClearZone(117 * 100 - 1);
    EXPECT_EQ(Data().LastClearZone(), 11699);
    Data().ClearZone(10101);  // lower than before: taken all the same
    EXPECT_EQ(Data().LastClearZone(), 10101);
    EXPECT_EQ(PrefsSave::GetInt(SaveKey::LAST_CLEAR_ZONE), 10101);
}

TEST_F(ZoneTest, OnlineLastClearIsNotStored)
{
    SetOffline(false);
    Data().ClearZone(10102);
    // Online, the value lives in the manager alone and no settings entry is made.
    EXPECT_EQ(Data().LastClearZone(), 10102);
    EXPECT_FALSE(PrefsSave::HasKey(SaveKey::LAST_CLEAR_ZONE));
}

TEST_F(ZoneTest, ZoneSpecTowerAndPlainFields)
{
    Data().SetCurrentZoneSpec(37, 4);
    Data().SetCurrentPlayType(ZonePlayType::PlotStorm);
    EXPECT_EQ(Data().GetCurrentMonLevel(), 37);
    EXPECT_EQ(Data().GetCurrentMonRank(), 4);
    EXPECT_EQ(Data().CurrentPlayType(), ZonePlayType::PlotStorm);
    // The tower has its own level and rank, which stay at 1 although the zone was just set to 37
    // and 4.
    EXPECT_EQ(Data().CurrentTowerLevel(), 1);
    EXPECT_EQ(Data().CurrentTowerRank(), 1);
    Data().SetTutoUnits({1001, 1201});
    EXPECT_EQ(Data().TutoUnits(), (std::vector<int32_t>{1001, 1201}));
    // The getter hands out a reference, so assigning through it changes the manager's own record.
    Data().GetScanEnemyData().nick = "lee#5";
    EXPECT_EQ(Data().GetScanEnemyData().nick, "lee#5");
}

using RevengeTest = FacadeTest;

TEST_F(RevengeTest, RemovesTheFirstMatchingRaidAndClearsTheTarget)
{
    PrefsSave::SaveObjectArrayData(SaveKey::REVENGE, std::vector<RobData>{
        Raid(1, {1, 0, 2}), Raid(2, {3, 0, 4}), Raid(3, {3.000001f, 0, 4}), Raid(4, {5, 0, 6})});
    // The target equals raid 2. Raid 3 is about 0.000001 away, which a float near 3 can still tell
    // apart, and it has to stay: one check removes one raid, the first that matches.
    Data().SetCurrentRevenge({3, 0, 4});

    Data().CheckCurrentRevenge();

    EXPECT_EQ(StoredUids(), (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(Data().CurrentRevenge(), glm::vec3(0.0f));
}

TEST_F(RevengeTest, NoMatchOrNoTargetChangesNothing)
{
    const std::vector<RobData> raids = {Raid(1, {1, 0, 2}), Raid(2, {0, 0, 0})};
    PrefsSave::SaveObjectArrayData(SaveKey::REVENGE, raids);
    // The exact text is kept, so a rewrite that changed anything in it would be noticed.
    const std::string before = PrefsSave::GetString(SaveKey::REVENGE);

    // A target without a matching raid is not cleared, unlike one that was found.
    Data().SetCurrentRevenge({9, 0, 9});
    Data().CheckCurrentRevenge();
    EXPECT_EQ(PrefsSave::GetString(SaveKey::REVENGE), before);
    EXPECT_EQ(Data().CurrentRevenge(), glm::vec3(9, 0, 9));

    // No target: even a raid at the origin stays.
    Data().ResetCurrentRevenge();
    Data().CheckCurrentRevenge();
    EXPECT_EQ(PrefsSave::GetString(SaveKey::REVENGE), before);

    // With no array stored, the check must not create an entry, and the target again stays.
    engine::Prefs::DeleteKey("revenge");
    Data().SetCurrentRevenge({1, 0, 2});
    Data().CheckCurrentRevenge();
    EXPECT_FALSE(PrefsSave::HasKey(SaveKey::REVENGE));
    EXPECT_EQ(Data().CurrentRevenge(), glm::vec3(1, 0, 2));
}

TEST_F(RevengeTest, AvengingOneRaidKeepsALaterOneAtTheOrigin)
{
    PrefsSave::SaveObjectArrayData(SaveKey::REVENGE,
                                   std::vector<RobData>{Raid(1, {1, 0, 2}), Raid(2, {0, 0, 0})});
    // A successful check resets the target to the origin, which is where raid 2 lies. It must not
    // be taken for a second match.
    Data().SetCurrentRevenge({1, 0, 2});
    Data().CheckCurrentRevenge();
    EXPECT_EQ(StoredUids(), (std::vector<int32_t>{2}));
}

using SceneSetUpTest = FacadeTest;

TEST_F(SceneSetUpTest, LobbySeedsTheStartingUnitsOnce)
{
    SetOffline(true);
    Data().Init();
    engine::SceneObject* hub = engine::CreateObject("UIManager");
    UIManager* ui = hub->AddComponent<UIManager>();
    // The label is attached by hand, as no scene is loaded here, and InitLobbyScene writes the
    // level and name into it.
    ui->userNameT = engine::CreateObject("Name", hub)->AddComponent<engine::Text>();
    host->RunFrame();

    Data().InitLobbyScene();

    const std::vector<int32_t> starting{1001, 1201, 1301};
    EXPECT_EQ(PrefsSave::GetIntArray("checkedUnits"), starting);
    EXPECT_EQ(PrefsSave::GetIntArray("newUnits"), starting);
    EXPECT_EQ(ui->userNameT->text, "Lv.1 kim");

    // Removing the tag leaves 1201 in checkedUnits, and that list keeps the second lobby visit
    // from tagging it again.
    Data().RemoveNewUnitList(1201);
    Data().InitLobbyScene();
    EXPECT_EQ(PrefsSave::GetIntArray("checkedUnits"), starting);
    EXPECT_EQ(PrefsSave::GetIntArray("newUnits"), (std::vector<int32_t>{1001, 1301}));
}

TEST_F(SceneSetUpTest, CapsFollowThePlantsInOrder)
{
    SetOffline(true);
    Data().Init();
    // In whole numbers 4 / 2 is 2 and 4 / 5 is 0, which is raised to 1. The results stand in the
    // order of the player's plants, not sorted by unit or size.
    Data().UpdateCurrentCaps();
    // Level 1 fields four: size 2 gives 2, size 5 at least 1, size 0 none.
    EXPECT_EQ(Data().GetCurrentCaps(), (std::vector<int32_t>{2, 1, 0}));
    // Neither 0 nor 999 is a plant the player has, and both give 0 instead of failing.
    EXPECT_EQ(Data().GetCapacityNum(0), 0);
    EXPECT_EQ(Data().GetCapacityNum(999), 0);
}

TEST_F(SceneSetUpTest, BattleDrawsFogEachTimeAndClearsLeaderBuffs)
{
    engine::ScriptedRandom scripted;
    engine::Random::SetSource(&scripted);
    // One number is drawn per InitBattleScene, in the order pushed: the first battle gets 3 and
    // the second 1.
    scripted.PushInt(3);
    scripted.PushInt(1);
    Data().SetLeaderBuffs(1, 12.0f);
    Data().SetLeaderBuffs(7, 30.0f);
    Data().SetLeaderBuffs(8, 5.0f);
    EXPECT_EQ(Data().GetLeaderBuffs().atkPowerB, 12.0f);
    EXPECT_EQ(Data().GetLeaderBuffs().criDamB, 30.0f);
    EXPECT_EQ(Data().GetLeaderBuffs().missB, 0);

    Data().InitBattleScene();
    EXPECT_EQ(Data().GetCurrentFogDensity(), 3);
    // Leader buffs set before a battle do not last into it; they are back at their default values.
    EXPECT_EQ(Data().GetLeaderBuffs(), InstanceBuffs{});
    EXPECT_EQ(engine::Device::SleepTimeout(), engine::kSleepNever);
    Data().InitBattleScene();
    EXPECT_EQ(Data().GetCurrentFogDensity(), 1);
    // The source is shared and points at a local object, so it must be reset before that object
    // goes out of scope. The checks above are EXPECTs, which do not leave the test early, so this
    // line is reached.
    engine::Random::SetSource(nullptr);
}

TEST_F(SceneSetUpTest, FogStaysWithinItsRange)
{
    // Uses the ordinary random source, so many draws are needed to meet a value outside 0 to 4,
    // both ends included.
    for (int i = 0; i < 200; ++i) {
        Data().InitBattleScene();
        ASSERT_GE(Data().GetCurrentFogDensity(), 0);
        ASSERT_LE(Data().GetCurrentFogDensity(), 4);
    }
}

}  // namespace
}  // namespace facadetest
