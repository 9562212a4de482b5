/*
 * Fills a stage's enemy strip through the zone manager and enlarges the first face by a quarter
 * when that call returns true.
 */
#include "screens/StageEnemyInfo.h"

#include "core/GameInstance.h"
#include "engine/ui/Rect.h"
#include "stage/ZoneManager.h"

namespace {

engine::RectTransform* FirstFaceRect(const std::vector<engine::Ref<engine::Image>>& faces) {
    if (faces.empty() || !faces.front()) return nullptr;
    return faces.front()->Owner()->GetComponent<engine::RectTransform>();
}

}  // namespace

void StageEnemyInfo::ResetEnemyInfo(int zid) {
    if (!isLoaded) {
        isLoaded = true;
        // Read once, before any enlarging; sizes read later would grow each time, from 100 to 125
        // to 156.25.
        if (const engine::RectTransform* rect = FirstFaceRect(faces)) oriSize = rect->size;
    }
    const ::ZoneManager* zones = GameInstance::ZoneManager();
    SetNamedFrame(zones && zones->LoadZoneEnemyInfo(zid, *this));
}

void StageEnemyInfo::SetNamedFrame(bool named) {
    if (engine::RectTransform* rect = FirstFaceRect(faces)) rect->size = named ? oriSize * 1.25f : oriSize;
}
