#pragma once
// The strike of a unit at its hit frame and at its skill firings, shared by the
// player-side and the monster controls: the attack roll, the hand-over to the skill
// executor, and the two hit routines that spread one attack over its blows.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"
#include "units/DamageData.h"
#include "units/RepeatSkillData.h"

class CharacterParams;
class UnitFSM;
namespace engine {
class SceneObject;
}

namespace strike {

// Who strikes, and how its hits are coded on the victims.
struct Striker {
    UnitFSM* unit = nullptr;
    CharacterParams* stats = nullptr;
    // The attack being delivered; the routines read its condition at blow 0.
    DamageData* dd = nullptr;
    int32_t atkCount = 0;
    // 1 when the striker is on the player's own side.
    int32_t onesDigit = 0;
};

// The pause between two blows of one attack.
inline constexpr float kBlowInterval = 0.1f;
// How far beyond its attack distance a target still takes the hit frame.
inline constexpr float kReachSlack = 0.5f;

// Loading, shared by both controls: the unit's reach, speed and blow count from its
// stats, then its skill executor with the basic-attack effect.
void CopyStats(UnitFSM& unit, const CharacterParams& stats);
void InitExecutor(UnitFSM& unit, const CharacterParams& stats);
// Engages a target whose stats are alive: asks it to react unless `help`, then chases.
void Engage(UnitFSM& unit, engine::SceneObject* enemy, bool help);

// Power / count, at least 1 (a count of 0 deals no blow at all).
int32_t BlowPower(int32_t power, int32_t atkCount);
int32_t HitStatus(int32_t benefit, int32_t onesDigit);
int32_t MissStatus(int32_t onesDigit);
bool InReach(const UnitFSM& unit);
// This hit frame ends a skill's dash (not the avatar's own dash attack): its blow is the
// dash's and is logged as such.
bool EndsSkillDash(const UnitFSM& unit);
// The attack against the enemy, with the reduced-range flag of long-range units.
DamageData Roll(CharacterParams& stats, const CharacterParams& enemy);

// The hit frame once the target is in reach and alive: an effect attack is handed to
// the skill executor (true); otherwise the melee effect plays and the caller strikes.
bool HandBasicAttack(const Striker& s, engine::SceneObject* target);
// A skill record's firing: a buff goes to the executor; an attack on a live enemy is
// rolled into *s.dd, plays its effects and is either handed to the executor by its kind
// (`ranged` lets kind 2 fire a ranged shot) or struck directly by the caller (true).
bool SkillBlow(const Striker& s, const RepeatSkillData& r, engine::SceneObject* target, CharacterParams* enemy,
               bool ranged);

// The single-target routine: stops once the target changes or dies.
engine::Routine Blows(Striker s, int32_t power);
// The area routine: victims gathered once around `centre`, struck volley by volley.
engine::Routine Volleys(Striker s, int32_t power, float impactRange, glm::vec3 centre, std::string victimTag);

}  // namespace strike
