/*
 * Connects a unit's effect objects to their launchers, passes attacks on to them and applies the
 * condition that a hit carries. Init has to settle the side and the stats before a launcher is
 * bound, because binding hands both the side and the element over. Skill effects that arrive
 * earlier wait in skillObj and move to skillEffA by a delayed call. The index given out for a
 * skill effect later selects its launcher. A launch first records its fields on the executor, then
 * runs the launcher from bulletTr.
 */
#include "skills/SkillDefault.h"

#include <algorithm>
#include <vector>

#include "engine/memory/Kept.h"
#include "engine/object/World.h"

#include "core/DebugUtil.h"
#include "skills/SkillAction.h"
#include "skills/SkillKinds.h"
#include "stage/BalanceReport.h"
#include "units/CharacterParams.h"
#include "units/ConditionHandler.h"

const AddBuffParam* SkillDefault::GetBuffType(int32_t buffStep) const {
    if (buffStep < 0 || static_cast<size_t>(buffStep) >= abParam.size()) {
        DebugUtil::LogErrorFormat("{0} has no buff entry {1}", Owner()->Name(), buffStep);
        return nullptr;
    }
    // The pointer leads into abParam and dangles once SetAddBuffParam makes the vector grow, so
    // copy the entry before running anything that may add one.
    return &abParam[static_cast<size_t>(buffStep)];
}

void SkillDefault::Init(UnitFSM::UnitType ut) {
    // From here on InitSkillAEffector binds a new object at once instead of queueing it.
    isInit = true;
    CharacterParams* stats = Owner()->GetComponent<CharacterParams>();
    myParams = stats;
    const bool enemyPlayer = stats && stats->isEnemyPlayer;
    uint8_t unitVar = 0;
    switch (ut) {
    case UnitFSM::UnitType::Player:
        isPlayer = true;
        break;
    case UnitFSM::UnitType::Companion:
        // A companion follows its master's side. With isEnemyPlayer set it is not on the player's
        // side, so its target tag becomes "Player"; without stats it counts as the player's.
        isPlayer = !enemyPlayer;
        unitVar = 1;
        break;
    case UnitFSM::UnitType::Monster:
        isPlayer = false;
        unitVar = 2;
        break;
    }
    tTag = isPlayer ? "Enemy" : "Player";
    if (stats) {
        stats->unitVar = unitVar;
        dmgCount = stats->atkCount;
        dmgRange = stats->atkImpact;
    }
    delay = kHitPause;
    if (UnitFSM* fsm = Owner()->GetComponent<UnitFSM>()) {
        // The state machine gets the same tag as the executor, so both look for the same side.
        fsm->SetTargetTag(tTag);
        bulletTr = fsm->GetBulletTransform();
    }
}

// Gives 0 until Init has found the stats.
int32_t SkillDefault::OwnElement() const { return myParams ? myParams->element : 0; }

void SkillDefault::BindLauncher(engine::SceneObject* obj, int32_t eff) {
    SkillAction* launcher = obj ? obj->GetComponent<SkillAction>() : nullptr;
    if (!launcher) {
        // A failed binding is only logged. The object keeps its place in skillEffA, so the indices
        // of the other skills don't shift.
        DebugUtil::LogError(fmt::format("skill effect {0} has no launcher", obj ? obj->Name() : "(none)"));
        return;
    }
    launcher->InitController(Owner(), isPlayer, eff);
    launcher->ReportBound();
}

void SkillDefault::OnDestroy() {
    engine::KeptList<engine::SceneObject*> owned;
    const auto keep = [&owned](engine::SceneObject* obj) {
        // An object bound through the queue is in both skillObj and skillEffA, so duplicates are
        // dropped to destroy it once.
        if (obj && std::find(owned.begin(), owned.end(), obj) == owned.end()) owned.push_back(obj);
    };
    keep(myEffect.Get());
    for (const engine::Ref<engine::SceneObject>& e : skillEffA) keep(e.Get());
    for (const SkillWait& w : skillObj) keep(w.sObj.Get());
    for (engine::SceneObject* obj : owned) engine::Destroy(obj);
    myEffect = nullptr;
    skillEffA.clear();
    skillObj.clear();
}

void SkillDefault::InitEffector(engine::SceneObject* obj) {
    // A unit loaded again gets a new basic-attack effect; the old one would stay behind.
    if (engine::SceneObject* old = myEffect.Get(); old && old != obj) engine::Destroy(old);
    myEffect = obj;
    BindLauncher(obj, OwnElement());
}

// Before Init the returned index is the position in the queue. It matches the later position in
// skillEffA only if that list is still empty when the queue is bound, since the binding appends in
// queue order.
int32_t SkillDefault::InitSkillAEffector(engine::SceneObject* obj, int32_t effType) {
    if (isInit) {
        skillEffA.emplace_back(obj);
        BindLauncher(obj, effType > 0 ? effType : OwnElement());
        return static_cast<int32_t>(skillEffA.size()) - 1;
    }
    skillObj.push_back(SkillWait{obj, effType});
    // Must come before useWait is set: the call is scheduled only while the flag is false, so the
    // first queued object schedules it and later ones join the same run.
    WaitInitEffector();
    useWait = true;
    return static_cast<int32_t>(skillObj.size()) - 1;
}

void SkillDefault::WaitInitEffector() {
    // The name must match the one registered in DeclareMethods, which selects the overload without
    // parameters.
    if (!useWait) Invoke("InitSkillAEffector", kBindDelay);
}

