// Whom to pick and whether a skill has a use now. Candidates come in the order the
// overlap returns them (collider creation order); distances are to the candidate's
// own position, not to its collider; on equal values the earlier candidate stays.
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/geometric.hpp>

#include "core/CommonUtil.h"
#include "core/formulas/GameUtil.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/ui/EventSystem.h"
#include "units/CharacterParams.h"
#include "units/ConditionHandler.h"
#include "units/UnitFSM.h"

namespace {

// Starting value for the search in GetWeakestTarget: a candidate whose weak value is 100000 or
// more is passed over.
constexpr int32_t kNoWeakerThan = 100000;

template <class T>
const T* Part(const engine::SceneObject* o) {
    return o->GetComponent<T>();
}

// An object without a UnitFSM is no ghost and passes; IsDummy treats the missing part the same
// way.
bool IsGhost(const engine::SceneObject* o) {
    const UnitFSM* unit = Part<UnitFSM>(o);
    return unit && unit->isGhost;
}

bool IsDummy(const engine::SceneObject* o) {
    const UnitFSM* unit = Part<UnitFSM>(o);
    return unit && unit->isDummy;
}

// An object without CharacterParams counts as alive, unlike in GameManager::SelectNearTarget,
// which leaves such objects out.
bool IsDead(const engine::SceneObject* o) {
    const CharacterParams* params = Part<CharacterParams>(o);
    return params && params->isDead;
}

// Missing parameters give false here, but WeakHp then gives 0, so the heal searches still reject
// the object.
bool NeverHealed(const engine::SceneObject* o) {
    const CharacterParams* params = Part<CharacterParams>(o);
    return params && params->setType == 8;
}

// Callers take only values above 0, so 0 means there is nothing to heal.
int32_t WeakHp(const engine::SceneObject* o) {
    const CharacterParams* params = Part<CharacterParams>(o);
    return params ? params->CheckWeakHp() : 0;
}

// The nearest passing candidate at or beyond `bdist` and strictly nearer than `best`.
// The candidates in creation order, the first of equal distances kept.
template <class Pass>
engine::SceneObject* NearestInOrder(glm::vec3 center, float radius, glm::vec3 from, float best, float bdist,
                                    Pass pass) {
    engine::SceneObject* choice = nullptr;
    engine::ColliderBuffer found;
    engine::Physics::OverlapSphere(center, radius, *found);
    for (engine::Collider* c : *found) {
        engine::SceneObject* o = c->Owner();
        if (!pass(o)) continue;
        const float d = glm::distance(from, o->Position());
        // Accepts distances from bdist up to, but not including, best; the >= keeps the earlier of
        // two equals. With bdist 2 and best 10, the distances 1, 6, 6, 4 skip the 1, take the
        // first 6, then the 4.
        if (d < bdist || d >= best) continue;
        best = d;
        choice = o;
    }
    return choice;
}

// Each collider the overlap finds; with a tag, only those of objects so tagged (the
// passes below all ask for it first, and ask it of nothing else).
template <class Visit>
void VisitAround(glm::vec3 center, float radius, const std::string* tag, const Visit& visit) {
    if (tag) {
        engine::Physics::VisitOverlapSphereTagged(center, radius, *tag, visit);
    } else {
        engine::Physics::VisitOverlapSphere(center, radius, visit);
    }
}

// The same choice from the grid's cells as they come: the least distance, and of equal
// ones the lowest creation serial, is what the ordered walk keeps. A distance that is
// not a number breaks that reading, so such a search walks in order after all.
// The pass only reads, so it is asked only of a candidate that would be taken: most
// are out of range or farther than the choice so far.
template <class Pass>
engine::SceneObject* Nearest(glm::vec3 center, float radius, glm::vec3 from, float best, float bdist,
                             const std::string* tag, Pass pass) {
    const float limit = best;
    engine::SceneObject* choice = nullptr;
    std::uint64_t choiceSerial = 0;
    bool unordered = false;
    VisitAround(center, radius, tag, [&](engine::Collider* c, std::uint64_t serial) {
        engine::SceneObject* o = c->Owner();
        const float d = glm::distance(from, o->Position());
        if (!std::isnan(d)) {
            if (d < bdist || d >= limit) return true;
            if (choice && (d > best || (d == best && serial > choiceSerial))) return true;
        }
        if (!pass(o)) return true;
        if (std::isnan(d)) {
            unordered = true;
            return false;
        }
        best = d;
        choice = o;
        choiceSerial = serial;
        return true;
    });
    return unordered ? NearestInOrder(center, radius, from, limit, bdist, pass) : choice;
}

template <class Pass>
bool AnyInRange(glm::vec3 pos, float range, const std::string& tag, Pass pass) {
    bool any = false;
    VisitAround(pos, range, &tag, [&](engine::Collider* c, std::uint64_t) {
        any = pass(c->Owner());
        return !any;
    });
    return any;
}

}  // namespace

engine::SceneObject* GameUtil::SelectNearTarget(glm::vec3 center, float _dist, const std::string& targetTag,
                                                float bdist) {
    return Nearest(center, _dist, center, _dist, bdist, &targetTag, [&](const engine::SceneObject* o) {
        return o->CompareTag(targetTag) && !IsGhost(o);
    });
}

