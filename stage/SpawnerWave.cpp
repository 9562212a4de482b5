// The wave clock of a monster spawner: tides of freshly made monsters, the warning
// before each tide on the core spawner, and the named elite.
#include <glm/gtc/quaternion.hpp>

#include "core/formulas/GameUtil.h"
#include "core/formulas/TimeDefine.h"
#include "engine/loop/Time.h"
#include "engine/scene/Instantiate.h"
#include "stage/GameManager.h"
#include "stage/MainUpdate.h"
#include "stage/Spawner.h"
#include "stage/WaveSpawner.h"
#include "ui/UIManager.h"
#include "units/MonsterControl.h"
#include "units/MonsterParams.h"

namespace {

constexpr int32_t kTideSkill = 3808;
// Compared with waveTimer, so the core's warning comes when less than this is left before a tide.
constexpr float kWarnBefore = 4.0f;
constexpr float kCountdown = static_cast<float>(TimeDefine::TimeBattleDelayCount);

}  // namespace

// Sets up the wave clock; the first tide waits one delay plus the countdown. Skipped tides come
// off the count but their time is added. With 30 seconds, 5 tides and 2 skipped, 3 tides remain
// and the timer starts at 90 plus the countdown.
void Spawner::SetTideIndex(int32_t namedId, int32_t tideId, int32_t seconds, int32_t perTide, int32_t tides,
                           int32_t skipped, int32_t namedStep, bool core) {
    isWave = true;
    waveNameIdx = namedId;
    waveIdx = tideId;
    waveNum = perTide;
    waveStep = namedStep;
    isWaveCore = core;
    tDelay = static_cast<float>(seconds);
    waveCount = tides;
    // Keeps the full number, so skipped tides still count towards the elite's step in SpawnWave.
    waveCountOg = tides;
    waveTimer = static_cast<float>(seconds) + kCountdown;
    if (skipped > 0) {
        waveCount -= skipped;
        waveTimer += static_cast<float>(seconds * skipped);
    }
}

void Spawner::WaveSpawnCheck() {
    if (!isWave) return;
    // The timer stays below zero until SpawnWave completes the tide and resets it, so a tide comes
    // out one monster per call rather than all at once.
    if (waveTimer < 0.0f) {
        SpawnWave();
        return;
    }
    waveTimer -= engine::Time::DeltaTime();
    // Holds back during the countdown and the skipped time: with a delay of 30 the spawner becomes
    // ready when less than 31 remains.
    if (!isWaveReady && waveTimer < tDelay + 1.0f) {
        isWaveReady = true;
        if (auto* wave = dynamic_cast<WaveSpawner*>(this)) {
            if (isWaveCore) wave->HideWaveDirectionGuide();
            wave->SetWaveBody(true);
        }
    }
    // One warning per tide; SpawnWave lowers the flag when the tide is complete.
    if (isWaveCore && !isWaveWarn && waveTimer < kWarnBefore) {
        isWaveWarn = true;
        MainUpdate* clock = UIManager::instance ? UIManager::instance->mu.Get() : nullptr;
        if (clock) clock->ShowWaveWarning();
    }
}

void Spawner::SpawnWave() {
    GameManager* world = GameManager::instance.Get();
    const glm::vec3 at = GameUtil::GetPositionInRadius(Owner()->Position(), 1.0f, aRadius);
    engine::SceneObject* obj = waveTemplate ? engine::Instantiate(waveTemplate.Get(), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                                  monContainer.Get())
                                            : nullptr;
    MonsterControl* mon = obj ? obj->GetComponent<MonsterControl>() : nullptr;
    MonsterParams* params = obj ? obj->GetComponent<MonsterParams>() : nullptr;
    if (mon && params) {
        params->AddExtSkills(kTideSkill, 1);
        mon->SetRespawnObj(Owner(), -2, SpawnType::Wave);
        params->LoadParams();
        // Each monster uses up one entry, in order. When the list is empty, dropStep is left
        // alone.
        if (!waveDropStep.empty()) {
            params->dropStep = waveDropStep.front();
            waveDropStep.erase(waveDropStep.begin());
        }
        if (world) world->AddNewMonsters(obj);
        mon->AddToWorldAgain();
    }
    // Counts even when nothing could be made, so a missing template cannot hold the tide open
    // forever.
    ++fixNum;
    if (fixNum < waveNum) return;
    isWaveWarn = false;
    --waveCount;
    if (waveCount <= 0) {
        isWave = false;
        isLocked = true;
        // A step of 0 keeps the elite for the end of the last tide. It must come before the owner
        // is switched off.
        if (waveStep == 0 && waveNameIdx > 0) SpawnWaveNamed();
        Owner()->SetActive(false);
        return;
    }
    fixNum = 0;
    waveTimer = tDelay;
    // With 6 tides and a step of 2, the elite comes after tides 2 and 4.
    if (waveStep > 0 && waveNameIdx > 0 && (waveCountOg - waveCount) % waveStep == 0) SpawnWaveNamed();
}

void Spawner::SpawnWaveNamed() {
    if (!waveNamedTemplate) return;
    // Keeps the outer radius well above the inner one of 1: an aRadius of 0.5 gives 3, one of 4
    // gives 6.
    const float far = aRadius < 1.0f ? 3.0f : aRadius + 2.0f;
    const glm::vec3 at = GameUtil::GetPositionInNavmesh(Owner()->Position(), 1.0f, far);
    engine::SceneObject* obj =
        engine::Instantiate(waveNamedTemplate.Get(), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), monContainer.Get());
    MonsterControl* mon = obj->GetComponent<MonsterControl>();
    MonsterParams* params = obj->GetComponent<MonsterParams>();
    if (!mon || !params) return;
    // Outside the core the elite carries -1, which RemoveMonster ignores for a wave spawner.
    mon->SetRespawnObj(Owner(), isWaveCore ? MonsterControl::kWaveCoreNamedId : -1, SpawnType::Elite);
    params->LoadParams();
    if (isWaveCore) params->dropStep = baseDropStep;
    // Kept inactive while it is registered, made the boss, enlarged and given its boss movement,
    // then switched on complete.
    obj->SetActive(false);
    GameManager* world = GameManager::instance.Get();
    if (world) {
        world->AddNewMonsters(obj);
        world->SetBossMonster(obj);
    }
    obj->SetLocalScale(obj->LocalScale() * 1.5f);
    mon->SetBossMove();
    obj->SetActive(true);
    mon->AddToWorldAgain();
}