void SkillDefault::InitSkillAEffector() {
    for (const SkillWait& wait : skillObj) {
        // The own element is looked up now, not at queueing, when the stats were not yet known.
        // The queue is not emptied afterwards, so a second run would append everything again.
        BindLauncher(wait.sObj.Get(), wait.sEff > 0 ? wait.sEff : OwnElement());
        skillEffA.push_back(wait.sObj);
    }
}

void SkillDefault::Keep(engine::SceneObject* target, float speed, const DamageData& dd) {
    curTarget = target;
    curMonParam = target ? target->GetComponent<CharacterParams>() : nullptr;
    attackSpeed = speed;
    atkPower = dd.atkPower;
    // The side goes in the units and the benefit in the tens: a player-side unit with benefit 2
    // gets 21.
    hitStatus = StatusOf(dd);
}

// An effect still waiting in the queue counts as out of range here. Null also comes back, without
// a log line, when the object is gone or has no SkillAction.
SkillAction* SkillDefault::BoundLauncher(int32_t bulletId) const {
    if (bulletId < 0 || static_cast<size_t>(bulletId) >= skillEffA.size()) {
        DebugUtil::LogWarning(fmt::format("skill effect {0} not bound; launch skipped", bulletId));
        return nullptr;
    }
    engine::SceneObject* obj = skillEffA[static_cast<size_t>(bulletId)].Get();
    return obj ? obj->GetComponent<SkillAction>() : nullptr;
}

void SkillDefault::SetDefaultAttack(engine::SceneObject* target, float speed, const DamageData& dd) {
    Keep(target, speed, dd);
    SkillAction* launcher = myEffect ? myEffect->GetComponent<SkillAction>() : nullptr;
    if (!launcher) return;
    // The basic attack always lands with the unit's own impact radius.
    DamageData own = dd;
    own.impRange = dmgRange;
    launcher->RunEffect(curTarget.Get(), bulletTr.Get(), true, own);
}

void SkillDefault::LaunchAt(engine::SceneObject* target, float speed, const DamageData& dd, int32_t bulletId) {
    // Recorded even if no launcher is found, so the current target changes although nothing is
    // launched.
    Keep(target, speed, dd);
    if (SkillAction* launcher = BoundLauncher(bulletId)) {
        launcher->RunEffect(curTarget.Get(), bulletTr.Get(), false, dd);
    }
}

void SkillDefault::SetSkillA(engine::SceneObject* target, float speed, const DamageData& dd, int32_t bulletId) {
    LaunchAt(target, speed, dd, bulletId);
}

void SkillDefault::SetSkillSelfRange(engine::SceneObject* target, float speed, const DamageData& dd,
                                     int32_t bulletId) {
    LaunchAt(target, speed, dd, bulletId);
}

// Doesn't go through Keep: the launcher gets the caster as its target, while curTarget and
// curMonParam stay those of the previous launch.
void SkillDefault::SetSkillSelfAttack(float speed, const DamageData& dd, int32_t bulletId) {
    attackSpeed = speed;
    atkPower = dd.atkPower;
    hitStatus = StatusOf(dd);
    if (SkillAction* launcher = BoundLauncher(bulletId)) launcher->RunEffect(Owner(), bulletTr.Get(), false, dd);
}

void SkillDefault::SetPassiveAction(engine::SceneObject* pTarget, const DamageData& dd) {
    using A = SkillHandler::ReturnAction;
    if (!pTarget || !dd.cData) return;
    const ConditionData& c = *dd.cData;
    UnitFSM* fsm = pTarget->GetComponent<UnitFSM>();
    ConditionHandler* conditions = pTarget->GetComponent<ConditionHandler>();
    const std::string_view kind = ActionName(c.addType);
    BalanceReport::Skill(kind, *Owner(), pTarget);
    // The kinds the condition entry takes report their own landing.
    if (c.addType == A::Knockback || c.addType == A::PullUp || c.addType == A::DefenseDown ||
        c.addType == A::HealDown || c.addType == A::AttackDown) {
        BalanceReport::Condition(kind, *pTarget);
    }
    switch (c.addType) {
    case A::DrainBlood:
        // Heals the attacker, not the unit hit, by a share of the damage power. The cast drops the
        // fraction: a share of 0.25 of 150 is 37.5 and heals 37.
        if (myParams) myParams->SetHeal(static_cast<int32_t>(c.power * static_cast<float>(dd.power)));
        break;
    case A::Knockback:
        if (fsm) fsm->SetKnockBack(c.knockPos, c.knockRange);
        break;
    case A::DefenseDown:
    case A::HealDown:
    case A::AttackDown: {
        // DefenseDown becomes 1 and the other two follow by their distance from it in the enum, so
        // reordering the enum changes which blessing is set. The power is negated below: a
        // condition of 0.2 arrives as a blessing of -0.2.
        const int32_t kind = static_cast<int32_t>(c.addType) - static_cast<int32_t>(A::DefenseDown) + 1;
        if (conditions) conditions->SetBlessing(kind, -c.power, c.duration);
        break;
    }
    case A::NearSight: {
        const CharacterParams* stats = pTarget->GetComponent<CharacterParams>();
        // Only ranged units are worth blinding.
        if (conditions && stats && stats->attackRange > 2.5f) conditions->SetPassiveCondition(0, c);
        break;
    }
    case A::PullUp:
        if (fsm) fsm->SetPullUp(Owner()->Position());
        break;
    default:
        if (conditions) conditions->SetPassiveCondition(dd.atkPower, c);
        break;
    }
}
