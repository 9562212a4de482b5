/*
 * Looks up and changes the plants, avatars, decks, farm and zone stars of the player. Plants, deck
 * sets and zone stars are members of the manager, while avatars, farms and stage clears sit inside
 * userData, which can be null: readers then answer null, false or 0. Most changes end in
 * SaveUserData, but RemovePlant, SetDeck, AddEmptyDecks and LevelUpFarm do not call it themselves.
 * Pointers given out for avatars, decks and farms point into vectors, so they hold only until that
 * vector is resized.
 */
#include <algorithm>
#include <limits>
#include <utility>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/GardenContents.h"
#include "core/content/ZoneContents.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/Rounding.h"
#include "engine/loop/Random.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"

std::shared_ptr<PlantData> UserDataManager::GetPlant(int64_t plantId) const
{
    std::shared_ptr<PlantData> plant;
    // A missing id and a stored null are treated alike and both trip the assert, so ask only for
    // ids that should exist.
    if (!plants.GetValue(plantId, plant) || plant == nullptr) {
        DebugUtil::Assert(false, "GetPlant: no plant " + std::to_string(plantId));
        return nullptr;
    }
    return plant;
}

int32_t UserDataManager::GetUnitId(int64_t plantId) const
{
    std::shared_ptr<PlantData> plant = GetPlant(plantId);
    // 0 stands for an unknown plant; GetPlant has asserted by then.
    return plant ? plant->unitId : 0;
}

std::shared_ptr<PlantData> UserDataManager::AddNewPlant(int64_t plantId, int32_t unitId, int8_t rank)
{
    // A taken id leaves the existing plant untouched, and the caller must be ready for a null
    // result.
    if (plants.Contains(plantId)) {
        DebugUtil::LogWarningFormat("AddNewPlant: plant id {0} is already taken", plantId);
        return nullptr;
    }
    auto plant = std::make_shared<PlantData>();
    plant->id = plantId;
    plant->unitId = unitId;
    plant->rank = rank;
    if (!plants.Add(plantId, plant)) return nullptr;
    SaveUserData();
    // Reached only once the plant is stored, so a refused id registers no tags.
    if (::DataManager* data = GameInstance::DataManager()) data->AddUnitTagList(unitId);
    return plant;
}

void UserDataManager::RemovePlant(int64_t plantId) { plants.Remove(plantId); }

void UserDataManager::IteratePlants(const std::function<void(PlantData&)>& del) const
{
    // The callback may change plants although the method is const, because constness stops at the
    // shared pointer. Such changes are not saved here.
    plants.IterateAction([&](const std::shared_ptr<PlantData>& plant) {
        if (plant) del(*plant);
    });
}

int32_t UserDataManager::GetUnitBagOverSize() const
{
    // Plants beyond the bag's size: 53 plants in a bag of 50 give 3, and 47 give 0 rather than -3.
    return std::max(0, PlantCounts() - static_cast<int32_t>(UnitBagSize()));
}

bool UserDataManager::CheckUnitBagEmpty(int32_t num) const
{
    // Subtracted in 64 bits so it cannot overflow. With 49 plants in a bag of 50 there is room for
    // 1 but not for 2; an overfull bag gives a negative number and fails even for num 0.
    return static_cast<int64_t>(UnitBagSize()) - PlantCounts() >= num;
}

int32_t UserDataManager::AvatarNum() const
{
    return userData ? static_cast<int32_t>(userData->avatars.size()) : 0;
}

AvatarData* UserDataManager::GetAvatar(int32_t index)
{
    if (!userData || index < 0 || index >= AvatarNum()) return nullptr;
    return &userData->avatars[static_cast<size_t>(index)];
}

bool UserDataManager::FindAvatar(int32_t id, AvatarData*& avatar)
{
    // Cleared first, so the caller's pointer is never left stale when the search fails. The first
    // record wins if several share the id.
    avatar = nullptr;
    if (!userData) return false;
    std::vector<AvatarData>& avatars = userData->avatars;
    auto it = std::find_if(avatars.begin(), avatars.end(), [&](const AvatarData& a) { return a.id == id; });
    if (it != avatars.end()) avatar = &*it;
    return avatar != nullptr;
}

