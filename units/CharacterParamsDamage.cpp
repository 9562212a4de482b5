// The arithmetic of one hit: the attacker's roll and the victim's single entry for
// damage taken. Single precision in the order written; cut is toward zero.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/GameInstance.h"
#include "core/formulas/GameUtil.h"
#include "engine/loop/Random.h"
#include "player/DataManager.h"
#include "stage/BalanceReport.h"
#include "units/CharacterParams.h"
#include "units/ConditionHandler.h"
#include "units/UnitFSM.h"

namespace {

constexpr int32_t kEven = 2;
constexpr int32_t kStrong = 3;
constexpr int32_t kWeak = 1;
constexpr int32_t kCriticalStep = 3;
constexpr float kRangedPenalty = 0.4f;

// Percent added to an attack: attacker element 1 to 5 by rows, victim element 0 to 5.
constexpr std::array<std::array<int32_t, 6>, 5> kElementTable{{
    {0, 0, -50, 50, 0, -20},
    {0, 50, 0, -50, 0, -20},
    {0, -50, 50, 0, 0, -20},
    {0, 0, 0, 0, 0, 70},
    {0, 0, 0, 0, 30, 0},
}};

// Element 0 and anything above the count fail here, so a value that passes is fit for use as an
// index after subtracting 1.
bool IsElement(int32_t element) { return element >= 1 && element <= CharacterParams::kElementCount; }

// a × percent × 0.01, the product formed as an integer first, then cut.
int32_t Percent(int32_t a, int32_t percent)
{
    // Widened before the multiply, since 30,000,000 × 150 is 4.5 billion and would overflow 32
    // bits.
    const int64_t product = static_cast<int64_t>(a) * percent;
    return static_cast<int32_t>(static_cast<float>(product) * 0.01f);
}

// In C++ the remainder keeps the sign of the status, so the absolute value makes -13 yield 3.
int32_t OnesDigit(int32_t status) { return std::abs(status % 10); }

UnitFSM* BehaviourOf(const CharacterParams& param)
{
    engine::SceneObject* owner = param.Owner();
    return owner ? owner->GetComponent<UnitFSM>() : nullptr;
}

}  // namespace

// Packs two numbers into one for GetElementCalculate, which splits them again: element 2 with a
// curse of 30 becomes 302. The element must stay a single digit for this to hold. A zero or
// negative curse leaves the bare element.
int32_t CharacterParams::GetEnemyElementCurse(int32_t attackerElement) const
{
    // A curse exists only against the five elements.
    const int32_t curse = IsElement(attackerElement) ? defenseElementVar[static_cast<size_t>(attackerElement - 1)] : 0;
    return curse >= 1 ? element + 10 * curse : element;
}

// Returns the percent to add and, as a side effect, leaves the matching grade in dd.benefit, which
// GetAttackPower and SetSelfAttack read straight afterwards. Attacker element 1 against 302 gives
// 30 from the curse and -50 from the table, so -20 and a weak grade when the unit has no element
// buff.
int32_t CharacterParams::GetElementCalculate(int32_t attackerElement, int32_t elementValue)
{
    const int32_t curse = elementValue / 10;
    const int32_t victim = elementValue % 10;
    // An attacker without an element ignores the victim's curse as well as the table.
    if (attackerElement <= 0) {
        dd.benefit = kEven;
        return 0;
    }
    // An attacker above 5 has no table row and no element buff.
    int32_t sum = curse;
    if (IsElement(attackerElement)) {
        const size_t row = static_cast<size_t>(attackerElement - 1);
        // The check also covers a negative remainder, which a negative elementValue would produce.
        if (victim >= 0 && victim <= kElementCount) sum += kElementTable[row][static_cast<size_t>(victim)];
        sum += attackElementVar[row];
    }
    dd.benefit = sum > 0 ? kStrong : (sum < 0 ? kWeak : kEven);
    return sum;
}

// With atkPower 200, a bonus of 50 and criDam 50, the base is 300, a critical adds 100, and an
// addAttackPower of 0.5 lifts the 400 to 600.
DamageData CharacterParams::GetAttackPower(int32_t elementValue, bool isRanged)
{
    const int32_t bonus = GetElementCalculate(element, elementValue);
    int32_t a = atkPower;
    if (isRanged) a = static_cast<int32_t>(static_cast<float>(a) * kRangedPenalty);
    // Drawn on every roll, critical or not, so a battle replays from its seed.
    const int32_t draw = engine::Random::Range(0, 100);
    int32_t damage = Percent(a, bonus + 100);
    if (draw < criRate) {
        // Shifts the grades 1 to 3 up to 4 to 6, so one number carries both the element result and
        // the critical.
        dd.benefit += kCriticalStep;
        // The critical share is taken from the attack before the element bonus, though after the
        // ranged penalty.
        damage += Percent(a, criDam);
    }
    if (addAttackPower != 0.0f) damage = static_cast<int32_t>(std::ceil((addAttackPower + 1.0f) * static_cast<float>(damage)));
    // A bonus below -100 makes the damage negative; a rolled hit still carries at least 1.
    dd.power = std::max(damage, 1);
    CopyPassive();
    return dd;
}

// Makes no element calculation, so dd.benefit keeps what the last one left. A negative attack
// becomes 1, but zero stays zero.
DamageData CharacterParams::GetTrapPower()
{
    dd.power = atkPower < 0 ? 1 : atkPower;
    CopyPassive();
    return dd;
}

// The condition block is created on first need and refilled in place afterwards. Without a passive
// count, dd.cData is left as it was.
void CharacterParams::CopyPassive()
{
    if (psvCount <= 0) return;
    if (!dd.cData) dd.cData = std::make_shared<ConditionData>();
    ConditionData& c = *dd.cData;
    c.addType = psvAction;
    c.power = psvPower;
    c.duration = psvDuration;
    c.count = psvCount;
    c.rate = psvRate;
    c.subRate = psvSubRate;
}

