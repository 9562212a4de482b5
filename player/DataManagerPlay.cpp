/*
 * Prepares the lobby and the battle and keeps the state that goes with them, such as the zone's
 * level and rank, the leader buffs, the raid to avenge and the capacity numbers of the plants.
 * InitLobbyScene rebuilds the capacity numbers and seeds the unit lists of a new player, while
 * InitBattleScene clears the earnings and draws the fog. The raid list and, offline, the last
 * cleared zone go to PrefsSave and so outlive the session.
 */
#include <algorithm>
#include <vector>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/formulas/GameDefine.h"
#include "engine/device/Device.h"
#include "engine/loop/Random.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/PrefsSave.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "stage/ZoneManager.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kFogDensityEnd = 5;  // excluded
constexpr int32_t kStartingUnits[] = {1001, 1201, 1301};

// Two positions this close are one footprint.
bool SamePosition(const glm::vec3& a, const glm::vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // The limit is on the squared distance, so it allows a gap of about 0.00001 between the two
    // points.
    return dx * dx + dy * dy + dz * dz < 9.99999944e-11f;
}

}  // namespace

void DataManager::SetCurrentZoneSpec(int32_t lv, int8_t rank)
{
    curZoneMonLevel = lv;
    curZoneMonRank = rank;
}

bool DataManager::IsOfflineTutorialUnnamed() const
{
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const ::ZoneManager* zones = GameInstance::ZoneManager();
    return GameInstance::IsOffline() && user && user->Nick().empty() && zones &&
           curStageType == ZonePlayType::Adventure && zones->CurrentZoneID() == ::ZoneManager::TUTORIAL_ZONE;
}

void DataManager::SetLastClearZone(int32_t value)
{
    lastClearZone = value;
    // Online the value is kept in memory and not written to the saved settings here.
    if (GameInstance::IsOffline()) PrefsSave::SetInt(SaveKey::LAST_CLEAR_ZONE, value);
}

void DataManager::ClearZone(int32_t clearZoneId)
{
    // Ids from BASE_WEEK_ADVENTURE * 100 up do not count as progress: clearing such a zone leaves
    // the last cleared one as it was.
    if (clearZoneId < GameDefine::BASE_WEEK_ADVENTURE * 100) SetLastClearZone(clearZoneId);
}

void DataManager::SetLeaderBuffs(int32_t type, float value)
{
    switch (type) {
        case 1: leaderBuffs.atkPowerB = value; break;
        case 2: leaderBuffs.atkSpeedB = value; break;
        case 3: leaderBuffs.atkRangeB = value; break;
        case 4: leaderBuffs.atkCriB = value; break;
        case 5: leaderBuffs.moveSpeedB = value; break;
        case 6: leaderBuffs.maxHpB = value; break;
        case 7: leaderBuffs.criDamB = value; break;
        default: break;
    }
}

void DataManager::CheckCurrentRevenge()
{
    // A target at the origin means that no raid is being avenged, so the saved list is not even
    // read.
    if (SamePosition(curRobPos, glm::vec3(0.0f))) return;
    std::vector<RobData> raids;
    PrefsSave::LoadObjectArrayData(SaveKey::REVENGE, raids);
    // Only the avenged raid goes: once the target is cleared, a later raid whose
    // footprints happen to lie at the origin is no match.
    auto avenged = std::find_if(raids.begin(), raids.end(), [this](const RobData& raid) {
        return SamePosition(raid.footPos, curRobPos);
    });
    if (avenged == raids.end()) return;
    raids.erase(avenged);
    PrefsSave::SaveObjectArrayData(SaveKey::REVENGE, raids);
    ResetCurrentRevenge();
}

void DataManager::InitLobbyScene()
{
    UpdateCurrentCaps();
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (UIManager* ui = UIManager::instance.Get(); ui && user) ui->UpdateUserNameLevel(user->Nick());
    // Units already checked mark a player who has been here before; seeding again would replace
    // their lists.
    if (!checkedUnits().empty()) return;
    // A new installation: the starting units count as seen and show as new.
    const std::vector<int32_t> starting(std::begin(kStartingUnits), std::end(kStartingUnits));
    SetCheckedUnits(starting);
    SetNewUnits(starting);
}

void DataManager::InitBattleScene()
{
    if (::ItemDataManager* items = GameInstance::ItemDataManager()) items->ResetEarnRewards();
    battleFogDensity = static_cast<int8_t>(engine::Random::Range(0, kFogDensityEnd));
    InitLeaderBuffs();
    engine::Device::SetSleepTimeout(engine::kSleepNever);
}

void DataManager::UpdateCurrentCaps()
{
    // The list is rebuilt from nothing, in the order the plants are visited; without the clear a
    // second call would append them again.
    curCaps.clear();
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    curCaps.reserve(static_cast<size_t>(user->PlantCounts()));
    user->IteratePlants([this](PlantData& plant) { curCaps.push_back(GetCapacityNum(plant.unitId)); });
}

uint8_t DataManager::GetCapacityNum(int32_t unitId) const
{
    if (unitId == 0) return 0;
    const CompanionContents* companions = ContentsManager::Companions();
    const CompanionContent* row = companions ? companions->GetContent(unitId) : nullptr;
    if (!row || row->size <= 0) return 0;
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const int32_t capacity = user ? user->GetUnitCapacity(0) : 0;
    // Whole-number division, held to what a byte can carry: a capacity of 10 and a size of 4 give
    // 2, a size of 20 gives 0 and is raised to 1, and 600 over 1 is cut to 255. The size test
    // above keeps the divisor above zero.
    return static_cast<uint8_t>(std::clamp(capacity / row->size, 1, 255));
}
