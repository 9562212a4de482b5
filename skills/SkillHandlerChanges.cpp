// The slot's monster changes: a simple spawner made where the unit stands (or at a
// given point) takes the monsters, and the unit leaves the world.
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "player/DataManager.h"
#include "skills/SkillHandler.h"
#include "stage/GameManager.h"
#include "stage/SpawnerKinds.h"
#include "units/CharacterParams.h"
#include "units/UnitFSM.h"

namespace {

constexpr float kChangeRadius = 1.5f;
constexpr float kDecompositionRadius = 0.5f;
constexpr float kDecompositionJump = 5.0f;

}  // namespace

// Returns null when the template does not load or its copy lacks the component. Callers then skip
// the spawn but still carry out their kill, if they have one. The quaternion is the identity, as
// glm takes w first.
SimpleSpawner* SkillHandler::MakeSpawner(glm::vec3 at) const {
    const engine::SceneObject* original = engine::Templates::Load("System/SimpleSpawner");
    if (!original) return nullptr;
    const GameManager* world = GameManager::instance.Get();
    engine::SceneObject* copy = engine::Instantiate(original, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                                    world ? world->GetEffContainer() : nullptr);
    SimpleSpawner* spawner = copy->GetComponent<SimpleSpawner>();
    if (!spawner) DebugUtil::LogError("System/SimpleSpawner has no SimpleSpawner");
    return spawner;
}

void SkillHandler::ForceKill() const {
    if (UnitFSM* fsm = Owner()->GetComponent<UnitFSM>()) fsm->SetForceDead();
}

// Goes through the ordinary damage entry with a reserved damage and status and no attacker, where
// ForceKill acts on the state machine instead.
void SkillHandler::SilentKill() const {
    if (CharacterParams* unit = Unit()) {
        unit->SetEnemyAttack(CharacterParams::kForceKillDamage, CharacterParams::kSilentKillStatus, nullptr);
    }
}

void SkillHandler::SetChangeAvoidCaveMonster() {
    const CharacterParams* unit = Unit();
    // Kind 3 turns into the change monster; the other kinds bring back the unit's own id.
    const int32_t id = subIndex == 3 ? LookupChangeId() : (unit ? unit->unitId : 0);
    const ::DataManager* data = GameInstance::DataManager();
    if (SimpleSpawner* spawner = MakeSpawner(Owner()->Position())) {
        spawner->LoadCaveSpawner(id, count, kChangeRadius, data ? data->LoadMonsterSpawnFromCSV(id) : "");
    }
    ForceKill();
}

// Spawns the unit's own id, so it is replaced by count of its own kind. The position is read
// before the kill, while the unit still stands there.
void SkillHandler::SetChangeMonsterSelf() {
    const CharacterParams* unit = Unit();
    if (SimpleSpawner* spawner = MakeSpawner(Owner()->Position())) {
        spawner->LoadCaveSpawner(unit ? unit->unitId : 0, count, kChangeRadius, "");
    }
    ForceKill();
}

void SkillHandler::SetChangeMonsterDecomposition() {
    const int32_t ch = LookupChangeId();
    // Tested before anything is made or killed, so a unit without a change monster stays alive.
    if (ch == 0) {
        DebugUtil::Assert(false, "decomposition without a change monster");
        return;
    }
    if (SimpleSpawner* spawner = MakeSpawner(Owner()->Position())) {
        // Uses the narrower radius of 0.5 and a jump value, where the other changes use 1.5 and no
        // jump.
        spawner->LoadDecompositionSpawner(ch, count, kDecompositionRadius, kDecompositionJump);
    }
    ForceKill();
}

void SkillHandler::SetChangeMonsterFusion() {
    const int32_t ch = LookupChangeId();
    // As with decomposition, leaving here keeps the unit alive instead of killing it for nothing.
    if (ch == 0) {
        DebugUtil::Assert(false, "fusion without a change monster");
        return;
    }
    if (SimpleSpawner* spawner = MakeSpawner(Owner()->Position())) spawner->LoadSimpleSpawner(ch, count, kChangeRadius);
    ForceKill();
    SilentKill();
}

// subIndex is the whole monster id and count the level-scaled number that SetSpawnFromChange
// stored, so no lookup is needed here.
void SkillHandler::SetChangeMonsterSpawn() {
    if (SimpleSpawner* spawner = MakeSpawner(Owner()->Position())) {
        spawner->LoadSimpleSpawner(subIndex, count, kChangeRadius);
    }
    SilentKill();
}

// The spawn radius is the slot's own range rather than a fixed one, so the numbers must be derived
// before this is called.
void SkillHandler::SetServantMonsterSpawn(glm::vec3 pos) {
    if (SimpleSpawner* spawner = MakeSpawner(pos)) spawner->LoadSimpleSpawner(subIndex, count, range);
}
