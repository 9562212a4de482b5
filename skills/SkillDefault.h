#pragma once
// The skill executor of a unit: it owns the unit's effect launchers (the basic attack's
// and one per skill), starts their launches when the unit attacks or fires a skill, and
// turns every hit a launcher reports back into damage, misses, strong-type bonuses and
// on-hit conditions (SkillDefaultHits.cpp). It also holds the unit's buff entries and
// runs their plays (SkillDefaultBuffs.cpp, SkillDefaultGroups.cpp), the rush and the
// death explosion, and keeps the looping actors (SkillDefaultRush.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/object/Room.h"
#include "engine/object/SceneObject.h"
#include "engine/routine/Routine.h"
#include "units/AddBuffParam.h"
#include "units/DamageData.h"
#include "units/UnitFSM.h"

class CharacterParams;
class SkillAction;

// An effect object made by a skill slot before the executor knew its unit.
struct SkillWait {
    engine::Ref<engine::SceneObject> sObj;
    // 0 or less: the unit's own element.
    int32_t sEff = 0;
};

class SkillDefault : public engine::Behaviour {
public:
    static constexpr float kHitPause = 0.15f;
    // The slots' effect objects are bound this long after the first one queues.
    static constexpr float kBindDelay = 0.5f;
    static constexpr float kRushPause = 0.35f;

    // Set-up: the side and tag from the unit kind, the unit's blow count and impact.
    void Init(UnitFSM::UnitType ut);
    // The effect objects live in the world's effect container, not under the unit: they
    // go with it. A pooled unit is only switched off and keeps them.
    void OnDestroy() override;
    void InitEffector(engine::SceneObject* obj);
    // Binds a skill's effect object; before Init it is queued and bound 0.5 s later.
    // Returns the index the slot's launches use.
    int32_t InitSkillAEffector(engine::SceneObject* obj, int32_t effType);
    void WaitInitEffector();
    // The delayed binding of every queued effect object, in order.
    void InitSkillAEffector();
    // A blow of d by `caster` on `victim`: ceil((1 + power) x d) when the victim is of set
    // type `type`, else d; a raised blow is logged.
    static int32_t StrongBlow(const engine::SceneObject& caster, const UnitFSM* victim, int8_t type, float power,
                              int32_t d);
    void SetStrongType(int8_t type, float power) {
        strongPower = power;
        strongType = type;
    }
    bool CheckSpawnBullet() const { return useSpawnBullet; }
    void SetUseSpawnBullet() { useSpawnBullet = true; }
    // Ends the running rush routines at their next pass.
    void StopRushAttack() { isRush = false; }
    // One leg of a rush: a new routine hits around the unit every 0.35 s until the rush
    // ends; the routines of earlier legs keep running beside it.
    void PlayRushAttack();
    void PlayExplosionAttack(glm::vec3 tPos, int32_t count, const DamageData& dd);
    engine::Routine RushAttackPlay(float rushRange);
    engine::Routine ExplosionAttackPlay(glm::vec3 tPos, DamageData dd);
    void AddLoopActor(engine::SceneObject* actor, bool isBuff);
    void RemoveLoopActor(engine::SceneObject* actor);
    void AllLoopStop();
    void LoopProtectStop();
    // The heal a unit of another element gets.
    static int32_t ReduceHealAmount(int32_t power);

    // The buff entries of the unit's buff skills, in the order the slots were made.
    // Entries of past lives stay (shots in flight name theirs by position).
    void SetAddBuffParam(const AddBuffParam& param) {
        engine::RoomForOne(abParam, 16);
        abParam.push_back(param);
    }
    int32_t GetCurrentBuffIndex() const { return static_cast<int32_t>(abParam.size()) - 1; }
    // Null (and logged) for an index this executor never handed out.
    const AddBuffParam* GetBuffType(int32_t buffStep) const;

    // Launches. Virtual so that the unit tests can record what their units hand over.
    virtual void SetDefaultAttack(engine::SceneObject* target, float speed, const DamageData& dd);
    virtual void SetSkillA(engine::SceneObject* target, float speed, const DamageData& dd, int32_t bulletId);
    virtual void SetSkillSelfAttack(float speed, const DamageData& dd, int32_t bulletId);
    virtual void SetSkillSelfRange(engine::SceneObject* target, float speed, const DamageData& dd,
                                   int32_t bulletId);
    virtual void SetBuffTarget(const DamageData& dd, int32_t effectId);
    // Applies entry `step` around `target`; nothing for no target or an unknown entry.
    void SetBuffSkill(int32_t step, engine::SceneObject* target);
    bool CheckSpawnArea(int32_t step) const;