AvatarData* UserDataManager::GetSelectedAvatar()
{
    AvatarData* avatar = nullptr;
    // The selected avatar is the one whose id equals the player's face value; null if no record
    // matches.
    FindAvatar(Face(), avatar);
    return avatar;
}

void UserDataManager::IterateAvatars(const std::function<void(AvatarData&)>& del)
{
    if (!userData) return;
    // The callback must not add or remove avatars, as that would invalidate this loop.
    for (AvatarData& avatar : userData->avatars) del(avatar);
}

bool UserDataManager::AddAvatar(int32_t aid)
{
    AvatarData avatar;
    // Avatar ids are 16-bit in the record; the cast keeps the low 16 bits.
    avatar.id = static_cast<int16_t>(aid);
    avatar.exp = 0;
    avatar.rank = 1;
    // Appending can move the vector, so avatar pointers fetched earlier must be fetched again.
    Tree().avatars.push_back(avatar);
    if (::DataManager* data = GameInstance::DataManager()) data->AddAvataTagList(aid);
    SaveUserData();
    return true;
}

int32_t UserDataManager::AddExpToAvatar(int32_t id, int32_t diffExp)
{
    AvatarData* avatar = nullptr;
    if (!FindAvatar(id, avatar)) return 0;
    // Summed in 64 bits and clamped before the rank limit is applied, so a large gain cannot wrap
    // to a negative total. The return value is the new total, not the gain.
    const int32_t sum = Rounding::SaturateToInt(static_cast<int64_t>(avatar->exp) + diffExp);
    avatar->exp = GameUtil::GetRankLimitedExp(sum, avatar->rank);
    SaveUserData();
    return avatar->exp;
}

bool UserDataManager::UpdateAvata(int32_t avataId)
{
    // Changes nothing itself: it saves what the caller has already edited through an avatar
    // pointer, and does so only if the id exists.
    AvatarData* avatar = nullptr;
    if (!FindAvatar(avataId, avatar)) return false;
    SaveUserData();
    return true;
}

DeckSet* UserDataManager::GetDeck(int32_t idx)
{
    // Matched on the stored index, not the position, since AddEmptyDecks appends missing decks at
    // the end.
    auto it = std::find_if(deckSets.begin(), deckSets.end(), [&](const DeckSet& d) { return d.index == idx; });
    return it != deckSets.end() ? &*it : nullptr;
}

void UserDataManager::SetDeck(int32_t idx, std::vector<int64_t> deckPlants)
{
    // An index without a deck is ignored and the list is dropped; the deck has to be created
    // first.
    if (DeckSet* deck = GetDeck(idx)) deck->plants = std::move(deckPlants);
}

void UserDataManager::AddEmptyDecks(int32_t count)
{
    // Which indices exist, found in one walk: a lookup per index would be quadratic.
    std::vector<bool> present(static_cast<size_t>(std::max(count, 0)), false);
    for (const DeckSet& deck : deckSets) {
        // Indices outside the requested range stay in deckSets but must not be written into the
        // flags.
        if (deck.index >= 0 && deck.index < count) present[static_cast<size_t>(deck.index)] = true;
    }
    for (int32_t i = 0; i < count; ++i) {
        // With decks 0 and 2 present and a count of 4, decks 1 and 3 are appended, giving the
        // order 0, 2, 1, 3.
        if (present[static_cast<size_t>(i)]) continue;
        DeckSet deck;
        deck.index = i;
        deck.plants.assign(GameDefine::DECK_SLOT_SIZE, 0);
        deckSets.push_back(std::move(deck));
    }
}

FarmData* UserDataManager::GetFarm()
{
    if (!userData) return nullptr;
    std::vector<FarmData>& farms = userData->farms;
    const int32_t current = userData->player.farm;
    // The player holds only the farm's id. ResetLobbyBase changes that id without touching the
    // farm list, so the search can come back empty.
    auto it = std::find_if(farms.begin(), farms.end(), [&](const FarmData& f) { return f.id == current; });
    return it != farms.end() ? &*it : nullptr;
}

