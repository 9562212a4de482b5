#pragma once
// The numbers of one unit: identity, stats, hit points, element, passive on-hit
// condition, shield and blessing values, the buff layers, the skill lists and the
// unit's own damage record. The loaders of DataManager fill the stats; the unit's
// control runs EnterWorld each time the unit is put into the world.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "skills/SkillHandler.h"
#include "skills/SkillUse.h"
#include "units/AddBuffParam.h"
#include "units/DamageData.h"
#include "units/InstanceBuffs.h"

class UnitFSM;
class UnitInfo;
struct SkillParam;

class CharacterParams : public engine::Behaviour {
public:
    static constexpr int kElementCount = 5;

    int32_t unitId = 0;
    // A plant id for owned plants, else the unit id.
    int64_t plantId = 0;
    int32_t defStep = 0;
    int32_t level = 0;
    int8_t rank = 0;
    // 1 fire, 2 water, 3 earth, 4 holy, 5 dark, 0 neutral.
    int32_t element = 0;
    int32_t psvRate = 0;
    int32_t psvSubRate = 0;
    // 0 means no passive condition.
    int32_t psvCount = 0;
    float psvDuration = 0.0f;
    float psvPower = 0.0f;
    SkillHandler::ReturnAction psvAction = SkillHandler::ReturnAction::None;
    AddBuffParam aBuffParam;
    bool skillLoaded = false;
    int32_t curHp = 0;
    int32_t maxHp = 0;
    glm::vec3 ogScale{1.0f};
    int32_t shieldType = 0;
    int32_t shieldAmount = 0;
    float shieldPower = 0.0f;
    float defensePower = 0.0f;
    float addHealPower = 0.0f;
    float addAttackPower = 0.0f;
    int32_t reviveCount = 0;
    int8_t forceConditionStep = 0;
    // Indexed by element - 1.
    std::array<int32_t, kElementCount> attackElementVar{};
    std::array<int32_t, kElementCount> defenseElementVar{};
    int32_t atkPower = 0;
    int32_t forcePower = 0;
    int32_t cost = 0;
    float attackRange = 0.0f;
    float blindRange = 0.0f;
    float sightRange = 0.0f;
    // Seconds between attacks.
    float atkSpeed = 0.0f;
    float moveSpeed = 0.0f;
    int32_t atkCount = 0;
    float atkImpact = 0.0f;
    bool atkDirect = false;
    std::string sPrefab;
    int32_t meeleSkill = 0;
    std::vector<int32_t> skills;
    std::vector<int32_t> skLevs;
    // One trigger per skill slot; a fired one-off trigger becomes None.
    std::vector<SkillUse> skUses;
    // The slots in the order their skill type was set.
    std::vector<engine::Ref<SkillHandler>> skhs;
    bool isSkillLock = false;
    bool isMaxLevel = false;
    int32_t missRate = 0;
    int32_t criRate = 0;
    int32_t criDam = 0;
    bool isFlight = false;
    bool isStealth = false;
    bool isNoSkillBomb = false;
    bool noKnockback = false;
    bool isDead = false;
    // 0 the player's avatar, 1 a companion, 2 a monster.
    uint8_t unitVar = 0;
    // 7 for named monsters; 8 takes 40 % of ranged attacks and no heals.
    int8_t setType = 0;
    int32_t shapeType = 0;
    bool isBoss = false;
    bool isElite = false;
    bool isEnemyPlayer = false;
    // 0 for a fighting unit, above 0 for a body shown in the garden editor.
    int32_t editStep = 0;
    uint8_t isBattleStopStep = 0;
    DamageData dd;
    InstanceBuffs eBuffs;
    InstanceBuffs skillBuffs;
    InstanceBuffs homeBuffs;
    InstanceBuffs battleBuffs;
    // Raised once when the unit dies.
    engine::Event<> deadEvent;
    // Raised on every damaging hit that leaves the unit alive.
    engine::Event<> hitEvent;
    // The head-up display: hit-point bar front and back, cast bar.
    engine::Ref<UnitInfo> uInfo;

