/*
 * Declares the row types and tables for companions, skills and equipment. Each table owns its rows
 * in one vector, names its data file and its content slot, and completes the rows in Load.
 * Companions and equipment refer to skills by id, so their rows depend on the skill table. The
 * companion table also offers pools of unit ids for random picks.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/content/DictionaryContent.h"
#include "engine/json/Fields.h"

// A unit that fights on the player's side: avatars (ids up to 500) and plants.
struct CompanionContent : ContentBase {
    // Only the last two digits matter to DeriveFields: they become size and drive growth and cool.
    int32_t weight = 0;
    int32_t rangeV = 0;
    // Source of both moveVar and aspdVar.
    int32_t speedV = 0;
    int32_t atkV = 0;
    // Above 10 it marks a plant and packs the element in front of a one-digit shape; up to 10 it
    // is the element itself and the shape is 0.
    int32_t elValue = 0;
    int32_t unitV = 0;
    int8_t setType = 0;
    int32_t modify = 0;
    // Raising it makes the unit rarer in the weighted pools.
    int8_t rankCap = 0;
    // For avatars the table stores the cool value here; DeriveFields moves it to cool and leaves
    // 1.
    int32_t subNum = 0;
    // Packs two amplifiers: elementAmp in the thousands, goldAmp in the last three digits.
    int32_t profit = 0;
    std::string sPrefab;
    int32_t meeleType = 0;
    std::string body;
    std::string spawn;
    // Id of another companion row, or 0 for none.
    int32_t change = 0;
    int32_t face = 0;
    // Runs in parallel with skLvs, so both need the same length; a 0 is an empty place.
    std::vector<int32_t> skills;
    std::vector<int32_t> skLvs;
    // Derived at load.
    int32_t nameId = 0;
    int32_t growth = 0;
    int32_t cool = 0;
    int32_t size = 0;
    int32_t element = 0;
    int32_t shape = 0;
    int32_t goldAmp = 0;
    int32_t elementAmp = 0;
    int32_t moveVar = 0;
    int32_t aspdVar = 0;

    FIELDS(id, weight, rangeV, speedV, atkV, elValue, unitV, setType, modify, rankCap, subNum, profit,
           sPrefab, meeleType, body, spawn, change, face, skills, skLvs, nameId, growth, cool, size,
           element, shape, goldAmp, elementAmp, moveVar, aspdVar)
};

class CompanionContents : public DictionaryContent<CompanionContent> {
public:
    std::vector<CompanionContent> companions;
    // Rebuilt by Load from the ids up to 500, in file order, and therefore not among the FIELDS.
    std::vector<int32_t> selectableChars;

    FIELDS(companions)

    const std::vector<CompanionContent>& Rows() const override { return companions; }

    ContentIndex GetContentType() const override { return ContentIndex::COMPANION; }
    std::string GetFilePath() const override { return "tables/companion_table"; }
    std::string GetName() const override { return "CompanionContents"; }
    bool Load() override;
    // Accepts any rows; references to other tables are tested by CheckContents.
    bool Validate() const override { return true; }

    // The seed house's pools, in file order; an id repeated by its weight.
    std::vector<int32_t> GetMergeUnitList(int32_t unitId, int32_t rankFloor) const;
    // Pass 10 to draw from all elements.
    std::vector<int32_t> GetRandomUnitList(int32_t element) const;
    std::vector<int32_t> GetRankUpMixUnitList() const;
    // Selects by id alone, 1001 to 9099, without asking whether a row is a plant.
    std::vector<int32_t> GetAllSystemUnits() const;

    // The load fixes of one row, avatar rule included.
    static void DeriveFields(CompanionContent& row);
};

struct SkillContent : ContentBase {
    int32_t type = 0;
    int32_t use = 0;
    int32_t count = 0;
    int32_t power = 0;
    int32_t range = 0;
    int32_t duration = 0;
    int32_t rate = 0;
    std::string prefab;
    int32_t effType = 0;
    int32_t meeleType = 0;
    int32_t subIndex = 0;
    // Id of another skill row, or 0 for none.
    int32_t actionSkill = 0;
    // Text id, or 0 when the skill has no text.
    int32_t textId = 0;
    std::string icon;

    FIELDS(id, type, use, count, power, range, duration, rate, prefab, effType, meeleType, subIndex,
           actionSkill, textId, icon)
};

class SkillContents : public DictionaryContent<SkillContent> {
public:
    std::vector<SkillContent> skills;

    FIELDS(skills)

    const std::vector<SkillContent>& Rows() const override { return skills; }

    ContentIndex GetContentType() const override { return ContentIndex::SKILL; }
    std::string GetFilePath() const override { return "tables/skill_table"; }
    std::string GetName() const override { return "SkillContents"; }
    bool Load() override;
    bool Validate() const override { return true; }
};

// Unlike the optional links of the other rows, skill must name an existing skill row; CheckUnits
// reports even a 0.
struct EquipContent : ContentBase {
    int8_t maxLevel = 0;
    int32_t skill = 0;
    int32_t nameId = 0;
    std::string icon;

    FIELDS(id, maxLevel, skill, nameId, icon)
};

class EquipContents : public DictionaryContent<EquipContent> {
public:
    std::vector<EquipContent> equips;

    FIELDS(equips)

    const std::vector<EquipContent>& Rows() const override { return equips; }

    ContentIndex GetContentType() const override { return ContentIndex::EQUIP; }
    std::string GetFilePath() const override { return "tables/equip_table"; }
    std::string GetName() const override { return "EquipContents"; }
    bool Load() override;
    bool Validate() const override { return true; }
};
