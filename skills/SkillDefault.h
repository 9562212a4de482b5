#pragma once
// The skill executor of a unit: its side and target tag, the attack records it hands
// to the unit's effects, and the on-hit conditions of direct blows. For now the side
// set-up and the hand-over points that the unit controls call; the effects launch
// once the skill actors exist.
#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "units/AddBuffParam.h"
#include "units/DamageData.h"
#include "units/UnitFSM.h"

class CharacterParams;

class SkillDefault : public engine::Behaviour {
public:
    // Binds the unit's stats and gives the unit the other side's tag.
    void Init(UnitFSM::UnitType type);
    void InitEffector(engine::SceneObject* effect) { effector = effect; }
    void SetStrongType(int8_t type, float power) {
        strongType = type;
        strongPower = power;
    }

    // The buff entries of the unit's buff skills, in the order the slots were made.
    void SetAddBuffParam(const AddBuffParam& param) { abParam.push_back(param); }
    int32_t GetCurrentBuffIndex() const { return static_cast<int32_t>(abParam.size()) - 1; }
    // Null (and logged) for an index this executor never handed out.
    const AddBuffParam* GetBuffType(int32_t buffStep) const;

    // Attack hand-overs: the record and its hit status are kept for the effect's hits.
    virtual void SetDefaultAttack(engine::SceneObject* target, float speed, const DamageData& damage);
    virtual void SetSkillA(engine::SceneObject* target, float speed, const DamageData& damage, int32_t effectIndex);
    virtual void SetSkillSelfAttack(float speed, const DamageData& damage, int32_t effectIndex);
    virtual void SetSkillSelfRange(engine::SceneObject* target, float speed, const DamageData& damage,
                                   int32_t effectIndex);
    virtual void SetBuffTarget(const DamageData& damage, int32_t effectId);
    // Applies the record's condition to the target.
    virtual void SetPassiveAction(engine::SceneObject* target, const DamageData& damage);

    bool isReady = false;
    bool isPlayerSide = false;
    const char* targetTag = "";
    int32_t atkCount = 0;
    float impRange = 0.0f;
    int8_t strongType = 0;
    float strongPower = 0.0f;
    engine::Ref<CharacterParams> myParams;
    engine::Ref<engine::SceneObject> effector;
    engine::Ref<engine::SceneObject> bulletTr;
    // The attack being delivered by an effect.
    engine::Ref<engine::SceneObject> curTarget;
    DamageData attackData;
    int32_t hitStatus = 0;
    float attackSpeed = 0.0f;
    std::vector<AddBuffParam> abParam;

private:
    void Keep(engine::SceneObject* target, float speed, const DamageData& damage);
};
