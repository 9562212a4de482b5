#include "core/DebugUtil.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/Rounding.h"

int32_t GameUtil::CalAdventurePay(int32_t zoneId)
{
    if (zoneId == 0) {
        zoneId = SelectedStage();
        // Nothing selected (the tutorial battle starts without a stage): no fee, and no
        // row to look for.
        if (zoneId == 0) return 0;
    }
    const ZoneContents* zones = ContentsManager::Zones();
    if (zones == nullptr) {
        DebugUtil::LogError("CalAdventurePay: no zone table");
        return 0;
    }
    const ZoneContent* zone = zones->GetContent(zoneId);
    if (zone == nullptr) {
        return 0;
    }
    const int64_t weight = static_cast<int64_t>(zone->coverage) + RankVarOf(zone->coverRank, "CalAdventurePay") * 10;
    const int64_t steps = Rounding::FloorDiv(Rounding::SaturateToInt(weight), 5);
    return Rounding::SaturateToInt(steps * 250 + 500);
}

bool GameUtil::SelectedStagePay(int32_t& pay)
{
    pay = CalAdventurePay(0);
    // No row for the selected stage: no drops rather than caps below zero.
    return pay > 0;
}

int32_t GameUtil::CalDropElementCap()
{
    int32_t p = 0;
    if (!SelectedStagePay(p)) {
        return 0;
    }
    return Rounding::FloorDiv(p, 500) + Rounding::FloorDiv(p - 500, 100) + 3;
}

int32_t GameUtil::CalDropMagicChipCap()
{
    int32_t p = 0;
    if (!SelectedStagePay(p)) {
        return 0;
    }
    return Rounding::FloorDiv(p, 122) + Rounding::FloorDiv(p - 500, 80) + 5;
}

int32_t GameUtil::CalDropUnitRate()
{
    int32_t p = 0;
    if (!SelectedStagePay(p)) {
        return 0;
    }
    const int32_t threshold = Rounding::FloorToInt(static_cast<float>(p - 500) * 0.5f) + 2000;
    if (RandomRange(0, 10000) >= threshold) {
        return 0;
    }
    // Two single-precision products, not p times 0.001: at 3000 this gives 2, not 3.
    const float pf = static_cast<float>(p);
    int32_t n = Rounding::FloorToInt(pf * 0.003f - pf * 0.002f);
    if (n < 0) {
        n = 0;
    }
    return RandomRange(1, n + 3);
}

std::array<int32_t, 2> GameUtil::CalHarvestValues(int32_t unitId)
{
    const CompanionContents* units = ContentsManager::Companions();
    if (units == nullptr) {
        DebugUtil::LogError("CalHarvestValues: no unit table");
        return {0, 0};
    }
    const CompanionContent* unit = units->GetContent(unitId);
    if (unit == nullptr) {
        return {0, 0};
    }
    // The products are single precision, the two-decimal roundings and the sum double;
    // the last products are single again. A port in one precision is off by one.
    const float share = static_cast<float>(unit->rankCap - 2) / 3.6f * 5.0f;
    const double s = Rounding::RoundDigits(share, 2);
    const float size = static_cast<float>(unit->size);
    const float e = static_cast<float>(Rounding::RoundDigits(size * 0.8f * static_cast<float>(unit->elementAmp), 2));
    const float g = static_cast<float>(Rounding::RoundDigits(size * 10.0f * static_cast<float>(unit->goldAmp), 2));
    const float a = static_cast<float>(s + 4.0);
    return {Rounding::RoundToInt(a * e), Rounding::RoundToInt(a * g)};
}
