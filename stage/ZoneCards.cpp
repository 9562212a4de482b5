// What the stage screens show of a zone: the enemy strip, the stage button and the
// weekly card.
#include <algorithm>

#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/MonsterContents.h"
#include "core/content/ZoneContents.h"
#include "engine/loop/Random.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "screens/StageEnemyInfo.h"
#include "screens/StageParam.h"
#include "screens/WeekStageParam.h"
#include "stage/ZoneManager.h"

namespace {

constexpr size_t kStripFaces = 4;

// The strip's ids by the zone's chapter; true when the strip is a random draw.
bool AppendChapterEnemies(const ZoneContent& row, std::vector<int32_t>& ids) {
    // Zone 60312 belongs to chapter 603. Chapters above the battle hole add no ids.
    const int32_t chapter = row.id / 100;
    if (chapter < ZoneManager::BASE_DEFENSE_TOWN) {
        ids.insert(ids.end(), {row.mainA, row.mainB, row.subA, row.subB});
    } else if (chapter < ZoneManager::BASE_BATTLE_HOLE) {
        // cannonA and servant carry a unit count in their last digit, as WaveSpawner reads them,
        // so 4213 stands for monster 421.
        ids.insert(ids.end(), {row.mainA, row.cannonA / 10, row.servant / 10, row.subA});
    } else if (chapter == ZoneManager::BASE_BATTLE_HOLE) {
        if (!row.mimics.empty()) ids.push_back(row.mimics.front());
        ids.insert(ids.end(), {row.mainA, row.mainB});
        // The draw is made anew on each call, so the same zone can show either trap.
        ids.push_back(engine::Random::Range(0, 100) < 50 ? row.trapA : row.trapB);
        return true;
    }
    return false;
}

// Gives 0 when the table or the monster's row is missing, which also covers a zone with no named
// enemy if id 0 has no row.
int32_t MonsterElement(int32_t monId) {
    const MonsterContents* monsters = ContentsManager::Monsters();
    const MonsterContent* row = monsters ? monsters->GetContent(monId) : nullptr;
    return row ? row->element : 0;
}

}  // namespace

// Returns true for a zone with a named enemy or a random strip, and false for a plain zone or a
// missing row. The named enemy is pushed first, which puts it in slot 0 and keeps it through the
// cut to four.
bool ZoneManager::LoadZoneEnemyInfo(int32_t zid, StageEnemyInfo& info) const {
    const ZoneContent* row = LoadZoneContent(zid);
    if (!row) return false;
    std::vector<int32_t> ids;
    bool result = false;
    if (row->named > 0) {
        ids.push_back(row->named);
        result = true;
    }
    // Switched off first, so that a panel used again does not keep the tag of the zone before.
    if (info.rndTag) info.rndTag->SetActive(false);
    if (AppendChapterEnemies(*row, ids)) {
        if (info.rndTag) info.rndTag->SetActive(true);
        result = true;
    }
    // A named enemy plus four chapter ids makes five, and the last one falls away.
    if (ids.size() > kStripFaces) ids.resize(kStripFaces);
    const ItemDataManager* icons = GameInstance::ItemDataManager();
    const ::DataManager* data = GameInstance::DataManager();
    for (size_t i = 0; i < ids.size() && icons; ++i) {
        if (i < info.faces.size() && info.faces[i]) {
            // result is also true for a random strip, so its first face takes the goal icon even
            // when the zone has no named enemy.
            info.faces[i]->sprite = result && i == 0 ? icons->LoadGoalIcon(ids[i]) : icons->LoadMonsterIcon(ids[i]);
        }
        if (i < info.elements.size() && info.elements[i] && data) {
            info.elements[i]->sprite = data->GetMonsterElement(ids[i]);
        }
    }
    return result;
}

void ZoneManager::GetStageParam(int32_t zid, StageParam& param) const {
    const ZoneContent* row = LoadZoneContent(zid);
    if (!row) return;
    if (param.stageCoverT) param.stageCoverT->text = StageCoverText(*row);
    if (param.bossT) param.bossT->SetEnabled(row->named > 0);
    const ItemDataManager* icons = GameInstance::ItemDataManager();
    if (param.elementImg && icons) param.elementImg->sprite = icons->LoadElementIcon(row->element);
}

void ZoneManager::GetWeekStageParam(int32_t zid, WeekStageParam& param) const {
    const ZoneContent* row = LoadZoneContent(zid);
    if (!row) return;
    param.zoneElement = row->element;
    // The element image on the weekly card follows the boss, not the zone; the zone's own element
    // is only passed on as a value.
    param.bossElement = MonsterElement(row->named);
    const ItemDataManager* icons = GameInstance::ItemDataManager();
    if (param.elementImg && icons) param.elementImg->sprite = icons->LoadElementIcon(param.bossElement);
    if (param.bossImg && icons) param.bossImg->sprite = icons->LoadGoalIcon(row->named);
    const auto reward = dicRewards.find(zid);
    // A zone without a reward entry still has its elements and images set by now; only the reward
    // fields are left as they were.
    if (reward == dicRewards.end()) return;
    param.rewardType = reward->second.rType;
    param.rewardId = reward->second.rTemtId;
    param.rewardNum = reward->second.rTemNum;
    param.starRewardId = reward->second.starId;
    param.starRewardType = reward->second.sType;
}
