// The three stat loaders: a unit's row, decoded, through the balance formula into its
// stat component.
#include <limits>
#include <memory>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "core/content/MonsterContents.h"
#include "core/formulas/GameUtil.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "units/MonsterParams.h"
#include "units/PlayerParams.h"

namespace {

// Both uses of this limit test with "less than", so 499 is the last avatar id and 500 already
// falls outside.
constexpr int32_t kLastAvatarId = 500;
constexpr float kNamedSightFactor = 0.15f;
constexpr float kSightFactor = 0.1f;
constexpr int32_t kNamedSize = 4;
// Named monsters of this spec type keep their own size.
constexpr int32_t kKeepSizeSpecType = 16;

// The columns that both tables share, copied into one plain type so that SetBody and SpecOf need
// not be templates.
struct Packed {
    int32_t weight = 0;
    int32_t rangeV = 0;
    int32_t unitV = 0;
    int32_t aspdVar = 0;
    int32_t moveVar = 0;
    int32_t modify = 0;
};

// Works for a row type that has these six members. The values are matched to Packed by position,
// so the order here must stay the same as the order of its fields.
template <class Row>
Packed PackedOf(const Row& row)
{
    return Packed{row.weight, row.rangeV, row.unitV, row.aspdVar, row.moveVar, row.modify};
}

// Ranges, interval, speed and body flags: the same rules for both tables.
void SetBody(CharacterParams& param, const Packed& row, float sightFactor)
{
    // rangeV holds two numbers: the part above the last four digits is the attack range, the last
    // four digits are the sight range. With 150035 the integer division gives 15, so attackRange
    // is 1.5, and the remainder 35 gives a sight of 3.5 at factor 0.1 or 5.25 at 0.15. The
    // division must happen before the cast, or the sight digits would leak into the attack range.
    param.attackRange = static_cast<float>(row.rangeV / 10000) * 0.1f;
    param.sightRange = static_cast<float>(row.rangeV % 10000) * sightFactor;
    param.atkSpeed = static_cast<float>(row.aspdVar) * 0.1f;
    param.moveSpeed = static_cast<float>(row.moveVar) * 0.1f;
    // unitV is read digit by digit. With 210 the last digit 0 leaves isNoSkillBomb false, the tens
    // digit 1 sets isStealth and the hundreds digit 2 sets isFlight. Flight is marked by a 2, not
    // by a 1 like the other two.
    param.isNoSkillBomb = row.unitV % 10 == 1;
    param.isStealth = (row.unitV / 10) % 10 == 1;
    param.isFlight = (row.unitV / 100) % 10 == 2;
}

// Prepares only the inputs of the formula. The caller still has to run InitBaseSpec before atk,
// force and hp are worth reading.
DataManager::BaseSpec SpecOf(const Packed& row, int32_t level, float aspd, bool isMon)
{
    DataManager::BaseSpec spec;
    // weight packs type and size: 1604 becomes type 16 and size 4.
    spec.type = row.weight / 100;
    spec.size = row.weight % 100;
    spec.isMon = isMon;
    spec.lev = level;
    spec.aspd = aspd;
    // modify counts tenths above or below one: 0 leaves the factor at 1.0, 3 makes it 1.3 and -2
    // makes it 0.8.
    spec.modify = 1.0f + static_cast<float>(row.modify) * 0.1f;
    return spec;
}

// Call this only after InitBaseSpec has returned true; both loaders leave early when it refuses.
void SetSpecOutputs(CharacterParams& param, const DataManager::BaseSpec& spec)
{
    param.atkPower = spec.atk;
    param.forcePower = spec.force;
    param.maxHp = spec.hp;
}

std::string TextOf(int32_t id)
{
    const LocalizationTextContents* texts = ContentsManager::Texts;
    return texts ? texts->LoadSingleText(id) : std::string();
}

engine::Sprite UnitIcon(int32_t face)
{
    const ItemDataManager* items = GameInstance::ItemDataManager();
    return items ? items->LoadUnitIcon(face) : engine::Sprite{};
}

// The named skill list: the row's skills, its named skills, then each ranked skill
// the zone's monster rank reaches.
void SetNamedSkills(MonsterParams& param, const MonsterContent& row, int32_t zoneRank)
{
    // The first two lines assign rather than append, so loading the same component again does not
    // pile up skills.
    param.skills = row.skills;
    param.skLevs = row.skLevs;
    param.skills.insert(param.skills.end(), row.Nskills.begin(), row.Nskills.end());
    param.skLevs.insert(param.skLevs.end(), row.NskLevs.begin(), row.NskLevs.end());
    // Rank 1 adds no ranked skill, and rank 3 adds those at positions 0 and 1. A zero entry is
    // skipped but still uses up its position, so the ranks of the later entries do not shift.
    for (size_t i = 0; i < row.Rskills.size() && static_cast<int32_t>(i) < zoneRank - 1; ++i) {
        if (row.Rskills[i] == 0) continue;
        // A skill without a level is left out entirely, because skills and skLevs are paired by
        // position and a lone entry would shift the pairs behind it.
        if (i >= row.RskLevs.size()) {
            DebugUtil::LogErrorFormat("monster {0}: ranked skill {1} has no level; skipped", row.id, row.Rskills[i]);
            continue;
        }
        param.skills.push_back(row.Rskills[i]);
        param.skLevs.push_back(row.RskLevs[i]);
    }
}

}  // namespace

