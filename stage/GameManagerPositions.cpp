/*
 * Works out positions for the stage: the moving pointer, the block centre, the next core,
 * wandering and gate points, and the spot where items drop. It also passes orders to the
 * companions and picks a nearby enemy. SetMainBlockInitialize has to run before
 * GetBlockCenterPosition, which reads the centre it stores. The two drop position methods write
 * the same itemPos, so the later successful call wins. Position queries that find nothing mostly
 * answer with the zero vector, which callers cannot tell from a real point at the world origin.
 */
#include <limits>

#include <glm/geometric.hpp>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/formulas/GameUtil.h"
#include "engine/device/Device.h"
#include "engine/loop/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"
#include "player/UserDataManager.h"
#include "stage/GameManager.h"
#include "units/CharacterParams.h"
#include "units/PlayerControl.h"
#include "units/UnitFSM.h"

void GameManager::SetMovingPointer(const glm::vec3& pos) {
    if (movingPointer) movingPointer->SetPosition(pos);
    // Raised even when there is no pointer object to move.
    isSetPointer = true;
}

glm::vec3 GameManager::GetMovingPointerPosition() const {
    return movingPointer ? movingPointer->Position() : glm::vec3(0.0f);
}

void GameManager::SetOriginPosition() {
    // A zero originPos stands for not set, and the pointer then stays where it is.
    if (originPos == glm::vec3(0.0f) || !movingPointer) return;
    movingPointer->SetPosition(originPos);
}

void GameManager::SetEditBasePosition(const glm::vec3& pos) {
    if (editBase) editBase->SetPosition(pos);
}

void GameManager::SetMainBlockInitialize(const std::vector<glm::vec3>& pos) {
    if (uType == UseType::Lobby || !blockManager) return;
    blockManager->InitBlockManager(pos);
    // Read after InitBlockManager has run, so the stored centre is the block manager's position
    // once it is set up.
    blockCenterPos = blockManager->Owner()->Position();
    if (!pos.empty() && movingPointer) movingPointer->SetPosition(pos[0]);
}

// Gives a random point near the centre, not the centre itself. The radius drawn for 2 and 5 lies
// between sqrt(4/pi) and sqrt(25/pi), about 1.13 to 2.82, before the point is moved onto the mesh.
// If all tries fail, the centre comes back.
glm::vec3 GameManager::GetBlockCenterPosition() const { return GameUtil::GetPositionInNavmesh(blockCenterPos, 2, 5); }

glm::vec3 GameManager::GetNextCoreLocation() const {
    // Cores are tried in the order they were registered, so the first living one wins, not the
    // nearest.
    for (const auto& core : coreTargets) {
        if (!core) continue;
        const CharacterParams* params = core->GetComponent<CharacterParams>();
        if (params && !params->isDead) return core->Position();
    }
    return glm::vec3(0.0f);
}

glm::vec3 GameManager::GetWanderingPoint(int32_t step, UnitFSM* actor) {
    const int count = static_cast<int>(npcPos.size());
    // A step outside the list, such as -1, excludes no point, so even a single point can then be
    // drawn.
    const bool stepIsPoint = step >= 0 && step < count;
    // With a single point that is `step` itself no other point exists: the draw
    // would never end.
    if (count == 0 || (stepIsPoint && count < 2)) {
        DebugUtil::LogError("No other wandering point to go to");
        return count == 0 ? glm::vec3(0.0f) : npcPos[0];
    }
    // Starting at step makes the loop draw at least once. With three points and step 1 it redraws
    // until it gets 0 or 2.
    int index = step;
    while (index == step) index = engine::Random::Range(0, count);
    // Records the choice on the unit, so it can be passed as step next time to avoid the same
    // point.
    if (actor) actor->curNpcStep = index;
    return npcPos[static_cast<size_t>(index)];
}

glm::vec3 GameManager::GetFindGatePoint(const glm::vec3& pos, const glm::vec3& otPos, float limit) const {
    glm::vec3 result(0.0f);
    if (!gatePoints) return result;
    const float reference = glm::distance(pos, otPos);
    for (const glm::vec3& point : *gatePoints) {
        const float d = glm::distance(pos, point);
        // A gate must be nearer to otPos than pos is, and nearer to pos than the best so far. With
        // pos at 0, otPos at 10 and a limit of 20, a gate at -3 fails because it is 13 from otPos;
        // one at 4 passes and lowers the limit to 4.
        if (d < limit && glm::distance(otPos, point) < reference) {
            result = point;
            limit = d;
        }
    }
    return result;
}

