#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/content/DictionaryContent.h"
#include "engine/json/Fields.h"
#include "player/UserData.h"

// One farm level: id is farm id x 1000 + level.
struct GardenContent : ContentBase {
    std::vector<int32_t> grids;
    int32_t pay = 0;

    FIELDS(id, grids, pay)
};

// Answers about the garden cells of a farm. The rows must be sorted by id with a
// row for every level of every farm: the scans run on until their end row.
class GardenContents : public DictionaryContent<GardenContent> {
public:
    std::vector<GardenContent> gardens;

    FIELDS(gardens)

    const std::vector<GardenContent>& Rows() const override { return gardens; }

    ContentIndex GetContentType() const override { return ContentIndex::GARDEN; }
    std::string GetFilePath() const override { return "tables/garden_table"; }
    std::string GetName() const override { return "GardenContents"; }
    bool Load() override;
    bool Validate() const override { return true; }

    // The cells of the farm's levels up to its own level.
    std::vector<int32_t> GetValidGrids(const FarmData& farm) const;
    // As above, plus the next level's cells while the farm is below the player.
    std::vector<int32_t> GetEnableGrids(const FarmData& farm, int32_t userLevel) const;
    int32_t GetCurrentGridCapacity(const FarmData& farm, int32_t userLevel) const;
    int32_t GetExpandGridNum(const FarmData& farm, int32_t level) const;
    // Price of the whole expansion of that level; 0 when there is none.
    int64_t GetExpandGridPay(const FarmData& farm, int32_t level) const;
    // The next expansion's cells; null when the farm has no further level.
    const std::vector<int32_t>* GetExpandGridIndexs(const FarmData& farm) const;

    // The first farm level always holds this 5 x 5 block.
    static const std::vector<int32_t>& FirstGrids();

private:
    std::vector<int32_t> CollectGrids(int32_t farmId, int64_t lastId) const;
    const GardenContent* FindLevel(int32_t farmId, int64_t level) const;
};

struct StructCostContent : ContentBase {
    int32_t exp = 0;
    int32_t upgradeCost = 0;
    int32_t upgradeTime = 0;
    int32_t makeCap = 0;
    int32_t makeTime = 0;
    int32_t luckyRate = 0;

    FIELDS(id, exp, upgradeCost, upgradeTime, makeCap, makeTime, luckyRate)
};

class StructCostContents : public DictionaryContent<StructCostContent> {
public:
    std::vector<StructCostContent> structCosts;

    FIELDS(structCosts)

    const std::vector<StructCostContent>& Rows() const override { return structCosts; }

    ContentIndex GetContentType() const override { return ContentIndex::STRUCTCOST; }
    std::string GetFilePath() const override { return "tables/struct_cost_table"; }
    std::string GetName() const override { return "StructCostContents"; }
    bool Load() override;
    bool Validate() const override { return true; }
};

struct CraftContent : ContentBase {
    int32_t product = 0;
    int32_t criVar = 0;
    int32_t sourceA = 0;
    int32_t sourceANum = 0;
    int32_t sourceB = 0;
    int32_t sourceBNum = 0;

    FIELDS(id, product, criVar, sourceA, sourceANum, sourceB, sourceBNum)
};

class CraftContents : public DictionaryContent<CraftContent> {
public:
    std::vector<CraftContent> crafts;

    FIELDS(crafts)

    const std::vector<CraftContent>& Rows() const override { return crafts; }

    ContentIndex GetContentType() const override { return ContentIndex::CRAFT; }
    std::string GetFilePath() const override { return "tables/craft_table"; }
    std::string GetName() const override { return "CraftContents"; }
    bool Load() override;
    bool Validate() const override { return true; }
};
