#include "player/DataManager.h"

#include <algorithm>
#include <vector>

#include "core/CommonUtil.h"
#include "core/GameInstance.h"
#include "player/PrefsSave.h"
#include "player/UserDataManager.h"

void DataManager::SetIsDebugMode(bool value) { debugMode = value; }

int32_t DataManager::GetTimeNowUt() const
{
    return static_cast<int32_t>(static_cast<int64_t>(CommonUtil::NowUt()) + offsetTime);
}

void DataManager::SetServerTime(int32_t serverUt)
{
    offsetTime = static_cast<int32_t>(static_cast<int64_t>(serverUt) - CommonUtil::NowUt());
    if (::UserDataManager* user = GameInstance::UserDataManager()) user->ResetUserData();
}

void DataManager::SetLastClearZone(int32_t value)
{
    lastClearZone = value;
    if (GameInstance::IsOffline()) PrefsSave::SetInt(SaveKey::LAST_CLEAR_ZONE, value);
}

void DataManager::AddUnitTagList(int32_t unitid)
{
    std::vector<int32_t> checked = PrefsSave::GetIntArray("checkedUnits");
    if (std::find(checked.begin(), checked.end(), unitid) != checked.end()) return;
    checked.push_back(unitid);
    PrefsSave::SetIntArray("checkedUnits", checked);
    std::vector<int32_t> fresh = PrefsSave::GetIntArray("newUnits");
    fresh.push_back(unitid);
    PrefsSave::SetIntArray("newUnits", fresh);
}

void DataManager::AddAvataTagList(int32_t aid)
{
    // A new installation starts with the first avatar marked new.
    std::vector<int32_t> tagged = PrefsSave::GetIntArray("newAvatas", 101, 1);
    if (std::find(tagged.begin(), tagged.end(), aid) != tagged.end()) return;
    tagged.push_back(aid);
    PrefsSave::SetIntArray("newAvatas", tagged);
}
