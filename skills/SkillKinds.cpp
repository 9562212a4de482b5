/*
 * Answers questions about a skill kind from one constant table with a row for each kind. The name,
 * the working uses and the variant range all come from the same row through Find, so they cannot
 * drift apart. The on-hit actions and the kinds that make monsters are listed separately, in
 * ActionName and UsesChangeMonster, and need their own entry when a kind is added. Numbers read
 * from data may match no row, and each query has an answer for that case. Nothing here changes at
 * run time, so the calls may come in any order.
 */
#include "skills/SkillKinds.h"

#include <array>
#include <utility>

namespace {

using T = SkillType;
using U = SkillUse;

// One table row. Places in uses that a kind does not need are filled with None, which HasBehaviour
// passes over; both ends of sub belong to the range.
struct Kind {
    T type;
    std::string_view name;
    std::array<U, 3> uses;
    SubIndexRange sub;
};

constexpr U X = U::None;

// The uses whose derivation gives the kind its numbers; the rest leave the slot idle.
constexpr std::array<Kind, 52> kKinds{{
    {T::None, "None", {X, X, X}, {0, 0}},
    {T::PassivePoison, "PassivePoison", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassiveDrainBlood, "PassiveDrainBlood", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassiveBurn, "PassiveBurn", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassiveFreeze, "PassiveFreeze", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassiveStun, "PassiveStun", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassiveBlind, "PassiveBlind", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassiveCurse, "PassiveCurse", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassiveFear, "PassiveFear", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassiveSlow, "PassiveSlow", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassiveDefenseDown, "PassiveDefenseDown", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassiveHealDown, "PassiveHealDown", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassiveAttackDown, "PassiveAttackDown", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassiveNearSight, "PassiveNearSight", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassivePullUp, "PassivePullUp", {U::RepeatAttack, X, X}, {0, 0}},
    {T::PassiveKnockback, "PassiveKnockback", {U::RepeatAttack, X, X}, {0, 0}},
    {T::SpecBuff, "SpecBuff", {U::OnceStart, X, X}, {1, 7}},
    {T::LeaderBuff, "LeaderBuff", {U::OnceStart, X, X}, {1, 999}},
    {T::Heal, "Heal", {U::OnceLive, U::RepeatTimeTrigger, X}, {1, 2}},
    {T::RangeHeal, "RangeHeal", {U::RepeatTime, X, X}, {1, 3}},
    {T::Shield, "Shield", {U::OnceLive, U::RepeatTime, U::RepeatTimeTrigger}, {1, 4}},
    {T::Bless, "Bless", {U::OnceLive, U::RepeatTime, U::RepeatTimeTrigger}, {1, 4}},
    {T::PersonalBuff, "PersonalBuff", {U::OnceStart, X, X}, {1, 1}},
    {T::Berserk, "Berserk", {U::OnceLive, U::RepeatTimeTrigger, X}, {0, 9}},
    {T::Ghost, "Ghost", {U::OnceStart, X, X}, {0, 0}},
    {T::Dash, "Dash", {U::OnceDistance, U::RepeatTime, X}, {0, 0}},
    {T::Getaway, "Getaway", {U::OnceLive, U::RepeatTimeTrigger, X}, {0, 3}},
    {T::Fusion, "Fusion", {U::OnceLive, X, X}, {0, 0}},
    {T::Revive, "Revive", {U::OnceDead, X, X}, {0, 0}},
    {T::Decomposition, "Decomposition", {U::OnceDead, X, X}, {0, 0}},
    {T::Rush, "Rush", {U::OnceLive, U::RepeatTimeTrigger, X}, {0, 9}},
    {T::TeleportDash, "TeleportDash", {U::OnceDistance, U::RepeatTime, X}, {0, 0}},
    {T::SearchType, "SearchType", {U::OnceStart, X, X}, {1, 9}},
    {T::StrongType, "StrongType", {U::OnceStart, X, X}, {1, 9}},
    {T::Explosion, "Explosion", {U::OnceDead, X, X}, {0, 0}},
    {T::Bomb, "Bomb", {U::OnceDead, X, X}, {0, 0}},
    {T::SpellHeal, "SpellHeal", {U::RepeatTime, X, X}, {0, 0}},
    {T::SpellFast, "SpellFast", {U::RepeatTime, X, X}, {0, 0}},
    {T::SpawnCheckDistance, "SpawnCheckDistance", {U::OnceDistance, X, X}, {0, 0}},
    {T::SpawnCheckLife, "SpawnCheckLife", {U::OnceLive, X, X}, {0, 0}},
    {T::SpawnBullet, "SpawnBullet", {U::OnceStart, X, X}, {0, 0}},
    {T::SpawnTrap, "SpawnTrap", {U::OnceStart, X, X}, {1, 7}},
    {T::AddAttack, "AddAttack", {U::RepeatTime, X, X}, {0, 0}},
    {T::SpawnServant, "SpawnServant", {U::RepeatTime, X, X}, {0, 0}},
    {T::RangeDebuff, "RangeDebuff", {U::RepeatTime, X, X}, {1, 1}},
    {T::RangeBuff, "RangeBuff", {U::RepeatTime, X, X}, {2, 4}},
    {T::RangeDespell, "RangeDespell", {U::RepeatTime, X, X}, {1, 4}},
    {T::AddAttackNova, "AddAttackNova", {U::RepeatTimeTrigger, X, X}, {0, 0}},
    {T::AddAttackRange, "AddAttackRange", {U::RepeatTimeTrigger, X, X}, {0, 0}},
    {T::ElementAttackBuff, "ElementAttackBuff", {U::RepeatTime, X, X}, {1, 5}},
    {T::ElementDefenseCurse, "ElementDefenseCurse", {U::RepeatTime, X, X}, {1, 5}},
    {T::AddAttackDash, "AddAttackDash", {U::RepeatTime, X, X}, {0, 0}},
}};

// A plain search from the front, which gives null for a number cast to SkillType that has no row.
// The pointer leads into the constant table and stays valid for the whole run.
const Kind* Find(SkillType type) {
    for (const Kind& k : kKinds) {
        if (k.type == type) return &k;
    }
    return nullptr;
}

}  // namespace

