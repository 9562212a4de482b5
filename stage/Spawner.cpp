/*
 * Builds a spawner's hidden pool of monsters, its base or boss, and its box gimmicks. Start lets
 * the kind fill in ids and counts, registers the spawner, then runs InitSpawner, which loads
 * templates and resets the slot lists but makes no monsters itself. MakeMonsters does that, called
 * through InitPool or at the end of a spawn decoration, so templates must be loaded first.
 * monsters and delays share one slot index, which each monster also receives through
 * SetRespawnObj; the base uses -1. baseObject is first a template and later the living base.
 */
#include "stage/Spawner.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/GameDefine.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/TimeDefine.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/nav/NavJoinHold.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "player/DataManager.h"
#include "stage/GameManager.h"
#include "stage/GimmickControl.h"
#include "units/MonsterControl.h"
#include "units/MonsterParams.h"
#include "units/UnitDeco.h"

namespace {

glm::quat TurnY(float degrees) { return glm::quat(glm::radians(glm::vec3(0.0f, degrees, 0.0f))); }

glm::quat RandomTurn() { return TurnY(static_cast<float>(engine::Random::Range(0, 360))); }

MonsterParams* ParamsOf(engine::SceneObject* obj) { return obj ? obj->GetComponent<MonsterParams>() : nullptr; }

MonsterControl* ControlOf(engine::SceneObject* obj) { return obj ? obj->GetComponent<MonsterControl>() : nullptr; }

float CapsuleRadius(const engine::SceneObject* obj) {
    const auto* capsule = obj ? obj->GetComponent<engine::CapsuleCollider>() : nullptr;
    return capsule ? capsule->radius : 1.0f;
}

// The cached template of a monster or gimmick body; its path is built in place, as units
// summoned in battle look theirs up again.
engine::SceneObject* BodyTemplate(std::string_view folder, const std::string& body) {
    if (body.empty()) return nullptr;
    fmt::memory_buffer path;
    fmt::format_to(std::back_inserter(path), "{}/{}", folder, body);
    return engine::Templates::Load(std::string_view(path.data(), path.size()));
}

// Adds one entry to the world manager's pack and returns its step, which ends up as a monster's
// dropStep; 0 without a manager. Every call adds again, so call it once for each entry wanted.
int32_t PackStep(int32_t id) {
    GameManager* world = GameManager::instance.Get();
    return world ? world->AddMonToPack(id, nullptr) : 0;
}

}  // namespace

std::vector<int32_t> Spawner::ZoneMonsterIds(const ZoneParam&, const ZoneContent&) const { return monsterIndexs; }

engine::SceneObject* Spawner::LoadMonsterTemplate(int32_t id) const {
    const ::DataManager* data = GameInstance::DataManager();
    const std::string body = data ? data->LoadMonsterBodyFromCSV(id) : std::string();
    engine::SceneObject* original = BodyTemplate("Monsters", body);
    if (!original) {
        DebugUtil::LogError("Spawner " + Owner()->Name() + ": no template for monster " + std::to_string(id));
        return nullptr;
    }
    // Written into the template so that its copies carry the id; MakeSlot reads it back from the
    // copy to ask for a drop step.
    if (MonsterParams* params = ParamsOf(original)) params->index = id;
    return original;
}

void Spawner::Start() {
    InitType();
    // Registered before the active check, so a spawner that switched itself off in InitType is
    // handed over too.
    if (GameManager* world = GameManager::instance.Get()) world->AddNewSpawners(this);
    // A kind with nothing to make in this zone has switched itself off.
    if (!Owner()->ActiveSelf()) return;
    PrepareByKind();
    InitSpawner();
}

void Spawner::PrepareByKind() {
    switch (spawnType) {
        case SpawnType::Simple:
            waitTimer = 0.0f;
            respawnDelay = 0.0f;
            break;
        // The first wait is as long as the start countdown.
        case SpawnType::Wave: waitTimer = static_cast<float>(TimeDefine::TimeBattleDelayCount); break;
        default: break;
    }
}

