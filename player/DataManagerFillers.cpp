// The information panels' fillers: a unit's row and the player's record, through the
// balance formula, into the panel's fields; the skill list with the buff skills; and
// the device-side equipment the panels show. None sends a request; only the stored
// new marks change.
#include <algorithm>
#include <memory>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/NumberText.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "core/formulas/GameDefine.h"
#include "core/formulas/GameUtil.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "player/SupportParam.h"
#include "screens/BattleReadyButton.h"
#include "screens/BattleUnitButton.h"
#include "screens/ChangeCard.h"
#include "screens/FriendParam.h"
#include "ui/InformationPanel.h"
#include "ui/PlayerInfoPanel.h"
#include "ui/Slot.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kFirstResourceUnit = 9101;
constexpr int32_t kLastResourceUnit = 9999;
constexpr int32_t kLastFighterUnit = 9100;
constexpr int32_t kImpactTip = 101;
constexpr int32_t kSetTip = 102;
constexpr int8_t kSetTypeWithTip = 8;

// Gives an empty string while the text table is absent, so callers can join the result without a
// check.
std::string TextOf(int32_t id) {
    const LocalizationTextContents* texts = ContentsManager::Texts;
    return texts ? texts->LoadSingleText(id) : std::string();
}

engine::Sprite UnitIcon(int32_t face) {
    const ItemDataManager* items = GameInstance::ItemDataManager();
    return items ? items->LoadUnitIcon(face) : engine::Sprite{};
}

engine::Sprite ElementIcon(int32_t element) {
    const ItemDataManager* items = GameInstance::ItemDataManager();
    return items ? items->LoadElementIcon(element) : engine::Sprite{};
}

// Null means either that the companion table is absent or that it has no such row; callers treat
// both alike.
const CompanionContent* RowOf(int32_t unitId) {
    const CompanionContents* companions = ContentsManager::Companions();
    return companions ? companions->GetContent(unitId) : nullptr;
}

