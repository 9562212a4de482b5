/*
 * Holds a zone's values as plain public members that start at zero or empty, with one field list
 * that names them.
 */
#pragma once
// A zone's row as a zone scene or a portal holds it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"

class ZoneParam : public engine::Behaviour {
public:
    std::string nextScene;
    int32_t nameIndex = 0;
    int32_t level = 0;
    int8_t rank = 0;
    int32_t nextZoneID = 0;
    int32_t nextZoneEnt = 0;
    int32_t todTime = 0;
    int32_t numAmp = 0;
    int32_t length = 0;
    int32_t subBase = 0;
    int32_t mainBase = 0;
    int32_t mainA = 0;
    int32_t mainB = 0;
    int32_t subA = 0;
    int32_t subB = 0;
    int32_t trapA = 0;
    int32_t trapB = 0;
    int32_t cannonA = 0;
    int32_t cannonB = 0;
    int32_t named = 0;
    int32_t servant = 0;
    std::vector<int32_t> mimics;

    // All 22 members are named here in the order of their declaration. A new member needs a place
    // here too, or it stays outside the field list.
    FIELDS(nextScene, nameIndex, level, rank, nextZoneID, nextZoneEnt, todTime, numAmp, length, subBase, mainBase,
           mainA, mainB, subA, subB, trapA, trapB, cannonA, cannonB, named, servant, mimics)
};
