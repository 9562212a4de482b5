#include "screens/ScanPannel.h"

#include <algorithm>

namespace {

// Percent of a pool taken, rounded down; an empty pool gives 0.
int64_t SharePercent(int64_t loot, int64_t pool) {
    if (pool == 0) return 0;
    const int64_t scaled = loot * 100;
    const int64_t q = scaled / pool;
    return (scaled % pool != 0 && ((scaled < 0) != (pool < 0))) ? q - 1 : q;
}

}  // namespace

int8_t ScanPannel::GetClearStarRush() const {
    const int64_t best = std::max(SharePercent(elementLoot, elementPool), SharePercent(goldLoot, goldPool));
    if (best >= 100) return 3;
    if (best >= 80) return 2;
    if (best >= 50) return 1;
    return 0;
}
