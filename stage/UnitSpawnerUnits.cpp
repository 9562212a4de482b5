// The units an own-unit spawner makes: by kind at set-up, per drop, per servant
// firing, and the removal of a dead one.
#include <algorithm>
#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/GameUtil.h"
#include "engine/loop/Random.h"
#include "engine/object/Rotation.h"
#include "engine/object/World.h"
#include "engine/scene/Instantiate.h"
#include "player/DataManager.h"
#include "stage/GameManager.h"
#include "stage/UnitSpawner.h"
#include "ui/ItemDrag.h"
#include "ui/Slot.h"
#include "units/PlayerControl.h"
#include "units/PlayerParams.h"
#include "units/UnitDeco.h"

namespace {

// Turns about the vertical axis only, so bodies stay upright.
glm::quat Turn(float degrees) { return engine::EulerToQuat({0.0f, degrees, 0.0f}); }

float RandomTurn() { return engine::Random::Range(0.0f, 360.0f); }

PlayerControl* ControlOf(engine::SceneObject* body) { return body ? body->GetComponent<PlayerControl>() : nullptr; }

}  // namespace

// A null template gives a null body, which lets the callers skip one missing unit and go on with
// the rest.
engine::SceneObject* UnitSpawner::MakeBody(engine::SceneObject* original, glm::vec3 at) {
    if (!original) return nullptr;
    return engine::Instantiate(original, at, Turn(RandomTurn()), compContainer.Get());
}

void UnitSpawner::LoadUnit(engine::SceneObject* body, int64_t index, int32_t level, int8_t rank, int32_t forceLevel,
                           bool support) {
    PlayerParams* params = body->GetComponent<PlayerParams>();
    if (!params) {
        DebugUtil::LogError("Unit body " + body->Name() + " has no PlayerParams");
        return;
    }
    // These fields are filled before LoadParams, which is handed only the side and the forced
    // level and so has to find the rest on the component.
    params->index = index;
    params->level = level;
    params->rank = rank;
    params->isSupport = support;
    params->LoadParams(bEnemy, forceLevel);
    // Ties the unit to this spawner's object and kind. A body without PlayerParams has returned
    // above and never gets this link.
    if (PlayerControl* control = ControlOf(body)) control->SetRespawnObj(Owner(), spawnType);
}

void UnitSpawner::EnterWorld(engine::SceneObject* body) {
    if (PlayerControl* control = ControlOf(body)) control->AddToWorldAgain();
}

// Makes only the decoration and hands it this spawner; the unit follows through SpawnUnit when the
// decoration ends.
void UnitSpawner::PlayDecoration(glm::vec3 at, float turn) {
    if (!spawnDeco) {
        // Missing content: place the unit without its introduction rather than lose it.
        SpawnUnit(nullptr, at);
        return;
    }
    engine::SceneObject* deco = engine::Instantiate(spawnDeco.Get(), at, Turn(turn), compContainer.Get());
    deco->SetLocalScale(glm::vec3(compHeight));
    UnitDeco* intro = deco->GetComponent<UnitDeco>();
    // A decoration template may come without the component, so it is added here.
    if (!intro) intro = deco->AddComponent<UnitDeco>();
    intro->Init(this);
}

void UnitSpawner::MakeDummies() {
    const ::DataManager* data = GameInstance::DataManager();
    const int32_t level = data ? data->GetCurrentMonLevel() : 1;
    // With no templates there is no valid index to draw below.
    if (unitTemplates.empty()) return;
    for (const glm::vec3& at : fixPos) {
        // One draw serves both lists, which is why LoadUnitTemplates keeps a place for a missing
        // template. Several points may draw the same unit.
        const int pick = engine::Random::Range(0, static_cast<int>(unitTemplates.size()));
        engine::SceneObject* body = MakeBody(unitTemplates[static_cast<size_t>(pick)].Get(), at);
        if (!body) continue;
        LoadUnit(body, unitIds[static_cast<size_t>(pick)], level, compRank, 0, true);
        EnterWorld(body);
    }
}

