/*
 * Trades hits between test targets: AttackCalculate damages the TestParam on `curEnemy`, and SetHp
 * starts DeadDelay when the points run out.
 */
#include "core/TestParam.h"

#include <string>

#include "core/DebugUtil.h"
#include "engine/loop/Random.h"
#include "engine/physics/Collider.h"

void TestParam::DeclareMethods(engine::MethodTable& table) {
    table.Add("AttackCalculate", &TestParam::AttackCalculate);
    table.Add("DeadDelay", &TestParam::DeadDelay);
}

void TestParam::SetHp(int32_t damage) {
    curHp -= damage + engine::Random::Range(0, 20);
    // Zero still counts as alive: 10 points and damage 10 survive a roll of 0, but die on 1.
    if (curHp >= 0) {
        DebugUtil::Log("CurHp : " + std::to_string(curHp));
        return;
    }
    DebugUtil::Log("Target Dead!");
    isDead = true;
    // Collisions end now; the object stays active three more seconds.
    if (auto* capsule = Owner()->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
    StartRoutine(DeadDelay());
}

void TestParam::AttackCalculate() {
    if (!curEnemy) return;
    if (auto* target = curEnemy->GetComponent<TestParam>()) target->SetHp(10);
}

engine::Routine TestParam::DeadDelay() {
    co_await engine::Seconds(3.0f);
    Owner()->SetActive(false);
}