    // The group plays of entry `step`, centred on curTarget.
    void CountHealPlay(int32_t step);
    void GroupHealPlay(int32_t step);
    void TargetHealPlay(int32_t step);
    void GroupDebuffPlay(int32_t step);
    void GroupBuffPlay(int32_t step);
    void GroupElementBuffPlay(int32_t step);
    void GroupElementCursePlay(int32_t step);
    void GroupDespellPlay(int32_t step);
    void GroupAntiBuffPlay(int32_t step);
    void GroupAntiShieldPlay(int32_t step);
    void GroupAntiRegenerationPlay(int32_t step);
    void GroupShieldPlay(int32_t step);
    void GroupBlessingPlay(int32_t step, int32_t subType, bool enemy);

    // Hit entries, called by the launchers for every hit their actors score.
    void PlayDefaultAttack(int32_t count, engine::SceneObject* hitTarget, const DamageData& dd);
    void PlaySkillAttack(int32_t count, engine::SceneObject* hitTarget, const DamageData& dd);
    void PlayDefaultLocalAttack(int32_t count, glm::vec3 tPos, const DamageData& dd);
    void PlaySkillLocalAttack(int32_t count, glm::vec3 tPos, const DamageData& dd);
    // The on-hit condition of dd on one hit unit.
    virtual void SetPassiveAction(engine::SceneObject* pTarget, const DamageData& dd);

    engine::Routine DefaultAttackPlay(DamageData dd);
    engine::Routine DefaultGroupAttackPlay(bool isDefault, DamageData dd);
    engine::Routine LocalAttackPlay(glm::vec3 tPos, DamageData dd, bool isDefault);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("InitSkillAEffector", static_cast<void (SkillDefault::*)()>(&SkillDefault::InitSkillAEffector));
    }

    std::vector<AddBuffParam> abParam;
    engine::Ref<CharacterParams> myParams;
    engine::Ref<engine::SceneObject> myEffect;
    std::vector<engine::Ref<engine::SceneObject>> skillEffA;
    std::vector<SkillWait> skillObj;
    bool useWait = false;
    bool isInit = false;
    engine::Ref<engine::SceneObject> bulletTr;
    std::string tTag;
    bool isPlayer = false;
    engine::Ref<engine::SceneObject> curTarget;
    engine::Ref<CharacterParams> curMonParam;
    int32_t dmgCount = 0;
    float dmgRange = 0.0f;
    int32_t actorCount = 0;
    int32_t atkPower = 0;
    int32_t hitStatus = 0;
    float delay = kHitPause;
    int8_t strongType = 0;
    float strongPower = 0.0f;
    bool useSpawnBullet = false;
    bool isRush = false;
    // The attack delay of the latest launch; recorded, no effect on the hits.
    float attackSpeed = 0.0f;
    float rushDelay = kRushPause;
    engine::Ref<engine::SceneObject> loopProtect;
    std::vector<engine::Ref<engine::SceneObject>> loopBuffs;

private:
    // The launch fields every attack launch overwrites.
    void Keep(engine::SceneObject* target, float speed, const DamageData& dd);
    void LaunchAt(engine::SceneObject* target, float speed, const DamageData& dd, int32_t bulletId);
    // The launcher at a slot's index; null (logged) when it is not bound (yet).
    SkillAction* BoundLauncher(int32_t bulletId) const;
    int32_t OwnElement() const;
    void BindLauncher(engine::SceneObject* obj, int32_t eff);
    // Per-hit damage: base over the launch's hits and the attack's blows, at least 1;
    // 0 when either count is 0 (such an attack deals nothing).
    int32_t SplitPower(int32_t base) const;
    // One victim's hit in pass `pass`; false for a miss. `d` may grow by a forced step.
    // The passes of an area hit, every living unit of the target tag in the sphere.
    engine::Routine AreaPasses(glm::vec3 centre, float radius, int32_t d, DamageData dd);
    int32_t StatusOf(const DamageData& dd) const { return (isPlayer ? 1 : 0) + dd.benefit * 10; }
    bool HitVictim(engine::SceneObject* victim, CharacterParams& stats, int32_t& d, int32_t pass,
                   const DamageData& dd, float knockRange, glm::vec3 knockPos);
    // d, raised by the strong-type bonus when the victim is of the strong type.
    int32_t StrongDamage(const UnitFSM* victimFsm, int32_t d) const;
    void SelfCondition(SkillType type, float power, float duration, int32_t subType);
    void RunBuffType(int32_t step, const AddBuffParam& e);
    void RunSelfBuff(int32_t step, const AddBuffParam& e);
    engine::SceneObject* BuffTargetOf(const AddBuffParam& e);
    // The heal of h on a unit of element `el`.
    int32_t ElementHeal(int32_t h, int32_t el) const;
};