    // The base numbers the buff layers start from.
    struct BaseStats {
        int32_t atkPower = 0;
        float atkSpeed = 0.0f;
        float atkRange = 0.0f;
        int32_t criRate = 0;
        int32_t criDam = 0;
        float moveSpeed = 0.0f;
        int32_t maxHp = 0;
    };

    void Awake() override;
    void Start() override;

    // Sets up the combat numbers when the unit enters the world.
    virtual void InitParams() {}
    // Recomputes the stats from the buff layers.
    virtual void SetInstanceBuffs() {}
    // Death, or the hit event and the hit-point triggers.
    virtual void UpdateAfterReceiveAttack();
    virtual void UpdateReceiveHeal() {}

    // Hit status codes: a heal, a silent kill, and the hit that forces one.
    static constexpr int32_t kHealStatus = 102;
    static constexpr int32_t kSilentKillStatus = -100;
    static constexpr int32_t kForceKillDamage = 1000000;

    // Damage (CharacterParamsDamage.cpp). `elementValue` is the victim's element plus
    // ten times the curse it carries against the attacker.
    DamageData GetAttackPower(int32_t elementValue, bool isRanged);
    int32_t GetEnemyElementCurse(int32_t attackerElement) const;
    int32_t GetElementCalculate(int32_t attackerElement, int32_t elementValue);
    DamageData GetTrapPower();
    // The one entry of every hit; the attacker may be null.
    void SetEnemyAttack(int32_t damage, int32_t hitStatus, engine::SceneObject* attacker);
    // The damage that reached the hit points, 0 when none.
    int32_t CalHp(int32_t damage);
    void SetSelfAttack(int32_t damage, int32_t sourceElement);
    static int32_t HitStateReverse(int32_t hitStatus);
    // -10 minus the ones digit of the hit's code.
    static int32_t NoDamageStatus(int32_t hitStatus);
    void SetShield(int32_t kind, float power);
    void StopShield();
    void SetShieldPower(float power) { shieldPower = power; }
    void ResetBlessing();
    void SetDefensePower(float power) { defensePower = power; }
    void SetAddHealPower(float power) { addHealPower = power; }
    void SetAddAttackPower(float power) { addAttackPower = power; }

    // Alive again, the skill uses re-armed, then the combat numbers.
    void EnterWorld();
    void ResetElementBuffs() { eBuffs = InstanceBuffs{}; }

    // The skill slots' side (CharacterParamsSkillSetup.cpp): the trigger list, the
    // skills that act at once and the hand-over of the others to the behaviour.
    void ReadySkillAction(SkillHandler* slot);
    void SetAllSkill();
    void ResetSkillAction();
    // SpellHeal and SpellFast slots start the unit's own area spell; a later slot replaces it.
    void StartSpell(const SkillHandler& slot);
    void InitUnitSkillAction(SkillHandler& slot);
    void SetBuffParam(const SkillHandler& slot);
    void RemoveRepeatSkill();
    // Arms the unit's own hits with a passive action, scaled by the record's level.
    void ReadyPassiveAction(SkillHandler::ReturnAction action, const SkillParam& r);
    // The change column of the unit's monster (isMon) or companion row; 0 without one.
    int32_t GetServantId(bool isMon) const;
    void CalPersonalBuff(int32_t type, int32_t value);
    // Where a projectile of the unit lands: its traps and servant monsters go there.
    void SetSpawnBullet(glm::vec3 p);
    // Hit-point, death and distance triggers, heals and revival (CharacterParamsHeal.cpp).
    // The distance to the current target, for the distance-triggered skills.
    void UpdateRecieveDistance(float distance);
    void PlayOnceLiveSkillAction(SkillHandler& slot, int index);
    void PlayTriggerSkillAction(SkillHandler& slot, int index);
    void HealCalculate(float factor);
    void ExtraHealCalculate(int32_t percent);
    void RegenerateCalculate(float factor, int32_t ticks, float duration);
    void RunRevive(int index);
    // The monster changes a forced move ends in, by slot index.
    void RunDecomposition(int index);
    void RunFusion(int index);
    void RunAvoidCave(int index);
    void SetSkillLock() { isSkillLock = true; }