// Reads isBoss and isElite from the component, so the caller must set them first. isBoss decides
// the size, set type and named flag of the formula input, while the isNamed argument decides the
// sight factor, knockback and skill list. Returns false, with the component unchanged, when the
// row is absent or the formula refuses the input.
bool DataManager::LoadMonsterParamsFromCSV(int32_t monId, MonsterParams& param, bool isNamed) const
{
    const MonsterContents* monsters = ContentsManager::Monsters();
    const MonsterContent* row = monsters ? monsters->GetContent(monId) : nullptr;
    if (!row) return false;
    const Packed packed = PackedOf(*row);
    BaseSpec spec = SpecOf(packed, curZoneMonLevel, static_cast<float>(packed.aspdVar) * 0.1f, true);
    if (param.isBoss) {
        spec.isNamed = true;
        spec.isElite = param.isElite;
        // A boss with weight 302 is raised from size 2 to size 4, while one with weight 1602 has
        // type 16 and stays at size 2. This has to come before InitBaseSpec, which takes the size
        // as part of its input.
        if (spec.type != kKeepSizeSpecType) spec.size = kNamedSize;
    }
    // The formula runs first so that a refused unit keeps its component as it was.
    if (!InitBaseSpec(spec, curZoneMonRank)) return false;

    param.monName = row->name;
    param.spawnCool = static_cast<float>(row->cool) * 0.1f;
    param.level = curZoneMonLevel;
    param.rank = curZoneMonRank;
    SetBody(param, packed, isNamed ? kNamedSightFactor : kSightFactor);
    param.setType = param.isBoss ? int8_t{7} : row->setType;
    SetSpecOutputs(param, spec);
    const ItemDataManager* items = GameInstance::ItemDataManager();
    param.face = items ? items->LoadGoalIcon(row->face) : engine::Sprite{};
    param.element = row->element;
    SetAtkValue(param, row->atkV);
    if (isNamed) {
        param.noKnockback = true;
        SetNamedSkills(param, *row, curZoneMonRank);
    } else {
        param.skills = row->skills;
        param.skLevs = row->skLevs;
    }
    param.sPrefab = row->sPrefab;
    param.meeleSkill = row->meeleType;
    return true;
}

namespace {

struct PlayerRank {
    int8_t rank = 1;
    bool ok = true;
};

// The unit id behind an index: avatars, forced levels, support and opponent units
// carry it directly; an owned plant's plant id is turned into its unit id.
bool ResolveUnitId(int64_t index, const PlayerParams& param, int32_t forceLevel, int32_t& unitId)
{
    // The index is 64 bits wide because it can also name an owned plant. When it is used as a unit
    // id it must fit 32 bits, so 5000000000 with a forced level is logged and refused instead of
    // being cut down to some other unit.
    if (index < kLastAvatarId || forceLevel > 0 || param.isSupport || param.isEnemyPlayer) {
        if (index < std::numeric_limits<int32_t>::min() || index > std::numeric_limits<int32_t>::max()) {
            DebugUtil::LogErrorFormat("LoadPlayerParams: unit index {0} is not a unit id", index);
            return false;
        }
        unitId = static_cast<int32_t>(index);
        return true;
    }
    const UserDataManager* user = GameInstance::UserDataManager();
    // Without user data the id becomes 0 and the call still succeeds; the caller's table lookup
    // then decides whether there is such a unit.
    unitId = user ? user->GetUnitId(index) : 0;
    return true;
}

}  // namespace

