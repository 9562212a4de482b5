/*
 * Turns a press or drop of a deck card into planted units, or into the avatar's skill when
 * avataStep is already 0. Two entry points share the isRun guard: SetUnitSproutSpawn casts a ray
 * from the pointer and passes the hit to SetDirectSpawn, while SetSproutSpawn goes through
 * SetSpawn to the room ahead of the spawner's own object. Both placements ask CanSpawn first,
 * probe with downward rays, build positions with GroupPoints and end in SpawnCompanion. The entry
 * points refresh groupNum from the slot beforehand, because GroupPoints reads it.
 */
#include "stage/CompanionSpawner.h"

#include <algorithm>
#include <cmath>

#include "core/DebugUtil.h"
#include "core/SoundManager.h"
#include "core/formulas/GameUtil.h"
#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"
#include "skills/SkillRepeat.h"
#include "stage/GameManager.h"
#include "ui/BattleMessage.h"
#include "ui/ClickEffect.h"
#include "ui/Slot.h"
#include "ui/UIManager.h"

namespace {

// Bounds the search in SetDirectSpawn; the warning logged there spells out ten, so the two change
// together.
constexpr int kDropProbes = 10;
const glm::vec3 kDown{0.0f, -1.0f, 0.0f};

void Notice(BattleMessage::MessageType type) {
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->bMessage) hub->bMessage->ShowBattleMessage(type);
}

bool Occupied(const engine::Collider& c) {
    const engine::SceneObject* o = c.Owner();
    for (const char* tag : {"Player", "Enemy", "Obstacle", "Sprout", "Gimmick"}) {
        if (o->CompareTag(tag)) return true;
    }
    return false;
}

glm::vec2 PointerPosition() {
    if (engine::Input::IsMobilePlatform() && engine::Input::TouchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::MousePosition();
}

void PlaySeedSound() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySeedPlantSound();
}

}  // namespace

void CompanionSpawner::DeclareMethods(engine::MethodTable& t) {
    UnitSpawner::DeclareMethods(t);
    t.Add("SetUnitSproutSpawn", &CompanionSpawner::SetUnitSproutSpawn);
    t.Add("SetSproutSpawn", &CompanionSpawner::SetSproutSpawn);
    t.Add("RechargeDelay", &CompanionSpawner::RechargeDelay);
}

void CompanionSpawner::SetDirectSkill(SkillRepeat* skill) { skillSpawner = skill; }

void CompanionSpawner::CheckElement() {
    UnitSpawner::CheckElement();
    static constexpr const char* kTags[] = {"Sand", "Water", "Stone", "Swamp", "Sanctuary"};
    // The spawner's own ground comes off the barred list: element 2 removes kTags[1], "Water", so
    // SetSpawn accepts water ahead. Values outside 1 to 5 leave the list as it is.
    if (element >= 1 && element <= 5) std::erase(inhibitionTags, kTags[element - 1]);
}

void CompanionSpawner::Init() {
    isLoaded = true;
    // spawnMask is 0 until this runs, so SetUnitSproutSpawn calls Init before casting its pointer
    // ray.
    spawnMask = engine::GetMask({"Ground", "GridBlock"});
}

void CompanionSpawner::SetUnitSproutSpawn() {
    if (!isLoaded) Init();
    const Slot* slot = GetSlot();
    if (isRun || (slot && slot->coolImg && slot->coolImg->IsShown())) return;
    isRun = true;
    if (cEff) cEff->RunPumping();
    if (avataStep != 0) {
        groupNum = slot && slot->slotParam ? slot->slotParam->groupNum : groupNum;
        engine::Camera* cam = engine::Camera::Main();
        engine::PhysicsHit hit;
        if (cam) {
            const engine::Ray ray = cam->ScreenPointToRay(glm::vec3(PointerPosition(), 0.0f));
            // A miss clears the collider, because the branches below take a non-null collider as
            // the sign of a hit.
            if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, INFINITY, spawnMask)) hit.collider = nullptr;
        }
        if (!hit.collider) {
            // Nothing under the pointer: no drop.
        } else if (hit.collider->Owner()->CompareTag("GridBlock")) {
            if (GameManager* world = GameManager::instance.Get()) world->ShowSpawnCover();
            Notice(BattleMessage::MessageType::InvalidSpace);
        } else if (hit.point.y < 99.0f || hit.point.y > 101.0f) {
            // Ground counts from height 99 to 101 inclusive; a hit at 98.9 or 101.2 is refused
            // here.
            Notice(BattleMessage::MessageType::InvalidSpace);
        } else {
            SetDirectSpawn(GameUtil::GetPositionInNavmesh(hit.point, 0.5f, 2.0f));
            if (avataStep == 1) avataStep = 0;
        }
    } else {
        // Only a press on the placed avatar's card: the placing press fires nothing.
        LaunchAvatarSkill(skillSpawner.Get());
    }
    isRun = false;
}

