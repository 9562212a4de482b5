#pragma once
// One open defense stage of the chapter map.
#include <cstdint>

struct DefenseZoneData {
    int32_t chapterId = 0;
    int32_t zoneId = 0;
    int8_t rank = 0;
    int32_t level = 0;
    int32_t towerNum = 0;
    int32_t waveSec = 0;
    int32_t entrance = 0;
    int32_t length = 0;

    bool operator==(const DefenseZoneData&) const = default;
};
