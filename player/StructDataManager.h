/*
 * Numbers the kinds of garden structure and declares the lookup from an id to a kind, which uses
 * no state of the object.
 */
#pragma once

#include <cstdint>
#include <string_view>

// Declaring the type is enough, as TestSavePotBuff takes it by reference.
struct SupportParam;

// Garden structure kinds.
enum class StructType : int32_t {
    // Also the answer of GetStructType for an id its table does not hold.
    None = 0,
    Upgrade = 1,
    Roulette = 2,
    MergeSeed = 3,
    RankUpMix = 4,
    GateEast = 5,
    PostBox = 6,
    NoticeBoard = 7,
    OilDrilling = 8,
    StoneForge = 9,
    SeedGeneratorFire = 10,
    FertilizerMachine = 11,
    FarmOffice = 12,
    Factory = 13,
    Silo = 14,
    Well = 15,
    FarmLab = 16,
    SeedGeneratorWater = 17,
    SeedGeneratorEarth = 18,
    SeedGeneratorLight = 19,
    SeedGeneratorDark = 20,
    Plant = 250,
    Vehicle = 251,
    Decoration = 252,
};

// Names the kind of a garden structure from its id.
class StructDataManager {
public:
    void Start() {}
    StructType GetStructType(int32_t structId) const;
    void TestSavePotBuff(int32_t, std::string_view, const SupportParam&) {}

    int32_t curPayBase = 0;
};
