/*
 * Keeps the lists through which a scene's spawners, units, gimmicks and characters are found, and
 * runs the scene's start-up. Awake claims the shared instance; Start prepares the scene by uType,
 * initialises the item manager and schedules the drop set-up. Monsters, companions and both kinds
 * of spawner register through AddOnce, while gimmicks are appended without a duplicate check.
 * RegisterStageTypes makes the stage's component types known to the engine by name.
 */
#include "stage/GameManager.h"
#include "stage/ZoneAmbience.h"

#include <algorithm>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/loop/Time.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "stage/CameraControl.h"
#include "stage/DragScreenControl.h"
#include "stage/GimmickControl.h"
#include "stage/GridMainBlock.h"
#include "stage/Inventory.h"
#include "stage/ItemManager.h"
#include "stage/ItemMove.h"
#include "stage/LobbyAvatar.h"
#include "stage/MainUpdate.h"
#include "stage/NPCSpawner.h"
#include "stage/Spawner.h"
#include "stage/UnitSpawner.h"
#include "stage/UnitSpawnerKinds.h"
#include "stage/ZoneInit.h"
#include "ui/UIManager.h"
#include "units/UnitFSM.h"

namespace {

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    // Entries match by object identity, not by content, so two equal units count as different.
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
}

// Adds unless present; a second registration is refused with the caller's text.
template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, T* item, const char* refusal) {
    if (Contains(list, item)) {
        DebugUtil::LogError(refusal);
        return;
    }
    list.emplace_back(item);
}

template <class T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.Get() == item; });
    // An object that is not listed is passed over silently, so removing it twice does no harm.
    if (it != list.end()) list.erase(it);
}

}  // namespace

void GameManager::DeclareMethods(engine::MethodTable& t) {
    t.Add("WaitSetPlayer", &GameManager::WaitSetPlayer);
    t.Add("CheckPack", &GameManager::CheckPack);
    t.Add("SetCheckBattleStoped", &GameManager::SetCheckBattleStoped);
    t.Add("WaitBattleStopByNoBattleUnit", &GameManager::WaitBattleStopByNoBattleUnit);
    t.Add("DelayClearStage", &GameManager::DelayClearStage);
}

void GameManager::Awake() {
    // A later manager leaves the first in place and keeps its own separate lists.
    if (!instance) instance = this;
}

void GameManager::Start() {
    StartScene();
    if (ItemManager::instance) ItemManager::instance->Init();
    StartRoutine(WaitSetPlayer());
    // The method is found by its string, so this text must match the entry in DeclareMethods.
    Invoke("CheckPack", 2.0f);
}

void GameManager::StartScene() {
    const bool lobby = uType == UseType::Lobby;
    if (lobby) {
        if (::DataManager* data = GameInstance::DataManager()) data->InitPlayerBuffs();
        if (::ItemDataManager* items = GameInstance::ItemDataManager()) items->InitBattleItemParams();
    }
    if (clkm) clkm->isEdit = lobby;

    CameraControl* follow = nullptr;
    if (engine::Camera* cam = engine::Camera::Main()) follow = cam->Owner()->GetComponent<CameraControl>();
    if (uType == UseType::Test) {
        if (follow) follow->InitFollowCamera(nullptr);
        // A test scene stops here: its camera follows nothing, originPos is not recorded and the
        // user info is not refreshed.
        return;
    }
    if (lobby && follow) follow->InitFollowCamera(movingPointer.Get());
    // Recorded at start-up so that the pointer's first place is still known after it has moved.
    if (movingPointer) originPos = movingPointer->Position();
    if (UIManager::instance) UIManager::instance->UpdateUserInfo();
}

engine::Routine GameManager::WaitSetPlayer() {
    while (!clkm) co_await engine::NextFrame();
}

void GameManager::CheckPack() {
    // Despite the method's name, this prepares the item manager's drops and leaves packIds alone.
    if (ItemManager::instance) ItemManager::instance->InitDropItems();
}

void GameManager::Clear() {
    // The companion list is emptied here, while monsters, gimmicks and the spawner lists keep
    // their entries.
    companions.clear();
    for (const auto& sp : uSpawners) {
        if (sp) sp->Clear();
    }
}

// Resuming writes 1, so a speed set through ResetBossTimeScale before the pause does not come
// back.
void GameManager::PauseTime(bool pause) { engine::Time::SetTimeScale(pause ? 0.0f : 1.0f); }

void GameManager::ResetBossTimeScale(float speed) { engine::Time::SetTimeScale(speed); }

void GameManager::AddNewMonsters(engine::SceneObject* mon) {
    AddOnce(monsters, mon, "Same monster has been already added");
}

void GameManager::RemoveMonster(engine::SceneObject* mon) { RemoveFirst(monsters, mon); }