// Everything that can change is first worked out in local copies, since PlayerRankOf sees the
// component as const. The component is written only once InitBaseSpec has accepted the input, so a
// false return leaves it as it was.
bool DataManager::LoadPlayerParamsFromCSV(int64_t index, PlayerParams& param, int32_t forceLevel) const
{
    int32_t unitId = 0;
    if (!ResolveUnitId(index, param, forceLevel, unitId)) return false;
    const CompanionContents* companions = ContentsManager::Companions();
    const CompanionContent* row = companions ? companions->GetContent(unitId) : nullptr;
    if (!row) return false;

    std::vector<int32_t> skillIds = row->skills;
    std::vector<int32_t> skillLevels = row->skLvs;
    int32_t level = param.level;
    int8_t unitRank = param.rank;
    // The returned rank goes into the formula, while unitRank ends up in param.rank. They can
    // differ: an owned plant returns its own rank but leaves unitRank at the value the component
    // came with.
    const int8_t rank = PlayerRankOf(index, unitId, param, forceLevel, level, unitRank, skillIds, skillLevels);
    const Packed packed = PackedOf(*row);
    BaseSpec spec = SpecOf(packed, level, static_cast<float>(packed.aspdVar) * 0.1f, false);
    if (!InitBaseSpec(spec, rank)) return false;

    param.unitId = unitId;
    param.unitName = TextOf(row->nameId);
    param.level = level;
    param.rank = unitRank;
    param.skills = std::move(skillIds);
    param.skLevs = std::move(skillLevels);
    param.unitFace = UnitIcon(row->face);
    param.element = row->element;
    SetBody(param, packed, kSightFactor);
    param.shapeType = row->shape;
    param.setType = row->setType;
    SetSpecOutputs(param, spec);
    SetAtkValue(param, row->atkV);
    param.sPrefab = row->sPrefab;
    param.meeleSkill = row->meeleType;
    return true;
}

// Picks the rank for the formula and, on some paths, changes the level, the shown rank and the
// skill lists passed in by reference. The order of the tests matters: a forced level wins over
// everything and adds no buff skills, and the id bands are tested upwards, so each test relies on
// the earlier ones having returned.
int8_t DataManager::PlayerRankOf(int64_t index, int32_t unitId, const PlayerParams& param, int32_t forceLevel,
                                 int32_t& level, int8_t& unitRank, std::vector<int32_t>& skillIds,
                                 std::vector<int32_t>& skillLevels) const
{
    UserDataManager* user = GameInstance::UserDataManager();
    if (forceLevel > 0) {
        level = forceLevel;
        return param.rank;
    }
    if (unitId < kLastAvatarId) {
        unitRank = 1;
        if (param.isEnemyPlayer) {
            AddBuffSkills(param.gridParam.buff, skillIds, skillLevels);
            return 1;
        }
        AvatarData* avatar = nullptr;
        // An avatar the user does not have counts as rank 1, with level and skills left as they
        // were passed in.
        if (!user || !user->FindAvatar(unitId, avatar) || !avatar) return 1;
        AddBuffSkills(avatar->buff, skillIds, skillLevels);
        level = GameUtil::CalLevel(avatar->exp);
        unitRank = avatar->rank;
        return avatar->rank;
    }
    if (unitId < 600) return param.rank;
    // Units 600 to 799 fight at the zone's monster level. The bands on either side, 500 to 599 and
    // 800 to 999, keep the component's own level and rank.
    if (unitId < 800) {
        level = curZoneMonLevel;
        return param.rank;
    }
    if (unitId < 1000 || param.isSupport) return param.rank;
    if (param.isEnemyPlayer) {
        AddBuffSkills(param.gridParam.buff, skillIds, skillLevels);
        return param.gridParam.rank;
    }
    // The plant is looked up by the original index, not by unitId, because unitId only names its
    // kind.
    std::shared_ptr<PlantData> plant = user ? user->GetPlant(index) : nullptr;
    if (!plant) return 1;
    AddBuffSkills(plant->buff, skillIds, skillLevels);
    return plant->rank;
}

// Fills in only identity, looks, ranges and speeds. No formula runs, so level, rank, power, health
// and skills stay as the caller left them.
bool DataManager::LoadVisitorParamsFromCSV(int32_t unitId, PlayerParams& param) const
{
    const CompanionContents* companions = ContentsManager::Companions();
    const CompanionContent* row = companions ? companions->GetContent(unitId) : nullptr;
    if (!row) return false;
    param.unitId = unitId;
    param.unitName = TextOf(row->nameId);
    param.unitFace = UnitIcon(row->face);
    param.element = row->element;
    param.attackRange = static_cast<float>(row->rangeV / 10000) * 0.1f;
    param.sightRange = static_cast<float>(row->rangeV % 10000) * kSightFactor;
    param.atkSpeed = static_cast<float>(row->aspdVar) * 0.1f;
    const float move = static_cast<float>(row->moveVar) * 0.1f;
    // A row without a move speed gets 0.3 so that the visitor can still walk. The exact comparison
    // works because 0 times 0.1 is exactly 0.
    param.moveSpeed = move == 0.0f ? 0.3f : move;
    return true;
}
