/*
 * Turns the zone row and the current defense record into the settings of a wave spawner. loadType
 * picks the columns that ReadRow takes, while a Default spawner keeps the values already in its
 * fields. InitType fills the tide fields and InitSpawner passes them on to SetTideIndex and
 * InitPool, so InitType has to run first.
 */
#include "stage/WaveSpawner.h"

#include "core/GameInstance.h"
#include "core/content/ZoneContents.h"
#include "stage/ZoneManager.h"

// Both sub types share their pool and tide columns and differ in the base value, which packs the
// elite as id * 10 + step: 1234 gives id 123 and step 4.
WaveSpawner::WaveRow WaveSpawner::ReadRow(const ZoneContent& row) const {
    switch (loadType) {
        case LoadType::WaveCore: return {row.mainA, row.mainB, row.cannonA, row.named, 0};
        case LoadType::WaveSub_A: return {row.subA, row.subB, row.cannonB, row.mainBase / 10, row.mainBase % 10};
        case LoadType::WaveSub_B: return {row.subA, row.subB, row.cannonB, row.subBase / 10, row.subBase % 10};
        case LoadType::Wave_Add: return {row.trapA, row.trapB, row.servant, 0, 0};
        case LoadType::Default: break;
    }
    return {};
}

std::vector<int32_t> WaveSpawner::ZoneMonsterIds(const ZoneParam&, const ZoneContent& row) const {
    // A Default spawner answers from its own fields, since ReadRow has no columns for it.
    if (loadType == LoadType::Default) {
        std::vector<int32_t> ids = monsterIndexs;
        ids.push_back(tideIndex);
        if (waveNamedIdx > 0) ids.push_back(waveNamedIdx);
        return ids;
    }
    const WaveRow wave = ReadRow(row);
    // A spawner whose row has no monster for it switches itself off.
    if (wave.first <= 0) return {};
    std::vector<int32_t> ids = {wave.first, wave.second, wave.tide / 10};
    if (wave.namedId > 0) ids.push_back(wave.namedId);
    return ids;
}

void WaveSpawner::InitType() {
    spawnType = SpawnType::Wave;
    SetWaveBody(false);
    const ::ZoneManager* zm = GameInstance::ZoneManager();
    if (loadType == LoadType::Default || !zm) return;
    const ZoneContent* row = ZoneManager::LoadZoneContent(zm->CurrentZoneID());
    if (!row) return;
    const DefenseZoneData& record = zm->GetCurrentDefenseData();
    spawnNumber = 10;
    tideLength = record.length;
    tideSec = record.waveSec;
    // Three towers give a delay of 0.3, seven give 0.7.
    respawnDelay = static_cast<float>(record.towerNum) * 0.1f;
    const WaveRow wave = ReadRow(*row);
    if (wave.first <= 0) {
        Owner()->SetActive(false);
        return;
    }
    monsterIndexs = {wave.first, wave.second};
    // A tide value of 1203 gives index 120 and 3 units.
    tideIndex = wave.tide / 10;
    tideUnitNum = wave.tide % 10;
    waveNamedIdx = wave.namedId;
    waveNamedStep = wave.namedStep;
}

void WaveSpawner::InitSpawner() {
    SetTideIndex(waveNamedIdx, tideIndex, tideSec, tideUnitNum, tideLength, waitCount, waveNamedStep,
                 loadType == LoadType::WaveCore);
    InitPool(areaRadius);
}

void WaveSpawner::SetWaveBody(bool show) {
    if (waveBody) waveBody->SetActive(show);
}

void WaveSpawner::HideWaveDirectionGuide() {
    for (const auto& arrow : guideArrows) {
        if (arrow) arrow->Stop();
    }
}
