#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/DictionaryContent.h"
#include "engine/json/Fields.h"

struct MonsterContent : ContentBase {
    std::string name;
    int32_t weight = 0;
    int32_t rangeV = 0;
    int32_t speedV = 0;
    int32_t atkV = 0;
    int32_t element = 0;
    int32_t cool = 0;
    int32_t unitV = 0;
    int8_t setType = 0;
    int32_t modify = 0;
    std::string body;
    std::string spawn;
    int32_t change = 0;
    int32_t face = 0;
    std::string sPrefab;
    int32_t meeleType = 0;
    std::vector<int32_t> skills;
    std::vector<int32_t> skLevs;
    std::vector<int32_t> Nskills;
    std::vector<int32_t> NskLevs;
    std::vector<int32_t> Rskills;
    std::vector<int32_t> RskLevs;
    int32_t moveVar = 0;
    int32_t aspdVar = 0;

    FIELDS(id, name, weight, rangeV, speedV, atkV, element, cool, unitV, setType, modify, body, spawn,
           change, face, sPrefab, meeleType, skills, skLevs, Nskills, NskLevs, Rskills, RskLevs,
           moveVar, aspdVar)
};

class MonsterContents : public DictionaryContent<MonsterContent> {
public:
    std::vector<MonsterContent> monsters;

    FIELDS(monsters)

    const std::vector<MonsterContent>& Rows() const override { return monsters; }

    ContentIndex GetContentType() const override { return ContentIndex::MONSTER; }
    std::string GetFilePath() const override { return "tables/monster_table"; }
    std::string GetName() const override { return "MonsterContents"; }
    bool Load() override;
    bool Validate() const override { return true; }
};

// Shared by the monster, unit and skill tables.
namespace ContentRules {
// The basic-attack template of a numeric name is the shared melee attack of that
// kind; other names stay as they are.
void ApplyMeeleName(std::string& prefab, int32_t& meeleType);
// Move part of a packed speed, 0.75 of it in single precision, cut toward zero.
int32_t MoveVar(int32_t speedV);
int32_t AspdVar(int32_t speedV);
// A whole signed 32-bit decimal number, nothing else; false otherwise.
bool ParseInt32(std::string_view text, int32_t& out);
}  // namespace ContentRules
