/*
 * Toggles the network mode only when the game is not yet offline, then initialises the data before
 * setting the zone's monsters.
 */
#include "core/BalanceParam.h"

#include "core/GameInstance.h"
#include "player/DataManager.h"

void BalanceParam::Start() {
    if (!GameInstance::IsOffline()) GameInstance::ToggleNetworkMode();
    ::DataManager* data = GameInstance::DataManager();
    if (!data) return;
    data->Init();
    data->SetCurrentZoneSpec(testMonsterLevel, testMonRank);
}
