/*
 * Sets up a player-side spawner. Start runs LoadSpawner, which asks the subclass for its kind
 * through GetSpawnType and then runs InitSpawner at once or schedules it by name with Invoke; the
 * kinds that work from lists get fixPos, unitIds and spawnNumber ready first. InitSpawner loads
 * one template into compTemplate or one per id into unitTemplates, and MakeCompanions goes on from
 * there. The SetInit family writes the ids, counts and caps that InitSpawner reads, so those calls
 * have to come before it.
 */
#include "stage/UnitSpawner.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/ResourceManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Templates.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "skills/SkillRepeat.h"
#include "stage/GameManager.h"
#include "stage/NPCSpawner.h"
#include "stage/UnitSpawnerKinds.h"
#include "stage/ZoneManager.h"
#include "ui/Slot.h"
#include "units/PlayerParams.h"

namespace {

// Writes to the template itself, not to a copy; LoadUnit sets the index again on each body it
// prepares.
void SetTemplateIndex(engine::SceneObject* t, int64_t index) {
    if (!t) return;
    if (PlayerParams* params = t->GetComponent<PlayerParams>()) params->index = index;
}

// The decoration's scale by the body's height.
float DecorationScale(const engine::SceneObject& t) {
    const auto* capsule = t.GetComponentInChildren<engine::CapsuleCollider>(true);
    // A body without a capsule gets the middle scale. Otherwise a height of 1.5 gives 1.0, 0.8
    // gives 0.75 and 0.7 gives 0.5.
    if (!capsule) return 0.75f;
    if (capsule->height >= 1.5f) return 1.0f;
    return capsule->height >= 0.8f ? 0.75f : 0.5f;
}

}  // namespace

// A parent is added before its own children, so entry 0 is the root's first child. LoadTowerPoints
// relies on that to find the main tower's point.
void UnitSpawner::CollectChildPoints(const engine::SceneObject& root, std::vector<engine::SceneObject*>& out) {
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::SceneObject* child = root.Child(i);
        out.push_back(child);
        CollectChildPoints(*child, out);
    }
}

// An empty body name and a failed load end the same way, in a log line and null, so callers must
// accept null.
engine::SceneObject* UnitSpawner::LoadUnitTemplate(int32_t unitId) {
    const ::DataManager* data = GameInstance::DataManager();
    const std::string body = data ? data->LoadPlayerBodyFromCSV(unitId) : std::string();
    engine::SceneObject* t = body.empty() ? nullptr : engine::Templates::Load("Companions/" + body);
    if (!t) DebugUtil::LogError("No body template for unit " + std::to_string(unitId));
    return t;
}

// The strings must match those given to Invoke. InitSpawner is virtual, so a call through this
// entry still reaches a kind's override.
void UnitSpawner::DeclareMethods(engine::MethodTable& t) {
    t.Add("InitSpawner", &UnitSpawner::InitSpawner);
    t.Add("SpawnServant", &UnitSpawner::SpawnServant);
}

void UnitSpawner::Start() { LoadSpawner(); }

Slot* UnitSpawner::GetSlot() const { return Owner()->GetComponent<Slot>(); }

void UnitSpawner::LaunchAvatarSkill(SkillRepeat* skill) {
    if (!skill || !skill->RunAvataSkill()) return;
    if (Slot* slot = GetSlot()) slot->RunSkillCoolTime();
}

// The child objects serve only as markers: their positions are kept and the objects are switched
// off.
void UnitSpawner::LoadPoints() {
    std::vector<engine::SceneObject*> points;
    CollectChildPoints(*Owner(), points);
    fixPos.clear();
    for (engine::SceneObject* p : points) {
        fixPos.push_back(p->Position());
        p->SetActive(false);
    }
}

void UnitSpawner::LoadTowerPoints(const std::vector<int32_t>& towerIds) {
    std::vector<engine::SceneObject*> points;
    CollectChildPoints(*Owner(), points);
    fixPos.clear();
    // A test scene uses every point. The empty case must also stay out of the other branch, where
    // points[0] and a clamp with an upper bound of 0 would be invalid.
    if (uType == UseType::Test || points.empty()) {
        for (engine::SceneObject* p : points) fixPos.push_back(p->Position());
    } else {
        const ZoneManager* zones = GameInstance::ZoneManager();
        int32_t towerNum = zones ? zones->GetCurrentDefenseData().towerNum : 1;
        // The defense record comes from the tables: never more towers than points.
        towerNum = std::clamp(towerNum, 1, static_cast<int32_t>(points.size()));
        std::vector<glm::vec3> others;
        for (size_t i = 1; i < points.size(); ++i) others.push_back(points[i]->Position());
        CommonUtil::ShuffleArray(others);
        // The first point is always used and the rest are drawn at random. With 5 points and
        // towerNum 3, points[0] is followed by the first 2 of the 4 shuffled others; the clamp
        // above keeps that range inside the list.
        fixPos.push_back(points[0]->Position());
        fixPos.insert(fixPos.end(), others.begin(), others.begin() + (towerNum - 1));
    }
    spawnNumber = static_cast<int32_t>(fixPos.size());
    if (GameManager* world = GameManager::instance.Get()) world->SetAllTowerNum(spawnNumber);
    respawnDelay = 0.2f;
    unitIds = towerIds;
    if (!unitIds.empty()) Invoke("InitSpawner", 0.1f);
}

