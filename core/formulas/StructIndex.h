/*
 * Assigns each garden structure a fixed number, with 0 for none.
 */
#pragma once

#include <cstdint>

// A garden structure by its structure id.
enum class StructIndex : int32_t {
    None = 0,
    Roulette = 10001,
    MergeSeed = 10002,
    GateEast = 10003,
    PostBox = 10004,
    NoticeBoard = 10005,
    RankUpMix = 10006,
    OilDrilling = 11001,
    StoneForge = 11002,
    SeedGeneratorFire = 11003,
    FertilizerMachine = 11004,
    FarmOffice = 11005,
    Factory = 11006,
    Silo = 11007,
    Well = 11008,
    FarmLab = 11009,
    // The seed generators are not contiguous: fire is 11003 while the others run from 11010, so an
    // id cannot be computed from an offset.
    SeedGeneratorWater = 11010,
    SeedGeneratorEarth = 11011,
    SeedGeneratorLight = 11012,
    SeedGeneratorDark = 11013,
};
