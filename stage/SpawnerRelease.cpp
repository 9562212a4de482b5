// The release step of a monster spawner, its per-frame timer and the return of its
// monsters.
#include <algorithm>

#include "core/formulas/GameUtil.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "stage/GameManager.h"
#include "stage/MainUpdate.h"
#include "stage/Spawner.h"
#include "units/MonsterControl.h"
#include "units/MonsterParams.h"

namespace {

// Counts first and compares after, so with a cap of 3 the third call locks. Once isLocked is set,
// Spawner::Update returns early and no further release comes from the timer.
void Lock(int32_t& count, int32_t cap, bool& locked) {
    ++count;
    if (count >= cap) locked = true;
}

}  // namespace

// Positions one pooled monster by the rule of the spawner's kind and returns false when there is
// no place for it, in which case SpawnMonster does not switch it on. Kinds that call Lock stop
// after spawnNumber placements; the others can go on reusing their slots.
bool Spawner::PlaceSlot(MonsterControl& mon, engine::SceneObject& obj) {
    const glm::vec3 here = Owner()->Position();
    const float base = BaseRadius();
    switch (spawnType) {
        case SpawnType::Point:
            // The outer radius is at least one more than the inner, even when aRadius is smaller:
            // an aRadius of 2 and a base of 3 give a ring from 3 to 4.
            obj.SetPosition(GameUtil::GetPositionInNavmesh(here, base, std::max(aRadius, base) + 1.0f));
            // CheckBaseAttack later goes through this list to rouse the monsters.
            baseMons.emplace_back(&mon);
            break;
        case SpawnType::Fixed:
            if (fixNum < 0 || static_cast<size_t>(fixNum) >= fixPos.size()) return false;
            // The point is read before Lock raises fixNum; the other way round, point 0 would be
            // skipped and the last index would fall outside the list.
            obj.SetPosition(fixPos[static_cast<size_t>(fixNum)]);
            Lock(fixNum, spawnNumber, isLocked);
            break;
        case SpawnType::Area: obj.SetPosition(GameUtil::GetPositionInNavmesh(here, 1.0f, 2.0f)); break;
        case SpawnType::Rush:
            obj.SetPosition(here);
            // SpawnMonster calls CountRelease after placement, so the monster being placed is
            // still in readyMonNum and 1 means it is the last.
            if (readyMonNum <= 1) Owner()->SetActive(false);
            break;
        case SpawnType::Guard:
            obj.SetPosition(GameUtil::GetPositionInNavmesh(here, base, std::max(aRadius, base) + 2.0f));
            mon.SetBossTarget();
            Lock(fixNum, spawnNumber, isLocked);
            break;
        case SpawnType::Simple:
            if (isDecoLock) return false;
            obj.SetPosition(GameUtil::GetPositionInRadius(here, 0.0f, aRadius));
            Lock(fixNum, spawnNumber, isLocked);
            break;
        case SpawnType::Servant: {
            obj.SetPosition(GameUtil::GetPositionInRadius(here, 1.0f, aRadius));
            // SpawnMonster checks that the queue is not empty and erases the front only after this
            // call, so the front is still this monster's slot.
            const auto slot = static_cast<size_t>(reSpawnID.front());
            if (jumpStartDist > 0.0f && slot < jumpStartPos.size()) {
                mon.SetKnockStartPosition(jumpStartPos[slot],
                                          engine::Random::Range(jumpStartDist * 0.5f, jumpStartDist));
            }
            break;
        }
        case SpawnType::Joker:
            if (fixNum < 0 || static_cast<size_t>(fixNum) >= fixPos.size()) return false;
            obj.SetPosition(fixPos[static_cast<size_t>(fixNum)]);
            Lock(fixNum, spawnNumber, isLocked);
            break;
        case SpawnType::Wave:
            if (MonsterParams* params = obj.GetComponent<MonsterParams>()) params->dropStep = 0;
            obj.SetPosition(GameUtil::GetPositionInRadius(here, 1.0f, aRadius));
            break;
        default: obj.SetPosition(GameUtil::GetPositionInRadius(here, 1.0f, aRadius)); break;
    }
    return true;
}

void Spawner::SpawnMonster() {
    if (readyMonNum < 1) return;
    if (!reSpawnID.empty()) {
        const auto slot = static_cast<size_t>(reSpawnID.front());
        engine::SceneObject* obj = slot < monsters.size() ? monsters[slot].Get() : nullptr;
        MonsterControl* mon = obj ? obj->GetComponent<MonsterControl>() : nullptr;
        // Fixed points used up, or a decoration still playing: nothing changes.
        if ((IsKind(SpawnType::Fixed) || IsKind(SpawnType::Joker)) && fixNum >= static_cast<int32_t>(fixPos.size())) {
            return;
        }
        if (IsKind(SpawnType::Simple) && isDecoLock) return;
        if (mon && PlaceSlot(*mon, *obj)) {
            // The position is already set by PlaceSlot, so the monster does not show up at its old
            // place.
            obj->SetActive(true);
            mon->AddToWorldAgain();
        }
        // The entry goes even if the monster is missing or PlaceSlot refused it, so one bad slot
        // cannot block those queued behind it.
        reSpawnID.erase(reSpawnID.begin());
    }
    CountRelease();
}

// Picks the release step for a timer tick. Kinds not named here, such as area, spot and servant,
// release nothing through this path.
void Spawner::TypeCheck() {
    switch (spawnType) {
        case SpawnType::Point:
        case SpawnType::Fixed:
        case SpawnType::Guard:
        case SpawnType::Simple:
        case SpawnType::Joker: SpawnMonster(); break;
        case SpawnType::Rush: RushSpawnCheck(); break;
        case SpawnType::Wave:
            // WaveSpawnCheck raises isWaveReady when the first tide draws near.
            if (isWaveReady) SpawnMonster();
            break;
        default: break;
    }
}

