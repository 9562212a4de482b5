/*
 * Exercises the player state's keyed records: plants, avatars, decks, farms and zone values. The
 * tests make changes through the manager, or plant them straight into the user data, and read them
 * back through getters, preferences or the saved file. Tests that judge saving go offline first,
 * and some delete the file just before the call under test, so that its presence afterwards can
 * only come from that call.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include "core/formulas/GameUtil.h"
#include "player/PrefsSave.h"
#include "tests/player/resources/PlayerStateFixture.h"

namespace playertest {
namespace {

using CollectionsTest = PlayerStateTest;

TEST_F(CollectionsTest, DuplicatePlantIdKeepsTheFirstRecord)
{
    GoOffline();
    std::shared_ptr<PlantData> first = user->AddNewPlant(1000000000001, 1201, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->unitId, 1201);
    EXPECT_EQ(first->rank, 2);
    EXPECT_TRUE(first->equips.empty());
    // The first add has already written the file. Deleting it lets the last check show that a
    // refused duplicate does not save.
    RemoveSavedFile();

    EXPECT_EQ(user->AddNewPlant(1000000000001, 1301, 4), nullptr);
    EXPECT_EQ(user->PlantCounts(), 1);
    EXPECT_EQ(user->GetUnitId(1000000000001), 1201);
    // This compares shared pointers, so the very same object has to survive, not an equal copy.
    EXPECT_EQ(user->GetPlant(1000000000001), first);
    EXPECT_FALSE(SavedFileExists());
}

TEST_F(CollectionsTest, NewPlantsAreSavedAndTagTheirUnitOnce)
{
    GoOffline();
    user->AddNewPlant(11, 1201, 1);
    user->AddNewPlant(12, 1201, 1);
    user->AddNewPlant(13, 1301, 1);
    std::optional<UserData> saved = SavedTree();
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->plants.size(), 3u);
    EXPECT_EQ(saved->plants[2].id, 13);
    // Three plants of two units: 1201 comes in twice but is listed once, at the place of its first
    // arrival.
    EXPECT_EQ(PrefsSave::GetIntArray("newUnits"), (std::vector<int32_t>{1201, 1301}));
    EXPECT_EQ(PrefsSave::GetIntArray("checkedUnits"), (std::vector<int32_t>{1201, 1301}));
}

TEST_F(CollectionsTest, SetPlantReplacesUnderItsIdAndReportsSuccess)
{
    user->AddNewPlant(11, 1201, 1);
    // A copy, so the new exp reaches the stored record only through SetPlant.
    PlantData changed = *user->GetPlant(11);
    changed.exp = 300;
    EXPECT_TRUE(user->SetPlant(changed));
    EXPECT_EQ(user->PlantCounts(), 1);
    EXPECT_EQ(user->GetPlant(11)->exp, 300);
}

TEST_F(CollectionsTest, MissingPlantIsNullAndRemovalIsNotSaved)
{
    GoOffline();
    EXPECT_EQ(user->GetPlant(99), nullptr);
    EXPECT_EQ(user->GetUnitId(99), 0);
    user->AddNewPlant(11, 1201, 1);
    // The add wrote the file, so it has to go before the removal can be judged.
    RemoveSavedFile();
    user->RemovePlant(11);
    EXPECT_EQ(user->PlantCounts(), 0);
    EXPECT_FALSE(SavedFileExists());
    user->RemovePlant(11);  // an absent id is no error
}

TEST_F(CollectionsTest, BagRoomCountsRecordsAgainstCapacity)
{
    user->userData->player.bagSize = 3;
    user->AddNewPlant(1, 1201, 1);
    user->AddNewPlant(2, 1201, 1);
    // Two records in three places would give -1, but the excess stops at 0.
    EXPECT_EQ(user->GetUnitBagOverSize(), 0);
    // The argument is the number of records to come: 2 + 1 = 3 still fits the bag of 3, while 2 +
    // 2 = 4 does not.
    EXPECT_TRUE(user->CheckUnitBagEmpty(1));
    EXPECT_FALSE(user->CheckUnitBagEmpty(2));
    user->AddNewPlant(3, 1201, 1);
    user->AddNewPlant(4, 1201, 1);
    user->AddNewPlant(5, 1201, 1);
    EXPECT_EQ(user->GetUnitBagOverSize(), 2);
    // A negative argument counts records about to leave: 5 - 2 = 3 fits again.
    EXPECT_TRUE(user->CheckUnitBagEmpty(-2));
    std::vector<int64_t> ids;
    user->IteratePlants([&](PlantData& p) { ids.push_back(p.id); });
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(CollectionsTest, AvatarsByPositionAndById)
{
    GoOffline();
    EXPECT_TRUE(user->AddAvatar(101));
    EXPECT_TRUE(user->AddAvatar(105));
    ASSERT_EQ(user->AvatarNum(), 2);
    // With two avatars the valid positions are 0 and 1, so -1 and 2 are the nearest ones outside.
    EXPECT_EQ(user->GetAvatar(-1), nullptr);
    EXPECT_EQ(user->GetAvatar(2), nullptr);
    EXPECT_EQ(user->GetAvatar(1)->id, 105);
    EXPECT_EQ(user->GetAvatar(1)->rank, 1);
    AvatarData* found = nullptr;
    EXPECT_TRUE(user->FindAvatar(105, found));
    EXPECT_EQ(found, user->GetAvatar(1));
    // The pointer still holds avatar 105 from the search before. A failed search has to clear it,
    // or the caller would go on with the wrong avatar.
    EXPECT_FALSE(user->FindAvatar(106, found));
    EXPECT_EQ(found, nullptr);
    user->SetFace(105);
    EXPECT_EQ(user->GetSelectedAvatar(), user->GetAvatar(1));
    // SetFace takes an avatar id, not a position. An id the player does not own leaves no avatar
    // selected.
    user->SetFace(7);
    EXPECT_EQ(user->GetSelectedAvatar(), nullptr);
    EXPECT_EQ(SavedTree()->avatars.size(), 2u);
    // The first avatar of a new installation is already marked new.
    EXPECT_EQ(PrefsSave::GetIntArray("newAvatas"), (std::vector<int32_t>{101, 105}));
}

TEST_F(CollectionsTest, AvatarExpIsLimitedByRank)
{
    user->AddAvatar(101);
    // Asking for the largest exp at rank 1 yields the limit itself, so the test does not depend on
    // a number from the tables.
    const int32_t cap = GameUtil::GetRankLimitedExp(INT32_MAX, 1);
    EXPECT_EQ(user->AddExpToAvatar(101, 10), 10);
    // The result is the new total, not the amount added, which would be cap - 10 here. The plain
    // sum 10 + INT32_MAX does not fit 32 bits, so the limit must hold without wrapping.
    EXPECT_EQ(user->AddExpToAvatar(101, INT32_MAX), cap);
    EXPECT_EQ(user->AddExpToAvatar(102, 10), 0);
    EXPECT_TRUE(user->UpdateAvata(101));
    EXPECT_FALSE(user->UpdateAvata(102));
}

TEST_F(CollectionsTest, DecksLiveInMemoryOnly)
{
    GoOffline();
    user->deckSets = {DeckSet{0, {0, 0, 0, 0, 0}}, DeckSet{1, {0, 0, 0, 0, 0}}};
    user->SetDeck(1, {11, 12, 0, 0, 0});
    // No deck set 5 exists. The call is ignored and does not create one.
    user->SetDeck(5, {13, 0, 0, 0, 0});
    ASSERT_NE(user->GetDeck(1), nullptr);
    EXPECT_EQ(user->GetDeck(1)->plants, (std::vector<int64_t>{11, 12, 0, 0, 0}));
    EXPECT_EQ(user->GetDeck(5), nullptr);
    // The player is offline, where other changes are written, so the missing file shows that deck
    // changes do not save.
    EXPECT_FALSE(SavedFileExists());
}

TEST_F(CollectionsTest, CurrentFarmAndItsExpansion)
{
    FarmData farm;
    farm.id = 901;
    farm.lv = 1;
    user->userData->farms = {farm};
    // The player stands on farm 902 but owns only 901, so there is no current farm and the
    // dependent calls fall back to 0 or false.
    user->userData->player.farm = 902;
    EXPECT_EQ(user->GetFarm(), nullptr);
    EXPECT_EQ(user->CurrentLobbyBase(), 0);
    EXPECT_FALSE(user->CheckCurrentLobbyBase());
    EXPECT_EQ(user->GetCurrentUnlockGridPay(), 0);

    user->userData->player.farm = 901;
    EXPECT_EQ(user->CurrentLobbyBase(), 901);
    EXPECT_TRUE(user->CheckCurrentLobbyBase());
    // The price is that of the next level: four grids at 400 make 1600. After the level-up the
    // table has no further row for this farm, so the price is 0.
    EXPECT_EQ(user->GetCurrentUnlockGridPay(), 1600);
    user->LevelUpFarm();
    EXPECT_EQ(user->GetFarm()->lv, 2);
    EXPECT_EQ(user->GetCurrentUnlockGridPay(), 0);
    // The level is held in 8 bits. One more step from 127 would wrap to a negative level, so it
    // has to stay.
    user->GetFarm()->lv = INT8_MAX;
    user->LevelUpFarm();
    EXPECT_EQ(user->GetFarm()->lv, INT8_MAX);
}

TEST_F(CollectionsTest, ResetLobbyBaseDrawsALobbyZone)
{
    GoOffline();
    // The scripted draw of 1 settles the outcome: it lands on 902, the second row of the inline
    // zone table.
    random.PushInt(1);
    user->ResetLobbyBase();
    EXPECT_EQ(user->userData->player.farm, 902);
    EXPECT_EQ(SavedTree()->player.farm, 902);
}

// One call in a sequence: the value passed in, the value expected to be held afterwards, and
// whether the call writes the file.
struct StarStep {
    int8_t set;
    int8_t stored;
    bool saved;
};

TEST_F(CollectionsTest, ZoneValuesNeverFall)
{
    GoOffline();
    // The order matters, since each step builds on the value left by the one before. Setting 2
    // again after 2 is not a rise, so it writes nothing.
    const StarStep steps[] = {{2, 2, true}, {1, 2, false}, {2, 2, false}, {3, 3, true},
                              {0, 3, false}, {-1, 3, false}, {4, 4, true}};
    for (const StarStep& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.set));
        RemoveSavedFile();
        user->SetZoneClearStarNum(10101, s.set);
        EXPECT_EQ(user->GetZoneClearStarNum(10101), s.stored);
        EXPECT_EQ(SavedFileExists(), s.saved);
    }
    std::optional<UserData> saved = SavedTree();
    ASSERT_TRUE(saved.has_value());
    // Seven calls for one zone leave a single record, updated in place.
    ASSERT_EQ(saved->zoneClearStars.size(), 1u);
    EXPECT_EQ(saved->zoneClearStars[0].starNum, 4);
    EXPECT_EQ(user->GetZoneClearStarNum(10102), 0);
}

TEST_F(CollectionsTest, ClearedZonesAndTheStarReward)
{
    user->SetZoneClearStarNum(1, 2);
    user->SetZoneClearStarNum(2, 3);
    user->SetZoneClearStarNum(3, 4);
    // Two stars do not count as cleared, three do.
    EXPECT_FALSE(user->IsClearedZone(1));
    EXPECT_TRUE(user->IsClearedZone(2));
    // The reward needs a value of 4, which it turns into 5. Zone 2 stands at 3, so it is refused
    // and keeps its value.
    EXPECT_FALSE(user->SetStarReward(2));
    EXPECT_EQ(user->GetZoneClearStarNum(2), 3);
    EXPECT_TRUE(user->SetStarReward(3));
    EXPECT_EQ(user->GetZoneClearStarNum(3), 5);
    // Claiming again still reports success but leaves the 5 alone.
    EXPECT_TRUE(user->SetStarReward(3));
    EXPECT_EQ(user->GetZoneClearStarNum(3), 5);
    user->SetZoneClearStarNum(3, 4);
    EXPECT_EQ(user->GetZoneClearStarNum(3), 5);
}

TEST_F(CollectionsTest, LastClearedStagePerElement)
{
    // The first list answers for true, the second for false, and the element is the position in
    // it. Position 2 lies past the end of the second list and gives 0, as does -1.
    user->userData->zoneCollection.Reset({0, 10102, 10203}, {0, 20101});
    EXPECT_EQ(user->GetClearStage(true, 2), 10203);
    EXPECT_EQ(user->GetClearStage(false, 1), 20101);
    EXPECT_EQ(user->GetClearStage(false, 2), 0);
    EXPECT_EQ(user->GetClearStage(true, -1), 0);
}

}  // namespace
}  // namespace playertest