void UnitSpawner::LoadSpawner() {
    // Must come before the switch: it sets spawnType, and for visitors it also fills npcPos.
    GetSpawnType();
    GameManager* world = GameManager::instance.Get();
    if (world) compContainer = world->unitContainer;
    switch (spawnType) {
    case SpawnType::Player: {
        const auto* self = dynamic_cast<PlayerSpawner*>(this);
        const ::UserDataManager* user = GameInstance::UserDataManager();
        // The user's own avatar replaces the stored playerIndex, except on a PlayerSpawner that
        // has a param.
        if ((!self || !self->param) && user) playerIndex = user->Face();
        ::DataManager* data = GameInstance::DataManager();
        if (data && uType != UseType::Main) data->battleHp = -1;
        InitSpawner();
        break;
    }
    case SpawnType::Companion:
        if (world) world->AddNewUnitSpawners(this);
        if (uType != UseType::Lobby) {
            Invoke("InitSpawner", 1.0f);
        } else {
            // In the lobby the set-up never runs, and isEmpty makes SpawnCompanion turn every drop
            // away.
            isEmpty = true;
        }
        break;
    case SpawnType::Dummy:
        LoadPoints();
        spawnNumber = static_cast<int32_t>(fixPos.size());
        respawnDelay = 0.2f;
        if (const auto* dummies = dynamic_cast<DummySpawner*>(this)) unitIds = dummies->dummyIndexs;
        Invoke("InitSpawner", 0.1f);
        break;
    case SpawnType::Tower: {
        const auto* towers = dynamic_cast<TowerSpawner*>(this);
        LoadTowerPoints(towers ? towers->towerIndexs : std::vector<int32_t>{});
        break;
    }
    case SpawnType::NPC: {
        if (const auto* visitors = dynamic_cast<NPCSpawner*>(this)) fixPos = visitors->npcPos;
        respawnDelay = 0.2f;
        const ::UserDataManager* user = GameInstance::UserDataManager();
        // The user's own avatar must not appear among the visitors as well. The id goes before
        // spawnNumber is taken, so the count fits the shortened list.
        if (user) std::erase(unitIds, user->Face());
        spawnNumber = static_cast<int32_t>(unitIds.size());
        Invoke("InitSpawner", 0.1f);
        break;
    }
    case SpawnType::Simple:
    case SpawnType::Servant:
        respawnDelay = 0.2f;
        // Runs without a delay, so SetSimpleInit or SetServantInit must have been called before
        // Start; with compPlant or compUnit still 0 the set-up stops without making anything.
        InitSpawner();
        break;
    }
}

// An id above 1000 is a plant whose unit is looked up, a smaller one is the unit id itself: 1500
// gives compUnit GetUnitId(1500), 12 gives 12. In a test every id is taken as a unit id. An id
// that doesn't fit 32 bits leaves compUnit 0, which InitBodyTemplate refuses.
void UnitSpawner::SetInit(int64_t id, int32_t count, bool test) {
    if (!test && id > 1000) {
        const ::UserDataManager* user = GameInstance::UserDataManager();
        compUnit = user ? user->GetUnitId(id) : 0;
    } else if (id >= std::numeric_limits<int32_t>::min() && id <= std::numeric_limits<int32_t>::max()) {
        compUnit = static_cast<int32_t>(id);
    } else {
        DebugUtil::LogError("SetInit: " + std::to_string(id) + " is not a unit id");
        compUnit = 0;
    }
    spawnCap = spawnNumber = count;
    compPlant = id;
}

void UnitSpawner::SetSimpleInit(int32_t unitId, int32_t count, int32_t level, int8_t rank) {
    spawnNumber = count;
    compRank = rank;
    simpleLev = level;
    isSupport = true;
    compPlant = compUnit = unitId;
}