// A panel may lack the widget; the value is then dropped, which lets one filler serve panels with
// different parts.
void SetSprite(const engine::Ref<engine::Image>& image, engine::Sprite sprite) {
    if (image) image->sprite = std::move(sprite);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// The five numbers the panels show, in tenths where the table keeps tenths.
struct ShownStats {
    int32_t atk = 0;
    int32_t hp = 0;
    int32_t range = 0;
    int32_t move = 0;
    int32_t aspd = 0;
};

// The row packs two values in weight: 1203 means type 12 and size 3. aspdVar is in tenths, and
// modify is an offset in tenths from 1, so 2 gives 1.2 and -3 gives 0.7. The other BaseSpec fields
// keep their defaults.
ShownStats DeriveStats(const DataManager& data, const CompanionContent& row, int32_t level, int8_t rank) {
    DataManager::BaseSpec spec;
    spec.lev = level;
    spec.type = row.weight / 100;
    spec.size = row.weight % 100;
    spec.aspd = static_cast<float>(row.aspdVar) * 0.1f;
    spec.modify = 1.0f + static_cast<float>(row.modify) * 0.1f;
    // A refused formula (logged) shows zeros rather than another unit's numbers.
    data.InitBaseSpec(spec, rank);
    // Level and rank reach atk and hp alone; range, move and speed come straight from the row. The
    // division of rangeV drops its last four digits, so 57000 shows as 5.
    return ShownStats{spec.atk, spec.hp, row.rangeV / 10000, row.moveVar, row.aspdVar};
}

// The skill list and the five numbers, the same on both information panels.
template <class Panel>
void WriteSkillsAndStats(const DataManager& data, Panel& panel, const CompanionContent& row, std::string_view buff,
                         const ShownStats& stats) {
    // Panel is a template parameter because the targets need no common base: any type with these
    // members will do, and the change cards are filled here as well. buff must be the unit's own
    // text, or empty for a unit shown without buffs.
    panel.skillDatas = data.GetSkillInfo(row, buff, false);
    std::array<int32_t, 10> work{};
    if (!buff.empty()) data.LoadBuffInfo(buff, work);
    data.CalBuffApplyValue(work);
    panel.atkPower = stats.atk;
    panel.atkSpeed = stats.aspd;
    panel.maxHp = stats.hp;
    panel.atkRange = stats.range;
    panel.moveSpeed = stats.move;
}

// Both ends count: 9101 and 9999 are resource units, 9100 is not. For these units the panels take
// the level from the rank instead of the experience.
bool IsResourceUnit(int32_t unitId) { return unitId >= kFirstResourceUnit && unitId <= kLastResourceUnit; }

// A copy of the fields that avatars and plants have in common, so that LoadUnitInformation can
// fill the panel the same way for both. hold stays false for an avatar.
struct UnitRecord {
    int32_t unitId = 0;
    int32_t exp = 0;
    int8_t rank = 0;
    std::string buff;
    bool hold = false;
};

// The meaning of id depends on avatar: it is a unit id for an avatar and a plant id otherwise.
// Nothing is returned when the user manager is absent or the id is not owned; the avatar case also
// logs it.
std::optional<UnitRecord> FindRecord(int64_t id, bool avatar) {
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return std::nullopt;
    if (avatar) {
        AvatarData* found = nullptr;
        // The range is tested on the 64-bit id before the cast, so a large plant id passed by
        // mistake cannot wrap round to the id of an owned avatar.
        if (id < 0 || id > INT16_MAX || !user->FindAvatar(static_cast<int32_t>(id), found) || !found) {
            DebugUtil::LogErrorFormat("unit information: avatar {0} is not owned", id);
            return std::nullopt;
        }
        return UnitRecord{found->id, found->exp, found->rank, found->buff, false};
    }
    const std::shared_ptr<PlantData> plant = user->GetPlant(id);
    if (!plant) return std::nullopt;
    return UnitRecord{plant->unitId, plant->exp, plant->rank, plant->buff, plant->hold};
}

// Runs before the lookup, so that a load which finds nothing leaves zeros and an empty skill list
// instead of the previous unit's numbers.
void ClearUnitPanel(InformationPanel& panel) {
    panel.unitId = 0;
    panel.curRankUp = 0;
    panel.curRankCap = 0;
    panel.curElement = 0;
    panel.atkPower = panel.atkSpeed = panel.maxHp = panel.atkRange = panel.moveSpeed = panel.battleCount = 0;
    panel.skillDatas.clear();
    panel.SetHold(false);
}

}  // namespace

// Flattens the pairs into skill, level, skill, level, so the result has an even length. Refused
// text and empty text both give an empty list, and a caller cannot tell them apart.
std::vector<int32_t> DataManager::LoadBuffData(std::string_view buff) const {
    std::vector<int32_t> skills;
    std::vector<int32_t> levels;
    if (!AddBuffSkills(buff, skills, levels)) return {};
    std::vector<int32_t> values;
    values.reserve(skills.size() * 2);
    for (size_t i = 0; i < skills.size(); ++i) {
        values.push_back(skills[i]);
        values.push_back(levels[i]);
    }
    return values;
}

void DataManager::LoadBuffInfo(std::string_view buff, std::array<int32_t, 10>& container) const {
    // Used as a check: a result that is not empty proves the text is pairs of digits, which the
    // loop below relies on when it subtracts '0'. Otherwise container is left as it was.
    if (LoadBuffData(buff).empty()) return;
    for (size_t i = 0; i + 1 < buff.size(); i += 2) {
        const int32_t level = buff[i + 1] - '0';
        // The first digit of a pair picks the slot and the second is stored there: "2356" puts 3
        // in container[3] and 6 in container[5]. Digits without a case are skipped, and a repeated
        // digit keeps its last level.
        switch (buff[i]) {
            case '0': container[1] = level; break;
            case '1': container[9] = level; break;
            case '2': container[3] = level; break;
            case '5': container[5] = level; break;
            case '6': container[7] = level; break;
            default: break;
        }
    }
}

