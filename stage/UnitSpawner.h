#pragma once
// The base of every spawner of the player's side: deck slots, the avatar, support
// dummies, towers, lobby visitors, and the allies made by gimmicks, items and
// summoning skills. Each unit it makes is a player-side unit built from a body
// template; the kinds choose their kind and set-up, the base does the work by kind.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "core/BalanceParam.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"

// A kind's field list: the base's stored fields, then its own.
#define UNIT_SPAWNER_FIELDS(...)                                                                              \
    FIELDS(uType, compRank, simpleLev, simpleRadius, isSupport, playerIndex, fixPos, unitIds, testParam, spawnNumber, \
           respawnDelay, respawnLock, bEnemy, __VA_ARGS__)

class SkillRepeat;
class Slot;
class SlotParam;
class ZoneInit;

class UnitSpawner : public engine::Behaviour {
public:
    enum class SpawnType : int32_t {
        Player = 0,
        Companion = 1,
        Dummy = 2,
        Simple = 3,
        Servant = 4,
        Tower = 5,
        NPC = 6,
    };
    enum class UseType : int32_t { Main = 0, Lobby = 1, Test = 2 };

    void Start() override;
    void OnDestroy() override { Clear(); }

    virtual void GetSpawnType() {}
    virtual void SetInfo(int id) { (void)id; }
    virtual void InitSpawner();
    virtual void CheckElement();

    void LoadSpawner();
    void SetInit(int64_t id, int32_t count, bool test);
    void SetSimpleInit(int32_t unitId, int32_t count, int32_t level, int8_t rank);
    void SetServantInit(int32_t unitId, int32_t count, int32_t cap, int32_t level, int8_t rank, float radius);
    void SetTestParam(const BalanceInfo& info) { testParam = info; }
    void MakeCompanions();
    void SpawnCompanion(const std::vector<glm::vec3>& points);
    // With a transform the unit stands at its pose; without one, on the navigation
    // mesh around the point (around the spawner for the zero point).
    virtual void SpawnUnit(engine::SceneObject* tr, glm::vec3 point);
    engine::Routine SpawnServant();
    void SpawnTower();
    virtual void SpawnNewNPC(int32_t newId);
    bool CheckCap();
    virtual void StopSpawn(bool clear) { spawnerStatus = clear ? 2 : 1; }
    virtual void RemoveCompanion(engine::SceneObject* unit);
    // A unit of this spawner destroyed outside its death path: its entry goes, and
    // the spawner counts it gone as a death would.
    void ForgetCompanion(engine::SceneObject* unit);
    virtual void Clear();
    void ResetCompanionBody(int32_t plantId);

    // The card on the spawner's object, null for the kinds placed in scenes.
    Slot* GetSlot() const;
    // The avatar's hand-launched skill from its card: the card's skill cooldown runs
    // only when the skill could act.
    void LaunchAvatarSkill(SkillRepeat* skill);

    static void DeclareMethods(engine::MethodTable& t);

    UseType uType = UseType::Main;
    engine::Ref<ZoneInit> zoneBase;
    SpawnType spawnType = SpawnType::Player;
    float aRadius = 0.0f;
    float spawnRadius = 0.0f;
    std::vector<int32_t> reSpawnID;
    // A plant id (above 1000), or an avatar or unit id; 0 for an empty slot.
    int64_t compPlant = 0;
    int32_t compUnit = 0;
    int8_t compRank = 0;
    int32_t groupNum = 0;
    // Scale of the spawn decoration by the body's height.
    float compHeight = 1.0f;
    int32_t simpleLev = 0;
    float simpleRadius = 0.0f;
    bool isSupport = false;
    int32_t playerIndex = 0;
    std::vector<glm::vec3> fixPos;
    std::vector<int32_t> unitIds;
    std::vector<engine::Ref<engine::SceneObject>> unitTemplates;
    BalanceInfo testParam;
    engine::Ref<engine::SceneObject> compTemplate;
    int32_t spawnNumber = 5;
    float respawnDelay = 0.2f;
    bool respawnLock = false;
    bool isEmpty = false;
    // 0 running, 1 stopped, 2 stopped with the battle cleared; never back to 0.
    uint8_t spawnerStatus = 0;
    int32_t spawnCap = 0;
    int32_t deadComps = 0;
    std::vector<engine::Ref<engine::SceneObject>> companions;
    engine::Ref<engine::SceneObject> spawnDeco;
    engine::Ref<engine::SceneObject> compContainer;
    int32_t element = 0;
    bool bEnemy = false;
    std::vector<engine::Ref<engine::SceneObject>> unitObjects;
    // -1 a plant slot; 1 an avatar slot before the avatar is placed, 0 after.
    int32_t avataStep = -1;

    FIELDS(uType, compRank, simpleLev, simpleRadius, isSupport, playerIndex, fixPos, unitIds, testParam, spawnNumber,
           respawnDelay, respawnLock, bEnemy)

protected:
    // The kind's own set-up steps of LoadSpawner.
    void LoadPoints();
    void LoadTowerPoints(const std::vector<int32_t>& towerIds);
    // A copy of a template under the unit container, turned by a random angle.
    engine::SceneObject* MakeBody(engine::SceneObject* original, glm::vec3 at);
    // Loads the unit's stats for the kind's side and binds it to this spawner.
    void LoadUnit(engine::SceneObject* body, int64_t index, int32_t level, int8_t rank, int32_t forceLevel,
                  bool support);
    // Every object below the root, its own excluded, depth first.
    static void CollectChildPoints(const engine::SceneObject& root, std::vector<engine::SceneObject*>& out);
    // "Companions/" and the unit's body name; null (logged) without a body or template.
    static engine::SceneObject* LoadUnitTemplate(int32_t unitId);
    void EnterWorld(engine::SceneObject* body);
    void PlayDecoration(glm::vec3 at, float turn);

private:
    // False when the unit was not listed.
    bool EraseCompanion(const engine::SceneObject* unit);
    void InitTestSlot();
    bool InitBodyTemplate();
    void LoadUnitTemplates();
    void MakeDummies();
    void MakeTowers();
    void MakeVisitors();
    void MakeLobbyAvatar();
    void PlaceAvatar(const std::vector<glm::vec3>& points);
};
