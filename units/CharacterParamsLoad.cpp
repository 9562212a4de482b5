// What the player-side and monster loaders share: the skill executor, the skill
// slots and the head-up display.
#include <vector>

#include "core/DebugUtil.h"
#include "engine/physics/Collider.h"
#include "skills/SkillDefault.h"
#include "skills/SkillHandler.h"
#include "units/CharacterParams.h"
#include "units/UnitInfo.h"

void CharacterParams::ReadyExecutor() {
    // One executor per unit, also when the object is loaded again.
    if (!Owner()->GetComponent<SkillDefault>()) Owner()->AddComponent<SkillDefault>();
}

void CharacterParams::AppendExtSkills(const std::vector<int32_t>& ids, const std::vector<int32_t>& levels) {
    if (ids.empty()) return;
    skills.insert(skills.end(), ids.begin(), ids.end());
    skLevs.insert(skLevs.end(), levels.begin(), levels.end());
}

void CharacterParams::AddSkillSlots(bool direct) {
    std::vector<std::pair<int32_t, int32_t>> picked;
    for (size_t i = 0; i < skills.size(); ++i) {
        if (skills[i] == 0) continue;
        if (i >= skLevs.size()) {
            DebugUtil::LogErrorFormat("{0}: skill {1} has no level; no slot made", Owner()->Name(), skills[i]);
            continue;
        }
        picked.emplace_back(skills[i], skLevs[i]);
    }
    for (size_t i = 0; i < picked.size(); ++i) Owner()->AddComponent<SkillHandler>();
    const auto slots = Owner()->GetComponents<SkillHandler>();
    // The object's slots in order; the new ones are the last.
    const size_t first = slots.size() - picked.size();
    for (size_t i = 0; i < picked.size(); ++i) slots[first + i]->InitSkill(picked[i].first, picked[i].second, direct);
}

void CharacterParams::SetHeadUp() {
    UnitInfo* info = uInfo.Get();
    const auto* capsule = Owner()->GetComponent<engine::CapsuleCollider>();
    if (info) info->SetHeadUpInfo("", capsule ? capsule->radius : 0.0f, capsule ? capsule->height : 0.0f);
    if (!isStealth) return;
    // After the head-up set-up, which shows the bar of every unnamed unit.
    engine::SceneObject* bar = info && info->hpFront ? info->hpFront->Owner()->Parent() : nullptr;
    if (bar) bar->SetActive(false);
    Owner()->SetTag("Untagged");
}