// The order of the list is the order shown: buff skills, the impact tip, the set tip, then the
// unit's own skills. The unnamed bool has no effect on the result.
std::vector<SkillTipInfo> DataManager::GetSkillInfo(const CompanionContent& row, std::string_view buff, bool) const {
    std::vector<SkillTipInfo> list;
    const std::vector<int32_t> buffs = LoadBuffData(buff);
    for (size_t i = 0; i + 1 < buffs.size(); i += 2) {
        // The last field is true for the final buff pair alone, which marks where the buff skills
        // end. With two buffs, i is 0 and then 2, and only the second meets i + 2 == 4.
        list.push_back(SkillTipInfo{buffs[i], buffs[i + 1], i + 2 == buffs.size()});
    }
    // These are the two digits that SetAtkValue turns into atkImpact, so the tip appears exactly
    // when that value is above zero.
    if ((row.atkV / 100) % 100 > 0) list.push_back(SkillTipInfo{kImpactTip, 0, false});
    if (row.setType == kSetTypeWithTip) list.push_back(SkillTipInfo{kSetTip, 0, false});
    for (size_t i = 0; i < row.skills.size(); ++i) {
        // An id of 0 or less is an empty place in the row. It is skipped without shifting the
        // index, as skLvs is matched to skills by position; a skill past the end of skLvs gets
        // level 0.
        if (row.skills[i] <= 0) continue;
        const int32_t level = i < row.skLvs.size() ? row.skLvs[i] : 0;
        list.push_back(SkillTipInfo{row.skills[i], level, false});
    }
    return list;
}

// Type 0 has no label. For others the text id is type + 50, so type 8 reads text 58, and the
// leading space lets callers append the result directly to a name.
std::string DataManager::GetShapeTypeString(int32_t type) const {
    return type == 0 ? std::string() : " (" + TextOf(type + 50) + ")";
}

// Clears the panel, finds the owned record and its table row, then writes everything from those
// two. If either is absent it returns with the panel cleared and the new mark still in place.
void DataManager::LoadUnitInformation(int64_t plantId, InformationPanel& iPanel, bool avatar) {
    ClearUnitPanel(iPanel);
    const std::optional<UnitRecord> record = FindRecord(plantId, avatar);
    const CompanionContent* row = record ? RowOf(record->unitId) : nullptr;
    if (!row) return;
    iPanel.unitId = record->unitId;
    SetSprite(iPanel.face, UnitIcon(row->face));
    SetSprite(iPanel.element, ElementIcon(row->element));
    iPanel.curRankUp = record->rank;
    iPanel.curElement = row->element;
    iPanel.curRankCap = row->rankCap;
    iPanel.SetHold(record->hold);
    int32_t level = GameUtil::CalLevel(record->exp);
    // Must come before the level is replaced below: a resource unit's stats use the level from its
    // experience, while its title shows rank times 10.
    const ShownStats stats = DeriveStats(*this, *row, level, record->rank);
    const int32_t rankLevel = record->rank * 10;
    // A rank allows ten levels, so rank 3 is full at level 30. A resource unit counts as full at
    // any experience, which also decides the rank text and the bar.
    const bool maxed = IsResourceUnit(record->unitId) || level >= rankLevel;
    if (IsResourceUnit(record->unitId)) level = rankLevel;
    SetText(iPanel.rank, maxed ? TextOf(1011006) : DebugUtil::Format(TextOf(1011005), rankLevel));
    SetText(iPanel.nameLv,
            " Lv." + std::to_string(level) + " " + TextOf(row->nameId) + GetShapeTypeString(row->setType));
    WriteSkillsAndStats(*this, iPanel, *row, record->buff, stats);
    iPanel.battleCount = row->subNum * GameUtil::CalBattleUnitNum(row->subNum, GetCapacityNum(record->unitId));
    iPanel.ApplyBar(record->exp, maxed);
    // Done last, so a mark goes away only for a unit that was really shown.
    ClearNewMarks(record->unitId, avatar);
}