int32_t UserDataManager::CurrentLobbyBase()
{
    const FarmData* farm = GetFarm();
    return farm ? farm->id : 0;
}

bool UserDataManager::CheckCurrentLobbyBase()
{
    const FarmData* farm = GetFarm();
    return farm != nullptr && farm->id > 0;
}

void UserDataManager::ResetLobbyBase()
{
    const ZoneContents* zones = ContentsManager::Zones();
    // A missing table becomes -1 and so takes the same path as a table without a base.
    const int32_t base = zones ? zones->GetSelectLobbyBase([](int32_t lo, int32_t hi) { return engine::Random::Range(lo, hi); }) : -1;
    if (base < 0) {
        // No lobby base in the table (already logged): keep the farm the player has.
        DebugUtil::LogError("ResetLobbyBase: no lobby base to move to; the farm stays");
        return;
    }
    // Farm ids are kept to 16 bits unsigned.
    Tree().player.farm = static_cast<uint16_t>(base);
    SaveUserData();
}

void UserDataManager::LevelUpFarm()
{
    FarmData* farm = GetFarm();
    if (farm == nullptr) {
        DebugUtil::LogError("LevelUpFarm: no current farm");
        return;
    }
    // The level is 8 bits wide: one step past 127 would wrap to -128.
    if (farm->lv == std::numeric_limits<int8_t>::max()) {
        DebugUtil::LogErrorFormat("LevelUpFarm: farm {0} is at the highest level", farm->id);
        return;
    }
    farm->lv = static_cast<int8_t>(farm->lv + 1);
}

int64_t UserDataManager::GetCurrentUnlockGridPay()
{
    const FarmData* farm = GetFarm();
    const GardenContents* gardens = ContentsManager::Gardens();
    if (farm == nullptr || gardens == nullptr) {
        // Nothing to expand; the same answer the table gives past the last level.
        DebugUtil::LogError("GetCurrentUnlockGridPay: no current farm");
        return 0;
    }
    // The price asked for is that of the next level: a farm at level 3 asks for level 4.
    return gardens->GetExpandGridPay(*farm, static_cast<int32_t>(farm->lv) + 1);
}

int8_t UserDataManager::GetZoneClearStarNum(int32_t zoneId) const
{
    int8_t value = 0;
    return zoneClearStars.GetValue(zoneId, value) ? value : 0;
}

void UserDataManager::SetZoneClearStarNum(int32_t zoneId, int8_t starNum)
{
    // Only a better result is stored. A 2 after a 3 changes nothing, and neither can a later clear
    // lower the 5 written by SetStarReward.
    if (GetZoneClearStarNum(zoneId) >= starNum) return;
    zoneClearStars.Set(zoneId, starNum);
    SaveUserData();
}

// Counts 3 and above, so the values 4 and 5 used by SetStarReward still read as cleared.
bool UserDataManager::IsClearedZone(int32_t zoneId) const { return GetZoneClearStarNum(zoneId) > 2; }

bool UserDataManager::SetStarReward(int32_t zoneId)
{
    // The star value doubles as reward state: a zone must have reached 4 before it is moved to 5,
    // and a 3 is refused.
    if (GetZoneClearStarNum(zoneId) < 4) return false;
    zoneClearStars.Set(zoneId, 5);
    SaveUserData();
    return true;
}

int32_t UserDataManager::GetClearStage(bool def, int32_t curEl) const
{
    if (!userData) return 0;
    const ZoneCollection& collection = userData->zoneCollection;
    // The flag picks the plant or the mine list, and curEl is the position in it; a position
    // outside the list reads as 0.
    const std::vector<int32_t>& clears = def ? collection.plantLastClears : collection.mineLastClears;
    if (curEl < 0 || curEl >= static_cast<int32_t>(clears.size())) return 0;
    return clears[static_cast<size_t>(curEl)];
}
