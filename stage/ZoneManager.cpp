#include "stage/ZoneManager.h"

#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"

void ZoneManager::Start() {
    const ZoneContents* zones = ContentsManager::Zones();
    if (!zones) return;
    zones->Visit([this](const ZoneContent& zone) {
        if (zone.id > 10000) allZone.push_back(zone.id);
        return false;
    });
}
