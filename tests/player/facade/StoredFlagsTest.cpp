/*
 * Checks the flags and short id lists that DataManager keeps in the settings, and its lookups over
 * the player's avatars and plants. Guide flags, new tags, the damage display and the battle items
 * are changed through the manager and then read back from their stored keys or by a second
 * manager. Several queries change state themselves: asking for a guide flag can lengthen the
 * stored array, and asking about auto selection alters the next answer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/formulas/GameUtil.h"
#include "engine/object/SceneObject.h"
#include "player/PrefsSave.h"
#include "stage/GameManager.h"
#include "stage/NPCSpawner.h"
#include "tests/player/facade/FacadeFixture.h"

namespace facadetest {
namespace {

using Ints = std::vector<int32_t>;

using FirstGuidesTest = FacadeTest;

TEST_F(FirstGuidesTest, AskingGrowsTheStoredArray)
{
    // EnemyInfo has index 8, so asking for it stores 8 + 1 = 9 flags, all false.
    EXPECT_FALSE(Data().GetFirstGuides(FirstCheck::EnemyInfo));
    EXPECT_EQ(PrefsSave::GetBoolArray("firstGuides"), std::vector<bool>(9, false));

    Data().SetFirstGuides(FirstCheck::EnemyInfo, true);
    std::vector<bool> expected(9, false);
    expected[8] = true;
    EXPECT_EQ(PrefsSave::GetBoolArray("firstGuides"), expected);
    EXPECT_TRUE(Data().GetFirstGuides(FirstCheck::EnemyInfo));

    // A shorter guide leaves the length alone.
    EXPECT_FALSE(Data().GetFirstGuides(FirstCheck::StageGuide));
    EXPECT_EQ(PrefsSave::GetBoolArray("firstGuides").size(), 9u);

    // Clear has index 1000, so the array grows to 1001. Flags already set must survive the growth,
    // and the new ones start as false.
    EXPECT_FALSE(Data().GetFirstGuides(FirstCheck::Clear));
    std::vector<bool> grown = PrefsSave::GetBoolArray("firstGuides");
    ASSERT_EQ(grown.size(), 1001u);
    EXPECT_TRUE(grown[8]);
    EXPECT_EQ(std::count(grown.begin(), grown.end(), true), 1);
}

// A flag is set only if the stored array already reaches it. Asking for StageGuide makes an array
// of one, FirstGarden lies beyond that, and so the second call changes nothing either. Callers
// have to ask for a flag before they set it.
TEST_F(FirstGuidesTest, SettingAFlagNeverAskedForStoresNothing)
{
    Data().SetFirstGuides(FirstCheck::FirstGarden, true);
    EXPECT_FALSE(engine::Prefs::HasKey("firstGuides"));
    Data().GetFirstGuides(FirstCheck::StageGuide);
    Data().SetFirstGuides(FirstCheck::FirstGarden, true);
    EXPECT_EQ(PrefsSave::GetBoolArray("firstGuides"), std::vector<bool>(1, false));
}

using NewTagTest = FacadeTest;

TEST_F(NewTagTest, AvatarTags)
{
    EXPECT_TRUE(Data().CheckIsNewAvata(101));  // fresh install
    EXPECT_EQ(Data().GetNewAvataTagList(), Ints{101});
    Data().AddAvataTagList(102);
    // A second add of the same avatar is ignored, so the list holds no duplicates.
    Data().AddAvataTagList(102);
    EXPECT_EQ(PrefsSave::GetIntArray("newAvatas"), (Ints{101, 102}));
    Data().RemoveNewAvataList(101);
    EXPECT_FALSE(Data().CheckIsNewAvata(101));
    EXPECT_TRUE(Data().CheckIsNewAvata(102));
    EXPECT_EQ(PrefsSave::GetIntArray("newAvatas"), Ints{102});
    // Seen once, an avatar may be marked again when granted again.
    Data().AddAvataTagList(101);
    EXPECT_EQ(Data().GetNewAvataTagList(), (Ints{102, 101}));
}

// Units use two lists: newUnits holds the current tags, and checkedUnits remembers each unit ever
// tagged. Removing a tag touches the first list only, so adding 1101 again finds it in the second
// and does nothing. Avatars have no such memory.
TEST_F(NewTagTest, UnitTagsComeOncePerInstallation)
{
    EXPECT_FALSE(Data().CheckIsNewUnit(1101));
    Data().AddUnitTagList(1101);
    Data().AddUnitTagList(1104);
    EXPECT_TRUE(Data().CheckIsNewUnit(1101));
    EXPECT_EQ(Data().GetNewUnitTagList(), (Ints{1101, 1104}));

    Data().RemoveNewUnitList(1101);
    EXPECT_FALSE(Data().CheckIsNewUnit(1101));
    EXPECT_EQ(Data().checkedUnits(), (Ints{1101, 1104}));

    Data().AddUnitTagList(1101);
    EXPECT_FALSE(Data().CheckIsNewUnit(1101));
    EXPECT_EQ(Data().GetNewUnitTagList(), Ints{1104});
    EXPECT_EQ(Data().checkedUnits(), (Ints{1101, 1104}));
}

TEST_F(NewTagTest, NewPlantsAndAvatarsAreTagged)
{
    SetOffline(true);
    Data().Init();
    ASSERT_NE(User().AddNewPlant(21, 1301, 1), nullptr);
    // A second plant of the same unit adds no second tag, since tags go by unit id and not by
    // plant id.
    ASSERT_NE(User().AddNewPlant(22, 1301, 1), nullptr);
    EXPECT_EQ(Data().checkedUnits(), Ints{1301});
    EXPECT_EQ(Data().GetNewUnitTagList(), Ints{1301});
    ASSERT_TRUE(User().AddAvatar(103));
    EXPECT_TRUE(Data().CheckIsNewAvata(103));
}

using ShowDamageTest = FacadeTest;

TEST_F(ShowDamageTest, ToggleStoresAndInitReadsBack)
{
    EXPECT_TRUE(Data().IsShowDamage());
    Data().ToggleShowDamage();
    EXPECT_FALSE(Data().IsShowDamage());
    // The fallback is the opposite of the expected value, so a missing entry would fail here.
    EXPECT_FALSE(PrefsSave::GetBool("showDamage", true));
    SetOffline(true);
    DataManager next;
    next.Init();
    EXPECT_FALSE(next.IsShowDamage());
}

using BattleItemTest = FacadeTest;

TEST_F(BattleItemTest, SelectionQueriesAndRemoval)
{
    // Zero marks an empty slot: four slots in all, three of them filled. Positions outside 0 to 3
    // read as 0, just like an empty slot.
    PrefsSave::SetIntArray("selectedBattleItems", Ints{31, 0, 33, 31});
    SetOffline(true);
    Data().Init();

    EXPECT_EQ(Data().SelectBattleItemCount(), 4);
    EXPECT_EQ(Data().GetSelectedBattleItemNum(), 3);
    EXPECT_EQ(Data().GetSelectBattleItem(-1), 0);
    EXPECT_EQ(Data().GetSelectBattleItem(4), 0);
    EXPECT_TRUE(Data().FindSelectedBattleItem(33));
    EXPECT_FALSE(Data().FindSelectedBattleItem(32));

    // The first slot holding 31 is set to zero. The later 31 stays and no slot moves, so the
    // positions of the other items remain valid.
    Data().RemoveBattleItem(31);
    EXPECT_EQ(PrefsSave::GetIntArray("selectedBattleItems"), (Ints{0, 0, 33, 31}));
    // Deleting the key shows that the list is written back even when no item matched.
    engine::Prefs::DeleteKey("selectedBattleItems");
    Data().RemoveBattleItem(77);  // not selected: stored unchanged
    EXPECT_EQ(PrefsSave::GetIntArray("selectedBattleItems"), (Ints{0, 0, 33, 31}));
    EXPECT_EQ(Data().AddBattleItem(32), 2);
    EXPECT_FALSE(Data().FindSelectedBattleItem(32));
}

TEST_F(BattleItemTest, AutoSelectionIsReportedAfterTheFirstCall)
{
    // The first call answers false and records that it was made, so a caller gets that answer once
    // per manager.
    EXPECT_FALSE(Data().CheckIsAutoSelected());
    EXPECT_TRUE(Data().CheckIsAutoSelected());
    EXPECT_TRUE(Data().CheckIsAutoSelected());
}

using LookupTest = FacadeTest;

TEST_F(LookupTest, AvatarsAndPlants)
{
    SetOffline(true);
    Data().Init();

    EXPECT_EQ(Data().GetNpcList(), (Ints{101, 102}));
    EXPECT_EQ(Data().GetAvatarList(), Ints{102});  // without the face
    EXPECT_TRUE(Data().CheckIsUsedNpc(102));
    EXPECT_FALSE(Data().CheckIsUsedNpc(103));
    EXPECT_EQ(Data().GetCurrentAvataExp(102), 900);
    // An avatar the player lacks reads as experience 0, rank 1 and level 1, whereas an unknown
    // plant gives 0 for both rank and level.
    EXPECT_EQ(Data().GetCurrentAvataExp(103), 0);
    EXPECT_EQ(Data().GetCurrentAvataRank(102), 3);
    EXPECT_EQ(Data().GetCurrentAvataRank(103), 1);
    EXPECT_EQ(Data().GetCurrentAvataLevel(101), 1);
    // Compared with the formula and not a fixed number, so a change to the level table does not
    // break this check.
    EXPECT_EQ(Data().GetCurrentAvataLevel(102), GameUtil::CalLevel(900));
    EXPECT_EQ(Data().GetCurrentAvataLevel(103), 1);

    EXPECT_EQ(Data().GetCurrentUnitRank(12), 4);
    EXPECT_EQ(Data().GetCurrentUnitRank(0), 0);
    EXPECT_EQ(Data().GetCurrentUnitRank(99), 0);
    EXPECT_EQ(Data().GetPlantLevel(12), GameUtil::CalLevel(5000));
    EXPECT_EQ(Data().GetPlantLevel(99), 0);
}

// Records the lobby visitors the world manager asks for.
class RecordingVisitors : public NPCSpawner {
public:
    void SpawnNewNPC(int32_t newId) override { spawned.push_back(newId); }
    Ints spawned;
};

TEST_F(LookupTest, AddAvatarGrantsOnlyAnAvatarNotOwnedAndItVisitsAtOnce)
{
    SetOffline(true);
    Data().Init();
    GameManager* world = engine::SceneObject::Create("GameManager")->AddComponent<GameManager>();
    RecordingVisitors* visitors = engine::SceneObject::Create("Visitors")->AddComponent<RecordingVisitors>();
    // The recorder takes the spawner's place, so a request for a visitor ends up in its list.
    world->SetNpcPosition({}, visitors);
    // AddAvatar is given no world, so the test's own is put in the shared pointer first. It is set
    // back to null at the end, so later tests do not find this one.
    GameManager::instance = world;

    // Avatar 102 is already owned, so the call logs an error, keeps its 900 experience and asks
    // for no visitor.
    Data().AddAvatar(102);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Invalid NPC"));
    EXPECT_EQ(Data().GetNpcList(), (Ints{101, 102}));
    EXPECT_EQ(Data().GetCurrentAvataExp(102), 900);  // the owned one is left as it was
    EXPECT_TRUE(visitors->spawned.empty());

    Data().AddAvatar(103);
    EXPECT_EQ(Data().GetNpcList(), (Ints{101, 102, 103}));
    EXPECT_EQ(Data().GetCurrentAvataRank(103), 1);
    EXPECT_TRUE(Data().CheckIsNewAvata(103));
    EXPECT_EQ(visitors->spawned, Ints{103});
    GameManager::instance = nullptr;
}

TEST_F(LookupTest, MineTutorialIsKeptInTheEventRecord)
{
    SetOffline(true);
    Data().Init();
    // Tutorial 5 leaves the mine flag alone; tutorial 6 sets it.
    Data().ClearTutorial(5);
    EXPECT_FALSE(User().EventCheck().tutoMine);
    Data().ClearTutorial(6);
    EXPECT_TRUE(User().EventCheck().tutoMine);
}

}  // namespace
}  // namespace facadetest
