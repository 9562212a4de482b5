// The buff layers and their folding into the numbers, the element ring's arrays,
// heals and the hit-point bar.
#include <algorithm>
#include <cmath>

#include "core/GameInstance.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "skills/SelfBuffEffect.h"
#include "stage/BalanceReport.h"
#include "units/CharacterParams.h"
#include "units/UnitEffector.h"
#include "units/UnitFSM.h"
#include "units/UnitInfo.h"

namespace {

constexpr int8_t kNoHealSetType = 8;

// The 0 for an unknown kind means "leave the size alone"; RunElementBuffs tests for it.
float SizeFactor(int32_t sizeType)
{
    switch (sizeType) {
    case 1: return 1.3f;
    case 2: return 0.7f;
    case 3: return 1.15f;
    default: return 0.0f;
    }
}

// A melee unit's reach never grows with range buffs.
constexpr float kMeleeRange = 2.0f;
// Without this floor, an attack speed buff of 1 or more would bring the interval to zero or below.
constexpr float kMinAttackInterval = 0.1f;

// 10.2 becomes 11 when rounding up and 10 when cut; -2.5 becomes -2 either way.
int32_t Whole(float v, bool roundUp) { return static_cast<int32_t>(roundUp ? std::ceil(v) : std::trunc(v)); }

void SetShown(engine::Component* part, bool show)
{
    if (part) part->Owner()->SetActive(show);
}

void ScaleFront(engine::Component* front, float share)
{
    if (!front) return;
    glm::vec3 s = front->Owner()->LocalScale();
    s.x = share;
    front->Owner()->SetLocalScale(s);
}

}  // namespace

UnitFSM* CharacterParams::Fsm() const { return Owner()->GetComponent<UnitFSM>(); }

// Replaces the stored value, where CalSkillBuffs adds to it. The stats do not change until
// SetInstanceBuffs runs, as RunElementBuffs does at its end.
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
        // Scales from the size recorded in Start, not the current one, so running kind 1 twice
        // still gives 1.3 times and not 1.69.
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
    // An index outside 0 to 4 is ignored, which also covers the -1 that a neutral element gives.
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
    // Rounded up: a heal of 10 with a blessing of 0.25 gives 12.5, so 13.
    if (addHealPower != 0.0f) a = static_cast<int32_t>(std::ceil((addHealPower + 1.0f) * static_cast<float>(a)));
    // A heal blessing below -1 would turn the heal into damage without a death check.
    if (a <= 0) return;
    const int32_t before = curHp;
    curHp = std::min(maxHp, curHp + a);
    // Reports the gain after the cap: 13 healed at 95 of 100 hit points counts as 5.
    if (curHp > before) BalanceReport::Heal(*Owner(), curHp - before, curHp);
    UnitFSM* fsm = Owner()->GetComponent<UnitFSM>();
    if (fsm) {
        // The whole amount shows, even when capped.
        fsm->ShowDamage(a, kHealStatus);
        // Negative because the call takes damage; only the hit points really gained are passed.
        fsm->ReportCoreDamage(-(curHp - before));
    }
    UpdateReceiveHeal();
}

// Adds one skill's bonus to the skill layer, so several skills stack until ResetSkillBuffs. An
// unknown type returns before the effect mark and the report. The stats themselves are not
// recomputed here.
void CharacterParams::CalSkillBuffs(int32_t type, int32_t value)
{
    using Tag = DataManager::BuffsTag;
    // A value of 25 adds 0.25 to a multiplying stat, but 25 whole points to the critical pair,
    // which FoldBuffs adds and does not multiply.
    const float part = static_cast<float>(value) / 100.0f;
    Tag mark = Tag::atkPower;
    switch (type) {
    case 1: skillBuffs.atkPowerB += part; mark = Tag::atkPower; break;
    case 2: skillBuffs.atkSpeedB += part; mark = Tag::atkSpeed; break;
    case 3: skillBuffs.atkRangeB += part; mark = Tag::atkRange; break;
    case 4: skillBuffs.atkCriB += static_cast<float>(value); mark = Tag::atkCri; break;
    case 5: skillBuffs.moveSpeedB += part; mark = Tag::moveSpeed; break;
    case 6: skillBuffs.maxHpB += part; mark = Tag::maxHp; break;
    case 7: skillBuffs.criDamB += static_cast<float>(value); mark = Tag::CriDamage; break;
    default: return;
    }
    const UnitFSM* fsm = Fsm();
    if (fsm && fsm->uEffect && fsm->uEffect->selfBuffController) fsm->uEffect->selfBuffController->SetSelfBuff(mark);
    BalanceReport::Condition("SpecBuff", *Owner());
}

void CharacterParams::SetHomeBuffs()
{
    const ::DataManager* data = GameInstance::DataManager();
    const InstanceBuffs h = data ? data->GetHomeBuffs() : InstanceBuffs{};
    // The farm keeps hundredths of a percent, and whole percent for the critical pair.
    homeBuffs.atkPowerB = h.atkPowerB * 0.0001f;
    // A stored 2500 becomes 0.25, a quarter more.
    homeBuffs.atkSpeedB = h.atkSpeedB * 0.0001f;
    homeBuffs.atkRangeB = h.atkRangeB * 0.0001f;
    homeBuffs.moveSpeedB = h.moveSpeedB * 0.0001f;
    homeBuffs.maxHpB = h.maxHpB * 0.0001f;
    // The critical pair stays in points, so a stored 300 becomes 3.
    homeBuffs.atkCriB = h.atkCriB * 0.01f;
    homeBuffs.criDamB = h.criDamB * 0.01f;
}

