/*
 * Finds the shared tip panel through the hub and spaces out its openings: BeginOpen only tests, so
 * a caller must also call StartWait, whose routine clears isRun after runDelay.
 */
#include "ui/TipAnchor.h"

#include "engine/object/SceneObject.h"
#include "ui/MiniTip.h"
#include "ui/UIManager.h"

void TipAnchor::InitAnchor() {
    const UIManager* hub = UIManager::instance.Get();
    tipPanel = hub ? hub->miniTip.Get() : nullptr;
    isRight = MiniTip::IsRightHalf(Owner()->Position());
}

bool TipAnchor::BeginOpen() const { return tipPanel && !tipPanel->CheckIsRun() && !isRun; }

void TipAnchor::StartWait() {
    isRun = true;
    StartRoutine(ClearRun());
}

engine::Routine TipAnchor::ClearRun() {
    co_await engine::Seconds(runDelay);
    isRun = false;
}
