// The stat side of the skill slots: the trigger list rebuilt at every entry into the
// world, the skills that act at once, the hand-over of the repeating and distance
// skills to the behaviour, and the passive on-hit condition with its level scaling.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/MonsterContents.h"
#include "core/formulas/GameUtil.h"
#include "player/DataManager.h"
#include "skills/SkillDefault.h"
#include "skills/SkillKinds.h"
#include "skills/SkillParam.h"
#include "stage/BalanceReport.h"
#include "skills/SpellAction.h"
#include "units/CharacterParams.h"
#include "units/UnitFSM.h"

namespace {

// What an action reaches at full scaling: power and duration are multipliers that start from 1,
// while rate is an amount added to the skill's own rate, starting from 0.
struct PassiveScale {
    float power;
    float rate;
    float duration;
};

// By on-hit action 1 to 17; the full factors apply from skill level 5.
constexpr std::array<PassiveScale, 17> kPassiveScales{{
    {3.0f, 25.0f, 1.0f}, {2.0f, 30.0f, 1.8f}, {1.0f, 20.0f, 2.0f}, {1.0f, 40.0f, 2.0f}, {1.0f, 15.0f, 2.0f},
    {1.0f, 40.0f, 2.0f}, {2.5f, 30.0f, 1.0f}, {1.0f, 0.0f, 1.0f},  {1.0f, 0.0f, 1.0f},  {3.0f, 30.0f, 1.0f},
    {1.0f, 50.0f, 1.0f}, {1.0f, 50.0f, 2.0f}, {0.95f, 40.0f, 1.0f}, {2.5f, 50.0f, 1.0f}, {1.8f, 40.0f, 1.0f},
    {0.9f, 50.0f, 1.0f}, {2.5f, 50.0f, 1.0f},
}};

// The table starts at action 1, hence the shift by one. An action outside it gets neutral values:
// power and duration unchanged and nothing added to the rate.
PassiveScale ScaleOf(SkillHandler::ReturnAction action) {
    const int32_t i = static_cast<int32_t>(action);
    if (i < 1 || i > static_cast<int32_t>(kPassiveScales.size())) return {1.0f, 0.0f, 1.0f};
    return kPassiveScales[static_cast<size_t>(i - 1)];
}

// The clamp holds the result at b however far t goes past 1.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Picks the slots that the behaviour has to run by itself. Skills waiting for death or a low
// hit-point share are left out; they stay in skUses until a hit sets them off.
bool HandedToBehaviour(const SkillHandler& s) {
    return s.sUse == SkillUse::RepeatTime || s.sUse == SkillUse::OnceDistance || s.sType == SkillType::Ghost ||
           s.sType == SkillType::SearchType || s.sType == SkillType::StrongType;
}

// Digits of the leader text from the ones up: buff types taking power, range, duration.
void SetLeaderDigits(const SkillHandler& s) {
    ::DataManager* data = GameInstance::DataManager();
    if (!data || s.subIndex <= 0) return;
    const std::array<float, 3> values{s.power, s.range, s.duration};
    // With subIndex 312, buff type 2 takes the power, 1 the range and 3 the duration. With 31 only
    // power and range are used, and digits past the third are ignored.
    int32_t rest = s.subIndex;
    for (float value : values) {
        if (rest == 0) break;
        data->SetLeaderBuffs(rest % 10, value);
        rest /= 10;
    }
}

}  // namespace

// The order of these calls fixes each slot's index, which skUses and the Run methods rely on.
void CharacterParams::ReadySkillAction(SkillHandler* slot) { skhs.emplace_back(slot); }

// The reset comes first because it rebuilds skUses and applies the immediate skills. A bomb
// therefore goes off before any slot is handed to the behaviour.
void CharacterParams::SetAllSkill() {
    ResetSkillAction();
    for (const engine::Ref<SkillHandler>& ref : skhs) {
        if (SkillHandler* slot = ref.Get(); slot && HandedToBehaviour(*slot)) InitUnitSkillAction(*slot);
    }
}

