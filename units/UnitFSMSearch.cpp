// Target search and sight: who a unit engages, whether it can hit it, the periodic
// re-search, and the calls for help among allies.
#include <glm/geometric.hpp>

#include "core/DebugUtil.h"
#include "core/formulas/GameUtil.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsScene.h"
#include "skills/SkillKinds.h"
#include "stage/BalanceReport.h"
#include "units/CharacterParams.h"
#include "units/MonsterControl.h"
#include "units/UnitAni.h"
#include "units/UnitFSM.h"

namespace {

// Sight lines run this far above the units' feet.
constexpr glm::vec3 kEyeLift{0.0f, 0.6f, 0.0f};
// Nearer than this no line of sight is needed.
constexpr float kTouchRange = 1.0f;
// The avatar's moving search looks this far into its sight range.
constexpr float kMoveAttackSight = 0.8f;
// A search skill looks a little beyond the sight range.
constexpr float kSearchSkillReach = 1.2f;
// Radius in which AttackReaction calls allies.
constexpr float kAlertRange = 10.0f;
// Seconds between searches in CheckAroundTimer: a unit with a target looks half as often as one
// without.
constexpr float kSearchWithTarget = 2.0f;
constexpr float kSearchWithout = 1.0f;

// Element-buff layer entries written by a search boost.
constexpr int32_t kAttackEntry = 1;
constexpr int32_t kMoveEntry = 5;
constexpr int32_t kHpEntry = 6;
// Body size kinds of the layer: 1 is x1.3, 3 is x1.15.
constexpr int32_t kSizeLarge = 1;
constexpr int32_t kSizeSlight = 3;

// An object without CharacterParams counts as not dead, so it can still be taken as a target.
bool IsDead(const engine::SceneObject* o) {
    const CharacterParams* stats = o->GetComponent<CharacterParams>();
    return stats && stats->isDead;
}

// Types that get a boost from a find and may fall back on the nearest target when nothing of their
// set type is near.
bool HasFallback(int8_t type) { return type == 2 || type == 3 || type == 8 || type == 9; }

}  // namespace

// Takes the layer of the unit's own side out of the sight mask, so that allies there do not block
// its line. With any other tag the mask keeps its earlier bits, apart from the no-raycast layer.
void UnitFSM::SetTargetTag(const std::string& tag) {
    tTag = tag;
    if (tag == "Player") {
        layerMask = ~engine::LayerBit(engine::kEnemyLayer);
    } else if (tag == "Enemy") {
        layerMask = ~engine::LayerBit(engine::kPlayerLayer);
    }
    layerMask &= ~engine::LayerBit(engine::kNoRaycastLayer);
}

// Gives the first object on the line, or null when the line meets nothing. Callers must treat null
// as not seen.
engine::SceneObject* UnitFSM::SightHit(const glm::vec3& point) const {
    engine::PhysicsHit hit;
    if (!engine::Physics::Linecast(Owner()->Position() + kEyeLift, point + kEyeLift, hit, layerMask)) return nullptr;
    return hit.collider->Owner();
}

bool UnitFSM::IsVaildEnemy(engine::SceneObject* unit) const { return !enemyStats.Gone(unit); }

// True only when a new target was engaged. Finding nothing, finding the current enemy again and
// failing the sight check all give false.
bool UnitFSM::CheckAround(bool moveAttack) {
    const float r = sightDistance;
    const glm::vec3 at = Owner()->Position();
    engine::SceneObject* found =
        searchType > 1 ? SearchSetType(r) : GameUtil::SelectNearTarget(at, r, tTag, blindDistance);
    if (!found || found == curEnemy.Get()) return false;
    // A search skill's pick of its set type is logged as the unit engages it.
    const UnitFSM* foundUnit = found->GetComponent<UnitFSM>();
    // Checked again because SearchSetType may have fallen back on a unit of another type.
    const bool picked = searchType > 1 && foundUnit && foundUnit->CheckMatchType(searchType);
    const auto logPick = [&] {
        if (picked) BalanceReport::Skill(SkillTypeName(SkillType::SearchType), *Owner(), found);
    };
    if (myParam && myParam->isNoSkillBomb) {
        // A bomb goes off at the first unit it finds and then takes no more decisions.
        logPick();
        // Set before AttackCalculate, which takes no target argument.
        curEnemy = found;
        AttackCalculate();
        isLock = true;
        isPatrol = false;
        return true;
    }
    // Stays true only for stealthy units and ghosts, which engage without the sight check.
    bool help = true;
    if (!(myParam && myParam->isStealth) && !isGhost) {
        bool seen = true;
        if (uType == UnitType::Player) {
            // On the move the avatar may engage within 0.8 of its sight, so 8 for a sight of 10;
            // otherwise the unit must be within attack distance. Units that cannot move need the
            // same, while mobile ones skip the check because they can walk up.
            seen = moveAttack ? CheckAttackSight(sightDistance * kMoveAttackSight, found) : CheckAttackSight(found);
        } else if (moveSpeed <= 0.0f) {
            seen = CheckAttackSight(found);
        }
        if (!seen) return false;
        help = false;
    }
    logPick();
    AttackEnemy(found, help);
    isPatrol = false;
    return true;
}

