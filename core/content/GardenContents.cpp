/*
 * Answers which garden cells a farm has or can gain, how many there are, and what an expansion
 * costs. Everything rests on one id per farm and level: CollectGrids walks the rows in order and
 * joins the cells of a range of levels, while FindLevel looks up a single level through the id
 * map. Load builds that map and sets the first row's cells, so it has to run before the queries.
 */
#include "core/content/GardenContents.h"

#include "core/DebugUtil.h"

namespace {
// Farm 2 at level 3 gives 2003. Levels must stay below 1000, or the id falls among the next
// farm's: level 1000 of farm 2 is 3000.
int64_t LevelId(int32_t farmId, int64_t level) { return static_cast<int64_t>(farmId) * 1000 + level; }
}  // namespace

const std::vector<int32_t>& GardenContents::FirstGrids() {
    static const std::vector<int32_t> grids = {23, 24, 25, 26, 27, 33, 34, 35, 36, 37, 43, 44, 45,
                                               46, 47, 53, 54, 55, 56, 57, 63, 64, 65, 66, 67};
    return grids;
}

bool GardenContents::Load() {
    ConvertToDic(gardens);
    // Overrides whatever cells the file gave the first row; the test is needed because front() on
    // an empty list is undefined.
    if (!gardens.empty()) gardens.front().grids = FirstGrids();
    DebugUtil::Log("garden content loading completed");
    return true;
}

// For farm 1 up to id 1002, the floor is 1000, so rows 1001 and 1002 are joined and the scan
// stops. The end id must lie above the floor, since rows at or below it are skipped before the end
// test.
std::vector<int32_t> GardenContents::CollectGrids(int32_t farmId, int64_t lastId) const {
    std::vector<int32_t> cells;
    int64_t floor = LevelId(farmId, 0);
    for (const GardenContent& row : gardens) {
        if (row.id <= floor) continue;
        cells.insert(cells.end(), row.grids.begin(), row.grids.end());
        if (row.id == lastId) break;
    }
    return cells;
}

const GardenContent* GardenContents::FindLevel(int32_t farmId, int64_t level) const {
    int64_t id = LevelId(farmId, level);
    // The range test comes first so that the narrowing cast cannot turn an oversized id into that
    // of another row.
    if (id < INT32_MIN || id > INT32_MAX || !Contain(static_cast<int32_t>(id))) return nullptr;
    return GetContent(static_cast<int32_t>(id));
}

std::vector<int32_t> GardenContents::GetValidGrids(const FarmData& farm) const {
    return CollectGrids(farm.id, LevelId(farm.id, farm.lv));
}

std::vector<int32_t> GardenContents::GetEnableGrids(const FarmData& farm, int32_t userLevel) const {
    // A farm at level 3 with a player at 5 reaches to level 4; at level 5 it stays at 5.
    int64_t last = farm.lv < userLevel ? farm.lv + 1 : farm.lv;
    return CollectGrids(farm.id, LevelId(farm.id, last));
}

int32_t GardenContents::GetCurrentGridCapacity(const FarmData& farm, int32_t userLevel) const {
    return static_cast<int32_t>(CollectGrids(farm.id, LevelId(farm.id, userLevel)).size());
}

int32_t GardenContents::GetExpandGridNum(const FarmData& farm, int32_t level) const {
    const GardenContent* row = FindLevel(farm.id, level);
    return row ? static_cast<int32_t>(row->grids.size()) : 0;
}

int64_t GardenContents::GetExpandGridPay(const FarmData& farm, int32_t level) const {
    const GardenContent* row = FindLevel(farm.id, level);
    // Widened before multiplying, so a large price times the cell count does not overflow 32 bits.
    return row ? static_cast<int64_t>(row->pay) * static_cast<int64_t>(row->grids.size()) : 0;
}

const std::vector<int32_t>* GardenContents::GetExpandGridIndexs(const FarmData& farm) const {
    const GardenContent* row = FindLevel(farm.id, static_cast<int64_t>(farm.lv) + 1);
    return row ? &row->grids : nullptr;
}

bool StructCostContents::Load() { return LoadKeyed("struct cost content loading completed"); }

bool CraftContents::Load() { return LoadKeyed("craft content loading completed"); }