void Spawner::LoadBaseTemplates() {
    switch (spawnType) {
        case SpawnType::Point:
            // A point of guards only, with no base: nothing to load, no core of the stage.
            if (baseIndex <= 0) break;
            baseObject = LoadMonsterTemplate(baseIndex);
            baseDropStep = PackStep(baseIndex);
            break;
        case SpawnType::Guard:
            baseObject = LoadMonsterTemplate(nIndex);
            baseDropStep = PackStep(nIndex);
            break;
        case SpawnType::Wave:
            waveTemplate = LoadMonsterTemplate(waveIdx);
            // One step for each tide monster, taken up front: 3 per tide over 4 tides gives 12
            // entries.
            for (int32_t i = 0; i < waveNum * waveCount; ++i) waveDropStep.push_back(PackStep(waveIdx));
            // With a positive waveStep the named monster is loaded only if there are at least that
            // many tides: 5 tides with step 3 load it, 2 tides do not. Testing for zero first also
            // keeps the division valid.
            if (waveNameIdx > 0 && (waveStep <= 0 || waveCount / waveStep > 0)) {
                waveNamedTemplate = LoadMonsterTemplate(waveNameIdx);
                if (isWaveCore) baseDropStep = PackStep(waveNameIdx);
            }
            break;
        default: break;
    }
}

void Spawner::InitSpawner() {
    LoadBaseTemplates();
    monsterTemplates.clear();
    for (int32_t id : monsterIndexs) {
        engine::SceneObject* original = LoadMonsterTemplate(id);
        // A failed load is stored as null, not skipped, so that this list keeps the same indexes
        // as monsterIndexs.
        monsterTemplates.emplace_back(original);
        if (IsKind(SpawnType::Spot) && original) {
            // This kind takes one drop step for each id, set on the template; MakeSlot leaves it
            // alone, while the other kinds take one for each monster.
            if (MonsterParams* params = ParamsOf(original)) params->dropStep = PackStep(id);
        }
    }
    if (GameManager* world = GameManager::instance.Get()) monContainer = world->monContainer;
    // Must come before the lists below are sized, so that a spawner without ids ends up with no
    // slots.
    if (monsterIndexs.empty()) spawnNumber = 0;
    if (monsterIndexs.size() == 1) cycleType = CycleType::Default;
    reSpawnID.clear();
    for (int32_t i = 0; i < spawnNumber; ++i) reSpawnID.push_back(i);
    readyMonNum = spawnNumber;
}

engine::SceneObject* Spawner::MakeMonster(engine::SceneObject* original, const glm::vec3& at, bool turn) {
    if (!original) return nullptr;
    return engine::Instantiate(original, at, turn ? RandomTurn() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                               monContainer.Get());
}

void Spawner::MakeMonsters(float radius) {
    aRadius = radius;
    const auto count = static_cast<size_t>(std::max(spawnNumber, 0));
    // Sized for every slot in advance; a slot whose monster can't be made stays null, so users of
    // the pool have to check.
    monsters.assign(count, nullptr);
    delays.assign(count, respawnDelay);
    const auto templates = static_cast<int32_t>(monsterTemplates.size());
    std::vector<int32_t> picks;
    for (int32_t i = 0; i < spawnNumber && templates > 0; ++i) {
        // Circle deals the ids out in turn: 3 ids over 5 slots give 0, 1, 2, 0, 1. All picks are
        // drawn before the first monster is made, since MakeSlot draws random numbers too and
        // mixing the two would change the sequence for a given seed.
        picks.push_back(cycleType == CycleType::Circle ? i % static_cast<int32_t>(monsterIndexs.size())
                                                       : engine::Random::Range(0, templates));
    }
    for (size_t i = 0; i < picks.size(); ++i) {
        const size_t pick = std::min(static_cast<size_t>(picks[i]), monsterTemplates.size() - 1);
        MakeSlot(static_cast<int32_t>(i), monsterTemplates[pick].Get());
    }
    if (IsKind(SpawnType::Joker)) MakeGimmicks();
    // Comes after the slots are filled, as the gimmick step above also does, since that one turns
    // the finished pool into mimics.
    if (IsKind(SpawnType::Guard) || IsKind(SpawnType::Point)) MakeBaseOrBoss();
}