// The view points at a string literal, so callers may keep it.
std::string_view SkillTypeName(SkillType type) {
    const Kind* k = Find(type);
    return k ? k->name : "Unknown";
}

// Looks for a passive kind first and takes its name from the kind table; only an action without
// one reaches the switch, where anything but Getaway and Spawn reads "None".
std::string_view ActionName(SkillHandler::ReturnAction action) {
    using A = SkillHandler::ReturnAction;
    // The size must match the number of pairs: too small does not compile, but too large fills the
    // rest with pairs of zero values, which would then take part in the search.
    static constexpr std::array<std::pair<A, SkillType>, 15> kCarriers{{
        {A::Poison, T::PassivePoison}, {A::DrainBlood, T::PassiveDrainBlood}, {A::Burn, T::PassiveBurn},
        {A::Freeze, T::PassiveFreeze}, {A::Stun, T::PassiveStun}, {A::Blind, T::PassiveBlind},
        {A::Curse, T::PassiveCurse}, {A::Fear, T::PassiveFear}, {A::Slow, T::PassiveSlow},
        {A::DefenseDown, T::PassiveDefenseDown}, {A::HealDown, T::PassiveHealDown},
        {A::AttackDown, T::PassiveAttackDown}, {A::NearSight, T::PassiveNearSight},
        {A::PullUp, T::PassivePullUp}, {A::Knockback, T::PassiveKnockback},
    }};
    for (const auto& [a, t] : kCarriers) {
        if (a == action) return SkillTypeName(t);
    }
    switch (action) {
    case A::Getaway: return "Getaway";
    case A::Spawn: return "Spawn";
    default: return "None";
    }
}

// Heal with OnceLive is true because its row lists that use; Heal with OnceStart is false, as is
// any use of a number without a row.
bool HasBehaviour(SkillType type, SkillUse use) {
    const Kind* k = Find(type);
    if (!k) return false;
    // The loop below refuses None as a use, so the pair None with None has to be accepted here.
    if (type == T::None) return use == U::None;
    for (U u : k->uses) {
        // None in the row of a real kind only fills an empty place, so a row of such a kind whose
        // use is None must not match it.
        if (u != U::None && u == use) return true;
    }
    return false;
}

// A kind without a row gets 0 to 0, the same answer as a kind without variants; tell them apart by
// SkillTypeName or HasBehaviour.
SubIndexRange SubIndexRangeOf(SkillType type) {
    const Kind* k = Find(type);
    return k ? k->sub : SubIndexRange{};
}

// A new kind answers false until it is listed here, and CheckChange would then not ask its unit
// for a change id.
bool UsesChangeMonster(SkillType type) {
    switch (type) {
    case T::Fusion:
    case T::Decomposition:
    case T::SpawnCheckDistance:
    case T::SpawnCheckLife:
    case T::SpawnBullet:
    case T::SpawnServant: return true;
    default: return false;
    }
}
