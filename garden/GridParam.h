#pragma once
// One garden cell. A raid's scan fills the same record for an opponent's cells, whose
// rank and buff text the unit loader reads.
#include <cstdint>
#include <string>

#include "engine/json/Fields.h"

struct GridParam {
    // 0 empty, 1 covered by a plant anchored elsewhere, above 10 the anchored plant
    // (a plant id in the own garden, a unit id in a scanned opponent's garden).
    int64_t id = 0;
    int32_t step = 0;
    bool isProduct = false;
    int8_t rank = 1;
    int32_t exp = 0;
    std::string buff;

    FIELDS(id, step, isProduct, rank, exp, buff)
};

// A downed defender: a placement is named by its plant id and its step.
struct DownParam {
    int64_t id = 0;
    int32_t step = 0;

    bool operator==(const DownParam&) const = default;
    FIELDS(id, step)
};