bool GameManager::CheckUnitMaxLevel(int32_t plantId) const {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const CompanionContents* table = ContentsManager::Companions();
    if (!user || !table) return false;
    const auto plant = user->GetPlant(static_cast<int64_t>(plantId));
    if (!plant) return false;
    const CompanionContent* row = table->GetContent(plant->unitId);
    if (!row) return false;
    const int32_t level = GameUtil::CalLevel(plant->exp);
    // True when the level has reached ten times the rank and the rank can still rise. Rank 3 with
    // a cap of 5 passes from level 30; rank 5 with that cap never does.
    return level >= plant->rank * 10 && plant->rank < row->rankCap;
}

void GameManager::ShowSpawnCover() {
    if (blockManager) blockManager->SetCoverVisible();
}

void GameManager::ShowSpawnCoverToggle(bool set) {
    if (blockManager) blockManager->SetCoverToggle(set);
}

namespace {

// The ground under a screen point, raised by 2; `itemPos` stays without a hit.
void DropPositionAt(glm::vec3 screen, glm::vec3& itemPos) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const engine::Ray ray = cam->ScreenPointToRay(screen);
    engine::PhysicsHit hit;
    // Only the ground layer is tested, so colliders on other layers do not stop the ray.
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit, std::numeric_limits<float>::infinity(),
                                 engine::LayerBit(engine::kGroundLayer))) {
        itemPos = hit.point + glm::vec3(0, 2, 0);
    }
}

}  // namespace

void GameManager::SetItemDropPosition() {
    const float w = static_cast<float>(engine::Device::ScreenWidth());
    const float h = static_cast<float>(engine::Device::ScreenHeight());
    // The point lies a tenth of the width beyond the screen edge: on a 1000 by 500 screen it is
    // (1100, 450).
    DropPositionAt({1.1f * w, 0.9f * h, 0.0f}, itemPos);
}

void GameManager::SetBattleDropPosition() {
    const float h = static_cast<float>(engine::Device::ScreenHeight());
    DropPositionAt({0.0f, 0.1f * h, 0.0f}, itemPos);
}

void GameManager::AttackToClick(const glm::vec3& pos) {
    for (const auto& comp : companions) {
        if (!comp) continue;
        if (UnitFSM* unit = comp->GetComponent<UnitFSM>()) unit->MoveToTargetAttack(pos, 3);
    }
}

void GameManager::CollectLiveCompanion() {
    for (const auto& comp : companions) {
        if (!comp) continue;
        if (PlayerControl* unit = comp->GetComponent<PlayerControl>()) unit->SetUnspawnCompanion();
    }
}

namespace {

// A missing UnitFSM gives false, so such an enemy is treated as idle.
bool MovingOrAttacking(const UnitFSM* unit) { return unit && (unit->CheckStateMove() || unit->CheckStateAttack()); }

}  // namespace

// Prefers enemies that move or attack over idle ones. Dead enemies and those without
// CharacterParams are left out.
engine::SceneObject* GameManager::SelectNearTarget(engine::SceneObject* player, float _dist) const {
    if (!player) return nullptr;
    const glm::vec3 center = player->Position();
    engine::SceneObject* answer = nullptr;
    float best = _dist;
    std::vector<engine::SceneObject*> busy;
    const auto takeIfNearer = [&](engine::SceneObject* o) {
        const float d = glm::distance(center, o->Position());
        // The search starts at _dist, so an enemy whose collider touches the sphere but whose own
        // position is at or beyond _dist is not taken.
        if (d < best) {
            best = d;
            answer = o;
        }
    };
    engine::ColliderBuffer found;
    engine::Physics::OverlapSphere(center, _dist, *found);
    for (engine::Collider* c : *found) {
        engine::SceneObject* o = c->Owner();
        if (!o->CompareTag("Enemy")) continue;
        const CharacterParams* params = o->GetComponent<CharacterParams>();
        if (!params || params->isDead) continue;
        if (MovingOrAttacking(o->GetComponent<UnitFSM>())) {
            busy.push_back(o);
            continue;
        }
        // After the first busy enemy, later idle ones are ignored. An idle one taken earlier stays
        // unless a busy one is nearer.
        if (busy.empty()) takeIfNearer(o);
    }
    for (engine::SceneObject* o : busy) takeIfNearer(o);
    return answer;
}

