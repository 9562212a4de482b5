#pragma once
// The conditions running on one unit: at most one main condition (an on-hit condition,
// a self condition or a group buff or debuff) with its ticks, and five side timers
// (shield, blessing, regeneration, revive countdown, element ring). All timing runs on
// the scaled frame time. Numbers change only through the stat component, states only
// through the behaviour's forced states, looks through the behaviour and the effect
// holder.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderState.h"
#include "skills/SkillHandler.h"
#include "skills/SkillType.h"
#include "units/ConditionData.h"
#include "units/KeptStats.h"
#include "units/UnitFSM.h"

class CharacterParams;
class UnitEffector;

class ConditionHandler : public engine::Behaviour {
public:
    using Effect = engine::Ref<engine::ParticleSystem>;

    void Update() override;

    // Binds the component to its unit once; named units resist on-hit conditions.
    void SetInit(bool named);
    bool GetisRegeneration() const { return isRegen; }
    bool GetIsShield() const { return isShield; }
    bool GetIsUncontrol() const { return isUncontrol; }
    bool CheckPassiveCondition() const { return lastPassiveAction != SkillHandler::ReturnAction::None; }
    bool CheckSelfCondition() const { return lastSelfAction != SkillType::None; }
    bool CheckInRush() const { return lastSelfAction == SkillType::Rush && isUncontrol; }
    bool CheckBuffCondition() const {
        return isBuff && lastSelfAction != SkillType::Getaway && lastSelfAction != SkillType::Fusion;
    }
    bool CheckUncontrolState(UnitFSM::UnControlType type) const;

    // dmg is the power of the attack that inflicts the condition.
    void SetPassiveCondition(int32_t dmg, const ConditionData& cd);
    void SetSelfCondition(SkillType bAction, float bPower, float bDuration, int32_t subType);
    void SetDebuffCondition(SkillType bAction, float bPower, int32_t buffId, float bDuration);
    void SetBuffCondition(SkillType bAction, float bPower, int32_t buffId, float bDuration);
    void SetElementRingBuff(int32_t element, float bPower, float bDuration, bool buff);
    void SetShield(int32_t type, float duration, float power);
    void StopShield();
    void BreakShield();
    void SetBlessing(int32_t type, float power, float duration);
    void SetRegenerate(int32_t amount, int32_t hNum, float hDuration);
    void BreakRegeneration();
    void SetDespell();
    void BreakBuff();
    // The names of the main and self conditions held, and of the element ring of kind
    // `ring` (1 attack, 2 curse; 0 none), joined by "+": what a dispel or break takes off.
    std::string HeldConditions(int32_t ring) const;
    // True when a running rush restarted its tick; with stop the rush ends.
    bool ResetRushTime(bool stop);
    void StopInstanceBuff() { ResetCondition(); }
    void ResetCondition();
    void StopStun();
    void StopBuff();
    void StopRingBuff();
    // Ends the main condition, regeneration, shield and blessing; the ring and the
    // revive countdown run on.
    void ForceResetAllCondition();

    // What the frame's update asks first, side by side.
    bool isRun = false;
    bool isRegen = false;
    bool isShield = false;
    bool isBless = false;
    bool isRevive = false;
    // 0 no ring, 1 element attack ring, 2 element curse ring.
    int32_t ringBuffStep = 0;
    int32_t healAmount = 0;
    int32_t healCount = 0;
    float healTimer = 0.0f;
    float healTick = 0.0f;
    float shieldTimer = 0.0f;
    // 0 none, 1 defence, 2 heal, 3 and 4 attack.
    int32_t blessType = 0;
    float blessTimer = 0.0f;
    Effect blessEff;
    float ringBuffTimer = 0.0f;
    engine::Ref<UnitEffector> uEffect;
    glm::vec4 iceC{0.13f, 0.56f, 0.94f, 1.0f};
    glm::vec4 fireC{0.62f, 0.22f, 0.09f, 1.0f};
    glm::vec4 poisonC{0.14f, 0.56f, 0.06f, 1.0f};
    glm::vec4 curseC{0.26f, 0.03f, 0.85f, 1.0f};
    glm::vec4 blindC{0.92f, 0.92f, 0.52f, 1.0f};
    glm::vec4 slowC{0.11f, 0.9f, 0.72f, 1.0f};
    glm::vec4 redBuffC{0.84f, 0.15f, 0.15f, 1.0f};
    glm::vec4 orangeBuffC{0.85f, 0.5f, 0.13f, 1.0f};
    glm::vec4 greenBuffC{0.37f, 0.86f, 0.13f, 1.0f};
    glm::vec4 yellowBuffC{0.85f, 0.8f, 0.13f, 1.0f};
    Effect ringEff;
    Effect shieldEff;
    // Played at every tick of the main condition.
    Effect ccEff;
    // Played once when the main condition starts, stopped when it ends.
    Effect ccStunEff;
    bool isNamed = false;
    float reviveTimer = 0.0f;
    bool isUncontrol = false;
    bool isBuff = false;
    int32_t conditionEle = 0;
    // Damage per tick; 0 deals nothing.
    int32_t ePower = 0;
    float eDuration = 0.0f;
    int32_t eCount = 0;
    float eTick = 0.0f;
    SkillHandler::ReturnAction lastPassiveAction = SkillHandler::ReturnAction::None;
    float timer = 0.0f;
    int32_t num = 0;
    float buffPower = 0.0f;
    SkillType lastSelfAction = SkillType::None;
    glm::vec3 lastPos{0.0f};
    int32_t rushCheck = 0;
    bool isLoaded = false;

private:
    void InitLoad();
    UnitFSM* Fsm() const;
    CharacterParams* Stats() const;
    bool IsDead() const;
    void StartPassiveLooks(SkillHandler::ReturnAction type, const ConditionData& cd);
    void StartSelfLooks(SkillType bAction, float p, int32_t subType);
    void StartBerserk(float p, int32_t subType);
    // False for a repeated cast, which only restarts the duration.
    bool StartGroupCast(SkillType bAction, float bPower, float bDuration);
    void StartBuffId(int32_t buffId, float p);
    void Tint(const glm::vec4& colour);
    void Untint();
    void Icon(ActionIcon::ActionList kind, bool once);
    void AniSpeed(float v);
    void Layer(int32_t type, float value);
    void Apply(int32_t size);
    void Force(UnitFSM::UnControlType type);
    void PlayStart(engine::ParticleSystem* effect);
    void PlayTick(engine::ParticleSystem* effect);
    static void Recolour(engine::ParticleSystem* effect, glm::vec4 colour);
    void StopRushAttack();
    void StopStartEffect();
    void RunCondition(float dt);
    void RunRegenerate(float dt);
    void RunShield(float dt);
    void RunRevive(float dt);
    void RundAttackBuff(float dt);
    void RunBlessing(float dt);
    bool CheckRushInvalid();

    // The unit's own stats, read by most frames' timers.
    mutable KeptStats ownStats;
};
