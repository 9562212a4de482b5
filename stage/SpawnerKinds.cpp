// What each spawner kind takes from the zone, and how it makes its pool.
#include "stage/SpawnerKinds.h"

#include <cmath>

#include "core/CommonUtil.h"
#include "core/GameInstance.h"
#include "core/content/ZoneContents.h"
#include "core/formulas/GameUtil.h"
#include "engine/loop/Random.h"
#include "player/DataManager.h"
#include "stage/GameManager.h"
#include "stage/PointSpawner.h"
#include "stage/ZoneInit.h"
#include "stage/ZoneManager.h"
#include "stage/ZoneParam.h"

namespace {

// The current zone's row as its scene holds it; null without a zone root.
const ZoneParam* CurrentZoneParam() {
    const GameManager* world = GameManager::instance.Get();
    return world && world->curZoneBase ? world->curZoneBase->GetCurZoneParams() : nullptr;
}

// A kind set to read the zone takes its monsters from the zone's row; null when it
// keeps the scene's ids or there is no zone.
const ZoneParam* TakeZoneMonsters(Spawner& spawner, bool fromZone) {
    const ZoneParam* zone = CurrentZoneParam();
    if (!fromZone || !zone) return nullptr;
    // The call goes to the override of the spawner's own kind. The empty ZoneContent is enough
    // because the kinds that come through here (spot, fixed, area and rush) ignore that argument;
    // the joker, which needs it, loads its own row in InitType.
    spawner.monsterIndexs = spawner.ZoneMonsterIds(*zone, ZoneContent{});
    return zone;
}

// A pair of ids counts when its first id does.
void AddPair(std::vector<int32_t>& ids, int32_t first, int32_t second) {
    // The first id alone decides: (12, 30) adds both ids, (0, 30) adds neither, so the list grows
    // by two or not at all.
    if (first <= 0) return;
    ids.push_back(first);
    ids.push_back(second);
}

// Zero and negative ids leave the list as it was, so callers can pass a field of the zone's row
// without testing it first.
void AddOne(std::vector<int32_t>& ids, int32_t id) {
    if (id > 0) ids.push_back(id);
}

// The positions of every object below `owner`, depth first.
void BelowPoints(const engine::SceneObject& owner, std::vector<glm::vec3>& points) {
    for (int i = 0; i < owner.ChildCount(); ++i) {
        const engine::SceneObject* child = owner.Child(i);
        // The child goes in before its own children, and the position of the starting owner is
        // left to the caller.
        points.push_back(child->Position());
        BelowPoints(*child, points);
    }
}

// The positions of the spawner's child points, in scene order.
std::vector<glm::vec3> ChildPoints(const engine::SceneObject& owner, bool activeOnly) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < owner.ChildCount(); ++i) {
        const engine::SceneObject* child = owner.Child(i);
        // Unlike BelowPoints this looks at direct children only, so deeper objects never become
        // points.
        if (!activeOnly || child->ActiveSelf()) points.push_back(child->Position());
    }
    return points;
}

}  // namespace

// Point ---------------------------------------------------------------------------

int32_t PointSpawner::LoadZoneIds(const ZoneParam& zone, std::vector<int32_t>& guards) const {
    // Stays 0 for the two Null types, so the AddOne at the end adds no guard and the base is all
    // they yield.
    int32_t guard = 0;
    int32_t base = coreIndex;
    switch (loadType) {
        case LoadType::Default:
            // The scene's own guards are appended and the core id is handed back unchanged,
            // without reading the zone.
            guards.insert(guards.end(), monsterIndexs.begin(), monsterIndexs.end());
            return coreIndex;
        // The A and B types of one side share a base and differ in the guard. With mainB = 12 and
        // mainBase = 40, MainB appends 12 and returns 40.
        case LoadType::MainA: guard = zone.mainA; base = zone.mainBase; break;
        case LoadType::SubA: guard = zone.subA; base = zone.subBase; break;
        case LoadType::MainB: guard = zone.mainB; base = zone.mainBase; break;
        case LoadType::SubB: guard = zone.subB; base = zone.subBase; break;
        case LoadType::MainNull: base = zone.mainBase; break;
        case LoadType::SubNull: base = zone.subBase; break;
    }
    AddOne(guards, guard);
    return base;
}

// Lists the guards first and the base last, for example {12, 40}, without changing the spawner.
// InitType asks LoadZoneIds the same question but stores the base apart, in coreIndex.
std::vector<int32_t> PointSpawner::ZoneMonsterIds(const ZoneParam& zone, const ZoneContent&) const {
    std::vector<int32_t> ids;
    const int32_t base = LoadZoneIds(zone, ids);
    ids.push_back(base);
    return ids;
}