// Restores every trigger from the slot's own setting, so skills spent or removed earlier are armed
// again.
void CharacterParams::ResetSkillAction() {
    skUses.clear();
    bool bomb = false;
    for (const engine::Ref<SkillHandler>& ref : skhs) {
        SkillHandler* s = ref.Get();
        // A vanished slot still gets an entry, since the two lists are matched by index.
        skUses.push_back(s ? s->sUse : SkillUse::None);
        if (!s) continue;
        switch (s->sType) {
        case SkillType::SpecBuff:
            BalanceReport::Skill(SkillTypeName(s->sType), *Owner(), Owner());
            CalSkillBuffs(s->subIndex, static_cast<int32_t>(s->power));
            break;
        case SkillType::LeaderBuff:
            BalanceReport::Skill(SkillTypeName(s->sType), *Owner(), nullptr);
            SetLeaderDigits(*s);
            break;
        case SkillType::PersonalBuff:
            BalanceReport::Skill(SkillTypeName(s->sType), *Owner(), Owner());
            CalPersonalBuff(s->subIndex, static_cast<int32_t>(s->power));
            break;
        // Refilled here and counted down by RunRevive.
        case SkillType::Revive: reviveCount = s->count; break;
        case SkillType::Bomb: bomb = true; break;
        case SkillType::SpellHeal:
        case SkillType::SpellFast: StartSpell(*s); break;
        default: break;
        }
    }
    // After the whole list: the death triggers of every slot are armed when it blows.
    if (bomb) SetEnemyAttack(kForceKillDamage, kSilentKillStatus, nullptr);
}

// Needs a SpellAction already present on the unit; it is not added here, and without one the skill
// is logged and dropped.
void CharacterParams::StartSpell(const SkillHandler& slot) {
    SpellAction* spell = Owner()->GetComponent<SpellAction>();
    if (!spell) {
        DebugUtil::LogError(fmt::format("unit {0} has a spell skill but no spell on \"{1}\"", unitId, Owner()->Name()));
        return;
    }
    const std::string& tag = Owner()->Tag();
    if (slot.sType == SkillType::SpellHeal) {
        // A healing spell carries a finished amount, rounded up from forcePower, and no duration.
        // The other kind passes the slot's raw power together with its duration.
        const float value = std::ceil(slot.power * static_cast<float>(forcePower));
        spell->SetSpell(SpellAction::SpellType::RangeHeal, tag, slot.tick, slot.count, slot.range, value, 0.0f);
    } else {
        spell->SetSpell(SpellAction::SpellType::RangeFast, tag, slot.tick, slot.count, slot.range, slot.power,
                        slot.duration);
    }
}

// Maps a slot to the kind of behaviour that runs it. Kinds going through the buff helper need the
// executor's parameters filled first; the others are registered with the flag false and leave
// aBuffParam alone. A type not listed is ignored even if its use is repeating.
void CharacterParams::InitUnitSkillAction(SkillHandler& slot) {
    using K = UnitFSM::UnitSkillType;
    UnitFSM* fsm = Fsm();
    if (!fsm) return;
    const auto buff = [&](K kind) {
        SetBuffParam(slot);
        fsm->SetUnitSkill(slot, kind, true);
    };
    const bool repeat = slot.sUse == SkillUse::RepeatTime;
    const bool distance = slot.sUse == SkillUse::OnceDistance;
    switch (slot.sType) {
    case SkillType::RangeHeal:
    case SkillType::Shield:
    case SkillType::Bless:
    case SkillType::SpawnServant:
    case SkillType::RangeDebuff:
    case SkillType::RangeBuff:
    case SkillType::RangeDespell:
    case SkillType::ElementAttackBuff:
    case SkillType::ElementDefenseCurse: buff(K::Buff); break;
    case SkillType::Ghost: fsm->SetUnitSkill(slot, K::Ghost, false); break;
    case SkillType::Dash:
    case SkillType::TeleportDash:
        // A repeating dash also depends on distance, so it gets its own kind, while a repeating
        // teleport dash runs as a plain buff.
        if (repeat) buff(slot.sType == SkillType::Dash ? K::RepeatDistance : K::Buff);
        if (distance) fsm->SetUnitSkill(slot, K::DistanceCheck, false);
        break;
    case SkillType::SearchType: fsm->SetSearchType(static_cast<int8_t>(slot.subIndex), slot.power); break;
    case SkillType::StrongType: fsm->SetStrongType(static_cast<int8_t>(slot.subIndex), slot.power); break;
    case SkillType::SpawnCheckDistance: fsm->SetUnitSkill(slot, K::DistanceCheck, false); break;
    case SkillType::AddAttack: fsm->SetUnitSkill(slot, K::Attack, false); break;
    case SkillType::AddAttackDash: buff(K::AttackDash); break;
    default: break;
    }
}

