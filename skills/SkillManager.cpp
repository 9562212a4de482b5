/*
 * Looks up rows of the skill table and copies their values into objects that others own: slot
 * records and skill tips. Every lookup goes through FindSkill, and each caller handles a null row
 * by leaving its target as it was. The only state is specBuffBase, which Start fills; until then
 * its elements read 0.
 */
#include "skills/SkillManager.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "player/ItemDataManager.h"
#include "skills/SkillParam.h"
#include "ui/SkillTip.h"

namespace {

// Action skills hold the 499 ids from 8001.
constexpr uint32_t kFirstActionSkill = 8001;
// The band runs from 8001 to 8499.
constexpr uint32_t kActionSkillCount = 499;

const SkillContent* FindSkill(int32_t id) {
    const SkillContents* skills = ContentsManager::Skills();
    // A missing row is logged by the table.
    return skills ? skills->GetContent(id) : nullptr;
}

}  // namespace

void SkillManager::Start() { MakeSpecBuffBase(); }

void SkillManager::MakeSpecBuffBase() {
    // The seven elements take rows 9001, 9011 and so on to 9061.
    for (size_t i = 0; i < specBuffBase.size(); ++i) {
        // A missing row leaves its base at 0.
        const SkillContent* row = FindSkill(9001 + 10 * static_cast<int32_t>(i));
        if (row) specBuffBase[i] = row->power;
    }
}

bool SkillManager::LoadSkillParamsFromCSV(int32_t id, SkillParam& param) const {
    const SkillContent* row = FindSkill(id);
    // The null test after the assertion still matters wherever a failed assertion does not stop
    // the program.
    DebugUtil::Assert(row != nullptr, "skill row missing");
    if (!row) return false;
    param.id = row->id;
    // The cast accepts any number, so type and use may hold values outside their enums; the
    // queries on kinds allow for that.
    param.type = static_cast<SkillType>(row->type);
    param.use = static_cast<SkillUse>(row->use);
    param.power = row->power;
    param.range = row->range;
    param.count = row->count;
    param.duration = row->duration;
    param.rate = row->rate;
    param.prefab = row->prefab;
    param.meeleSkill = row->meeleType;
    param.subIndex = row->subIndex;
    param.effType = row->effType;
    param.actionSkill = row->actionSkill;
    return true;
}

void SkillManager::LoadSkillInfoFromCSV(SkillTip& tip) const {
    const SkillContent* row = FindSkill(tip.id);
    if (!row) return;
    if (tip.skillIcon) {
        const ::ItemDataManager* items = GameInstance::ItemDataManager();
        tip.skillIcon->sprite = items ? items->LoadSkillIcon(row->icon, tip.id) : engine::Sprite{};
    }
    tip.skillDesc = ContentsManager::Texts ? ContentsManager::Texts->LoadSingleText(row->textId) : std::string();
    // Unsigned so that ids below the first action skill wrap far above the band.
    const bool isAction = static_cast<uint32_t>(row->id) - kFirstActionSkill < kActionSkillCount;
    // 8001 gives 0 and 8499 gives 498, both inside; 8500 gives 499 and 8000 wraps to 4294967295,
    // both outside. The badge is set either way, while the level text is only ever switched off.
    if (tip.actionTag) tip.actionTag->SetEnabled(isAction);
    if (isAction && tip.skillLvT) tip.skillLvT->SetEnabled(false);
}