void PointSpawner::InitType() {
    spawnType = SpawnType::Point;
    const ZoneParam* zone = CurrentZoneParam();
    // Leaving here keeps the scene's ids, core and cycle type.
    if (loadType == LoadType::Default || !zone) return;
    // LoadZoneIds appends, so the scene's guards must go first or they would stay beside the
    // zone's. Its Default case, which reads monsterIndexs while appending to the list passed in,
    // has already returned above.
    monsterIndexs.clear();
    coreIndex = LoadZoneIds(*zone, monsterIndexs);
    // A Null type ends with an empty list and keeps the cycle type it had.
    if (!monsterIndexs.empty()) cycleType = CycleType::Circle;
}

void PointSpawner::InitSpawner() {
    const GameManager* world = GameManager::instance.Get();
    const ZoneInit* root = world ? world->curZoneBase.Get() : nullptr;
    const ::DataManager* data = GameInstance::DataManager();
    // Stays 0 without a data manager. The size > 0 test below then skips the division and leaves
    // spawnNumber as it was.
    const int32_t size = data ? data->GetMonsterSize(monsterIndexs) : 0;
    if (root && root->uType == ZoneInit::UseType::Main && size > 0) {
        // Integer division, then one more for each guard id: an amp of 20, a size of 3 and two ids
        // give 20 / 3 + 2 = 8.
        spawnNumber = root->GetCurrentSpawnAmp() / size + static_cast<int32_t>(monsterIndexs.size());
    }
    baseIndex = coreIndex;
    InitPool(areaRadius);
}

// Spot ----------------------------------------------------------------------------

std::vector<int32_t> SpotSpawner::ZoneMonsterIds(const ZoneParam& zone, const ZoneContent&) const {
    if (loadType == LoadType::Default) return monsterIndexs;
    std::vector<int32_t> ids;
    // mainBase decides for both ids: when it is 0 or less the list is empty, whatever subBase
    // holds.
    AddPair(ids, zone.mainBase, zone.subBase);
    return ids;
}

void SpotSpawner::InitType() {
    spawnType = SpawnType::Spot;
    const ZoneParam* zone = TakeZoneMonsters(*this, loadType != LoadType::Default);
    if (!zone) return;
    // This is also the limit to which PrepareByKind cuts the list of positions.
    spawnNumber = zone->length;
    if (!monsterIndexs.empty()) cycleType = CycleType::Circle;
}

// Builds the positions from all objects below the spawner in random order, with the spawner's own
// place at the front. With six objects below and a spawnNumber of 4, the result is the spawner's
// position and three random others. When there are fewer positions than spawnNumber, they are all
// kept and spawnNumber stays as it is.
void SpotSpawner::PrepareByKind() {
    std::vector<glm::vec3> points;
    BelowPoints(*Owner(), points);
    CommonUtil::ShuffleList(points);
    points.push_back(Owner()->Position());
    // Puts the spawner's own position, added last, at the front, so the cut below drops shuffled
    // points before it.
    std::reverse(points.begin(), points.end());
    if (points.size() > static_cast<size_t>(std::max(spawnNumber, 0))) points.resize(static_cast<size_t>(spawnNumber));
    fixPos = points;
    waitTimer = 0.0f;
    respawnDelay = 0.2f;
}

void SpotSpawner::InitSpawner() {
    InitPool(areaRadius);
}

// Fixed ---------------------------------------------------------------------------

std::vector<int32_t> FixedSpawner::ZoneMonsterIds(const ZoneParam& zone, const ZoneContent&) const {
    std::vector<int32_t> ids;
    switch (loadType) {
        case LoadType::Default: return monsterIndexs;
        // A load type other than Default yields one id at most, and a row with 0 in that field
        // yields an empty list.
        case LoadType::TrapA: AddOne(ids, zone.trapA); break;
        case LoadType::TrapB: AddOne(ids, zone.trapB); break;
        case LoadType::CannonA: AddOne(ids, zone.cannonA); break;
        case LoadType::CannonB: AddOne(ids, zone.cannonB); break;
    }
    return ids;
}

void FixedSpawner::InitType() {
    spawnType = SpawnType::Fixed;
    // This count lasts only with isFixAmount set; otherwise PrepareByKind replaces it with the
    // number of active points.
    if (const ZoneParam* zone = TakeZoneMonsters(*this, loadType != LoadType::Default)) spawnNumber = zone->length;
}

// Works by switching child points on or off, which PrepareByKind reads later through ActiveSelf,
// so it has to run before that. With nine children and a rate of 5, 5 / 10 * 10 gives 5 and the
// first five stay on. A rate of 10 gives 10, more than there are children, so none is switched
// off.
void FixedSpawner::SetLocationNums(int32_t rate) {
    engine::SceneObject* self = Owner();
    const auto transforms = static_cast<float>(self->ChildCount() + 1);
    const auto keep = static_cast<int32_t>(std::floor(static_cast<float>(rate) / 10.0f * transforms));
    for (int i = 0; i < self->ChildCount(); ++i) self->Child(i)->SetActive(i < keep);
}