// Marks are kept per unit id: seeing one plant clears the mark of every plant of its unit.
void DataManager::ClearNewMarks(int32_t unitId, bool avatar) {
    // The hub can be absent; the stored marks are removed all the same, and just the refresh of
    // the panel is skipped.
    UIManager* hub = UIManager::instance.Get();
    if (avatar) {
        if (!CheckIsNewAvata(unitId)) return;
        // One removal is enough, because AddAvataTagList does not store an id twice.
        RemoveNewAvataList(unitId);
        if (hub && hub->avatarPanel) hub->avatarPanel->ResetNewTags();
        return;
    }
    // RemoveNewUnitList erases one entry per call, so the loop below repeats until the id is gone
    // from the list. Without a mark nothing is written and the panel is not refreshed.
    if (!CheckIsNewUnit(unitId)) return;
    while (CheckIsNewUnit(unitId)) RemoveNewUnitList(unitId);
    if (hub && hub->unitPanel) hub->unitPanel->ResetNewTags();
}

// A negative cid asks for the player's own page; 0 and above is taken as an avatar id.
void DataManager::LoadFarmInformation(PlayerInfoPanel& pPanel, int32_t cid) {
    if (cid < 0) LoadFarmPage(pPanel);
    else LoadAvatarPage(pPanel, cid);
}

void DataManager::LoadFarmPage(PlayerInfoPanel& pPanel) {
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    const int32_t cid = user->Face();
    pPanel.curId = cid;
    SetText(pPanel.farmNameT, user->Nick());
    SetText(pPanel.privateTagT, user->GetUIFarmTag());
    const int32_t level = user->UserLevel();
    // The number gives way to "Max" from MAX_USER_LEVEL on, so the highest level is never shown as
    // a figure.
    SetText(pPanel.farmLvT, TextOf(1) + (level < GameDefine::MAX_USER_LEVEL ? " Lv." + std::to_string(level) : " Lv.Max"));
    if (pPanel.rAvata) pPanel.rAvata->SetButton(cid, false);
    SetText(pPanel.farmSkill, std::to_string(user->GetUnitCapacity(0)));
    SetText(pPanel.farmRestore, std::to_string(restorePoint));
    // The stored buffs are whole numbers of ten-thousandths: 1250 reaches Percent as 0.125.
    const auto pct = [](float value) { return numbertext::Percent(value * 0.0001f); };
    // The arguments are matched to the text by position, so their order here must follow the
    // placeholders of texts 1011003 and 1011004.
    SetText(pPanel.restoreBuffA, DebugUtil::Format(TextOf(1011003), pct(hBuffs.atkPowerB), pct(hBuffs.atkSpeedB),
                                                   pct(hBuffs.atkCriB), pct(hBuffs.criDamB)));
    SetText(pPanel.restoreBuffB, DebugUtil::Format(TextOf(1011004), pct(hBuffs.maxHpB), pct(hBuffs.atkRangeB),
                                                   pct(hBuffs.moveSpeedB)));
    pPanel.ApplyUserBar(level, user->Exp());
}

// cid serves both as the key of the table row and as the id of the owned avatar. The numbers and
// skills are cleared before either lookup, so an early return shows zeros.
void DataManager::LoadAvatarPage(PlayerInfoPanel& pPanel, int32_t cid) {
    pPanel.curId = cid;
    pPanel.curRank = pPanel.curRankCap = 0;
    pPanel.atkPower = pPanel.maxHp = pPanel.atkRange = pPanel.moveSpeed = pPanel.atkSpeed = 0;
    pPanel.skillDatas.clear();
    UserDataManager* user = GameInstance::UserDataManager();
    const CompanionContent* row = RowOf(cid);
    AvatarData* avatar = nullptr;
    if (!user || !row) return;
    if (!user->FindAvatar(cid, avatar) || !avatar) {
        DebugUtil::LogErrorFormat("player information: avatar {0} is not owned", cid);
        return;
    }
    const ItemDataManager* items = GameInstance::ItemDataManager();
    SetSprite(pPanel.character, items ? items->LoadCharacterIcon(row->face, true) : engine::Sprite{});
    SetSprite(pPanel.element, ElementIcon(row->element));
    pPanel.curElement = row->element;
    // The avatar that already represents the player gets the tag; any other gets the button
    // instead, so the two are never shown together.
    const bool represents = cid == user->Face();
    if (pPanel.representBtn) pPanel.representBtn->SetActive(!represents);
    if (pPanel.representTag) pPanel.representTag->SetEnabled(represents);
    pPanel.curRank = avatar->rank;
    pPanel.curRankCap = row->rankCap;
    const int32_t level = GameUtil::CalLevel(avatar->exp);
    const int32_t rankLevel = avatar->rank * 10;
    const std::string name = TextOf(row->nameId);
    // 0 while levels remain in this rank, 2 when the rank is full but the level is below
    // MAX_USER_LEVEL, 3 at that level. Rank 3 at level 29 gives 0, and at level 30 gives 2 if the
    // maximum is higher. Any value but 0 also draws the bar as full.
    int32_t upgrade = 0;
    if (level < rankLevel) {
        SetText(pPanel.nameT, " Lv." + std::to_string(level) + " " + name);
        SetText(pPanel.levelT, DebugUtil::Format(TextOf(1011005), rankLevel));
    } else {
        SetText(pPanel.nameT, " Lv. " + std::to_string(level) + "(max) " + name);
        SetText(pPanel.levelT, TextOf(1011006));
        upgrade = level < GameDefine::MAX_USER_LEVEL ? 2 : 3;
    }
    pPanel.SetUpgradeButton(upgrade);
    const ShownStats stats = DeriveStats(*this, *row, level, avatar->rank);
    WriteSkillsAndStats(*this, pPanel, *row, avatar->buff, stats);
    pPanel.ApplyBar(avatar->exp, upgrade != 0);
    if (!CheckIsNewAvata(cid)) return;
    RemoveNewAvataList(cid);
    UIManager* hub = UIManager::instance.Get();
    if (hub) hub->ResetNewSeedTag();
}

