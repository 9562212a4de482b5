// A slot's set-up from its record and what it lays in the world: its effect object,
// the spawn-on-hit flag, the servant summoner and the traps.
#include <iterator>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/nav/NavAgent.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "skills/SkillAction.h"
#include "skills/SkillDefault.h"
#include "skills/SkillHandler.h"
#include "skills/SkillKinds.h"
#include "skills/SkillManager.h"
#include "skills/SpawnServant.h"
#include "stage/BalanceReport.h"
#include "stage/GameManager.h"
#include "units/CharacterParams.h"
#include "units/DamageData.h"
#include "units/UnitFSM.h"

namespace {

// Compared with the record's effect name before the name test and the template load, so a melee
// swing never looks for an effect template.
constexpr const char* kMeleeEffect = "skill_meele";
constexpr float kServantReach = 1.2f;

// Gives null while there is no game manager; both spawning methods hand the result straight to
// Instantiate as the place to put the new object.
engine::SceneObject* EffectContainer() {
    const GameManager* world = GameManager::instance.Get();
    return world ? world->GetEffContainer() : nullptr;
}

}  // namespace

// The name is appended to "Effect/skill/", so it must stay one name inside that folder: "fire.a"
// passes, while "a/b", "c:x", "..a" and an empty name are refused.
bool SkillHandler::IsPlainPrefab(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// The record is copied first, because PrepareEffect and SetSkillType both work from sParam. An id
// of 0 changes nothing; an id with no record leaves sParam as it was, though isDirectSkill is set
// by then.
void SkillHandler::InitSkill(int32_t sid, int32_t lv, bool isDirect) {
    if (sid == 0) return;
    isDirectSkill = isDirect;
    const ::SkillManager* skills = GameInstance::SkillManager();
    if (!skills || !skills->LoadSkillParamsFromCSV(sid, sParam)) {
        DebugUtil::LogError(fmt::format("skill {0} has no record; slot left empty", sid));
        return;
    }
    // The result is not looked at: when the action skill has no row, aParam keeps its old values
    // and the slot is still set up.
    if (sParam.actionSkill > 0) skills->LoadSkillParamsFromCSV(sParam.actionSkill, aParam);
    // The copy leaves lev alone, so the level is written here, before the set-up that follows.
    sParam.lev = lv;
    PrepareEffect();
    SetSkillType();
}

void SkillHandler::PrepareEffect() {
    // Every early return below leaves -1, which therefore stands for a slot without an effect
    // object.
    effectId = -1;
    if (sParam.prefab.empty()) return;
    if (sParam.prefab == kMeleeEffect) {
        meeleId = sParam.meeleSkill;
        return;
    }
    if (!IsPlainPrefab(sParam.prefab)) {
        DebugUtil::LogError(fmt::format("skill {0}: effect name refused: \"{1}\"", sParam.id, sParam.prefab));
        return;
    }
    const engine::SceneObject* original = engine::Templates::Load("Effect/skill/" + sParam.prefab);
    SkillDefault* executor = Owner()->GetComponent<SkillDefault>();
    if (!original || !executor) {
        DebugUtil::LogError(fmt::format("skill {0}: effect {1} not usable", sParam.id, sParam.prefab));
        return;
    }
    engine::SceneObject* effect = engine::Instantiate(original, EffectContainer());
    // A negative effType is raised to 0; 2 stays 2.
    effectId = executor->InitSkillAEffector(effect, std::max(sParam.effType, 0));
}

void SkillHandler::MarkSpawnBullet() {
    if (SkillDefault* executor = Owner() ? Owner()->GetComponentInChildren<SkillDefault>(true) : nullptr) {
        executor->SetUseSpawnBullet();
    }
}

void SkillHandler::InitServantSummoner() {
    power = 1.0f;
    const engine::NavAgent* agent = Owner() ? Owner()->GetComponent<engine::NavAgent>() : nullptr;
    // An agent of radius 0.5 gives 0.5 + 1.2 = 1.7; an owner without an agent gives 1.2.
    range = (agent ? agent->radius : 0.0f) + kServantReach;
    if (!Owner()) return;
    const CharacterParams* unit = Owner()->GetComponent<CharacterParams>();
    const UnitFSM* fsm = Owner()->GetComponent<UnitFSM>();
    const bool isMon = fsm && fsm->uType == UnitFSM::UnitType::Monster;
    SpawnServant* summoner = Owner()->GetComponent<SpawnServant>();
    // A summoner already on the owner is set up again instead of a second one being added.
    if (!summoner) summoner = Owner()->AddComponent<SpawnServant>();
    // Count 2 at level 3 gives a cap of 2 * 4 = 8 and a half of 4; a cap of 3 halves to 1, since
    // the division drops the rest.
    const int32_t cap = sParam.count * (sParam.lev + 1);
    summoner->Init(unit ? unit->GetServantId(isMon) : 0, cap, 1, cap / 2, range, isMon, unit && unit->isEnemyPlayer);
}

void SkillHandler::SetSpawnTrap(glm::vec3 pos, const DamageData& trapDmg, bool isEnemy) {
    // subIndex counts from 1 and the array from 0, so this test must come before the read of
    // kTrapNames.
    if (subIndex < 1 || subIndex > static_cast<int32_t>(std::size(kTrapNames))) return;
    const std::string name = kTrapNames[subIndex - 1];
    const engine::SceneObject* original = engine::Templates::Load("Effect/trap/" + name);
    if (!original) return;
    engine::SceneObject* trap = engine::Instantiate(original, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), EffectContainer());
    SkillAction* launcher = trap->GetComponent<SkillAction>();
    if (!launcher) {
        DebugUtil::LogError("trap " + name + " has no launcher");
        return;
    }
    launcher->InitController(Owner(), !isEnemy, 1);
    launcher->RunTrap(pos, !isEnemy, trapDmg, duration);
    // Reached only once the launcher has been started, so a trap that could not be laid is not
    // reported.
    BalanceReport::Skill(SkillTypeName(sType), *Owner(), trap);
}
