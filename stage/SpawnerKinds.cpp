// What each spawner kind takes from the zone.
#include "stage/PointSpawner.h"
#include "stage/ZoneParam.h"

int32_t PointSpawner::LoadZoneIds(const ZoneParam& zone, std::vector<int32_t>& guards) const {
    int32_t guard = 0;
    int32_t base = coreIndex;
    switch (loadType) {
        case LoadType::Default: return coreIndex;
        case LoadType::MainA: guard = zone.mainA; base = zone.mainBase; break;
        case LoadType::SubA: guard = zone.subA; base = zone.subBase; break;
        case LoadType::MainB: guard = zone.mainB; base = zone.mainBase; break;
        case LoadType::SubB: guard = zone.subB; base = zone.subBase; break;
        case LoadType::MainNull: base = zone.mainBase; break;
        case LoadType::SubNull: base = zone.subBase; break;
    }
    if (guard > 0) guards.push_back(guard);
    return base;
}

std::vector<int32_t> PointSpawner::ZoneMonsterIds(const ZoneParam& zone, const ZoneContent&) const {
    std::vector<int32_t> ids;
    ids.push_back(LoadZoneIds(zone, ids));
    return ids;
}
