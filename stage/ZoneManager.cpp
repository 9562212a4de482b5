#include "stage/ZoneManager.h"

#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"

void ZoneManager::Start() {
    const ZoneContents* zones = ContentsManager::Zones();
    // Start runs again at each start of play: rebuild rather than append.
    allZone.clear();
    if (!zones) return;
    zones->Visit([this](const ZoneContent& zone) {
        if (zone.id > 10000) allZone.push_back(zone.id);
        return false;
    });
}
