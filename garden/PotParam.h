#pragma once
// A pot of the garden as a plain record.
#include <cstdint>
#include <string>

struct PotParam {
    int32_t sIndex = 0;
    int32_t plantedId = 0;
    int32_t pLevel = 0;
    int32_t pCost = 0;
    std::string name;
    int32_t unit = 0;
};