std::vector<glm::vec3> CompanionSpawner::GroupPoints(glm::vec3 first, glm::vec3 around, float min,
                                                     float dist) const {
    std::vector<glm::vec3> points{first};
    // Starts at 1 because `first` is already in: a groupNum of 3 adds two picks, and 1 or less
    // leaves `first` alone.
    for (int32_t i = 1; i < groupNum; ++i) points.push_back(GameUtil::GetPositionInNavmesh(around, min, dist));
    return points;
}

bool CompanionSpawner::CanSpawn() const {
    if (isLock) return false;
    if (spawnCap > 0) return true;
    Notice(BattleMessage::MessageType::NotEnoughUnit);
    return false;
}

void CompanionSpawner::SetDirectSpawn(glm::vec3 point) {
    if (!CanSpawn()) return;
    for (int probe = 1;; ++probe) {
        engine::PhysicsHit hit;
        // The ray starts 1 above the point and runs 5 down, so a point at height 100 is searched
        // from 101 to 96.
        if (!engine::Physics::Raycast(point + glm::vec3(0, 1, 0), kDown, hit, 5.0f, engine::kAllLayers)) {
            // No ground under the spot: refuse the drop rather than probe it again for ever.
            DebugUtil::LogWarning("No ground under the drop point");
            Notice(BattleMessage::MessageType::InvalidSpace);
            return;
        }
        if (!Occupied(*hit.collider)) break;
        // The next candidate is picked around the spot just rejected, not around the original
        // drop.
        point = GameUtil::GetPositionInNavmesh(point, 0.5f, 2.0f);
        if (probe == kDropProbes) {
            DebugUtil::LogWarning("No free spot for the drop after ten probes");
            Notice(BattleMessage::MessageType::NotEnoughSpace);
            break;
        }
    }
    const std::vector<glm::vec3> points = GroupPoints(point, point, 0.4f, 2.0f);
    PlaySeedSound();
    SpawnCompanion(points);
}

void CompanionSpawner::SetSproutSpawn() {
    if (isRun) return;
    isRun = true;
    if (cEff) cEff->RunPumping();
    // Copied before the reset below: a press at step 1 still places, and the next one finds 0 and
    // launches the skill.
    const int32_t step = avataStep;
    if (step == 1) avataStep = 0;
    if (step != 0) {
        const Slot* slot = GetSlot();
        groupNum = slot && slot->slotParam ? slot->slotParam->groupNum : groupNum;
        SetSpawn();
    } else {
        LaunchAvatarSkill(skillSpawner.Get());
    }
    isRun = false;
}

// A miss returns false and so ends the caller's loop; the caller has to test noGround before it
// treats the spot as free.
bool CompanionSpawner::FrontRoomTaken(glm::vec3 probe, bool& noGround) const {
    engine::PhysicsHit hit;
    noGround = !engine::Physics::Raycast(probe + glm::vec3(0, 5, 0), kDown, hit, 10.0f, engine::kAllLayers);
    return !noGround && Occupied(*hit.collider);
}

void CompanionSpawner::SetSpawn() {
    if (!CanSpawn()) return;
    engine::SceneObject* self = Owner();
    const auto* capsule = self->GetComponent<engine::CapsuleCollider>();
    // Ten percent beyond the scaled radius: radius 0.5 at z scale 2 gives 1.1. Without a capsule
    // the length is 0 and the probe is the object's own position.
    const float stepLength = (capsule ? capsule->radius : 0.0f) * self->LocalScale().z * 1.1f;
    glm::vec3 probe = self->Position() + self->Forward() * stepLength;
    engine::PhysicsHit ground;
    if (engine::Physics::Raycast(probe + glm::vec3(0, 1, 0), kDown, ground, 5.0f, engine::kAllLayers)) {
        const engine::SceneObject* o = ground.collider->Owner();
        for (const std::string& tag : inhibitionTags) {
            // Barred ground ends the call without a message and before any turning.
            if (o->CompareTag(tag)) return;
        }
    }
    bool noGround = false;
    size_t turns = 0;
    while (FrontRoomTaken(probe, noGround)) {
        // Checked before the next turn is taken, so the starting facing and six turns make seven
        // probes at most.
        if (turns == rotAngle.size()) {
            Notice(BattleMessage::MessageType::NotEnoughSpace);
            return;
        }
        self->Rotate(glm::vec3(0.0f, static_cast<float>(rotAngle[turns++]), 0.0f));
        // The turn changed Forward(), so without this the loop would test the same spot again.
        probe = self->Position() + self->Forward() * stepLength;
    }
    if (noGround) {
        DebugUtil::LogWarning("No ground ahead of the spawner");
        Notice(BattleMessage::MessageType::InvalidSpace);
        return;
    }
    // The first member stands ahead, while the others are picked close around the spawner itself.
    const std::vector<glm::vec3> points = GroupPoints(probe, self->Position(), 0.4f, 0.7f);
    for (size_t i = 0; i < points.size(); ++i) PlaySeedSound();
    SpawnCompanion(points);
}

engine::Routine CompanionSpawner::RechargeDelay() {
    engine::Seconds wait(lockDelay);
    co_await wait;
    isLock = false;
}