// Overwrites the unit's one parameter block and passes it to the executor if there is one. The
// same power goes in twice: as a heal amount scaled by forcePower and cut, and as the raw factor.
// Power 0.5 with forcePower 90 gives 45 and 0.5.
void CharacterParams::SetBuffParam(const SkillHandler& slot) {
    aBuffParam.type = slot.sType;
    aBuffParam.buffSubId = slot.subIndex;
    aBuffParam.healPower = static_cast<int32_t>(slot.power * static_cast<float>(forcePower));
    aBuffParam.buffPower = slot.power;
    aBuffParam.buffRange = slot.range;
    aBuffParam.castCycle = slot.tick;
    aBuffParam.targetNum = slot.targetNum;
    if (SkillDefault* executor = Owner()->GetComponent<SkillDefault>()) executor->SetAddBuffParam(aBuffParam);
}

// Changes only the trigger list. The slots keep their own use, so the next ResetSkillAction brings
// the repeating skills back.
void CharacterParams::RemoveRepeatSkill() {
    std::replace(skUses.begin(), skUses.end(), SkillUse::RepeatTime, SkillUse::None);
}

void CharacterParams::ReadyPassiveAction(SkillHandler::ReturnAction action, const SkillParam& r) {
    const PassiveScale scale = ScaleOf(action);
    // Whole-number division makes this a step rather than a slope: levels 1 to 4 give 0, level 5
    // gives 1, and higher results are clamped in Lerp.
    const float t = static_cast<float>((r.lev - 1) / 4);
    psvAction = action;
    psvCount = r.count;
    psvDuration = static_cast<float>(r.duration) * 0.1f * Lerp(1.0f, scale.duration, t);
    psvRate = r.rate + static_cast<int32_t>(std::ceil(Lerp(0.0f, scale.rate, t)));
    psvSubRate = r.range;
    psvPower = static_cast<float>(r.power) * 0.01f * Lerp(1.0f, scale.power, t);
}

// Monsters and companions have separate tables, so the caller must say which one unitId belongs
// to. Zero means that the table or the row was not found.
int32_t CharacterParams::GetServantId(bool isMon) const {
    if (isMon) {
        const MonsterContents* monsters = ContentsManager::Monsters();
        const MonsterContent* row = monsters ? monsters->GetContent(unitId) : nullptr;
        return row ? row->change : 0;
    }
    const CompanionContents* companions = ContentsManager::Companions();
    const CompanionContent* row = companions ? companions->GetContent(unitId) : nullptr;
    return row ? row->change : 0;
}

void CharacterParams::CalPersonalBuff(int32_t type, int32_t value) {
    if (type != 1) return;
    UnitFSM* fsm = Fsm();
    if (!fsm) return;
    const int32_t before = fsm->revengeRate;
    // Replaces the rate instead of adding to it, so running the reset again does not pile it up.
    fsm->revengeRate = value;
    BalanceReport::Condition(SkillTypeName(SkillType::PersonalBuff), *Owner(),
                             fmt::format("revenge rate {} to {}", before, value));
}

// Tests the slot's own use, not skUses, and clears nothing, so each call spawns again for every
// matching slot.
void CharacterParams::SetSpawnBullet(glm::vec3 p) {
    for (const engine::Ref<SkillHandler>& ref : skhs) {
        SkillHandler* slot = ref.Get();
        if (!slot || slot->sUse != SkillUse::OnceStart) continue;
        if (slot->sType == SkillType::SpawnBullet) {
            BalanceReport::Skill(SkillTypeName(slot->sType), *Owner(), nullptr);
            slot->SetServantMonsterSpawn(p);
            continue;
        }
        if (slot->sType != SkillType::SpawnTrap) continue;
        // The trap's attack is fixed at this moment from the current forcePower; later changes to
        // the unit do not alter this value.
        const DamageData trap = SlotHit(*slot, static_cast<int32_t>(slot->power * static_cast<float>(forcePower)));
        slot->SetSpawnTrap(GameUtil::GetPositionAtTerrain(p), trap, isEnemyPlayer);
    }
}
