#pragma once
// What the system knows of each skill kind beyond its number: its name in the battle
// log, the uses that give it a behaviour and the range of its variant selector. The
// slot's derivations and the unit's firing switch on the same pairs.
#include <string_view>

#include "skills/SkillHandler.h"
#include "skills/SkillType.h"
#include "skills/SkillUse.h"

struct SubIndexRange {
    int lo = 0;
    int hi = 0;
};

// The kind's name; "Unknown" for a number outside the kinds.
std::string_view SkillTypeName(SkillType type);
// The passive kind that carries an on-hit action ("PassiveStun" for Stun); the action's
// own name for the actions no passive kind carries.
std::string_view ActionName(SkillHandler::ReturnAction action);
// The pair fires and does something; None with None is a tip-only row.
bool HasBehaviour(SkillType type, SkillUse use);
SubIndexRange SubIndexRangeOf(SkillType type);
// The kinds that make monsters of the unit's change id.
bool UsesChangeMonster(SkillType type);
