/*
 * Turns a picked stage into a scene change: SetStage stores the id, then MoveScene loads that
 * stage's row into the owner's ZoneParam and passes the scene names to the zone manager.
 */
#include "stage/PortalTrigger.h"

#include "core/GameInstance.h"
#include "core/TimeManager.h"
#include "stage/ClickManager.h"
#include "stage/GameManager.h"
#include "stage/ZoneInit.h"
#include "stage/ZoneManager.h"
#include "stage/ZoneParam.h"

void PortalTrigger::DeclareMethods(engine::MethodTable& t) { t.Add("FindEntrance", &PortalTrigger::FindEntrance); }

void PortalTrigger::Start() {
    zParam = Owner()->GetComponent<ZoneParam>();
    // Called by name, so the string must match the one in DeclareMethods. Until it runs,
    // nextZoneID keeps the value stored in the scene.
    Invoke("FindEntrance", 0.2f);
}

void PortalTrigger::FindEntrance() {
    if (const ::ZoneManager* zones = GameInstance::ZoneManager()) nextZoneID = zones->CurrentZoneID();
}

void PortalTrigger::SetStage(int32_t zint) {
    const GameManager* world = GameManager::instance.Get();
    if (world && world->clkm && world->clkm->swipeBtnGuard) return;
    nextZoneID = zint;
    entrance = 0;
    if (::TimeManager* time = GameInstance::TimeManager()) time->StartBattleCheck();
    MoveScene();
}

void PortalTrigger::MoveScene() {
    ::ZoneManager* zones = GameInstance::ZoneManager();
    if (mainScene.empty() || !zones) return;
    if (!zParam) zParam = Owner()->GetComponent<ZoneParam>();
    if (!zParam) zParam = Owner()->AddComponent<ZoneParam>();
    // A stage without a row has no scene to move to.
    if (!zones->LoadPortalParamsFromCSV(nextZoneID, *zParam)) return;
    // nextScene is read only after the load above, which fills zParam for this stage.
    zones->MoveScene(mainScene, zParam->nextScene, entrance, nextZoneID);
}

void PortalTrigger::MoveLobby() {
    if (::ZoneManager* zones = GameInstance::ZoneManager()) zones->MoveToLoby();
}