void UnitSpawner::MakeTowers() {
    const ::DataManager* data = GameInstance::DataManager();
    const int count = static_cast<int>(unitTemplates.size());
    if (count == 0) return;
    for (size_t i = 0; i < fixPos.size(); ++i) {
        // The first point takes the first tower, the others any later one.
        const int pick = i == 0 || count == 1 ? 0 : engine::Random::Range(1, count);
        engine::SceneObject* body = MakeBody(unitTemplates[static_cast<size_t>(pick)].Get(), fixPos[i]);
        if (!body) continue;
        // The tower level goes in as a forced level: a tower's id is a unit id, never
        // an owned plant's, and only a forced level makes the loader read it so.
        const int32_t level = std::max(data ? data->CurrentTowerLevel() : 1, 1);
        LoadUnit(body, unitIds[static_cast<size_t>(pick)], level, data ? data->CurrentTowerRank() : int8_t{1}, level,
                 isSupport);
        unitObjects.emplace_back(body);
    }
    // Called once the loop has built the whole set, because SpawnTower works through unitObjects.
    SpawnTower();
}

void UnitSpawner::MakeVisitors() {
    GameManager* world = GameManager::instance.Get();
    for (size_t i = 0; i < unitTemplates.size() && i < unitIds.size(); ++i) {
        glm::vec3 at = Owner()->Position();
        // Each visitor takes the place with its own index. With 3 places and 5 visitors, the first
        // three get one each and the last two share a randomly drawn one; with no places they all
        // stand at the spawner.
        if (i < fixPos.size()) {
            at = fixPos[i];
        } else if (!fixPos.empty()) {
            at = fixPos[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fixPos.size())))];
        }
        engine::SceneObject* body = MakeBody(unitTemplates[i].Get(), at);
        if (!body) continue;
        LoadUnit(body, unitIds[i], 0, compRank, 0, isSupport);
        // The step is the visitor's index in unitTemplates; SpawnNewNPC carries on the same
        // numbering.
        if (PlayerControl* control = ControlOf(body)) control->curNpcStep = static_cast<int32_t>(i);
        if (world) world->AddCharacter(unitIds[i], body);
        // Visitors made at set-up are known to the world but stay switched off and don't enter it
        // here, unlike those from SpawnNewNPC.
        body->SetActive(false);
    }
}

void UnitSpawner::MakeLobbyAvatar() {
    // In a battle the avatar comes with its deck card; in the lobby it stands at the
    // spawner and walks where the player sends it.
    if (!compTemplate || uType != UseType::Lobby) return;
    // It faces the way the spawner does: the lobby's draws (visitors, defense map,
    // roulette) stay those of the scene without it.
    engine::SceneObject* body = engine::Instantiate(compTemplate.Get(), Owner()->Position(), Owner()->Rotation(),
                                                    compContainer.Get());
    if (!body) return;
    if (PlayerControl* control = ControlOf(body)) control->isUserAvata = true;
    LoadUnit(body, playerIndex, 0, compRank, 0, false);
    if (GameManager* world = GameManager::instance.Get()) world->AddCharacter(playerIndex, body);
    EnterWorld(body);
}

void UnitSpawner::MakeCompanions() {
    switch (spawnType) {
    case SpawnType::Dummy:
        MakeDummies();
        break;
    case SpawnType::Simple:
        // One decoration plays whatever spawnNumber says.
        if (compTemplate) PlayDecoration(Owner()->Position(), RandomTurn());
        break;
    case SpawnType::Servant:
        // A firing before the set-up makes nothing; the set-up places the first ones.
        if (compTemplate) StartRoutine(SpawnServant());
        break;
    case SpawnType::Tower:
        MakeTowers();
        break;
    case SpawnType::NPC:
        MakeVisitors();
        break;
    case SpawnType::Player:
        MakeLobbyAvatar();
        break;
    // Nothing is made at set-up: card units wait for SpawnCompanion.
    case SpawnType::Companion:
        break;
    }
}

