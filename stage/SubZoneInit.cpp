/*
 * Prepares a sub zone when its scene loads: it thins out the spawners to suit the zone, then
 * places the water, the camera and the player's starting pointer. Awake derives one rate from the
 * zone's content and uses it for both the point spawners and the fixed spawners' points. Start
 * then hands the box gimmicks, gate points and drop positions to the GameManager, which the steps
 * share through its instance. SetWaveSpawners is a separate entry that thins the wave spawners by
 * the defense record. The current play type decides whether a pointer is placed and which drop
 * positions are set.
 */
#include "stage/SubZoneInit.h"

#include <algorithm>

#include "core/CommonUtil.h"
#include "engine/loop/Random.h"
#include "core/GameInstance.h"
#include "core/content/ZoneContents.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "player/DataManager.h"
#include "stage/CameraControl.h"
#include "stage/GameManager.h"
#include "stage/GimmickControl.h"
#include "stage/PointSpawner.h"
#include "stage/SpawnerKinds.h"
#include "stage/WaveSpawner.h"
#include "stage/ZoneInit.h"
#include "stage/ZoneManager.h"
#include "ui/UIManager.h"

namespace {

// Upper limit of the rate, matching the tenths in which FixedSpawner::SetLocationNums reads it.
constexpr int32_t kMaxRate = 10;

ZonePlayType PlayType() {
    const ::DataManager* data = GameInstance::DataManager();
    return data ? data->CurrentPlayType() : ZonePlayType::None;
}

// Depth first, each object before its children; the group's own position is not included.
void CollectPositions(const engine::SceneObject& group, std::vector<glm::vec3>& out) {
    for (int i = 0; i < group.ChildCount(); ++i) {
        const engine::SceneObject* child = group.Child(i);
        out.push_back(child->Position());
        CollectPositions(*child, out);
    }
}

}  // namespace

// Null when there is no main camera or it has no CameraControl, so callers test the result.
CameraControl* MainFollowCamera() {
    engine::Camera* cam = engine::Camera::Main();
    return cam ? cam->Owner()->GetComponent<CameraControl>() : nullptr;
}

// Switches off surplus sub spawners and returns how many stay. Main and forced ones always stay
// and use no quota. With a rate of 9 and four SubNull spawners, the quotas are 3 for SubNull and 6
// for SubA and SubB; with one SubNull they are 1 and 8.
int32_t SubZoneInit::TrimPointSpawners(const std::vector<PointSpawner*>& spawners, int32_t rate) {
    using LoadType = PointSpawner::LoadType;
    const auto k = static_cast<int32_t>(std::count_if(
        spawners.begin(), spawners.end(), [](const PointSpawner* sp) { return sp->loadType == LoadType::SubNull; }));
    int32_t nullQuota = k > 0 ? std::min(rate / 3, k) : 0;
    int32_t subQuota = rate - nullQuota;
    int32_t kept = 0;
    for (PointSpawner* sp : spawners) {
        bool stays = true;
        if (!sp->isForceSub) {
            if (sp->loadType == LoadType::SubA || sp->loadType == LoadType::SubB) {
                // Compares before lowering, so a quota of 2 lets exactly two through. The first in
                // the list win, which is why Awake shuffles beforehand.
                stays = subQuota-- > 0;
            } else if (sp->loadType == LoadType::SubNull) {
                stays = nullQuota-- > 0;
            }
        }
        if (!stays) sp->Owner()->SetActive(false);
        kept += stays ? 1 : 0;
    }
    return kept;
}

void SubZoneInit::Awake() {
    const ::ZoneManager* zm = GameInstance::ZoneManager();
    const ZoneContent* row = zm ? ZoneManager::LoadZoneContent(zm->CurrentZoneID()) : nullptr;
    // A numAmp of 3 gives 5, a missing row gives 2, and anything from 8 up gives 10.
    const int32_t rate = std::min((row ? row->numAmp : 0) + 2, kMaxRate);
    std::vector<PointSpawner*> points = Owner()->GetComponentsInChildren<PointSpawner>(true);
    CommonUtil::ShuffleList(points);
    const int32_t count = TrimPointSpawners(points, rate);
    GameManager* world = GameManager::instance.Get();
    if (world && world->curZoneBase) world->curZoneBase->SetEnemyBaseNum(count);
    // Has to come before the fixed spawners collect their points, since they read which children
    // are active.
    for (FixedSpawner* fixed : Owner()->GetComponentsInChildren<FixedSpawner>(true)) fixed->SetLocationNums(rate);
    if (world) {
        std::vector<glm::vec3> blocks;
        if (entrance) blocks.push_back(entrance->Position());
        if (const NamedSpawner* named = Owner()->GetComponentInChildren<NamedSpawner>(true)) {
            blocks.push_back(named->Owner()->Position());
        }
        // The list still holds the spawners just switched off, so their places are blocked too.
        for (const PointSpawner* sp : points) blocks.push_back(sp->Owner()->Position());
        world->SetMainBlockInitialize(blocks);
    }
    PlaceWater();
    if (CameraControl* follow = MainFollowCamera()) follow->SetStageCamera(wideAmp, entrance.Get(), false);
    PlacePointer();
}

