#include "units/PlayerParams.h"

#include "ui/BattleMessage.h"
#include "ui/UIManager.h"

void PlayerParams::SetLevelInfo() {
    UIManager* hub = UIManager::instance.Get();
    if (!hub || !hub->bMessage) return;
    hub->bMessage->ShowRushUnitInfo(rank, level, unitId);
}
