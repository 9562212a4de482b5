#pragma once
// A developer target with hit points for the attack test scenes.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

class TestParam : public engine::Behaviour {
public:
    static void DeclareMethods(engine::MethodTable& table);

    void Start() override { curHp = 100; }

    void SetHp(int32_t damage);
    // Also the "AttackCalculate" animation event of the attacking object.
    void AttackCalculate();
    engine::Routine DeadDelay();

    int32_t curHp = 0;
    engine::Ref<engine::SceneObject> curEnemy;
    bool isDead = false;

    FIELDS(curHp, curEnemy, isDead)
};
