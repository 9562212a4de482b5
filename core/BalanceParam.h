#pragma once
// The set-up of the developer balance-test scene: the monsters' level and rank, and
// the unit lists of both sides that its deck panel lays out.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"

struct BalanceInfo {
    int32_t id = 0;
    int32_t num = 0;
    int32_t lv = 0;
    int8_t rank = 0;

    FIELDS(id, num, lv, rank)
};

class BalanceParam : public engine::Behaviour {
public:
    // The test plays offline, on the play state made fresh with these monsters.
    void Start() override;

    const std::vector<BalanceInfo>& GetTestUnitParams(bool bEnemy) const { return bEnemy ? eParams : bParams; }

    int32_t testMonsterLevel = 0;
    int8_t testMonRank = 0;
    std::vector<BalanceInfo> bParams;
    std::vector<BalanceInfo> eParams;

    FIELDS(testMonsterLevel, testMonRank, bParams, eParams)
};