void FixedSpawner::PrepareByKind() {
    std::vector<glm::vec3> points = ChildPoints(*Owner(), true);
    if (isFixAmount) {
        // Shuffling before the cut makes the surviving points a random choice rather than the
        // first ones in the scene.
        CommonUtil::ShuffleList(points);
        if (points.size() > static_cast<size_t>(std::max(spawnNumber, 0))) {
            points.resize(static_cast<size_t>(spawnNumber));
        }
    } else {
        // The count follows the points, so PlaceSlot locks the spawner just as the last point is
        // used.
        spawnNumber = static_cast<int32_t>(points.size());
    }
    fixPos = points;
    // At 0, Spawner::Update has nothing to count down before the first release; respawnDelay is
    // what RestartTimer falls back on afterwards.
    waitTimer = 0.0f;
    respawnDelay = 0.2f;
}

void FixedSpawner::InitSpawner() {
    InitPool(areaRadius);
}

// Area ----------------------------------------------------------------------------

std::vector<int32_t> AreaSpawner::ZoneMonsterIds(const ZoneParam& zone, const ZoneContent&) const {
    std::vector<int32_t> ids;
    switch (loadType) {
        case LoadType::Default: return monsterIndexs;
        // The area kind takes the two guards of a side and leaves out its base.
        case LoadType::Main: AddPair(ids, zone.mainA, zone.mainB); break;
        case LoadType::Sub: AddPair(ids, zone.subA, zone.subB); break;
    }
    return ids;
}

void AreaSpawner::InitType() {
    spawnType = SpawnType::Area;
    // The count comes from numAmp here, where the spot and fixed kinds use length.
    if (const ZoneParam* zone = TakeZoneMonsters(*this, loadType != LoadType::Default)) spawnNumber = zone->numAmp;
}

void AreaSpawner::InitSpawner() {
    InitPool(areaRadius);
}

// Rush ----------------------------------------------------------------------------

std::vector<int32_t> RushSpawner::ZoneMonsterIds(const ZoneParam& zone, const ZoneContent&) const {
    std::vector<int32_t> ids;
    switch (loadType) {
        case LoadType::Default: return monsterIndexs;
        case LoadType::RushA: AddPair(ids, zone.mainA, zone.mainB); break;
        case LoadType::RushB: AddPair(ids, zone.subA, zone.subB); break;
        // RushC to RushE mix the two sides. As AddPair tests the first id, RushC hangs on mainA,
        // RushD on subA and RushE on mainB.
        case LoadType::RushC: AddPair(ids, zone.mainA, zone.subB); break;
        case LoadType::RushD: AddPair(ids, zone.subA, zone.mainB); break;
        case LoadType::RushE: AddPair(ids, zone.mainB, zone.subB); break;
    }
    return ids;
}

void RushSpawner::InitType() {
    spawnType = SpawnType::Rush;
    // The returned row is not used: a rush spawner takes its ids from the zone but keeps the
    // scene's spawnNumber.
    TakeZoneMonsters(*this, loadType != LoadType::Default);
}

void RushSpawner::InitSpawner() {
    InitPool(areaRadius);
}

// Named ---------------------------------------------------------------------------

std::vector<int32_t> NamedSpawner::ZoneMonsterIds(const ZoneParam& zone, const ZoneContent&) const {
    // A test spawner ignores the zone and lists the scene's ids with the named one last, the same
    // order as below.
    if (isTest) {
        std::vector<int32_t> ids = monsterIndexs;
        ids.push_back(namedIndex);
        return ids;
    }
    std::vector<int32_t> ids;
    // A servant count of 0 makes no pool: its id is not loaded.
    if (zone.servant % 10 > 0) AddOne(ids, zone.servant / 10);
    ids.push_back(zone.named);
    return ids;
}

void NamedSpawner::InitType() {
    spawnType = SpawnType::Guard;
    const ZoneParam* zone = CurrentZoneParam();
    // In a test, or without a zone, the scene's ids, count and namedIndex all stand.
    if (isTest || !zone) return;
    monsterIndexs.clear();
    // One number holds both values: the last digit is the count and the rest is the id, so 1203
    // means three servants of id 120.
    spawnNumber = zone->servant % 10;
    if (spawnNumber > 0) AddOne(monsterIndexs, zone->servant / 10);
    namedIndex = zone->named;
}

void NamedSpawner::InitSpawner() {
    nIndex = namedIndex;
    InitPool(areaRadius);
}

// Joker ---------------------------------------------------------------------------

