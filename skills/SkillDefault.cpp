#include "skills/SkillDefault.h"

#include "core/DebugUtil.h"
#include "units/CharacterParams.h"

const AddBuffParam* SkillDefault::GetBuffType(int32_t buffStep) const {
    if (buffStep < 0 || static_cast<size_t>(buffStep) >= abParam.size()) {
        DebugUtil::LogErrorFormat("{0} has no buff entry {1}", Owner()->Name(), buffStep);
        return nullptr;
    }
    return &abParam[static_cast<size_t>(buffStep)];
}

void SkillDefault::Init(UnitFSM::UnitType type) {
    isReady = true;
    CharacterParams* stats = Owner()->GetComponent<CharacterParams>();
    myParams = stats;
    const bool enemyPlayer = stats && stats->isEnemyPlayer;
    switch (type) {
    case UnitFSM::UnitType::Player:
        isPlayerSide = true;
        break;
    case UnitFSM::UnitType::Companion:
        isPlayerSide = !enemyPlayer;
        break;
    case UnitFSM::UnitType::Monster:
        isPlayerSide = false;
        break;
    }
    targetTag = isPlayerSide ? "Enemy" : "Player";
    if (stats) {
        stats->unitVar = static_cast<uint8_t>(type);
        atkCount = stats->atkCount;
        impRange = stats->atkImpact;
    }
    if (UnitFSM* fsm = Owner()->GetComponent<UnitFSM>()) {
        fsm->tTag = targetTag;
        bulletTr = fsm->GetBulletTransform();
    }
}

void SkillDefault::Keep(engine::SceneObject* target, float speed, const DamageData& damage) {
    curTarget = target;
    attackSpeed = speed;
    attackData = damage;
    hitStatus = (isPlayerSide ? 1 : 0) + damage.benefit * 10;
}

void SkillDefault::SetDefaultAttack(engine::SceneObject* target, float speed, const DamageData& damage) {
    Keep(target, speed, damage);
}

void SkillDefault::SetSkillA(engine::SceneObject* target, float speed, const DamageData& damage, int32_t) {
    Keep(target, speed, damage);
}

void SkillDefault::SetSkillSelfAttack(float speed, const DamageData& damage, int32_t) {
    Keep(Owner(), speed, damage);
}

void SkillDefault::SetSkillSelfRange(engine::SceneObject* target, float speed, const DamageData& damage, int32_t) {
    Keep(target, speed, damage);
}

void SkillDefault::SetBuffTarget(const DamageData& damage, int32_t) { Keep(Owner(), 0.0f, damage); }

void SkillDefault::SetPassiveAction(engine::SceneObject* target, const DamageData& damage) {
    (void)target;
    (void)damage;
}