void DataManager::SetHoldAction(int64_t plantId) {
    UserDataManager* user = GameInstance::UserDataManager();
    const std::shared_ptr<PlantData> plant = user ? user->GetPlant(plantId) : nullptr;
    if (!plant) return;
    // A toggle, so a second call restores the first state. The flip comes before SetPlant, which
    // must receive the new value.
    plant->hold = !plant->hold;
    user->SetPlant(*plant);
}

// One array is kept per id and handed out shared, so what a caller equips in it is still there on
// the next call. An unknown id gets a new array.
EquipArrayRef DataManager::GetUnitEquips(int64_t id, int8_t rank, int8_t cap) {
    EquipArrayRef& kept = unitEquips[id];
    if (!kept) kept = std::make_shared<EquipArray>();
    const size_t slots = static_cast<size_t>(std::max<int32_t>(cap, 0));
    // The length follows cap, with a negative cap taken as 0. A smaller cap than before drops the
    // slots past it together with their equipment.
    kept->resize(slots);
    // Slots the rank has earned open up; what was equipped stays.
    for (size_t k = 0; k < slots && static_cast<int32_t>(k) < rank; ++k) {
        // Rank 3 with a cap of 5 opens slots 0 to 2 and leaves the others as they were. Slots
        // opened earlier are not closed when a lower rank is passed.
        if (!(*kept)[k]) (*kept)[k] = TestEquipData{};
    }
    return kept;
}

void DataManager::LoadButtonInfoFrowCSV(BattleUnitButton& unitBtn, int64_t plantId, bool avata) {
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    // For an avatar plantId already is the unit id; for a plant it has to be looked up.
    const int32_t unitId = avata ? static_cast<int32_t>(plantId) : user->GetUnitId(plantId);
    unitBtn.unitId = unitId;
    const CompanionContent* row = RowOf(unitId);
    SetSprite(unitBtn.face, row ? UnitIcon(row->face) : engine::Sprite{});
    unitBtn.rankCap = row ? row->rankCap : 0;
    unitBtn.SetLock(false);
    if (unitBtn.face) unitBtn.face->SetEnabled(true);
    // Stays 0 when no owned record is found.
    int32_t level = 0;
    if (avata) {
        AvatarData* avatar = nullptr;
        if (user->FindAvatar(unitId, avatar) && avatar) {
            level = GameUtil::CalLevel(avatar->exp);
            unitBtn.rank = avatar->rank;
        }
        if (unitBtn.newTag) unitBtn.newTag->SetActive(CheckIsNewAvata(unitId));
    } else if (const std::shared_ptr<PlantData> plant = user->GetPlant(plantId)) {
        // A resource unit's level comes from its rank, 30 at rank 3, as on the information panel,
        // and its card experience depends on rank alone. For other units the level comes from the
        // experience and counts towards the card value too.
        if (IsResourceUnit(unitId)) {
            level = plant->rank * 10;
            unitBtn.cardExp = GameUtil::CalResourceCardExp(plant->rank);
        } else {
            level = GameUtil::CalLevel(plant->exp);
            unitBtn.cardExp = GameUtil::CalCardExp(plant->rank, level);
        }
        unitBtn.groupNum = row ? row->subNum : 0;
        unitBtn.ResetHoldTag(plant->hold);
        unitBtn.rank = plant->rank;
        if (unitBtn.newTag) unitBtn.newTag->SetActive(CheckIsNewUnit(unitId));
    }
    unitBtn.level = level;
    unitBtn.cardEl = row ? row->element : 0;
}