void Spawner::MakeSlot(int32_t slot, engine::SceneObject* original) {
    engine::NavJoinHold hold(Owner()->GetWorld());  // made at the origin, released elsewhere
    engine::SceneObject* obj = MakeMonster(original, glm::vec3(0.0f), true);
    MonsterControl* mon = ControlOf(obj);
    MonsterParams* params = ParamsOf(obj);
    if (!obj || !mon || !params) return;
    const auto i = static_cast<size_t>(slot);
    mon->SetRespawnObj(Owner(), slot, spawnType);
    if (!IsKind(SpawnType::Spot)) params->dropStep = PackStep(params->index);
    params->LoadParams();
    if (jumpStartDist > 0.0f && i < jumpStartPos.size()) {
        // The knock distance is drawn between half and all of jumpStartDist: 6 gives 3 to 6.
        mon->SetKnockStartPosition(jumpStartPos[i], engine::Random::Range(jumpStartDist * 0.5f, jumpStartDist));
    }
    if (IsKind(SpawnType::Point)) {
        // Replaces the common respawnDelay with the monster's own cool-down, read after
        // LoadParams.
        delays[i] = params->spawnCool;
    } else if (IsKind(SpawnType::Wave)) {
        // The factor counts in tenths: an amp of 5 would turn a spawnCool of 20 into 10.
        delays[i] = params->spawnCool * static_cast<float>(GameDefine::PLAY_DEFENSE_MONSTERCOOL_AMP) * 0.1f;
    }
    // Hidden before the navigation hold ends with this method, so the monster doesn't join at the
    // origin.
    obj->SetActive(false);
    monsters[i] = obj;
    if (GameManager* world = GameManager::instance.Get()) world->AddNewMonsters(obj);
}

void Spawner::MakeBaseOrBoss() {
    const bool boss = IsKind(SpawnType::Guard);
    std::optional<engine::NavJoinHold> hold(std::in_place, Owner()->GetWorld());  // until it is put away
    engine::SceneObject* obj = MakeMonster(baseObject.Get(), glm::vec3(0.0f), false);
    MonsterControl* mon = ControlOf(obj);
    MonsterParams* params = ParamsOf(obj);
    if (!obj || !mon || !params) {
        // Until now this was the template; clearing it keeps SpawnBase and the show and hide calls
        // from acting on the template. A point without a base also ends here.
        baseObject = nullptr;
        return;
    }
    mon->SetRespawnObj(Owner(), -1, boss ? SpawnType::Boss : SpawnType::Point);
    params->LoadParams();
    params->dropStep = baseDropStep;
    if (!boss) {
        mon->toughRate = 0;
        // A point's base shows its cast bar only when it has guards to bring.
        params->ShowCastBar(!monsterIndexs.empty());
    }
    obj->SetActive(false);
    // Has to end before SpawnBase, which switches the base on at its real place.
    hold.reset();
    GameManager* world = GameManager::instance.Get();
    if (world) world->AddNewMonsters(obj);
    if (boss) {
        if (world) world->SetBossMonster(obj);
        obj->SetLocalScale(obj->LocalScale() * 1.75f);
    }
    // From here baseObject is the living base, which SpawnBase relies on.
    baseObject = obj;
    SpawnBase();
    if (boss) ResetServantDelays();
}

void Spawner::SpawnBase() {
    engine::SceneObject* base = baseObject.Get();
    MonsterControl* mon = ControlOf(base);
    if (!mon) return;
    base->SetPosition(Owner()->Position());
    if (GameManager* world = GameManager::instance.Get()) world->AddCoreSum(base);
    base->SetActive(true);
    mon->AddToWorldAgain();
    mon->SetIsCore();
    // The set-up above runs on an active object, and only then is a late base hidden again. It has
    // been counted as a core by then, even though it is not in sight until SetBaseShow.
    base->SetActive(!isLateSpawn);
}

void Spawner::SetBaseHide() {
    // The flag matters as well as the hiding: a base that SpawnBase places later stays hidden
    // because of it.
    isLateSpawn = true;
    if (baseObject) baseObject->SetActive(false);
}

void Spawner::SetBaseShow() {
    isLateSpawn = false;
    if (baseObject) baseObject->SetActive(true);
}

float Spawner::BaseRadius() const { return baseObject ? CapsuleRadius(baseObject.Get()) : 1.0f; }

void Spawner::CountRelease() {
    --readyMonNum;
    // Tests for exactly zero: with 5 ready, the fifth release raises the flag, and nothing here
    // lowers it again.
    if (readyMonNum == 0) isPointSpawnerReady = true;
}