void Spawner::RushSpawnCheck() {
    // Once a player has come within aRadius the flag stays up, so walking away does not stop the
    // rush.
    if (!isRushOn) {
        if (!GameUtil::SelectNearTarget(Owner()->Position(), aRadius, "Player", 0.0f)) return;
        isRushOn = true;
    }
    SpawnMonster();
}

void Spawner::RestartTimer() {
    if (isPointSpawnerReady && !reSpawnID.empty()) {
        const auto slot = static_cast<size_t>(reSpawnID.front());
        // Each slot may have its own delay; a slot outside the list uses the current one.
        const float delay = slot < delays.size() ? delays[slot] : respawnDelay;
        waitTimer = delay;
        // Stored as well as loaded into the timer, because RefreshCastBar divides by respawnDelay
        // and needs the full length of the wait now running.
        respawnDelay = delay;
    } else {
        waitTimer = respawnDelay;
    }
}

void Spawner::Update() {
    // Until the player confirms the start (offline at the press, online on the server's
    // answer) nothing is released, whenever the answer comes.
    if (MainUpdate::HoldsForStart()) return;
    // A wave spawner goes on with no monster ready, since its clock at the end of this method must
    // keep running.
    if (isLocked || isDecoLock || (!IsKind(SpawnType::Wave) && readyMonNum <= 0)) return;
    if (waitTimer > 0.0f) {
        waitTimer -= engine::Time::DeltaTime();
        RefreshCastBar();
    } else if (isWaitRespawn) {
        // The queue had run dry: the delay starts when a slot is back in it, not at the last
        // release.
        if (!reSpawnID.empty()) {
            isWaitRespawn = false;
            RestartTimer();
        }
    } else {
        // Decides the next wait before TypeCheck takes the front slot. With {2, 5} queued the
        // timer restarts and 2 is released, leaving 5 for the next round. With {5} alone the queue
        // is about to empty, so the spawner waits for a return instead.
        if (reSpawnID.size() < 2) {
            isWaitRespawn = true;
        } else {
            RestartTimer();
        }
        TypeCheck();
        RefreshCastBar();
    }
    WaveSpawnCheck();
}

void Spawner::RefreshCastBar() {
    if (!IsKind(SpawnType::Point) || !baseObject) return;
    MonsterParams* params = baseObject->GetComponent<MonsterParams>();
    if (!params || !isPointSpawnerReady) return;
    // The share of the wait already passed: a respawnDelay of 8 with 6 left gives 0.25. With no
    // monster ready or no delay the bar is 0, which also avoids dividing by zero.
    const float rate = readyMonNum > 0 && respawnDelay > 0.0f
                           ? std::max(respawnDelay - waitTimer, 0.0f) / respawnDelay
                           : 0.0f;
    params->UpdateCastBar(rate);
}

void Spawner::RemoveMonster(int32_t spawnId) {
    // -1 stands for the base monster, not a pool slot. Its loss marks the spawner for removal,
    // which comes below once the pool is whole again. A wave spawner gives -1 to a named elite
    // instead, hence the early return.
    if (spawnId == -1) {
        if (IsKind(SpawnType::Wave)) return;
        if (baseObject) baseObject->SetActive(false);
        isDestroy = true;
        return;
    }
    // Fixed and rush monsters are not queued again, so a slot of theirs is not released twice.
    if (!IsKind(SpawnType::Fixed) && !IsKind(SpawnType::Rush)) reSpawnID.push_back(spawnId);
    ++readyMonNum;
    ReturnSlot(spawnId);
    // Equal counts mean that the whole pool is back. Simple and rush spawners are then finished;
    // the others go only if their base has fallen.
    if (readyMonNum != spawnNumber) return;
    if (IsKind(SpawnType::Simple) || IsKind(SpawnType::Rush)) {
        for (const auto& mon : monsters) {
            if (mon) engine::Destroy(mon.Get());
        }
        engine::Destroy(Owner());
    } else if (isDestroy) {
        engine::Destroy(Owner());
    }
}

void Spawner::ReturnSlot(int32_t spawnId) {
    // Negative ids name no slot; the tide monsters made by SpawnWave carry -2.
    if (spawnId < 0) return;
    const auto slot = static_cast<size_t>(spawnId);
    if (slot < monsters.size() && monsters[slot]) monsters[slot]->SetActive(false);
    if (IsKind(SpawnType::Spot) && slot < finders.size() && finders[slot]) finders[slot]->SetActive(false);
}

void Spawner::StopSpawn() {
    // Set even if the spawner is already locked, while the cast bar is hidden only when this call
    // does the locking.
    isStop = true;
    if (isLocked) return;
    isLocked = true;
    if (!IsKind(SpawnType::Point) || !baseObject) return;
    if (MonsterParams* params = baseObject->GetComponent<MonsterParams>()) params->ShowCastBar(false);
}

void Spawner::CheckBaseAttack() {
    for (const auto& mon : baseMons) {
        // A monster without params counts as alive here.
        if (mon && !(mon->myParams && mon->myParams->isDead)) mon->isViolent = true;
    }
}

// RestartTimer reads these per-slot delays, so the change shows from the next restart and not in a
// wait already running.
void Spawner::ResetServantDelays() { std::fill(delays.begin(), delays.end(), 0.2f); }