void DataManager::LoadButtonInfoFromCSV(SlotParam& sp, int64_t plantId) {
    UserDataManager* user = GameInstance::UserDataManager();
    const int32_t unitId = user ? user->GetUnitId(plantId) : 0;
    const CompanionContent* row = RowOf(unitId);
    if (!row) return;
    sp.name = GetUnitName(unitId);
    sp.iconImg = UnitIcon(row->face);
    // Plants share one default cooldown; avatars take theirs from the row in
    // LoadAvataButtonInfoFromCSV.
    sp.coolTime = static_cast<float>(GameDefine::DEFAULT_UNIT_COOLTIME);
    sp.groupNum = row->subNum;
    sp.rankCap = row->rankCap;
    const std::shared_ptr<PlantData> plant = user->GetPlant(plantId);
    // A test slot keeps the experience and rank its caller set, even if the plant is owned.
    if (plant && !sp.isTest) {
        sp.exp = plant->exp;
        sp.rank = plant->rank;
    }
    sp.element = row->element;
}

void DataManager::LoadAvataButtonInfoFromCSV(SlotParam& sp, int32_t unitId) {
    const CompanionContent* row = RowOf(unitId);
    if (!row) return;
    sp.name = GetUnitName(unitId);
    sp.iconImg = UnitIcon(row->face);
    // cool is in tenths of the shown unit, so 25 gives 2.5. The floor of 0.1 keeps a row with 0
    // from giving a cooldown of zero.
    sp.coolTime = std::max(static_cast<float>(row->cool) * 0.1f, 0.1f);
    sp.groupNum = 1;
    sp.rankCap = row->rankCap;
    UserDataManager* user = GameInstance::UserDataManager();
    AvatarData* avatar = nullptr;
    if (user && user->FindAvatar(unitId, avatar) && avatar && !sp.isTest) {
        sp.exp = avatar->exp;
        sp.rank = avatar->rank;
    }
    sp.element = row->element;
}

// Shows the unit as it starts the new rank, at level 1, with the old values taken from the last
// level of the rank before.
void DataManager::LoadChangeUnitInfo(ChangeCard& card) {
    const CompanionContent* row = RowOf(card.changeSeed);
    if (!row) return;
    FillCardHead(card, *row, TextOf(row->nameId) + GetShapeTypeString(row->setType));
    const ShownStats stats = DeriveStats(*this, *row, 1, card.changeRank);
    WriteSkillsAndStats(*this, card, *row, card.changeBuff, stats);
    // There is no earlier rank to compare with below rank 2, so oldAtk and oldHp are left as the
    // caller set them.
    if (card.changeRank < 2) return;
    // The top of the previous rank, for the old -> new lines.
    const int8_t before = static_cast<int8_t>(card.changeRank - 1);
    // For a changeRank of 3 this is rank 2 at level 20, the highest level that rank allows.
    const ShownStats old = DeriveStats(*this, *row, before * 10, before);
    card.oldAtk = old.atk;
    card.oldHp = old.hp;
}