// Looks for the set type within 1.2 times the radius, 12 for a radius of 10, and boosts the unit
// on a find. The fallback search uses the plain radius and ends a running boost, even if it finds
// nobody.
engine::SceneObject* UnitFSM::SearchSetType(float radius) {
    const glm::vec3 at = Owner()->Position();
    engine::SceneObject* found =
        GameUtil::SelectLikeTarget(at, radius * kSearchSkillReach, Owner()->Tag(), blindDistance, searchType);
    if (found) {
        ApplySearchBoost(searchType);
        return found;
    }
    // Any other type hunts only units of its set type.
    if (!HasFallback(searchType)) return nullptr;
    engine::SceneObject* fallback = GameUtil::SelectNearTarget(at, radius, tTag, blindDistance);
    if (isSearchSelected) ResetSearchBoost();
    return fallback;
}

// Each type raises its own layer entries by searchPower, and RunElementBuffs comes last so that it
// runs with all of them written.
void UnitFSM::ApplySearchBoost(int8_t type) {
    CharacterParams* stats = myParam.Get();
    if (!stats || !HasFallback(type)) return;
    const float p = searchPower;
    int32_t size = 0;
    ActionIcon::ActionList icon = ActionIcon::ActionList::Blink;
    switch (type) {
    case 2:
        stats->CalElementBuffs(kMoveEntry, p);
        break;
    case 3:
        stats->CalElementBuffs(kHpEntry, p);
        stats->CalElementBuffs(kAttackEntry, p);
        size = kSizeSlight;
        break;
    case 8:
        stats->CalElementBuffs(kHpEntry, p);
        size = kSizeLarge;
        icon = ActionIcon::ActionList::Charm;
        break;
    // Only type 9 gets here, since HasFallback has let through just 2, 3, 8 and 9.
    default:
        stats->CalElementBuffs(kAttackEntry, p);
        stats->CalElementBuffs(kMoveEntry, p);
        icon = ActionIcon::ActionList::Charm;
        break;
    }
    // The two types that raise the move entry also speed up the animation: a power of 0.3 plays it
    // at 1.3.
    if ((type == 2 || type == 9) && myAni) myAni->ChangeAniSpeed(1.0f + p);
    SetConditionIcon(icon, true);
    // Read before the flag is set below, so a boost is reported once until ResetSearchBoost clears
    // it.
    if (!isSearchSelected) BalanceReport::Condition(SkillTypeName(SkillType::SearchType), *Owner());
    isSearchSelected = true;
    stats->RunElementBuffs(false, size);
}

// Undoes the boost. The animation is reset by the present searchType, so this has to run before
// SetSearchType changes it.
void UnitFSM::ResetSearchBoost() {
    isSearchSelected = false;
    if (myParam) myParam->RunElementBuffs(true, 0);
    if ((searchType == 2 || searchType == 9) && myAni) myAni->ChangeAniSpeed(1.0f);
}

namespace {

// Pass needs no line (touching, or a direct attacker); Line: the first hit of the
// line carries the unit's tag and is in *blocker. A line that hits nothing is blocked.
enum class Sight { Fail, Pass, Line };

Sight SightSteps(const UnitFSM& self, engine::SceneObject* unit, float range, engine::SceneObject** blocker) {
    const float d = glm::distance(self.Owner()->Position(), unit->Position());
    // The blind distance is tested before the touch range: with a blind distance of 2, a unit at
    // 0.8 fails although it is close enough to need no line.
    if (d > range || d < self.blindDistance) return Sight::Fail;
    if (d < kTouchRange || (self.myParam && self.myParam->atkDirect)) return Sight::Pass;
    engine::PhysicsHit hit;
    if (!engine::Physics::Linecast(self.Owner()->Position() + kEyeLift, unit->Position() + kEyeLift, hit,
                                   self.layerMask)) {
        return Sight::Fail;
    }
    engine::SceneObject* first = hit.collider->Owner();
    // A wall in between fails here, while another unit with the same tag passes and is handed to
    // the caller to judge.
    if (!first->CompareTag(unit->Tag())) return Sight::Fail;
    *blocker = first;
    return Sight::Line;
}

}  // namespace