// Builds one unit, loads its stats and lists it with the spawner and the world. Without a template
// it does nothing, so a decoration that ends after Clear leaves no unit behind.
void UnitSpawner::SpawnUnit(engine::SceneObject* tr, glm::vec3 point) {
    if (!compTemplate) return;
    glm::vec3 at;
    glm::quat turn;
    if (tr) {
        at = tr->Position();
        turn = tr->Rotation();
    } else {
        // A given point is searched within 1 of itself. The zero point means no point was given,
        // and the unit goes around the spawner instead: a simpleRadius of 3 asks for a place
        // between 3 and 5 away.
        at = point != glm::vec3(0.0f) ? GameUtil::GetPositionInNavmesh(point, 0.0f, 1.0f)
                                      : GameUtil::GetPositionInNavmesh(Owner()->Position(), simpleRadius,
                                                                       simpleRadius + 2.0f);
        turn = Turn(RandomTurn());
    }
    engine::SceneObject* body = engine::Instantiate(compTemplate.Get(), at, turn, compContainer.Get());
    GameManager* world = GameManager::instance.Get();
    int32_t level = simpleLev;
    // Simple units and servants have no card, so they keep simpleLev and aren't counted as
    // spawned. Other kinds read the level from the card, or 0 without one.
    if (spawnType != SpawnType::Simple && spawnType != SpawnType::Servant) {
        const Slot* slot = GetSlot();
        level = slot && slot->slotParam ? slot->slotParam->level : 0;
        if (world) world->SetSpawnUnitNum();
    }
    LoadUnit(body, compPlant, level, compRank, testParam.lv, isSupport);
    PlayerControl* control = ControlOf(body);
    // A unit that arrives after the stop is loaded but neither enters the world nor joins
    // companions.
    if (spawnerStatus != 0) {
        // A decoration that ended after the battle stopped: the unit stands still,
        // and after a clear it flies back to its card.
        if (control) control->StopUnit(false);
        if (control && spawnerStatus == 2) control->SetUnspawnCompanion();
        return;
    }
    EnterWorld(body);
    companions.emplace_back(body);
    if (world) world->AddNewCompanions(body);
}

// The avatar comes without a decoration, at the first point of the drop or at the spawner when the
// list is empty.
void UnitSpawner::PlaceAvatar(const std::vector<glm::vec3>& points) {
    Slot* slot = GetSlot();
    if (slot) slot->RunForceCoolTime(1.0f);
    SpawnUnit(nullptr, points.empty() ? Owner()->Position() : points[0]);
    // From now on a press on the card fires the avatar's skill.
    if (auto* drag = Owner()->GetComponent<ItemDrag>()) drag->SetDragLock();
}

void UnitSpawner::SpawnCompanion(const std::vector<glm::vec3>& points) {
    if (isEmpty) {
        DebugUtil::Log("slot is empty!");
        return;
    }
    if (respawnLock) return;
    // One call costs one from the cap, however many points it has: with spawnCap 3 and two points,
    // two decorations play and the cap becomes 2. The call that takes the last one still goes
    // through, as 0 passes the test.
    if (--spawnCap < 0) return;
    if (avataStep < 0) {
        for (const glm::vec3& at : points) PlayDecoration(at, RandomTurn());
    }
    Slot* slot = GetSlot();
    if (slot) {
        // In a balance test the card also gets the total, next to what is left.
        if (testParam.num > 0) {
            slot->UpdateInfo(spawnCap, testParam.num);
        } else {
            slot->UpdateInfo(spawnCap);
        }
    }
    // Plant slots finish here with the normal cooldown, and the card locks once the cap is used
    // up. An avatar slot goes on to PlaceAvatar, which runs its own forced cooldown.
    if (avataStep < 0) {
        if (slot) {
            slot->RunCoolTime();
            if (spawnCap == 0) slot->slotLocked = true;
        }
        return;
    }
    PlaceAvatar(points);
}

