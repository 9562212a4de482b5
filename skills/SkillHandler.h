#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "skills/SkillParam.h"
#include "skills/SkillType.h"
#include "skills/SkillUse.h"

class CharacterParams;
class SimpleSpawner;
class ConditionData;
struct DamageData;

// One skill slot of a unit: the numbers a skill-table row and the unit's skill level
// give the unit logic and the executor, and the on-hit condition of its hits.
class SkillHandler : public engine::Behaviour {
public:
    enum class ReturnAction : int32_t {
        None = 0,
        Burn = 1,
        Freeze = 2,
        Stun = 3,
        Blind = 4,
        Curse = 5,
        Fear = 6,
        Poison = 7,
        Getaway = 8,
        Spawn = 9,
        DrainBlood = 10,
        Knockback = 11,
        Slow = 12,
        DefenseDown = 13,
        HealDown = 14,
        AttackDown = 15,
        NearSight = 16,
        PullUp = 17,
    };

    // The on-hit action that an action record's id band selects.
    static ReturnAction ActionOfRecord(int32_t actionId);
    // The on-hit action a passive skill type arms the unit's attacks with; None for
    // any other type.
    static ReturnAction ActionOfPassive(SkillType type);

    // Trap templates under "Effect/trap/", by trap kind 1 to 7.
    static constexpr const char* kTrapNames[] = {"trapFireA",  "trapIceA",   "trapSpikeA", "trapPoisonA",
                                                 "trapSlowA",  "trapBlindA", "trapCurseA"};

    // An effect name from a table names one template under its folder: no separator,
    // no "..", not empty.
    static bool IsPlainPrefab(std::string_view name);

    SkillHandler();
    ~SkillHandler() override;

    // Copies the skill's record (and its action record), makes its effect object under
    // the world's effect container and sets the slot up; sid 0 does nothing.
    void InitSkill(int32_t sid, int32_t lv, bool isDirect);

    // Copies use and type, fills the on-hit condition, derives the numbers for the use
    // and hands the slot to its unit; false when the use fires nothing (not handed on).
    bool SetSkillType();
    // The same with the unit's change id given: a packed number, monster id times 10
    // plus a count per level.
    bool SetSkillType(int32_t changeId);

    void SetAdditionalAction();
    void SetSkillOnceStart();
    void SetSkillOnceLive();
    void SetSkillOnceDistance();
    void SetSkillOnceDead();
    void SetSkillRepeatAttack();
    void SetSkillRepeatTime();
    void SetSkillRepeatTimeTrigger();
    void SetSkillRepeatCount() {}

    // A trap of kind subIndex at pos; other kinds lay nothing.
    void SetSpawnTrap(glm::vec3 pos, const DamageData& trapDmg, bool isEnemy);
    // Monsters that replace this unit (SkillHandlerChanges.cpp); each ends the unit.
    void SetChangeAvoidCaveMonster();
    void SetChangeMonsterSelf();
    void SetChangeMonsterDecomposition();
    void SetChangeMonsterFusion();
    void SetChangeMonsterSpawn();
    // Servant monsters at pos; the unit stays.
    void SetServantMonsterSpawn(glm::vec3 pos);

    SkillType sType = SkillType::None;
    SkillUse sUse = SkillUse::None;
    int32_t subIndex = 0;
    int32_t count = 0;
    float power = 0.0f;
    float range = 0.0f;
    float duration = 0.0f;
    float tick = 0.0f;
    float rate = 0.0f;
    int32_t targetNum = 0;
    int32_t effectId = -1;
    int32_t meeleId = 0;
    bool isDirectSkill = false;
    std::shared_ptr<ConditionData> cData;
    SkillParam sParam;
    SkillParam aParam;

private:
    CharacterParams* Unit() const;
    // The unit's change id from its monster row; 0 without a unit.
    int32_t LookupChangeId() const;
    void SetSpawnFromChange();
    void SetShieldNumbers();
    void SetSelfBless();
    void SetBerserkOrGetaway(bool repeat);
    // Binds the slot's effect object to the executor and keeps its index.
    void PrepareEffect();
    // The executor's spawn-on-hit flag, on the unit's object or its children.
    void MarkSpawnBullet();
    void InitServantSummoner();
    // A simple spawner made at `at` under the effect container; null when it cannot be.
    SimpleSpawner* MakeSpawner(glm::vec3 at) const;
    void ForceKill() const;
    void SilentKill() const;

    int32_t changeId = 0;
};
