// Small read-only questions about unit rows, for the spawners, skills, garden and screens.
#include <array>

#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/MonsterContents.h"
#include "engine/loop/Random.h"
#include "garden/ChangeParam.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "stage/AutoSpawnParam.h"

namespace {

// Indices from here on name one of the user's plants, whose unit id has to be looked up first;
// smaller ones are taken as unit ids themselves.
constexpr int32_t kFirstPlantIndex = 500;
// The element a unit without a companion row fights with.
constexpr int32_t kUnknownCompanionElement = 3;
// A skill level goes up on a draw of 0 to 35 out of 0 to 99.
constexpr int32_t kSkillLevelUpLimit = 35;

// Null stands both for a table that is not there and for an id without a row, so callers need a
// single test.
const CompanionContent* CompanionRow(int32_t unitId)
{
    const CompanionContents* companions = ContentsManager::Companions();
    return companions ? companions->GetContent(unitId) : nullptr;
}

const MonsterContent* MonsterRow(int32_t monId)
{
    const MonsterContents* monsters = ContentsManager::Monsters();
    return monsters ? monsters->GetContent(monId) : nullptr;
}

bool Moves(const CompanionContent& row) { return static_cast<float>(row.moveVar) * 0.1f > 0.0f; }

}  // namespace

// An elValue up to 10 gives the bare body name. Above that its last digit picks the folder: 23
// gives 3 and so "Melee/", while 20 and 26 match no folder and give an empty name, which
// LoadEditUnitBody takes as nothing to load.
std::string DataManager::LoadPlayerBodyFromCSV(int32_t unitId) const
{
    static constexpr std::array<const char*, 5> folders{"Cannon/", "Tower/", "Melee/", "Ranger/", "Constructure/"};
    const CompanionContent* row = CompanionRow(unitId);
    if (!row) return {};
    if (row->elValue <= 10) return row->body;
    const int32_t shape = row->elValue % 10;
    if (shape < 1 || shape > static_cast<int32_t>(folders.size())) return {};
    return folders[static_cast<size_t>(shape - 1)] + row->body;
}

std::string DataManager::LoadPlayerSpawnFromCSV(int32_t unitId) const
{
    const CompanionContent* row = CompanionRow(unitId);
    return row ? row->spawn : std::string();
}

engine::Sprite DataManager::LoadPlayerFaceFromCSV(int32_t unitId) const
{
    const CompanionContent* row = CompanionRow(unitId);
    const ItemDataManager* items = GameInstance::ItemDataManager();
    return row && items ? items->LoadUnitIcon(row->face) : engine::Sprite{};
}

std::vector<int32_t> DataManager::LoadPlayerSkillsFromCSV(int32_t unitId) const
{
    const CompanionContent* row = CompanionRow(unitId);
    return row ? row->skills : std::vector<int32_t>{};
}

int32_t DataManager::LoadCompanionElement(int32_t unitId) const
{
    const CompanionContent* row = CompanionRow(unitId);
    return row ? row->element : kUnknownCompanionElement;
}

std::string DataManager::LoadCompanionName(int32_t unitId) const { return GetUnitName(unitId); }

void DataManager::LoadChangeParamFromCSV(int32_t unitId, ChangeParam& param) const
{
    const CompanionContent* row = CompanionRow(unitId);
    // Without a row, param keeps the values the caller put in it.
    if (!row) return;
    param.isMovable = Moves(*row);
    param.element = row->element;
}

void DataManager::LoadAutoParamRange(int64_t index, AutoSpawnParam& param) const
{
    int32_t unitId = static_cast<int32_t>(index);
    if (index >= kFirstPlantIndex) {
        const UserDataManager* user = GameInstance::UserDataManager();
        unitId = user ? user->GetUnitId(index) : 0;
    }
    const CompanionContent* row = CompanionRow(unitId);
    if (!row) return;
    param.isMove = Moves(*row);
    if (param.isMove) {
        // rangeV packs two numbers, split at 10000. A moving unit uses the lower four digits:
        // 120050 gives 50 * 0.09, or 4.5.
        param.attackRange = static_cast<float>(row->rangeV % 10000) * 0.09f;
    } else if (row->rangeV > 209999) {
        // A unit that stands still uses the upper part from 210000 on: 210040 gives 21 * 0.07, or
        // 1.47. Below that it uses the lower digits: 200080 gives 80 * 0.05, or 4.0.
        param.attackRange = static_cast<float>(row->rangeV / 10000) * 0.07f;
    } else {
        param.attackRange = static_cast<float>(row->rangeV % 10000) * 0.05f;
    }
}

std::string DataManager::LoadMonsterBodyFromCSV(int32_t monId) const
{
    const MonsterContent* row = MonsterRow(monId);
    return row ? row->body : std::string();
}

std::string DataManager::LoadMonsterSpawnFromCSV(int32_t monId) const
{
    const MonsterContent* row = MonsterRow(monId);
    return row ? row->spawn : std::string();
}

int32_t DataManager::LoadChangeMonsterFromCSV(int32_t monId) const
{
    const MonsterContent* row = MonsterRow(monId);
    return row ? row->change : 0;
}

engine::Sprite DataManager::GetMonsterElement(int32_t monId) const
{
    const MonsterContent* row = MonsterRow(monId);
    const ItemDataManager* items = GameInstance::ItemDataManager();
    return row && items ? items->LoadElementIcon(row->element) : engine::Sprite{};
}

int32_t DataManager::GetMonsterSize(const std::vector<int32_t>& monIds) const
{
    int32_t total = 0;
    for (int32_t id : monIds) {
        // The last two digits of weight are what counts: weights 305 and 112 add 5 and 12, or 17
        // in all. An id listed twice counts twice, and an unknown id adds nothing.
        if (const MonsterContent* row = MonsterRow(id)) total += row->weight % 100;
    }
    return total;
}

// The first failed draw ends the climb, so each further level is rarer. Draws of 10, 35 and 36
// with a cap of 5 give level 3. The highest result is cap + 1, and a cap of 0 or less gives 1
// without a draw.
int32_t DataManager::GetSkillLev(int32_t cap)
{
    int32_t level = 1;
    for (int32_t i = 0; i < cap; ++i) {
        if (engine::Random::Range(0, 100) > kSkillLevelUpLimit) break;
        ++level;
    }
    return level;
}
