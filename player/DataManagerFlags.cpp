/*
 * Keeps small device-side flags and lists in PrefsSave and answers questions about owned avatars
 * and plants from UserDataManager. The new marks are not cached here: a change reads the whole
 * list, edits it and writes it back. Units pass through two lists, a lasting one of ids already
 * met and one of ids still marked new, so a unit whose mark was cleared is not marked again. A
 * guide flag must be read before it can be set. Lookups give a plain fallback when the manager or
 * the record is absent.
 */
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/GameUtil.h"
#include "player/DataManager.h"
#include "player/PrefsSave.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "stage/GameManager.h"

namespace {

// These names are where saved data is found on the device; after a rename the old values would no
// longer be read.
constexpr const char* kFirstGuidesKey = "firstGuides";
constexpr const char* kNewAvatasKey = "newAvatas";
constexpr const char* kNewUnitsKey = "newUnits";
constexpr const char* kCheckedUnitsKey = "checkedUnits";
constexpr const char* kShowDamageKey = "showDamage";
constexpr const char* kBattleItemsKey = "selectedBattleItems";
// A new installation starts with the first avatar marked new.
constexpr int32_t kFirstAvatar = 101;
constexpr int32_t kGuideMine = 6;

bool Holds(const std::vector<int32_t>& list, int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// True when the value was there.
bool RemoveFirst(std::vector<int32_t>& list, int32_t value)
{
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

// Reading can also write: an index past the end grows the stored array with false and saves it.
// Asking for index 5 when 3 flags are stored leaves 6, the first 3 unchanged. SetFirstGuides
// relies on this growth.
bool DataManager::GetFirstGuides(FirstCheck type)
{
    const auto index = static_cast<int32_t>(type);
    if (index < 0) {
        DebugUtil::Assert(false, "GetFirstGuides: no such guide");
        return false;
    }
    std::vector<bool> flags = PrefsSave::GetBoolArray(kFirstGuidesKey);
    if (static_cast<size_t>(index) >= flags.size()) {
        flags.resize(static_cast<size_t>(index) + 1, false);
        PrefsSave::SetBoolArray(kFirstGuidesKey, flags);
    }
    return flags[static_cast<size_t>(index)];
}

void DataManager::SetFirstGuides(FirstCheck type, bool v)
{
    const auto index = static_cast<int32_t>(type);
    std::vector<bool> flags = PrefsSave::GetBoolArray(kFirstGuidesKey);
    if (index < 0 || static_cast<size_t>(index) >= flags.size()) {
        // Every caller asks first, which grows the array.
        DebugUtil::Assert(false, "SetFirstGuides: the flag was never asked for");
        return;
    }
    flags[static_cast<size_t>(index)] = v;
    PrefsSave::SetBoolArray(kFirstGuidesKey, flags);
}

std::vector<int32_t> DataManager::newAvatas() const { return PrefsSave::GetIntArray(kNewAvatasKey, kFirstAvatar, 1); }
void DataManager::SetNewAvatas(const std::vector<int32_t>& value) { PrefsSave::SetIntArray(kNewAvatasKey, value); }
std::vector<int32_t> DataManager::newUnits() const { return PrefsSave::GetIntArray(kNewUnitsKey); }
void DataManager::SetNewUnits(const std::vector<int32_t>& value) { PrefsSave::SetIntArray(kNewUnitsKey, value); }
std::vector<int32_t> DataManager::checkedUnits() const { return PrefsSave::GetIntArray(kCheckedUnitsKey); }
void DataManager::SetCheckedUnits(const std::vector<int32_t>& value) { PrefsSave::SetIntArray(kCheckedUnitsKey, value); }

// Keeps ids unique, which is why RemoveNewAvataList may stop at the first match.
void DataManager::AddAvataTagList(int32_t aid)
{
    std::vector<int32_t> tagged = newAvatas();
    if (Holds(tagged, aid)) return;
    tagged.push_back(aid);
    SetNewAvatas(tagged);
}

bool DataManager::CheckIsNewAvata(int32_t aid) const { return Holds(newAvatas(), aid); }

void DataManager::RemoveNewAvataList(int32_t aid)
{
    std::vector<int32_t> tagged = newAvatas();
    // Saves only if something was removed, so clearing an absent mark costs no write.
    if (RemoveFirst(tagged, aid)) SetNewAvatas(tagged);
}

// The list of checked units decides, not the list of marks: an id seen before returns early even
// if its mark is long gone.
void DataManager::AddUnitTagList(int32_t unitid)
{
    std::vector<int32_t> checked = checkedUnits();
    if (Holds(checked, unitid)) return;
    checked.push_back(unitid);
    SetCheckedUnits(checked);
    std::vector<int32_t> tagged = newUnits();
    tagged.push_back(unitid);
    SetNewUnits(tagged);
}

// Does the same for many units, with one read and at most one write per list. The set covers both
// stored ids and repeats within the batch: with 5 checked, a batch of 5, 7, 7 marks 7 once.
void DataManager::AddUnitTagList(const std::vector<int32_t>& unitIds)
{
    std::vector<int32_t> checked = checkedUnits();
    std::unordered_set<int32_t> seen(checked.begin(), checked.end());
    std::vector<int32_t> tagged = newUnits();
    const size_t before = checked.size();
    for (int32_t unitId : unitIds) {
        if (!seen.insert(unitId).second) continue;
        checked.push_back(unitId);
        tagged.push_back(unitId);
    }
    // checked grows with each new id, so an equal size means there is nothing to save.
    if (checked.size() == before) return;
    SetCheckedUnits(checked);
    SetNewUnits(tagged);
}

bool DataManager::CheckIsNewUnit(int32_t unitId) const { return Holds(newUnits(), unitId); }

void DataManager::RemoveNewUnitList(int32_t uid)
{
    std::vector<int32_t> tagged = newUnits();
    if (RemoveFirst(tagged, uid)) SetNewUnits(tagged);
}

void DataManager::ToggleShowDamage()
{
    showDamage = !showDamage;
    PrefsSave::SetBool(kShowDamageKey, showDamage);
}

int32_t DataManager::GetSelectBattleItem(int32_t index) const
{
    // 0 also stands for an emptied slot, so callers can treat a bad index and an empty slot alike.
    if (index < 0 || index >= SelectBattleItemCount()) return 0;
    return selectedBattleItems[static_cast<size_t>(index)];
}

bool DataManager::FindSelectedBattleItem(int32_t pid) const { return Holds(selectedBattleItems, pid); }

int32_t DataManager::GetSelectedBattleItemNum() const
{
    return static_cast<int32_t>(
        std::count_if(selectedBattleItems.begin(), selectedBattleItems.end(), [](int32_t id) { return id > 0; }));
}

// The slot is set to 0 rather than erased, so the others keep their index: removing 12 from 11,
// 12, 13 leaves 11, 0, 13. GetSelectedBattleItemNum skips such zeros.
void DataManager::RemoveBattleItem(int32_t pid)
{
    auto it = std::find(selectedBattleItems.begin(), selectedBattleItems.end(), pid);
    if (it != selectedBattleItems.end()) *it = 0;
    PrefsSave::SetIntArray(kBattleItemsKey, selectedBattleItems);
}

// Asks and marks in one step: it returns the old state and leaves the flag set, so a repeated call
// returns true until the flag is reset elsewhere.
bool DataManager::CheckIsAutoSelected()
{
    const bool before = isAutoSelected;
    isAutoSelected = true;
    return before;
}

void DataManager::ClearTutorial(int32_t tType)
{
    if (tType != kGuideMine) return;
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    // The whole record is copied, changed and handed back, so the other event flags keep their
    // values.
    EventCheckData events = user->EventCheck();
    events.tutoMine = true;
    user->SetEventCheck(events);
}

std::vector<int32_t> DataManager::GetNpcList() const
{
    std::vector<int32_t> ids;
    if (::UserDataManager* user = GameInstance::UserDataManager()) {
        user->IterateAvatars([&ids](AvatarData& avatar) { ids.push_back(avatar.id); });
    }
    return ids;
}

// The owned avatars without the one that represents the player; their order is kept.
std::vector<int32_t> DataManager::GetAvatarList() const
{
    std::vector<int32_t> ids = GetNpcList();
    if (const ::UserDataManager* user = GameInstance::UserDataManager()) {
        const int32_t face = user->Face();
        ids.erase(std::remove(ids.begin(), ids.end(), face), ids.end());
    }
    return ids;
}

bool DataManager::CheckIsUsedNpc(int32_t npc) const
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    AvatarData* avatar = nullptr;
    return user && user->FindAvatar(npc, avatar);
}

void DataManager::AddAvatar(int32_t aid)
{
    if (CheckIsUsedNpc(aid)) {
        DebugUtil::LogError("Invalid NPC");
        return;
    }
    ::UserDataManager* user = GameInstance::UserDataManager();
    // The avatar appears in the world only after the user data has accepted it, and a missing
    // world does not undo the addition.
    if (!user || !user->AddAvatar(aid)) return;
    // The new avatar visits the lobby at once.
    if (GameManager* world = GameManager::instance.Get()) world->SpawnNewNpc(aid);
}

int32_t DataManager::GetCurrentAvataExp(int32_t aid) const
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    AvatarData* avatar = nullptr;
    return user && user->FindAvatar(aid, avatar) ? avatar->exp : 0;
}

// An avatar that is not owned counts as rank 1, whereas GetCurrentUnitRank gives 0 for a missing
// plant.
int32_t DataManager::GetCurrentAvataRank(int32_t aid) const
{
    ::UserDataManager* user = GameInstance::UserDataManager();
    AvatarData* avatar = nullptr;
    return user && user->FindAvatar(aid, avatar) ? avatar->rank : 1;
}

int32_t DataManager::GetCurrentAvataLevel(int32_t aid) const
{
    const int32_t exp = GetCurrentAvataExp(aid);
    // No experience means level 1, whether the avatar is new or not owned at all.
    return exp == 0 ? 1 : GameUtil::CalLevel(exp);
}

int32_t DataManager::GetCurrentUnitRank(int32_t plantId) const
{
    if (plantId == 0) return 0;
    const ::UserDataManager* user = GameInstance::UserDataManager();
    std::shared_ptr<PlantData> plant = user ? user->GetPlant(static_cast<int64_t>(plantId)) : nullptr;
    return plant ? plant->rank : 0;
}

// 0 means that there is no such plant. The level comes from experience for resource units too, so
// it can differ from the rank-based level on their buttons.
int32_t DataManager::GetPlantLevel(int32_t pid) const
{
    const ::UserDataManager* user = GameInstance::UserDataManager();
    std::shared_ptr<PlantData> plant = user ? user->GetPlant(static_cast<int64_t>(pid)) : nullptr;
    return plant ? GameUtil::CalLevel(plant->exp) : 0;
}