void Spawner::SpawnAddReady(float radius, const std::string& deco) {
    isDecoLock = true;
    simpleRadius = radius;
    engine::SceneObject* original = engine::Templates::Load("Monsters/Spawn_" + deco);
    if (!original) {
        DebugUtil::LogError("Spawner " + Owner()->Name() + ": no spawn decoration " + deco);
        // Without a decoration there is no end to wait for, so the pool is made at once, which
        // also clears isDecoLock.
        SpawnAddMonster();
        return;
    }
    const float turn = engine::Random::Range(0.0f, 360.0f);
    engine::SceneObject* shown = engine::Instantiate(original, Owner()->Position(), TurnY(turn), monContainer.Get());
    const engine::SceneObject* first = monsterTemplates.empty() ? nullptr : monsterTemplates.front().Get();
    const auto* capsule = first ? first->GetComponent<engine::CapsuleCollider>() : nullptr;
    // Fits the decoration to the first monster's height: a capsule 2 high doubles it. Without a
    // template or capsule it keeps its own size.
    if (capsule) shown->SetLocalScale(shown->LocalScale() * capsule->height);
    UnitDeco* decoration = shown->GetComponent<UnitDeco>();
    if (!decoration) decoration = shown->AddComponent<UnitDeco>();
    decoration->InitMonster(this);
}

void Spawner::SpawnAddMonster() {
    MakeMonsters(simpleRadius);
    isDecoLock = false;
}

// Sets one jump point for each slot, so it needs the final spawnNumber and has to run before
// MakeMonsters, where MakeSlot uses the points.
void Spawner::SetJumpStartPos(float distance) {
    // Also guards the division by spawnNumber below.
    if (spawnNumber == 0) return;
    jumpStartDist = distance;
    jumpStartPos.clear();
    engine::SceneObject* self = Owner();
    self->SetRotation(self->Rotation() * TurnY(static_cast<float>(engine::Random::Range(0, 360))));
    // Spreads the points over about four fifths of a circle, in whole degrees: 5 monsters give 72
    // * 0.8 = 57.6, cut to 57.
    const auto step = static_cast<float>(static_cast<int32_t>(static_cast<float>(360 / spawnNumber) * 0.8f));
    for (int32_t i = 0; i < spawnNumber; ++i) {
        self->SetRotation(self->Rotation() * TurnY(step));
        // The spawner itself is turned to find each point, one forward vector from its centre, and
        // it keeps the last heading.
        jumpStartPos.push_back(self->Position() + self->Forward());
    }
}

void Spawner::SetServantInit(int32_t unitId, int32_t number, int32_t cap, int32_t level, int8_t rank, float radius) {
    (void)number, (void)level, (void)rank;
    // Adds to the ids already there instead of replacing them. The pool size comes from cap, not
    // number, and InitSpawner reads both values, so this has to come first.
    monsterIndexs.push_back(unitId);
    simpleRadius = radius;
    spawnNumber = cap;
}

engine::SceneObject* Spawner::LoadGimmickTemplate(int32_t id) const {
    const ::DataManager* data = GameInstance::DataManager();
    const std::string body = data ? data->LoadMonsterBodyFromCSV(id) : std::string();
    engine::SceneObject* original = BodyTemplate("Gimmicks", body);
    if (!original) {
        DebugUtil::LogError("Spawner " + Owner()->Name() + ": no template for gimmick " + std::to_string(id));
        return nullptr;
    }
    if (GimmickControl* gimmick = original->GetComponent<GimmickControl>()) gimmick->gIndex = id;
    return original;
}

void Spawner::MakeGimmicks() {
    std::vector<GimmickControl*> made;
    const auto templates = static_cast<int32_t>(gimmickTemplates.size());
    // Each gimmick needs its own position: a gmkNumber of 4 with 3 positions makes 3. A null
    // template leaves its position empty.
    for (int32_t i = 0; i < gmkNumber && templates > 0 && static_cast<size_t>(i) < gmkPos.size(); ++i) {
        engine::SceneObject* original = gimmickTemplates[static_cast<size_t>(engine::Random::Range(0, templates))].Get();
        if (!original) continue;
        engine::SceneObject* obj = engine::Instantiate(original, gmkPos[static_cast<size_t>(i)], RandomTurn(),
                                                       monContainer.Get());
        if (GimmickControl* gimmick = obj->GetComponent<GimmickControl>()) {
            gimmick->isJoker = true;
            made.push_back(gimmick);
        }
    }
    GameManager* world = GameManager::instance.Get();
    if (world && !made.empty()) world->SetBoxGimmicks(made);
    for (size_t i = 0; i < monsters.size(); ++i) {
        engine::SceneObject* obj = monsters[i].Get();
        MonsterControl* mon = ControlOf(obj);
        if (!mon) continue;
        if (world) world->AddCoreSum(obj);
        // Second registration of the same slot, replacing the Joker kind given in MakeSlot, so the
        // pooled monsters count as mimics and as cores.
        mon->SetRespawnObj(Owner(), static_cast<int32_t>(i), SpawnType::Mimic);
        mon->SetIsCore();
    }
}
