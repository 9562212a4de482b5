/*
 * Gives the rest of the stage code one place to register objects and read the scene's state,
 * reached through `instance`, which callers test for null. Registered objects are held as Refs
 * that may read null, so loops over them test each entry before use. Many accessors are plain
 * reads or overwrites of a single field, while the Add and Remove calls keep the lists consistent.
 * uType drives the start-up: the lobby and test scenes take their own paths in StartScene.
 */
#pragma once
// The world manager of one loaded scene (the farm, a battle, the developer test
// scene): spawners, units, gimmicks and drops register with it, units ask it for
// positions, and it keeps the battle counters and the clear rules. The first one to
// wake becomes `instance`, which reads null once its object is destroyed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "stage/AutoSpawnParam.h"
#include "stage/ClickManager.h"
#include "stage/GridMainControl.h"
#include "stage/PortalTrigger.h"

class GimmickControl;
class NPCSpawner;
class PlayerParams;
class Spawner;
class UnitFSM;
class UnitSpawner;
class ZoneInit;

class GameManager : public engine::Behaviour {
public:
    // Lobby puts the input manager in edit mode and lets the camera follow movingPointer; Test
    // skips most of the start-up. Main does neither.
    enum class UseType { Main = 0, Lobby = 1, Test = 2 };

    // Claimed in Awake and not taken over while it still points at a live manager.
    static inline engine::Ref<GameManager> instance;

    void Awake() override;
    void Start() override;

    // Life cycle and time.
    engine::Routine WaitSetPlayer();
    void CheckPack();
    void Clear();
    void PauseTime(bool pause);
    void ResetBossTimeScale(float speed);

    // Registries.
    void AddNewMonsters(engine::SceneObject* mon);
    void RemoveMonster(engine::SceneObject* mon);
    void AddNewCompanions(engine::SceneObject* comp);
    void RemoveCompanions(engine::SceneObject* comp);
    // Does the same as RemoveCompanions: it drops the list entry and changes no battle counter.
    void RemoveDeadCompanion(engine::SceneObject* comp);
    void AddNewSpawners(Spawner* sp);
    void AddNewUnitSpawners(UnitSpawner* sp);
    void AddCharacter(int32_t id, engine::SceneObject* body);
    // Adds nothing to a list: it looks up a body filed by AddCharacter and has its unit rejoin the
    // world.
    void AddAvata(int32_t pid);
    void AddJokerGimmicks(engine::SceneObject* gmk);
    int32_t AddMonToPack(int32_t m, engine::SceneObject* gmk);
    void RemoveGimmick(engine::SceneObject* gmk);
    void SetBoxGimmicks(const std::vector<GimmickControl*>& gmks);
    // Index i here belongs to index i of GetEarnNums. Both return references, so later
    // AddMonToPack calls show through them.
    const std::vector<int32_t>& GetPackIds() const { return packIds; }
    const std::vector<int32_t>& GetEarnNums() const { return EarnNums; }
    void SetNpcPosition(const std::vector<glm::vec3>& pos, NPCSpawner* spawner);
    void SpawnNewNpc(int32_t newId);
    void RemoveVisitor(const std::string& nick);
    NPCSpawner* GetNPCSpawner() const;
    // Leaves `monsters` untouched, so a boss that should be listed there needs AddNewMonsters as
    // well.
    void SetBossMonster(engine::SceneObject* boss) { bossMon = boss; }
    engine::SceneObject* GetBossMonster() const { return bossMon.Get(); }
    void SetCurZoneBase(ZoneInit* zbase);

    // Queries and positions.
    bool CheckLobby() const { return uType == UseType::Lobby; }
    bool GetTestMode() const { return uType == UseType::Test; }
    bool CheckRushReady() const;
    engine::SceneObject* GetEffContainer() const { return effContainer.Get(); }
    engine::SceneObject* GetMainTarget() const { return mainTarget.Get(); }
    // Returns the same object as GetMainTarget; the coreTargets list plays no part.
    engine::SceneObject* GetCoreTarget() const { return mainTarget.Get(); }
    bool CheckIsClearStage() const { return isClear; }
    // Returns a flag, not a number, in spite of its name.
    bool countBattleEnd() const { return isCheckEndCount; }
    void SetMovingPointer(const glm::vec3& pos);
    glm::vec3 GetMovingPointerPosition() const;
    glm::vec3 GetOriginMovingPosition() const { return originPos; }
    void SetOriginPosition();
    void SetEditBasePosition(const glm::vec3& pos);
    void SetMainBlockInitialize(const std::vector<glm::vec3>& pos);
    glm::vec3 GetBlockCenterPosition() const;
    glm::vec3 GetNextCoreLocation() const;
    glm::vec3 GetWanderingPoint(int32_t step, UnitFSM* actor);
    // Even an empty vector counts as set afterwards, which differs from the initial state without
    // a value.
    void SetGatePoints(const std::vector<glm::vec3>& pts) { gatePoints = pts; }
    glm::vec3 GetFindGatePoint(const glm::vec3& pos, const glm::vec3& otPos, float limit) const;
    bool CheckUnitMaxLevel(int32_t plantId) const;
    void ShowSpawnCover();
    void ShowSpawnCoverToggle(bool set);
    void SetItemDropPosition();
    void SetBattleDropPosition();
    glm::vec3 GetDropPosition() const { return itemPos; }
    glm::vec3 GetExitPos() const { return exitPos; }
    void SetExitPos(const glm::vec3& pos) { exitPos = pos; }
    void AttackToClick(const glm::vec3& pos);
    // Every living companion flies back to its card.
    void CollectLiveCompanion();
    engine::SceneObject* SelectNearTarget(engine::SceneObject* player, float _dist) const;
    void SkipZone() {}
    void ToggleGodBody() {}