void CharacterParams::SetBattleBuffs()
{
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    battleBuffs = FromPercent(items ? items->GetBattleBuffs() : InstanceBuffs{});
}

InstanceBuffs CharacterParams::FromPercent(const InstanceBuffs& stored)
{
    InstanceBuffs b;
    b.atkCriB = stored.atkCriB;
    b.criDamB = stored.criDamB;
    b.atkPowerB = stored.atkPowerB * 0.01f;
    b.atkSpeedB = stored.atkSpeedB * 0.01f;
    b.atkRangeB = stored.atkRangeB * 0.01f;
    b.moveSpeedB = stored.moveSpeedB * 0.01f;
    b.maxHpB = stored.maxHpB * 0.01f;
    return b;
}

// missB is left out, because FoldBuffs takes the miss rate from eBuffs alone. The pointers must
// not be null. The order can matter: float sums may differ in the last digit, and rounding up can
// turn that into a whole point.
InstanceBuffs CharacterParams::SumLayers(std::initializer_list<const InstanceBuffs*> layers)
{
    InstanceBuffs sum;
    for (const InstanceBuffs* layer : layers) {
        sum.atkPowerB += layer->atkPowerB;
        sum.atkSpeedB += layer->atkSpeedB;
        sum.atkRangeB += layer->atkRangeB;
        sum.atkCriB += layer->atkCriB;
        sum.criDamB += layer->criDamB;
        sum.moveSpeedB += layer->moveSpeedB;
        sum.maxHpB += layer->maxHpB;
    }
    return sum;
}

// Starts from the base numbers each time, so repeated folds do not compound. Layers add before
// multiplying: 0.25 and 0.25 give 1.5 times the base, not 1.5625.
void CharacterParams::FoldBuffs(const InstanceBuffs& sum, const BaseStats& base, bool roundUp)
{
    atkPower = Whole((1.0f + sum.atkPowerB) * static_cast<float>(base.atkPower), roundUp);
    criRate = base.criRate + Whole(sum.atkCriB, roundUp);
    criDam = base.criDam + Whole(sum.criDamB, roundUp);
    // Taken before maxHp is overwritten, to keep the unit's share of health: 50 of 100 with a 0.5
    // bonus on a base of 100 becomes 75 of 150. A unit with no maximum yet starts full.
    const float share = maxHp > 0 ? static_cast<float>(curHp) / static_cast<float>(maxHp) : 1.0f;
    maxHp = Whole((1.0f + sum.maxHpB) * static_cast<float>(base.maxHp), roundUp);
    // The floor of 1 keeps a lowered maximum or a cut fraction from leaving zero hit points.
    curHp = std::max(1, std::min(maxHp, Whole(share * static_cast<float>(maxHp), roundUp)));
    missRate = eBuffs.missB;
    UnitFSM* fsm = Fsm();
    if (!fsm) return;
    // The base is an interval in seconds, so a speed buff shortens it: 2 s with 0.25 becomes 1.5
    // s.
    fsm->attackDelay = std::max(kMinAttackInterval, base.atkSpeed * (1.0f - sum.atkSpeedB));
    if (base.atkRange > kMeleeRange) {
        fsm->attackDistance = base.atkRange * (1.0f + sum.atkRangeB);
        // Sight must reach at least as far as the attack. It only grows here, so a later, shorter
        // range leaves it wide.
        fsm->sightDistance = std::max(fsm->sightDistance, fsm->attackDistance);
    }
    // A unit with base speed 0 gets no speed from buffs.
    if (base.moveSpeed > 0.0f) {
        fsm->moveSpeed = base.moveSpeed * (1.0f + sum.moveSpeedB);
        fsm->ResetAgentSpeed();
    }
}

void CharacterParams::ShowHpBar(bool show)
{
    UnitInfo* info = uInfo.Get();
    if (!info) return;
    SetShown(info->hpFront.Get(), show);
    SetShown(info->hpBack.Get(), show);
}

void CharacterParams::InitHpBarSize()
{
    if (uInfo) ScaleFront(uInfo->hpFront.Get(), 1.0f);
    ShowHpBar(false);
}

// Also stores hp as the current hit points, unclamped, so callers should pass at most maxHp or the
// front grows past full length.
void CharacterParams::InitHpBarSize(int32_t hp)
{
    curHp = hp;
    const float share = maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 1.0f;
    if (uInfo) ScaleFront(uInfo->hpFront.Get(), share);
    ShowHpBar(hp < maxHp);
}

void CharacterParams::ShowHpShare(bool hideWhenFull)
{
    const float share = maxHp > 0 ? static_cast<float>(curHp) / static_cast<float>(maxHp) : 1.0f;
    // At full health the front's length is not rewritten, and without hideWhenFull the bar stays
    // as it was. Below that, 30 of 120 scales the front to 0.25.
    if (share >= 1.0f) {
        if (hideWhenFull) ShowHpBar(false);
        return;
    }
    ShowHpBar(true);
    if (uInfo) ScaleFront(uInfo->hpFront.Get(), share);
}