// Sight check on the current enemy, where a range of 0 means attackDistance. If another living
// unit with the enemy's tag stands in the way, it becomes curEnemy, so callers must read curEnemy
// again afterwards.
bool UnitFSM::CheckAttackSight(float range) {
    engine::SceneObject* target = curEnemy.Get();
    if (!target) return false;
    engine::SceneObject* first = nullptr;
    const Sight sight = SightSteps(*this, target, range == 0.0f ? attackDistance : range, &first);
    if (sight != Sight::Line) return sight == Sight::Pass;
    if (first == target) return true;
    if (IsDead(first)) return false;
    curEnemy = first;
    return true;
}

// Same rules as for the current enemy, but curEnemy is left alone whoever stands in the way.
bool UnitFSM::CheckAttackSight(float range, engine::SceneObject* unit) {
    if (!unit) return false;
    engine::SceneObject* first = nullptr;
    const Sight sight = SightSteps(*this, unit, range == 0.0f ? attackDistance : range, &first);
    if (sight != Sight::Line) return sight == Sight::Pass;
    return first == unit || !IsDead(first);
}

// Looser than the other two: a dead unit with the right tag on the line does not block it.
bool UnitFSM::CheckAttackSight(engine::SceneObject* unit) {
    if (!unit) return false;
    engine::SceneObject* first = nullptr;
    return SightSteps(*this, unit, attackDistance, &first) != Sight::Fail;
}

// The first thing hit must only share the enemy's tag, whereas CheckRushSight demands the very
// unit.
bool UnitFSM::CheckStrait(const glm::vec3& point) {
    if (!curEnemy) return false;
    const engine::SceneObject* first = SightHit(point);
    return first && first->CompareTag(curEnemy->Tag());
}

bool UnitFSM::CheckRushSight(engine::SceneObject* unit) { return unit && SightHit(unit->Position()) == unit; }

void UnitFSM::CheckAroundTimer() {
    if ((myParam && myParam->isDead) || aType != ActionType::Attacker || uType == UnitType::Player) return;
    checkAroundTimer += engine::Time::DeltaTime();
    if (checkAroundTimer <= checkAroundDelay) return;
    const int state = stateHandler->GetCurrentStateId();
    if (state != static_cast<int>(State::Attack) && state != static_cast<int>(State::AttackWait)) {
        // The delay is chosen before the search, so a unit that has just found its first target
        // looks again after 1 second and only then goes over to 2.
        checkAroundDelay = curEnemy ? kSearchWithTarget : kSearchWithout;
        CheckAround(false);
    }
    // Reset during an attack as well, so a full delay passes before the next try.
    checkAroundTimer = 0.0f;
}

// Also covers an enemy whose object is gone. While the enemy lives, nothing changes.
void UnitFSM::CurrentEnemyDead() {
    if (curEnemy && !IsDead(curEnemy.Get())) return;
    curEnemy = nullptr;
    stateHandler->SetState(static_cast<int>(State::Idle));
    DebugUtil::Log("curEnemy was killed");
}

void UnitFSM::AttackReaction(engine::SceneObject* attacker) {
    if (isUnControl || (myParam && myParam->isStealth) || (curEnemy && curEnemyAgressive)) return;
    // Allies are called to the enemy this unit already has, which may differ from the attacker.
    if (uType != UnitType::Player && curEnemy) {
        GameUtil::CastBattle(Owner()->Position(), kAlertRange, uType == UnitType::Monster ? "Enemy" : "Player",
                             curEnemy.Get());
    }
    if (aType == ActionType::Attacker && uType != UnitType::Player && !CheckStateAttack()) AttackEnemy(attacker, true);
}

// Answers a call for help. AttackEnemy gets false for its help flag here, where AttackReaction
// passes true. A MonsterControl gets SetBossMove even if it is no attacker.
void UnitFSM::GetAllyAlert(engine::SceneObject* enemy) {
    if (isUnControl || (myParam && (myParam->isStealth || myParam->isDead)) || (curEnemy && curEnemyAgressive)) return;
    if (auto* monster = dynamic_cast<MonsterControl*>(this)) monster->SetBossMove();
    if (aType == ActionType::Attacker && !CheckStateAttack()) AttackEnemy(enemy, false);
}

void UnitFSM::MoveToTargetAttack(const glm::vec3& pos, float range) {
    // MoveTo would drop the current enemy, so a unit that has one ignores the order.
    if (curEnemy) return;
    // A range of 5 gives a point 5 to 7 away from `pos`.
    MoveTo(GameUtil::GetPositionInNavmesh(pos, range, range + 2.0f));
}
