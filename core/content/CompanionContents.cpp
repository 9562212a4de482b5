/*
 * Finishes the companion, skill and equipment tables once their rows are read, and builds the
 * lists of unit ids that random picks draw from. For companions, Load unpacks the derived fields
 * of each row and then builds the id index. The pool methods scan the rows in file order and
 * return a new list each time; GetRandomUnitList compares the derived element, so it needs Load to
 * have run.
 */
#include "core/content/CompanionContents.h"

#include "core/DebugUtil.h"
#include "core/content/MonsterContents.h"
#include "core/formulas/GameDefine.h"

namespace {
constexpr int32_t kMaxUnitRank = GameDefine::MAX_UNIT_RANK;
constexpr int32_t kLastAvatarId = 500;
constexpr int32_t kLastMergeId = 9100;

// Reads the raw elValue, so it also works before the element is derived.
bool IsPlant(const CompanionContent& row) { return row.elValue > 10; }

void AppendRepeated(std::vector<int32_t>& list, int32_t id, int32_t times) {
    for (int32_t i = 0; i < times; ++i) list.push_back(id);
}
}  // namespace

void CompanionContents::DeriveFields(CompanionContent& row) {
    ContentRules::ApplyMeeleName(row.sPrefab, row.meeleType);
    // Wraps as the original did for ids at the very top of the range.
    row.nameId = static_cast<int32_t>(static_cast<uint32_t>(row.id) + 100000u);
    // A weight of 203 gives 3 here, and from it growth 240, cool 16 and size 3.
    int32_t s = row.weight % 100;
    row.growth = 10 * s * s + 50 * s;
    row.cool = 8 * s - 8;
    row.size = s;
    // The order matters: subNum holds an avatar's cool value until it is replaced by 1. Run this
    // once per freshly read row, since a second run would set cool to 1.
    if (row.id <= kLastAvatarId) {
        row.cool = row.subNum;
        row.subNum = 1;
    }
    if (IsPlant(row)) {
        // 34 splits into element 3 and shape 4.
        row.element = row.elValue / 10;
        row.shape = row.elValue % 10;
    } else {
        row.element = row.elValue;
        row.shape = 0;
    }
    row.aspdVar = ContentRules::AspdVar(row.speedV);
    row.moveVar = ContentRules::MoveVar(row.speedV);
    // A profit of 12050 gives elementAmp 12 and goldAmp 50.
    row.elementAmp = row.profit / 1000;
    row.goldAmp = row.profit % 1000;
}

bool CompanionContents::Load() {
    selectableChars.clear();
    for (CompanionContent& row : companions) {
        // Rows with id 0 get no derived fields and are not selectable, but they stay in the list.
        if (row.id == 0) continue;
        DeriveFields(row);
        if (row.id <= kLastAvatarId) selectableChars.push_back(row.id);
    }
    ConvertToDic(companions);
    DebugUtil::Log("Companion content loading completed");
    return true;
}

std::vector<int32_t> CompanionContents::GetMergeUnitList(int32_t unitId, int32_t rankFloor) const {
    std::vector<int32_t> list;
    for (const CompanionContent& row : companions) {
        if (!IsPlant(row) || row.rankCap < rankFloor || row.rankCap > kMaxUnitRank) continue;
        if (row.id > kLastMergeId || row.id == unitId) continue;
        // A unit at the highest rank cap is listed once, and each rank lower adds one more copy,
        // so lower caps are drawn more often.
        AppendRepeated(list, row.id, kMaxUnitRank - row.rankCap + 1);
    }
    return list;
}

std::vector<int32_t> CompanionContents::GetRandomUnitList(int32_t element) const {
    std::vector<int32_t> list;
    for (const CompanionContent& row : companions) {
        if (!IsPlant(row)) continue;
        int32_t weight = 0;
        // Here 10 asks for units of every element, with ids above kLastMergeId left out.
        if (element == 10) {
            if (row.id <= kLastMergeId) weight = kMaxUnitRank + 1 - row.rankCap;
        } else if (row.element == element) {
            int32_t left = kMaxUnitRank - row.rankCap;
            // Above kLastMergeId the weight is the square of the ranks left: two ranks below the
            // top weighs 4 instead of 3, and a unit at the top weighs 0 and drops out.
            weight = row.id <= kLastMergeId ? left + 1 : left * left;
        }
        // The factor 3 lengthens the list but leaves the odds between units unchanged.
        if (weight >= 1) AppendRepeated(list, row.id, 3 * weight);
    }
    return list;
}

std::vector<int32_t> CompanionContents::GetRankUpMixUnitList() const {
    std::vector<int32_t> list;
    for (const CompanionContent& row : companions) {
        if (IsPlant(row)) list.push_back(row.id);
    }
    return list;
}

std::vector<int32_t> CompanionContents::GetAllSystemUnits() const {
    std::vector<int32_t> list;
    for (const CompanionContent& row : companions) {
        if (row.id > 1000 && row.id <= 9099) list.push_back(row.id);
    }
    return list;
}

bool SkillContents::Load() {
    for (SkillContent& row : skills) ContentRules::ApplyMeeleName(row.prefab, row.meeleType);
    ConvertToDic(skills);
    DebugUtil::Log("skill content loading completed");
    return true;
}

bool EquipContents::Load() { return LoadKeyed("equip content loading completed"); }
