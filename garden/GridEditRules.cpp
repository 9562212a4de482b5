// Footprints, the rule of a valid placement and where a plant's body stands.
#include <algorithm>

#include "core/DebugUtil.h"
#include "garden/GridEditPanel.h"
#include "garden/GridFootprint.h"

// Appends to listCon without clearing it. Size 4 at step 25 adds 25, 24, 15 and 14. Cells are not
// clamped: size 2 at step 0 adds 0 and -1, and CheckIsInvalid refuses the -1.
void GridEditPanel::GetFilledGridList(int32_t size, int32_t step, std::vector<int32_t>& listCon) {
    if (size > garden::kMaxPlantSize) {
        DebugUtil::Assert(false, DebugUtil::Format("GetFilledGridList: no footprint of size {0}", size));
        return;
    }
    const std::vector<int32_t> cells = garden::FootprintCells(size, step);
    listCon.insert(listCon.end(), cells.begin(), cells.end());
}

bool GridEditPanel::CheckIsInvalid() const {
    for (int32_t cell : actives) {
        // The range test comes first, since a negative cell would turn into a huge index in the
        // lookup below. With no active cells the loop is skipped and the result is false.
        if (cell < 0 || cell > garden::kLastBoardCell) return true;
        if (std::find(validGrids.begin(), validGrids.end(), cell) == validGrids.end()) return true;
        // A valid cell the board does not hold can't take a plant either.
        if (cell >= static_cast<int32_t>(curGrids.size())) return true;
        if (curGrids[static_cast<size_t>(cell)].id > 0) return true;
    }
    return false;
}

int32_t GridEditPanel::CheckActiveBlock(int32_t idx) const {
    if (std::find(actives.begin(), actives.end(), idx) == actives.end()) return 0;
    return isInvalid ? 2 : 1;
}

// The shift moves the body from the anchor towards the middle of its footprint. Size 4 covers
// offsets 0, -1, -10 and -11, a 2 by 2 block, hence half a unit on both axes.
glm::vec3 GridEditPanel::GetPlantPosition(int32_t size, const glm::vec3& pos) {
    switch (size) {
        case 2:
        case 3:
        case 8: return pos + glm::vec3(-0.5f, 0.0f, 0.0f);
        case 4:
        case 5: return pos + glm::vec3(-0.5f, 0.0f, 0.5f);
        case 6:
        case 7: return pos + glm::vec3(0.0f, 0.0f, 0.5f);
        default: return pos;
    }
}

bool GridEditPanel::CheckIsDowned(int64_t plantId, int32_t step) const {
    return std::find(downs.begin(), downs.end(), DownParam{plantId, step}) != downs.end();
}