    // The skill, home and battle layers (CharacterParamsBuffs.cpp).
    void CalSkillBuffs(int32_t type, int32_t value);
    void ResetSkillBuffs() { skillBuffs = InstanceBuffs{}; }
    void SetHomeBuffs();
    void SetBattleBuffs();

    // The element and condition layer and the element ring (CharacterParamsBuffs.cpp).
    // Type 1 attack, 2 attack speed, 3 range, 4 critical, 5 move speed, 6 hit points,
    // 7 critical damage, 8 miss.
    void CalElementBuffs(int32_t type, float value);
    // Reset clears the layer and the size; otherwise size kind 1, 2 or 3 scales the body.
    void RunElementBuffs(bool reset, int32_t sizeType);
    void ResetAttackBuff();
    void SetAttackElementBuff(int32_t index, int32_t percent);
    void SetElementDefenseCurse(int32_t index, int32_t percent);
    void BreakForceCondition() { forceConditionStep = 0; }
    void SetHeal(int32_t amount);

    // The hit-point bar over the unit: front back to full length and hidden; or at
    // `hp` with the front at its share, shown only below the maximum.
    void InitHpBarSize();
    void InitHpBarSize(int32_t hp);
    void ShowHpBar(bool show);

    bool CheckMaxHp() const { return curHp == maxHp; }
    // 0 for a dead unit or one at full hit points, else the current hit points.
    int32_t CheckWeakHp() const { return isDead || curHp == maxHp ? 0 : curHp; }

protected:
    // Loading (CharacterParamsLoad.cpp): the skill executor, the extra skills after the
    // row's own, one slot per skill id (`direct` ones fired by the player), and the
    // head-up display set once.
    void ReadyExecutor();
    void AppendExtSkills(const std::vector<int32_t>& ids, const std::vector<int32_t>& levels);
    void AddSkillSlots(bool direct);
    void SetHeadUp();
    // A layer stored in percent: the critical pair as it is, the fractions / 100.
    static InstanceBuffs FromPercent(const InstanceBuffs& stored);
    // Field by field, added in the order given.
    static InstanceBuffs SumLayers(std::initializer_list<const InstanceBuffs*> layers);
    // Folds the summed layers into the numbers from `base`; whole numbers are rounded
    // up (player side) or cut (monsters). Speed, range and interval go to the behaviour.
    void FoldBuffs(const InstanceBuffs& sum, const BaseStats& base, bool roundUp);
    // The bar after a hit or a heal: the front at the hit-point share, hidden when full.
    void ShowHpShare(bool hideWhenFull);
    UnitFSM* Fsm() const;
    // Null (and logged) for an index without a slot.
    SkillHandler* SlotAt(int index) const;

private:
    // A shield, a blessing or a self condition through the unit's condition engine.
    void ShieldFor(const SkillHandler& slot, float duration);
    void SelfCondition(const SkillHandler& slot, float duration);
    // A slot's hit record: the attack, the unit's element, the slot's range and condition.
    DamageData SlotHit(const SkillHandler& slot, int32_t attack) const;
    // The death explosion of an Explosion or Bomb slot, from the body's first child.
    void PlayExplosion(const SkillHandler& slot, int32_t attack);
    // The slot keeps firing as a repeating buff.
    void TurnIntoBuffSlot(SkillHandler& slot);
    // Writes the passive on-hit condition into the damage record's condition.
    void CopyPassive();
    void EndShield();
};