void GameManager::AddNewCompanions(engine::SceneObject* comp) {
    AddOnce(companions, comp, "Same companion has been already added");
}

void GameManager::RemoveCompanions(engine::SceneObject* comp) { RemoveFirst(companions, comp); }

void GameManager::RemoveDeadCompanion(engine::SceneObject* comp) { RemoveFirst(companions, comp); }

void GameManager::AddNewSpawners(Spawner* sp) { AddOnce(spawners, sp, "Same spawner has been already added"); }

void GameManager::AddNewUnitSpawners(UnitSpawner* sp) {
    AddOnce(uSpawners, sp, "Same unit spawner has been already added");
}

// emplace keeps the body already filed under an id, so a second call with that id changes nothing.
void GameManager::AddCharacter(int32_t id, engine::SceneObject* body) { characters.emplace(id, body); }

void GameManager::AddAvata(int32_t pid) {
    auto it = characters.find(pid);
    // An unknown id, or one whose body is gone, is ignored.
    if (it == characters.end() || !it->second) return;
    if (UnitFSM* unit = it->second->GetComponent<UnitFSM>()) unit->AddToWorldAgain();
}

UnitFSM* GetLobbyAvatar() {
    const GameManager* world = GameManager::instance.Get();
    if (!world) return nullptr;
    // The map runs in ascending id, so of several flagged units the lowest id wins. uType is not
    // consulted, so the search works outside the lobby too.
    for (const auto& [id, body] : world->characters) {
        UnitFSM* unit = body ? body->GetComponent<UnitFSM>() : nullptr;
        if (unit && unit->isUserAvata) return unit;
    }
    return nullptr;
}

void GameManager::AddJokerGimmicks(engine::SceneObject* gmk) { gimmicks.emplace_back(gmk); }

// Counts per id in two parallel lists and returns the new count. Calls with 7, 9, 7 return 1, 1, 2
// and leave packIds {7, 9} and EarnNums {2, 1}. A null gmk is counted but not listed as a gimmick.
int32_t GameManager::AddMonToPack(int32_t m, engine::SceneObject* gmk) {
    if (gmk) gimmicks.emplace_back(gmk);
    auto it = std::find(packIds.begin(), packIds.end(), m);
    if (it != packIds.end()) return ++EarnNums[static_cast<size_t>(it - packIds.begin())];
    packIds.push_back(m);
    EarnNums.push_back(1);
    return 1;
}

void GameManager::RemoveGimmick(engine::SceneObject* gmk) { RemoveFirst(gimmicks, gmk); }

void GameManager::SetBoxGimmicks(const std::vector<GimmickControl*>& gmks) {
    for (GimmickControl* g : gmks) {
        // Appends to what earlier calls left, skipping nulls; it does not replace the list.
        if (g) boxGimmicks.emplace_back(g);
    }
}

void GameManager::SetNpcPosition(const std::vector<glm::vec3>& pos, NPCSpawner* spawner) {
    // Unlike the box gimmicks, the positions and the spawner replace the earlier ones.
    npcPos = pos;
    npcSpawner = spawner;
}

void GameManager::SpawnNewNpc(int32_t newId) {
    // Does nothing until SetNpcPosition has supplied a spawner.
    if (npcSpawner) npcSpawner->SpawnNewNPC(newId);
}

void GameManager::RemoveVisitor(const std::string& nick) {
    if (npcSpawner) npcSpawner->RemoveVisitor(nick);
}

NPCSpawner* GameManager::GetNPCSpawner() const { return npcSpawner.Get(); }

void GameManager::SetCurZoneBase(ZoneInit* zbase) { curZoneBase = zbase; }

bool GameManager::CheckRushReady() const {
    const ::DataManager* data = GameInstance::DataManager();
    // Needs loaded player data, the PlotStorm play type and the flag together; without data the
    // answer is false.
    return data && data->CurrentPlayType() == ZonePlayType::PlotStorm && isRushReady;
}

void RegisterStageTypes() {
    engine::RegisterSceneType<GameManager>("GameManager");
    engine::RegisterSceneType<MainUpdate>("MainUpdate");
    engine::RegisterSceneType<ItemManager>("ItemManager");
    engine::RegisterSceneType<Inventory>("Inventory");
    // Goes straight to the type registry, where the neighbouring types use RegisterSceneType.
    engine::TypeRegistry::Register<ItemMove>("ItemMove");
    engine::RegisterSceneType<ClickManager>("ClickManager");
    engine::RegisterSceneType<CameraControl>("CameraControl");
    engine::RegisterSceneType<DragScreenControl>("DragScreenControl");
    engine::RegisterSceneType<GridMainControl>("GridMainControl");
    engine::RegisterSceneType<GridMainBlock>("GridMainBlock");
    RegisterZoneTypes();
    RegisterGimmickTypes();
    RegisterUnitSpawnerTypes();
}
