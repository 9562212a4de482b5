/*
 * Defines the records that several JSON tables are read into: the starting player state, two lists
 * of numbers, and two sets of computer-run neighbours. A table class gives its content index, its
 * resource path and the FIELDS list that the JSON reader goes through, then has its Load called on
 * the parsed result. The two neighbour tables inherit the same six lists and differ in index, path
 * and name. Validate accepts everything here, so table contents are not checked at that step.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/content/IContent.h"
#include "engine/json/Fields.h"
#include "player/UserData.h"

// The player state a new account or the offline mode starts from.
class GameDataContents : public IContent {
public:
    UserData userData;

    FIELDS(userData)

    ContentIndex GetContentType() const override { return ContentIndex::GAME_DATA; }
    std::string GetFilePath() const override { return "tables/game_data_table"; }
    std::string GetName() const override { return "GameDataContents"; }
    bool Load() override;
    bool Validate() const override { return true; }
};

class CalDataContents : public IContent {
public:
    std::vector<int32_t> homeBuffCaps;
    std::vector<int32_t> decoPaySteps;

    FIELDS(homeBuffCaps, decoPaySteps)

    ContentIndex GetContentType() const override { return ContentIndex::CAL_DATA; }
    std::string GetFilePath() const override { return "tables/cal_data"; }
    std::string GetName() const override { return "CalDataContents"; }
    bool Load() override;
    bool Validate() const override { return true; }
};

struct SystemUser {
    std::string nick;
    int32_t level = 0;
    int32_t avatar = 0;

    FIELDS(nick, level, avatar)
};

// The rank is eight bits wide, so it holds -128 to 127, while unitId and level take full 32-bit
// values.
struct SystemUserUnit {
    int32_t unitId = 0;
    int32_t level = 0;
    int8_t rank = 0;

    FIELDS(unitId, level, rank)
};

struct SystemUserAvatar {
    int32_t index = 0;
    std::vector<int32_t> avatar_set;

    FIELDS(index, avatar_set)
};

// Repeats the fields of SystemUserUnit and adds the pot index, so a change to how units are
// described has to be made in both records.
struct SystemUserPotSet {
    int32_t potIndex = 0;
    int32_t unitId = 0;
    int32_t level = 0;
    int8_t rank = 0;

    FIELDS(potIndex, unitId, level, rank)
};

struct SystemUserPot {
    int32_t index = 0;
    // Nested records are read through their own FIELDS list, so a new member of SystemUserPotSet
    // is listed there and not here.
    std::vector<SystemUserPotSet> pot_set;

    FIELDS(index, pot_set)
};

struct SystemUserStructSet {
    int32_t gIndex = 0;
    int32_t checkIndex = 0;
    int8_t level = 0;
    uint8_t state = 0;

    FIELDS(gIndex, checkIndex, level, state)
};

struct SystemUserStruct {
    int32_t index = 0;
    std::vector<SystemUserStructSet> struct_set;

    FIELDS(index, struct_set)
};

// Has the shape of SystemUserStructSet without the state byte; the two are separate types and
// cannot be exchanged.
struct SystemUserDecoSet {
    int32_t gIndex = 0;
    int32_t checkIndex = 0;
    int8_t level = 0;

    FIELDS(gIndex, checkIndex, level)
};

struct SystemUserDeco {
    int32_t index = 0;
    std::vector<SystemUserDecoSet> deco_set;

    FIELDS(index, deco_set)
};

// Computer-run neighbours; the user and mentor tables share this form.
class SystemNeighbourContents : public IContent {
public:
    // This base holds the lists but has no field list. A list added here is read from the file
    // only once both derived classes also name it in their FIELDS.
    std::vector<SystemUser> users;
    std::vector<SystemUserUnit> units;
    std::vector<SystemUserAvatar> avatars;
    std::vector<SystemUserPot> pots;
    std::vector<SystemUserStruct> structs;
    std::vector<SystemUserDeco> decos;

    bool Validate() const override { return true; }
};

// Supplies the index, path, name and Load that the base leaves pure virtual; without them the
// neighbour table could not be created.
class SystemUserContents : public SystemNeighbourContents {
public:
    FIELDS(users, units, avatars, pots, structs, decos)

    ContentIndex GetContentType() const override { return ContentIndex::SYSTEM_USER; }
    std::string GetFilePath() const override { return "tables/system_user_table"; }
    std::string GetName() const override { return "SystemUserContents"; }
    bool Load() override;
};

class SystemMentoContents : public SystemNeighbourContents {
public:
    FIELDS(users, units, avatars, pots, structs, decos)

    ContentIndex GetContentType() const override { return ContentIndex::SYETEM_MENTO; }
    std::string GetFilePath() const override { return "tables/system_mento_table"; }
    std::string GetName() const override { return "SystemMentoContents"; }
    bool Load() override;
};
