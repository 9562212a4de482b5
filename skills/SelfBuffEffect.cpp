/*
 * Queues buff kinds and lets one routine play them in order on a single shared particle system.
 * SetSelfBuff fills the queue and starts the routine if none is running; the routine ends once the
 * queue is empty.
 */
#include "skills/SelfBuffEffect.h"

#include "engine/object/SceneObject.h"

void SelfBuffEffect::SetSelfBuff(DataManager::BuffsTag bTag) {
    isLoaded = true;
    if (!Owner()->ActiveInHierarchy()) return;
    readyBuffs.push_back(bTag);
    if (!IsRoutineRunning(draining)) draining = StartRoutine(CheckSelfBuffEffectEnd());
}

engine::Routine SelfBuffEffect::CheckSelfBuffEffectEnd() {
    while (!readyBuffs.empty()) {
        // A new colour and material wait until the previous play has finished.
        if (!buffBase || !buffBase->IsPlaying()) {
            RunSelfBuff(readyBuffs.front());
            readyBuffs.erase(readyBuffs.begin());
        }
        co_await engine::NextFrame();
    }
}

void SelfBuffEffect::RunSelfBuff(DataManager::BuffsTag bTag) {
    if (!buffBase) return;
    for (const SelfBuffParam& param : buffParams) {
        // The first entry of a kind wins; a kind without an entry plays nothing.
        if (param.type != bTag) continue;
        buffBase->startColor = param.startColor;
        buffBase->material = param.material;
        buffBase->Play();
        return;
    }
}
