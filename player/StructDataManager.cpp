/*
 * Turns a garden structure id into its kind by scanning a fixed table from the front: 10003 gives
 * GateEast, while an id without a row, such as 0 or 11014, gives None.
 */
#include "player/StructDataManager.h"

#include <utility>

namespace {

// Upgrade, Plant, Vehicle and Decoration have no row here, so GetStructType does not return them.
constexpr std::pair<int32_t, StructType> kStructTypes[] = {
    {10001, StructType::Roulette},           {10002, StructType::MergeSeed},
    {10003, StructType::GateEast},           {10004, StructType::PostBox},
    {10005, StructType::NoticeBoard},        {10006, StructType::RankUpMix},
    {11001, StructType::OilDrilling},        {11002, StructType::StoneForge},
    {11003, StructType::SeedGeneratorFire},  {11004, StructType::FertilizerMachine},
    {11005, StructType::FarmOffice},         {11006, StructType::Factory},
    {11007, StructType::Silo},               {11008, StructType::Well},
    {11009, StructType::FarmLab},            {11010, StructType::SeedGeneratorWater},
    {11011, StructType::SeedGeneratorEarth}, {11012, StructType::SeedGeneratorLight},
    {11013, StructType::SeedGeneratorDark},
};

}  // namespace

StructType StructDataManager::GetStructType(int32_t structId) const
{
    for (const auto& [id, type] : kStructTypes) {
        if (id == structId) return type;
    }
    return StructType::None;
}
