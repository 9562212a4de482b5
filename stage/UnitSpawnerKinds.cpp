/*
 * Adds the steps in which some spawner kinds differ from the base: the avatar's direct skill, the
 * range circle of simple spawners, and the places and removal of visitors. Both InitSpawner
 * overrides run the base set-up first and then their own step.
 */
#include "stage/UnitSpawnerKinds.h"

#include <algorithm>
#include <string>

#include "core/CommonUtil.h"
#include "engine/object/World.h"
#include "engine/scene/SceneFields.h"
#include "skills/CircleProjection.h"
#include "skills/SkillRepeat.h"
#include "stage/CompanionSpawner.h"
#include "stage/GameManager.h"
#include "stage/NPCSpawner.h"

void PlayerSpawner::DeclareMethods(engine::MethodTable& t) {
    // Keeps the base's named methods callable on this kind too.
    UnitSpawner::DeclareMethods(t);
    t.Add("LaunchDirectSkill", &PlayerSpawner::LaunchDirectSkill);
}

void PlayerSpawner::SetDirectSkill(SkillRepeat* skill) { skillSpawner = skill; }

void PlayerSpawner::LaunchDirectSkill() { LaunchAvatarSkill(skillSpawner.Get()); }

void SimpleUnitSpawner::InitSpawner() {
    UnitSpawner::InitSpawner();
    ShowRange();
}

void SimpleUnitSpawner::ShowRange() {
    if (!rangeCircle) return;
    // Without a positive range the circle has no use, so it is destroyed rather than hidden.
    if (distRange <= 0.0f) {
        engine::Destroy(rangeCircle.Get());
        return;
    }
    rangeCircle->SetActive(true);
    if (auto* circle = rangeCircle->GetComponentInChildren<CircleProjection>(true)) {
        circle->RunFadeOutCircle(CircleProjection::DrawType::None, distRange);
    }
}

void NPCSpawner::GetSpawnType() {
    spawnType = SpawnType::NPC;
    // Emptied first so that a repeated call doesn't list the points twice.
    npcPos.clear();
    std::vector<engine::SceneObject*> points;
    CollectChildPoints(*Owner(), points);
    for (engine::SceneObject* p : points) npcPos.push_back(p->Position());
    // LoadSpawner copies this order into fixPos, and MakeVisitors hands out places by index, so
    // the shuffle decides who stands where.
    CommonUtil::ShuffleArray(npcPos);
}

void NPCSpawner::InitSpawner() {
    UnitSpawner::InitSpawner();
    if (GameManager* world = GameManager::instance.Get()) world->SetNpcPosition(npcPos, this);
}

// Removes the first visitor with this nick; an unknown nick changes nothing. The body is switched
// off before the erase, which invalidates the iterator.
void NPCSpawner::RemoveVisitor(const std::string& nick) {
    auto it = std::find_if(visitors.begin(), visitors.end(), [&](const VisitParam& v) { return v.nick == nick; });
    if (it == visitors.end()) return;
    // The body's teleport exit belongs to the visitor behaviour; here it just leaves.
    if (it->body) it->body->SetActive(false);
    visitors.erase(it);
}

void RegisterUnitSpawnerTypes() {
    engine::RegisterSceneType<CompanionSpawner>("CompanionSpawner");
    engine::RegisterSceneType<PlayerSpawner>("PlayerSpawner");
    engine::RegisterSceneType<DummySpawner>("DummySpawner");
    engine::RegisterSceneType<SimpleUnitSpawner>("SimpleUnitSpawner");
    engine::RegisterSceneType<ServantUnitSpawner>("ServantUnitSpawner");
    engine::RegisterSceneType<TowerSpawner>("TowerSpawner");
    engine::RegisterSceneType<NPCSpawner>("NPCSpawner");
}