std::vector<int32_t> JokerSpawner::ZoneMonsterIds(const ZoneParam&, const ZoneContent& row) const {
    if (loadType == LoadType::Default) return monsterIndexs;
    std::vector<int32_t> ids;
    for (int32_t id : row.mimics) {
        // mimics mixes monsters and gimmicks in one list. Ids below FIRST_GIMMICK_ID are taken
        // here and InitType takes the others, so the two tests must stay exact opposites.
        if (id < FIRST_GIMMICK_ID) ids.push_back(id);
    }
    return ids;
}

void JokerSpawner::InitType() {
    spawnType = SpawnType::Joker;
    const ::ZoneManager* zm = GameInstance::ZoneManager();
    // Null for the Default type, without a zone manager or when no content is found; the ids and
    // counts from the scene then stay in use.
    const ZoneContent* row = zm && loadType != LoadType::Default ? ZoneManager::LoadZoneContent(zm->CurrentZoneID()) : nullptr;
    if (row) {
        // The blank ZoneParam is fine because this kind's override reads the content row alone.
        monsterIndexs = ZoneMonsterIds(ZoneParam{}, *row);
        gimmickIndexs.clear();
        for (int32_t id : row->mimics) {
            if (id >= FIRST_GIMMICK_ID) gimmickIndexs.push_back(id);
        }
        // mimicCap packs two caps, monsters in the hundreds and gimmicks in the last two digits:
        // 305 gives Range(0, 4) here and Range(0, 6) for the gimmicks. An empty id list forces its
        // count to 0, so no place is asked for something that cannot be made.
        jokerMonNum = monsterIndexs.empty() ? 0 : engine::Random::Range(0, row->mimicCap / 100 + 1);
        gimmickNum = gimmickIndexs.empty() ? 0 : engine::Random::Range(0, row->mimicCap % 100 + 1);
    }
    const glm::vec3 here = Owner()->Position();
    // Runs after the counts are settled, since they set how many places are asked for. The jokers'
    // places use half the radius of the gimmicks'.
    gmkContainer = GameUtil::GetPositionGimmickArea(here, areaRadius, gimmickNum);
    jokerContainer = GameUtil::GetPositionGimmickArea(here, areaRadius * 0.5f, jokerMonNum);
    cycleType = CycleType::Default;
}

void JokerSpawner::PrepareByKind() {
    fixPos = jokerContainer;
    // Counts the places actually obtained rather than jokerMonNum, so fixNum in PlaceSlot reaches
    // the lock and the end of fixPos together.
    spawnNumber = static_cast<int32_t>(fixPos.size());
    gmkPos = gmkContainer;
    gmkNumber = static_cast<int32_t>(gmkPos.size());
    respawnDelay = 0.2f;
    waitTimer = 0.0f;
}

void JokerSpawner::InitSpawner() {
    // Templates go in the order of gimmickIndexs, one entry per id.
    for (int32_t id : gimmickIndexs) gimmickTemplates.emplace_back(LoadGimmickTemplate(id));
    InitPool(areaRadius);
}

// Simple and servant ---------------------------------------------------------------

void SimpleSpawner::SetPool(int32_t monId, int32_t number, float radius, std::string deco) {
    // Replaces whatever was listed, so the pool has a single monster id.
    monsterIndexs = {monId};
    spawnNumber = number;
    spawnRadius = radius;
    decoS = std::move(deco);
}

void SimpleSpawner::LoadSimpleSpawner(int32_t monId, int32_t number, float radius) {
    const ::DataManager* data = GameInstance::DataManager();
    // Without a data manager the decoration is empty, which sends InitSpawner straight to
    // MakeMonsters.
    SetPool(monId, number, radius, data ? data->LoadMonsterSpawnFromCSV(monId) : std::string());
}

void SimpleSpawner::LoadCaveSpawner(int32_t monId, int32_t number, float radius, const std::string& deco) {
    // The decoration is never empty here, so a cave spawner takes the SpawnAddReady path.
    SetPool(monId, number, radius, deco.empty() ? "AvoidCave" : deco);
}

void SimpleSpawner::LoadDecompositionSpawner(int32_t monId, int32_t number, float radius, float distance) {
    // The empty decoration makes InitSpawner create the monsters without a SpawnAddReady step.
    SetPool(monId, number, radius, std::string());
    SetJumpStartPos(distance);
}

void SimpleSpawner::InitSpawner() {
    Spawner::InitSpawner();
    if (!decoS.empty()) {
        SpawnAddReady(spawnRadius, decoS);
    } else {
        MakeMonsters(spawnRadius);
    }
}

void ServantSpawner::InitSpawner() {
    InitPool(1.0f);
}

void ServantSpawner::SetUpNow() {
    if (isSetUp) return;
    // Raised before the setup runs, so a call arriving during it returns at once.
    isSetUp = true;
    // The base version is named on purpose: this class's Start calls SetUpNow, which would see the
    // flag and return with nothing set up.
    Spawner::Start();
}