engine::SceneObject* GameUtil::SelectLikeTarget(glm::vec3 center, float _dist, const std::string& alignTag,
                                                float bdist, int8_t likeType) {
    return Nearest(center, _dist, center, _dist, bdist, nullptr, [&](const engine::SceneObject* o) {
        const UnitFSM* unit = Part<UnitFSM>(o);
        return unit && !o->CompareTag(alignTag) && !unit->isGhost && unit->CheckMatchType(likeType);
    });
}

// Picks the lowest positive weak value; distance plays no part. Among the values 0, 40, 25 and 25
// the 0 is skipped and the first 25 wins. A null excObj excludes nobody.
engine::SceneObject* GameUtil::GetWeakestTarget(glm::vec3 pos, float range, const std::string& tag,
                                                const engine::SceneObject* excObj) {
    engine::SceneObject* choice = nullptr;
    int32_t best = kNoWeakerThan;
    engine::ColliderBuffer found;
    engine::Physics::OverlapSphere(pos, range, *found);
    for (engine::Collider* c : *found) {
        engine::SceneObject* o = c->Owner();
        if (!o->CompareTag(tag) || o == excObj || IsDummy(o) || NeverHealed(o)) continue;
        const int32_t hp = WeakHp(o);
        if (hp <= 0 || hp >= best) continue;
        best = hp;
        choice = o;
    }
    return choice;
}

engine::SceneObject* GameUtil::SelectNextSkillTarget(const engine::SceneObject* launcher, const std::string& tag,
                                                     float _dist, const engine::SceneObject* pTarget) {
    if (!launcher) return nullptr;
    const glm::vec3 center = launcher->Position() + launcher->Forward() * (0.8f * _dist);
    return Nearest(center, _dist, center, _dist, 0.0f, &tag, [&](const engine::SceneObject* o) {
        return o->CompareTag(tag) && !IsDead(o) && o != pTarget;
    });
}

engine::KeptList<engine::SceneObject*> GameUtil::SelectRandomSkillTargets(engine::SceneObject* target,
                                                                          const std::string& tag, float _dist,
                                                                          int32_t num) {
    // Index 0 always holds the target, so a count below 1 gives nothing.
    if (num < 1 || !target) return {};
    // The list always has num entries, and places without a candidate stay null, so callers must
    // check them. For num 3 and one suitable neighbour it holds the target, the neighbour and
    // null.
    engine::KeptList<engine::SceneObject*> picked(static_cast<size_t>(num), nullptr);
    picked[0] = target;
    engine::ColliderBuffer list;
    engine::Physics::OverlapSphere(target->Position(), _dist, *list);
    // The overlap comes in creation order; without the shuffle the oldest colliders would be
    // picked each time.
    CommonUtil::ShuffleArray(*list);
    size_t next = 1;
    for (engine::Collider* c : *list) {
        if (next >= picked.size()) break;
        engine::SceneObject* o = c->Owner();
        // The target stands at the centre of its own sphere and already has place 0, so it must be
        // kept out here.
        if (o->CompareTag(tag) && !IsDead(o) && o != target) picked[next++] = o;
    }
    return picked;
}

// Gathers the whole overlap before the first alert, so what GetAllyAlert does to a unit cannot
// disturb the search.
void GameUtil::CastBattle(glm::vec3 center, float _dist, const std::string& tag, engine::SceneObject* enemy) {
    if (!enemy) return;
    engine::ColliderBuffer found;
    engine::Physics::OverlapSphere(center, _dist, *found);
    for (engine::Collider* c : *found) {
        if (!c->Owner()->CompareTag(tag)) continue;
        if (UnitFSM* unit = c->Owner()->GetComponent<UnitFSM>()) unit->GetAllyAlert(enemy);
    }
}

bool GameUtil::CheckHealTarget(glm::vec3 pos, float range, const std::string& tag, const engine::SceneObject* user) {
    return AnyInRange(pos, range, tag, [&](const engine::SceneObject* o) {
        return o->CompareTag(tag) && !IsDummy(o) && (!user || o != user) && !NeverHealed(o) && WeakHp(o) > 0;
    });
}

bool GameUtil::CheckValidAttackSight(glm::vec3 pos, float range, const std::string& enemyTag) {
    return AnyInRange(pos, range, enemyTag,
                      [&](const engine::SceneObject* o) { return o->CompareTag(enemyTag) && !IsDead(o); });
}

bool GameUtil::CheckValidDespellSkill(glm::vec3 pos, float range, const std::string& tTag) {
    return AnyInRange(pos, range, tTag, [&](const engine::SceneObject* o) {
        const ConditionHandler* conditions = Part<ConditionHandler>(o);
        return o->CompareTag(tTag) && conditions && conditions->CheckPassiveCondition();
    });
}

bool GameUtil::CheckValidBreakBuffSkill(glm::vec3 pos, float range, const std::string& tTag) {
    return AnyInRange(pos, range, tTag, [&](const engine::SceneObject* o) {
        const ConditionHandler* conditions = Part<ConditionHandler>(o);
        return o->CompareTag(tTag) && conditions && conditions->CheckSelfCondition();
    });
}

bool GameUtil::CheckOverUiObject() { return engine::EventSystem::Current().IsPointerOverUI(); }
