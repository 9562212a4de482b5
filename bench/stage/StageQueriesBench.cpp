// The target queries of one battle frame: 300 units on a 100 x 100 field with its
// navigation mesh, each asking for its nearest enemy and whether one is in sight,
// and 20 spawn points drawn on the mesh. Goal: one frame's queries under 1 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/formulas/GameUtil.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavScene.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsScene.h"
#include "units/CharacterParams.h"
#include "units/UnitFSM.h"

namespace {

// Times one frame's target searches and spawn draws against a field built once, before the timed
// loop starts. Battle lays the ground and places the units, then builds the navigation mesh and
// syncs physics; the loop itself moves no unit. Each iteration makes 600 target queries and 20
// mesh draws, timed together.
constexpr int kUnits = 300;
constexpr int kSpawnPoints = 20;

struct Battle {
    engine::Host host;
    std::vector<engine::SceneObject*> units;

    Battle() {
        engine::Log::SetStderr(false);
        engine::SceneObject* ground = engine::SceneObject::Create("Terrain");
        ground->SetTag("Terrain");
        ground->SetLayer(engine::kGroundLayer);
        // With the box centred on its object, the top face lies at 99.5 + 0.5 = 100, the height at
        // which the units are placed.
        ground->SetPosition({0, 99.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
        ground->AddComponent<engine::NavMeshArea>();
        // The fixed seed gives the same unit positions on each run, so timings can be compared.
        engine::Random::InitState(5);
        for (int i = 0; i < kUnits; ++i) {
            engine::SceneObject* unit = engine::SceneObject::Create("unit" + std::to_string(i));
            // Odd numbers are enemies and even ones players, so the 300 units split into 150 a
            // side.
            unit->SetTag(i % 2 ? "Enemy" : "Player");
            unit->SetLayer(i % 2 ? engine::kEnemyLayer : engine::kPlayerLayer);
            unit->SetPosition({engine::Random::Range(-45.0f, 45.0f), 100, engine::Random::Range(-45.0f, 45.0f)});
            auto* capsule = unit->AddComponent<engine::CapsuleCollider>();
            capsule->center = {0, 1, 0};
            unit->AddComponent<CharacterParams>()->maxHp = 100;
            unit->AddComponent<UnitFSM>();
            units.push_back(unit);
        }
        engine::NavScene::For(host.GetWorld()).BuildFromScenes();
        // Must follow the placing of the units, so that the physics queries see the colliders
        // where their objects now stand.
        engine::Physics::SyncTransforms();
    }
};

void BM_BattleFrameQueries(benchmark::State& state) {
    Battle battle;
    const std::string player = "Player", enemy = "Enemy";
    int found = 0;
    for (auto _ : state) {
        for (engine::SceneObject* unit : battle.units) {
            const std::string& other = unit->CompareTag("Enemy") ? player : enemy;
            const glm::vec3 at = unit->Position();
            found += GameUtil::SelectNearTarget(at, 8.0f, other, 0.0f) != nullptr;
            found += GameUtil::CheckValidAttackSight(at, 3.0f, other);
        }
        for (int i = 0; i < kSpawnPoints; ++i) {
            const glm::vec3 p = GameUtil::GetPositionInNavmesh({0, 100, 0}, 2, 30);
            benchmark::DoNotOptimize(p);
        }
    }
    // Using the total keeps the compiler from dropping the queries that feed it.
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_BattleFrameQueries)->Unit(benchmark::kMicrosecond);

}  // namespace