    // Battle counters and clear rules.
    void AddAliveUnitNum(int32_t spawnNum, int32_t groupNum);
    void SetSpawnUnitNum();
    void SetDeadUnitNum();
    void SetCheckBattleStoped();
    void SetBattleStopNum(bool add);
    void WaitBattleStopByNoBattleUnit();
    void SetRemoveEnemyNum();
    // Overwrites the total rather than adding to it, so the caller passes the full number.
    void SetAllEnemyNum(int32_t num) { allEnemyNum = num; }
    void AddCoreSum(engine::SceneObject* core);
    void RemoveDeadCore(engine::SceneObject* core);
    void AddTowerSum(PlayerParams* tw);
    void RemoveDeadTower(engine::SceneObject* go);
    void SetAllTowerNum(int32_t tNum) { allTower = tNum; }
    void SetBattleComplete(int32_t type);
    void StopAllUnit();
    void StopBattleUnit();
    void ClearStage();
    engine::Routine DelayClearStage();
    int8_t GetClearStar() const;
    int32_t GetTowerStarNum() const;
    void SetDebugActiveUnit();

    static void DeclareMethods(engine::MethodTable& t);

    UseType uType = UseType::Main;
    glm::vec3 exitPos{0.0f};
    // Nothing fills or reads it yet.
    std::vector<AutoSpawnParam> autoSpawners;
    // SetBoxGimmicks appends to this, so calling it twice with the same list leaves each entry in
    // twice.
    std::vector<engine::Ref<GimmickControl>> boxGimmicks;
    bool isEndPlay = false;
    engine::Ref<engine::SceneObject> mainTarget;
    std::vector<engine::Ref<engine::SceneObject>> coreTargets;
    bool isClear = false;
    // Panels that hand over a drag wait until this is set, polling it once per frame.
    engine::Ref<ClickManager> clkm;
    engine::Ref<GridMainControl> blockManager;
    engine::Ref<engine::SceneObject> editBase;
    glm::vec3 blockCenterPos{0.0f};
    engine::Ref<engine::SceneObject> monContainer;
    engine::Ref<engine::SceneObject> effContainer;
    engine::Ref<engine::SceneObject> unitContainer;
    engine::Ref<engine::SceneObject> zoneName;
    // May be empty: the start-up then leaves originPos as it is, and the lobby camera gets a null
    // target.
    engine::Ref<engine::SceneObject> movingPointer;
    bool isSetPointer = false;
    glm::vec3 itemPos{0.0f};
    glm::vec3 originPos{0.0f};
    engine::Ref<ZoneInit> curZoneBase;
    engine::Ref<PortalTrigger> portal;
    engine::Ref<engine::SceneObject> luckyBox;
    // Holds an object at most once, since AddNewMonsters refuses a repeat and logs an error.
    std::vector<engine::Ref<engine::SceneObject>> monsters;
    // May hold the same object more than once, because neither adding path checks; RemoveGimmick
    // takes out one entry per call.
    std::vector<engine::Ref<engine::SceneObject>> gimmicks;
    engine::Ref<engine::SceneObject> bossMon;
    // Ids in order of first arrival, each once. EarnNums must grow in step with it, or the counts
    // would belong to the wrong ids.
    std::vector<int32_t> packIds;
    std::vector<int32_t> EarnNums;
    int32_t allSpawnNum = 0;
    int32_t aliveUnitNum = 0;
    int32_t allBattleStopNum = 0;
    int32_t allEnemyNum = 0;
    int32_t removeEnemyNum = 0;
    int8_t curClearStarNum = 0;
    // Clear empties this list directly, without touching the objects it refers to.
    std::vector<engine::Ref<engine::SceneObject>> companions;
    int32_t allCoreNum = 0;
    int32_t allTower = 0;
    engine::Ref<engine::SceneObject> coreTower;
    std::vector<engine::Ref<Spawner>> spawners;
    std::vector<engine::Ref<UnitSpawner>> uSpawners;
    // Null until SetNpcPosition; until then SpawnNewNpc and RemoveVisitor do nothing.
    engine::Ref<NPCSpawner> npcSpawner;
    std::vector<glm::vec3> npcPos;
    // None until the zone sets them.
    std::optional<std::vector<glm::vec3>> gatePoints;
    // The step of the clear routine, in seconds of game time.
    float clearDelay = 1.0f;
    // Starts true, so CheckRushReady rests on the play type alone until something clears the flag.
    bool isRushReady = true;
    bool isCheckEndCount = false;
    // Keyed by the id given to AddCharacter and kept sorted, which fixes the order in which
    // GetLobbyAvatar searches.
    std::map<int32_t, engine::Ref<engine::SceneObject>> characters;

    FIELDS(uType, mainTarget, clkm, blockManager, editBase, monContainer, effContainer, unitContainer, zoneName,
           movingPointer, portal)

private:
    void StopEveryUnit(bool clear);
    void StartScene();
    void LightEarnedStars();
};

// A free function, so it needs no manager instance: it registers the manager's own type along with
// the others.
void RegisterStageTypes();
