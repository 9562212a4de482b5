#pragma once
// The behaviour of one unit on a battle, lobby or garden map. For now the flags and
// calls that the world manager and the spatial queries use; the state machine
// itself fills in the calls that are virtual here.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/object/Component.h"

namespace engine {
class SceneObject;
}

class UnitFSM : public engine::Behaviour {
public:
    // True when the type equals the set type of the unit's stats.
    bool CheckMatchType(int8_t type) const;

    virtual bool CheckStateMove() const { return false; }
    virtual bool CheckStateAttack() const { return false; }
    // Locks the unit; with `clear` a monster is killed silently.
    virtual void StopUnit(bool clear);
    // Resets the unit's parameters and puts it back into play.
    virtual void AddToWorldAgain() {}
    // An ally saw `enemy`: an idle attacker joins in.
    virtual void GetAllyAlert(engine::SceneObject* enemy) { (void)enemy; }
    // Without an enemy, walks to a reachable point between range and range + 2 of pos.
    virtual void MoveToTargetAttack(const glm::vec3& pos, float range) {
        (void)pos;
        (void)range;
    }

    // Not to be targeted while set.
    bool isGhost = false;
    // A decoy unit.
    bool isDummy = false;
    bool isLock = false;
    // The wandering point a visitor walks to.
    int32_t curNpcStep = 0;
};