// Level and rank come from param, not from an owned plant. The buff text is empty, so the skill
// list holds just the tips and the row's own skills.
void DataManager::LoadSupportUnitInfo(ChangeCard& card, const SupportParam& param) {
    const CompanionContent* row = RowOf(param.unit);
    if (!row) return;
    card.changeRank = param.rank;
    FillCardHead(card, *row, "Lv." + std::to_string(param.unitLv) + " " + TextOf(row->nameId));
    WriteSkillsAndStats(*this, card, *row, "", DeriveStats(*this, *row, param.unitLv, param.rank));
}

void DataManager::LoadFriendUnitInfo(const SupportParam& sParam, FriendParam& fParam) {
    const CompanionContent* row = RowOf(sParam.unit);
    fParam.faceId = row ? row->face : 0;
    fParam.element = row ? row->element : 0;
    // A row without a size lends the least, one plant, rather than dividing by zero.
    const int32_t lent = row && row->size > 0 ? (sParam.level / 2 + 18) / row->size + 1 : 1;
    // The divisions are whole: level 20 with size 5 gives (10 + 18) / 5 + 1 = 6 plants. The floor
    // of 1 matters when a negative level pulls the sum below zero.
    fParam.plantNum = std::max(lent, 1);
    SetText(fParam.plantTxt, "Lv." + std::to_string(sParam.unitLv) + " " + (row ? TextOf(row->nameId) : std::string()) +
                                 " x " + std::to_string(fParam.plantNum));
}

void DataManager::LoadBattleUnitInfo(int64_t plantId, BattleReadyButton& brBtn) {
    if (brBtn.lvTxt) brBtn.lvTxt->SetEnabled(true);
    if (brBtn.element) brBtn.element->SetEnabled(true);
    if (brBtn.numBase) brBtn.numBase->SetActive(true);
    UserDataManager* user = GameInstance::UserDataManager();
    const std::shared_ptr<PlantData> plant = user ? user->GetPlant(plantId) : nullptr;
    if (!plant) return;
    const CompanionContent* row = RowOf(plant->unitId);
    // A plant whose row is absent still gets its level, capacity and rank; just the two images are
    // emptied.
    SetSprite(brBtn.face, row ? UnitIcon(row->face) : engine::Sprite{});
    SetSprite(brBtn.element, row ? ElementIcon(row->element) : engine::Sprite{});
    SetText(brBtn.lvTxt, "Lv." + std::to_string(GameUtil::CalLevel(plant->exp)));
    brBtn.cap = GetCapacityNum(plant->unitId);
    brBtn.rank = plant->rank;
}

// Has no early return: a slot without a plant loses its face and shows the level for 0 experience,
// so nothing of an earlier plant remains.
void DataManager::LoadExtendSlotInfo(Slot& slot, int32_t plantId) {
    UserDataManager* user = GameInstance::UserDataManager();
    const std::shared_ptr<PlantData> plant = user ? user->GetPlant(plantId) : nullptr;
    const CompanionContent* row = plant ? RowOf(plant->unitId) : nullptr;
    SetSprite(slot.faceImg, row ? UnitIcon(row->face) : engine::Sprite{});
    SetText(slot.unitLevel, "Lv." + std::to_string(GameUtil::CalLevel(plant ? plant->exp : 0)));
}

// Shows a unit not yet made, at rank 1 and level 1. Rank 1 adds no levels in the formula, so these
// are the row's lowest stats above rank 0.
void DataManager::LoadCraftUnitInfo(ChangeCard& card, int32_t unitId) {
    const CompanionContent* row = RowOf(unitId);
    if (!row) return;
    card.changeRank = 1;
    FillCardHead(card, *row, "Lv.1 " + TextOf(row->nameId));
    WriteSkillsAndStats(*this, card, *row, "", DeriveStats(*this, *row, 1, 1));
}

// The part common to the change, support and craft cards. The callers build the title, since each
// one puts something different around the name.
void DataManager::FillCardHead(ChangeCard& card, const CompanionContent& row, std::string name) const {
    SetSprite(card.face, UnitIcon(row.face));
    SetSprite(card.element, ElementIcon(row.element));
    SetText(card.uNameT, std::move(name));
    card.changeRankCap = row.rankCap;
    // There is no upper bound here, unlike IsResourceUnit: any id above 9100 counts as a source.
    card.isSource = row.id > kLastFighterUnit;
}
