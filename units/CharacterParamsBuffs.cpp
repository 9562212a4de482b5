// The element and condition buff layer, the element ring's arrays and heals.
#include <algorithm>
#include <cmath>

#include "units/CharacterParams.h"
#include "units/UnitFSM.h"

namespace {

constexpr int8_t kNoHealSetType = 8;

float SizeFactor(int32_t sizeType)
{
    switch (sizeType) {
    case 1: return 1.3f;
    case 2: return 0.7f;
    case 3: return 1.15f;
    default: return 0.0f;
    }
}

}  // namespace

void CharacterParams::CalElementBuffs(int32_t type, float value)
{
    switch (type) {
    case 1: eBuffs.atkPowerB = value; break;
    case 2: eBuffs.atkSpeedB = value; break;
    case 3: eBuffs.atkRangeB = value; break;
    case 4: eBuffs.atkCriB = std::trunc(value); break;
    case 5: eBuffs.moveSpeedB = value; break;
    case 6: eBuffs.maxHpB = value; break;
    case 7: eBuffs.criDamB = std::trunc(value); break;
    case 8: eBuffs.missB = static_cast<int32_t>(value); break;
    default: break;
    }
}

void CharacterParams::RunElementBuffs(bool reset, int32_t sizeType)
{
    if (reset) {
        eBuffs = InstanceBuffs{};
        Owner()->SetLocalScale(ogScale);
    } else if (const float f = SizeFactor(sizeType); f > 0.0f) {
        Owner()->SetLocalScale(ogScale * f);
    }
    SetInstanceBuffs();
}

void CharacterParams::ResetAttackBuff()
{
    attackElementVar = {};
    defenseElementVar = {};
}

void CharacterParams::SetAttackElementBuff(int32_t index, int32_t percent)
{
    if (index >= 0 && index < kElementCount) attackElementVar[static_cast<size_t>(index)] = percent;
}

void CharacterParams::SetElementDefenseCurse(int32_t index, int32_t percent)
{
    if (index >= 0 && index < kElementCount) defenseElementVar[static_cast<size_t>(index)] = percent;
}

void CharacterParams::SetHeal(int32_t amount)
{
    if (curHp >= maxHp || setType == kNoHealSetType) return;
    int32_t a = amount;
    if (addHealPower != 0.0f) a = static_cast<int32_t>(std::ceil((addHealPower + 1.0f) * static_cast<float>(a)));
    const int32_t before = curHp;
    curHp = std::min(maxHp, curHp + a);
    UnitFSM* fsm = Owner()->GetComponent<UnitFSM>();
    if (fsm) {
        // The whole amount shows, even when capped.
        fsm->ShowDamage(a, kHealStatus);
        fsm->ReportCoreDamage(-(curHp - before));
    }
    UpdateReceiveHeal();
}