// The count is what one firing tries to place, the cap how many more may still be placed. With
// count 2 and cap 3 the first firing places two and the next only one, until RemoveCompanion gives
// a place back.
void UnitSpawner::SetServantInit(int32_t unitId, int32_t count, int32_t cap, int32_t level, int8_t rank,
                                 float radius) {
    SetSimpleInit(unitId, count, level, rank);
    spawnCap = cap;
    simpleRadius = radius;
}

void UnitSpawner::InitTestSlot() {
    if (spawnType == SpawnType::Tower) {
        spawnNumber = spawnCap = 1;
        compRank = 1;
        return;
    }
    // Overrides the counts, rank and plant id from earlier calls, but leaves compUnit alone, so
    // that must already be set for InitBodyTemplate to succeed.
    spawnCap = spawnNumber = testParam.num;
    compRank = testParam.rank;
    compPlant = testParam.id;
    if (Slot* slot = GetSlot()) {
        slot->InitSlot();
        slot->AddTestItem(testParam);
    }
}

// Returns false for an empty slot or a missing body, and InitSpawner then makes nothing. A missing
// decoration is only logged, because PlayDecoration can place the unit without one.
bool UnitSpawner::InitBodyTemplate() {
    if (compPlant == 0 || compUnit == 0) return false;
    ResourceManager* resources = GameInstance::ResourceManager();
    compTemplate = resources ? resources->LoadCompanionResource(compUnit) : nullptr;
    if (!compTemplate) return false;
    compHeight = DecorationScale(*compTemplate);
    SetTemplateIndex(compTemplate.Get(), compPlant);
    reSpawnID.clear();
    for (int32_t i = 0; i < spawnNumber; ++i) reSpawnID.push_back(i);
    deadComps = spawnNumber;
    // Servants skip this because SpawnServant calls SpawnUnit directly, with no decoration in
    // between.
    if (spawnType != SpawnType::Servant) {
        const ::DataManager* data = GameInstance::DataManager();
        const std::string deco = data ? data->LoadPlayerSpawnFromCSV(compUnit) : std::string();
        spawnDeco = deco.empty() ? nullptr : engine::Templates::Load("Companions/Spawn/" + deco);
        if (!spawnDeco) DebugUtil::LogError("No spawn decoration for unit " + std::to_string(compUnit));
    }
    CheckElement();
    return true;
}

void UnitSpawner::LoadUnitTemplates() {
    unitTemplates.clear();
    for (int32_t id : unitIds) {
        // A missing template keeps its place, so templates stay in the order of the ids.
        engine::SceneObject* t = LoadUnitTemplate(id);
        SetTemplateIndex(t, id);
        unitTemplates.emplace_back(t);
    }
}

void UnitSpawner::InitSpawner() {
    // Comes before the templates load, since InitBodyTemplate checks compPlant and sizes reSpawnID
    // by spawnNumber, and both can change here.
    if (uType == UseType::Test && spawnType != SpawnType::Player && spawnType != SpawnType::Dummy) InitTestSlot();
    switch (spawnType) {
    case SpawnType::Player:
        // A player who has chosen no avatar has no body to load.
        compTemplate = playerIndex != 0 ? LoadUnitTemplate(playerIndex) : nullptr;
        SetTemplateIndex(compTemplate.Get(), playerIndex);
        break;
    case SpawnType::Dummy:
    case SpawnType::Tower:
    case SpawnType::NPC:
        LoadUnitTemplates();
        break;
    case SpawnType::Companion:
    case SpawnType::Simple:
    case SpawnType::Servant:
        if (!InitBodyTemplate()) return;
        break;
    }
    MakeCompanions();
}

void UnitSpawner::CheckElement() {
    const ::DataManager* data = GameInstance::DataManager();
    element = data ? data->LoadCompanionElement(compUnit) : 3;
    // Values above 10 lose their last digit: 35 becomes 3, while 10 stays 10.
    if (element > 10) element /= 10;
}

// Drops the references without destroying the units. With compTemplate null, a later SpawnUnit
// does nothing.
void UnitSpawner::Clear() {
    compTemplate = nullptr;
    companions.clear();
}

// Changes only the template for units made from now on; compPlant, compUnit and compHeight keep
// their values. An unknown plant leaves the template null, and SpawnUnit then places nothing.
void UnitSpawner::ResetCompanionBody(int32_t plantId) {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const int32_t unitId = user ? user->GetUnitId(plantId) : 0;
    ResourceManager* resources = GameInstance::ResourceManager();
    compTemplate = unitId != 0 && resources ? resources->LoadCompanionResource(unitId) : nullptr;
}