// Places one servant per frame. The cap is read again on each pass because a death can raise it,
// or another firing lower it, between frames. With spawnNumber 3 and spawnCap 2 the routine ends
// after two.
engine::Routine UnitSpawner::SpawnServant() {
    for (int32_t i = 0; i < spawnNumber; ++i) {
        if (spawnCap <= 0) co_return;
        --spawnCap;
        // The zero point makes SpawnUnit choose a place around the spawner.
        SpawnUnit(nullptr, glm::vec3(0.0f));
        engine::NextFrame next;
        co_await next;
    }
}

void UnitSpawner::SpawnTower() {
    GameManager* world = GameManager::instance.Get();
    for (size_t i = 0; i < unitObjects.size() && i < fixPos.size(); ++i) {
        engine::SceneObject* tower = unitObjects[i].Get();
        if (!tower) continue;
        tower->SetPosition(fixPos[i]);
        EnterWorld(tower);
        if (PlayerControl* control = ControlOf(tower)) control->SetIsCore();
        if (world) world->AddTowerSum(tower->GetComponent<PlayerParams>());
    }
}

void UnitSpawner::SpawnNewNPC(int32_t newId) {
    unitIds.push_back(newId);
    ++spawnNumber;
    engine::SceneObject* original = LoadUnitTemplate(newId);
    // The template is stored even when null, so that it keeps the same index as the id added
    // above; only the body is then left out.
    unitTemplates.emplace_back(original);
    engine::SceneObject* body = MakeBody(original, fixPos.empty() ? Owner()->Position() : fixPos[0]);
    if (!body) return;
    LoadUnit(body, newId, 0, compRank, 0, isSupport);
    // The new template is already in the list, so a fifth visitor gets step 4.
    if (PlayerControl* control = ControlOf(body)) control->curNpcStep = static_cast<int32_t>(unitTemplates.size()) - 1;
    if (GameManager* world = GameManager::instance.Get()) world->AddCharacter(newId, body);
    EnterWorld(body);
}

// This is not a plain query: each call takes one from the cap. From 1, the first call returns true
// and the second false.
bool UnitSpawner::CheckCap() { return --spawnCap >= 0; }

// Compares by object identity and drops only the list entry; destroying the unit is up to the
// caller.
bool UnitSpawner::EraseCompanion(const engine::SceneObject* unit) {
    auto it = std::find_if(companions.begin(), companions.end(),
                           [unit](const engine::Ref<engine::SceneObject>& c) { return c.Get() == unit; });
    if (it == companions.end()) return false;
    companions.erase(it);
    return true;
}

void UnitSpawner::RemoveCompanion(engine::SceneObject* unit) {
    // Has to come before the empty test at the end, or the last unit would still be counted.
    EraseCompanion(unit);
    // A dead servant frees its place, so a later firing can fill it.
    if (spawnType == SpawnType::Servant) ++spawnCap;
    if (unit) engine::Destroy(unit);
    // Only units from a card count as dead for the world and have a card to update.
    if (spawnType == SpawnType::Companion) {
        if (GameManager* world = GameManager::instance.Get()) world->SetDeadUnitNum();
        if (Slot* slot = GetSlot()) slot->CheckAvataDead();
    }
    // A simple spawner exists for its units alone, so its whole object goes with the last of them.
    if (spawnType == SpawnType::Simple && companions.empty()) engine::Destroy(Owner());
}

void UnitSpawner::ForgetCompanion(engine::SceneObject* unit) {
    // A unit that RemoveCompanion has already taken out is no longer listed, and returning here
    // keeps the cap from rising twice for one servant. The unit isn't destroyed here because it is
    // already going.
    if (!EraseCompanion(unit)) return;
    if (spawnType == SpawnType::Servant) ++spawnCap;
    if (spawnType == SpawnType::Simple && companions.empty()) engine::Destroy(Owner());
}