void SubZoneInit::SetWaveSpawners() {
    using LoadType = WaveSpawner::LoadType;
    const ::ZoneManager* zm = GameInstance::ZoneManager();
    if (!spawnerGroup || !zm) return;
    const DefenseZoneData& record = zm->GetCurrentDefenseData();
    std::vector<WaveSpawner*> subs;
    std::vector<WaveSpawner*> added;
    for (WaveSpawner* wave : spawnerGroup->GetComponentsInChildren<WaveSpawner>(true)) {
        if (wave->loadType == LoadType::WaveSub_A || wave->loadType == LoadType::WaveSub_B) subs.push_back(wave);
        if (wave->loadType == LoadType::Wave_Add) added.push_back(wave);
    }
    // The more towers the record has, the more sub and added spawners stay.
    const int32_t subsKept = (record.towerNum - 1) / 2;
    const int32_t addedKept = record.towerNum - 1 - subsKept;
    CommonUtil::ShuffleList(subs);
    // After the shuffle the first subsKept stay and the rest are destroyed. The max stops a
    // negative number from becoming a huge index in the cast.
    for (size_t i = static_cast<size_t>(std::max(subsKept, 0)); i < subs.size(); ++i) engine::Destroy(subs[i]->Owner());
    CommonUtil::ShuffleList(added);
    for (size_t i = 0; i < added.size(); ++i) {
        // Compared as signed numbers, so an addedKept of -1, from a towerNum of 0, removes them
        // all.
        if (static_cast<int32_t>(i) < addedKept) {
            added[i]->SetWaitCount(engine::Random::Range(0, record.length / 2));
        } else {
            engine::Destroy(added[i]->Owner());
        }
    }
}

void SubZoneInit::PlaceWater() {
    const GameManager* world = GameManager::instance.Get();
    const ZoneInit* root = world ? world->curZoneBase.Get() : nullptr;
    water = root ? root->baseWater.Get() : nullptr;
    if (!water) return;
    // A height of exactly 0 means no water; a negative height still shows it.
    if (waterHeight != 0.0f) {
        water->SetActive(true);
        water->SetPosition({100.0f, waterHeight, 100.0f});
    } else {
        water->SetActive(false);
    }
}

void SubZoneInit::PlacePointer() {
    GameManager* world = GameManager::instance.Get();
    if (!world || !entrance) return;
    glm::vec3 at = entrance->Position();
    const ZonePlayType play = PlayType();
    if (play == ZonePlayType::PlotStorm) {
        // A raid starts a little behind the farm's entrance.
        at.z -= 5.0f;
    } else if (play != ZonePlayType::Adventure) {
        // Play types other than these two get no pointer here, and their camera is not set to
        // follow one.
        return;
    }
    world->SetMovingPointer(at);
    // Comes after SetMovingPointer because the camera is given the world's pointer object.
    if (CameraControl* follow = MainFollowCamera()) follow->InitFollowCamera(world->movingPointer.Get());
}

void SubZoneInit::SetCurrentZoneGimmicks() {
    using Type = GimmickControl::ActionType;
    GameManager* world = GameManager::instance.Get();
    if (!world) return;
    std::vector<GimmickControl*> boxes;
    for (GimmickControl* g : Owner()->GetComponentsInChildren<GimmickControl>(true)) {
        // Gimmicks of other action types are left out of the world's box list.
        if (g->aType == Type::Destruct || g->aType == Type::Change || g->aType == Type::SpawnTrigger) boxes.push_back(g);
    }
    world->SetBoxGimmicks(boxes);
}

void SubZoneInit::Start() {
    GameManager* world = GameManager::instance.Get();
    // Without the UI or the world none of the handovers below take place.
    if (!UIManager::instance || !world) return;
    SetCurrentZoneGimmicks();
    if (gateGroup) {
        std::vector<glm::vec3> points;
        CollectPositions(*gateGroup, points);
        world->SetGatePoints(points);
    }
    const ZonePlayType play = PlayType();
    // The two play types exclude each other, so at most one kind of drop position is set.
    if (play == ZonePlayType::Adventure) world->SetItemDropPosition();
    if (play == ZonePlayType::PlotStorm) world->SetBattleDropPosition();
}