// Applies defense, then the shield, and returns what was actually taken from curHp. It may leave
// curHp below zero; SetEnemyAttack uses that overshoot before UpdateAfterReceiveAttack resets it.
int32_t CharacterParams::CalHp(int32_t damage)
{
    int32_t d = damage;
    if (defensePower != 0.0f) {
        // A negative defensePower is used directly as the rate and raises the damage: -0.25 turns
        // 100 into 125.
        const float rate = defensePower < 0.0f ? defensePower : GameUtil::CalDefenseReduceRate(defensePower);
        d = static_cast<int32_t>(std::ceil((1.0f - rate) * static_cast<float>(d)));
    }
    switch (shieldType) {
    case 0:
    // Kind 3 lets the full damage through here; its reflection happens in SetEnemyAttack.
    case 3:
        curHp -= d;
        return d;
    case 1: {
        shieldAmount -= d;
        if (shieldAmount > 0) {
            BalanceReport::ShieldAbsorbs(*Owner(), d);
            return 0;
        }
        // Must be read before EndShield, which zeroes shieldAmount. A shield of 30 hit for 50
        // leaves -20, so 20 reaches the hit points and 30 is reported as absorbed.
        const int32_t excess = -shieldAmount;
        EndShield();
        if (d > excess) BalanceReport::ShieldAbsorbs(*Owner(), d - excess);
        curHp -= excess;
        return excess;
    }
    case 4: {
        // shieldPower is the share held back: at 0.25, a hit of 80 lets 60 through.
        const int32_t through = static_cast<int32_t>((1.0f - shieldPower) * static_cast<float>(d));
        if (d > through) BalanceReport::ShieldAbsorbs(*Owner(), d - through);
        curHp -= through;
        return through;
    }
    default:
        if (d > 0) BalanceReport::ShieldAbsorbs(*Owner(), d);
        return 0;
    }
}

void CharacterParams::EndShield()
{
    shieldType = 0;
    StopShield();
    if (ConditionHandler* handler = Owner() ? Owner()->GetComponent<ConditionHandler>() : nullptr) {
        handler->StopShield();
    }
}

void CharacterParams::SetEnemyAttack(int32_t damage, int32_t hitStatus, engine::SceneObject* attacker)
{
    // Keeps the death skills and deadEvent to one run per life, even if a death skill leads to
    // another hit on this unit. RunRevive clears the flag.
    if (isDead) return;
    UnitFSM* fsm = BehaviourOf(*this);
    const DataManager* data = GameInstance::DataManager();
    // Leaves before CalHp, so the hit uses up no shield either.
    if (unitVar == 0 && data && data->IsGodBody) {
        if (fsm) fsm->ShowDamage(0, NoDamageStatus(hitStatus));
        return;
    }
    const int32_t d = CalHp(damage);
    BalanceReport::Hit(*Owner(), attacker, d, curHp);
    if (d > 0) {
        // A core reports only the hit points it had.
        if (fsm) fsm->ReportCoreDamage(curHp < 0 ? d + curHp : d);
        // Has to follow the core report: with 30 hit points and a hit of 50, curHp is -20 and the
        // report is 30, but this call sets curHp back to 0.
        UpdateAfterReceiveAttack();
        if (hitStatus == kSilentKillStatus) return;
        if (fsm) {
            fsm->ShowDamage(d, hitStatus);
            fsm->ShowHitEffect(hitStatus);
        }
    } else if (fsm) {
        fsm->ShowDamage(d, NoDamageStatus(hitStatus));
    }
    // No attacker goes with the reflected hit, so it never comes back.
    if (shieldType == 3 && attacker) {
        if (auto* other = attacker->GetComponent<CharacterParams>()) {
            other->SetEnemyAttack(static_cast<int32_t>(shieldPower * static_cast<float>(d)), HitStateReverse(hitStatus), nullptr);
        }
    }
}

// Uses the plain element, so the unit's own curses do not count. A source element 1 on element 3
// turns 100 into 150 without an element buff, with grade 3 and thus status 30 or 31.
void CharacterParams::SetSelfAttack(int32_t damage, int32_t sourceElement)
{
    const int32_t bonus = GetElementCalculate(sourceElement, element);
    const int32_t d = Percent(damage, bonus + 100);
    const int32_t status = dd.benefit * 10 + (unitVar > 1 ? 1 : 0);
    SetEnemyAttack(d, status, nullptr);
}

// Keeps the tens and flips the ones digit, so 31 becomes 30 and 30 becomes 31.
int32_t CharacterParams::HitStateReverse(int32_t hitStatus)
{
    return hitStatus / 10 * 10 + (hitStatus % 10 == 0 ? 1 : 0);
}

// Drops the grade and keeps the ones digit below -10: status 31 gives -11.
int32_t CharacterParams::NoDamageStatus(int32_t hitStatus) { return -10 - OnesDigit(hitStatus); }

// CalHp draws on shieldAmount only for kind 1. The share that kinds 3 and 4 need is stored
// separately by ShieldFor.
void CharacterParams::SetShield(int32_t kind, float power)
{
    shieldType = kind;
    shieldAmount = static_cast<int32_t>(static_cast<float>(atkPower) * power);
}

void CharacterParams::StopShield()
{
    shieldType = 0;
    shieldAmount = 0;
    shieldPower = 0.0f;
}

void CharacterParams::ResetBlessing()
{
    defensePower = 0.0f;
    addHealPower = 0.0f;
    addAttackPower = 0.0f;
}

