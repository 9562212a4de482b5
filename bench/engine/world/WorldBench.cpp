// A battle-like world: 300 capsule units on a 100 x 100 ground with 40 box obstacles.
// One iteration is one frame; goals: queries under 1 ms, crowd update under 2 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/log/Log.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

constexpr int kUnits = 300;
constexpr int kObstacles = 40;
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

struct BattleWorld {
    PhysicsWorld physics;
    NavBuildInput navInput;
    std::vector<ColliderId> units;
    std::vector<glm::vec3> positions;
    std::mt19937 rng{11};

    BattleWorld() {
        std::uniform_real_distribution<float> spot(-45.0f, 45.0f), size(1.0f, 4.0f);
        ColliderDesc ground;
        ground.type = ShapeType::Box;
        ground.size = {100, 1, 100};
        ground.layer = kGroundLayer;
        physics.AddCollider(ground, Pose{{0, -0.5f, 0}});
        navInput.AddBox({0, -0.5f, 0}, kNoTurn, {100, 1, 100});
        for (int i = 0; i < kObstacles; ++i) {
            ColliderDesc box;
            box.type = ShapeType::Box;
            box.size = {size(rng), 2.0f, size(rng)};
            glm::vec3 at(spot(rng), 1.0f, spot(rng));
            physics.AddCollider(box, Pose{at});
            navInput.obstacles.push_back({at, kNoTurn, box.size});
        }
        for (int i = 0; i < kUnits; ++i) {
            ColliderDesc capsule;
            capsule.type = ShapeType::Capsule;
            capsule.radius = 0.5f;
            capsule.height = 2.0f;
            capsule.center = {0, 1, 0};
            capsule.layer = i % 2 ? kEnemyLayer : kPlayerLayer;
            capsule.owner = static_cast<std::uint64_t>(i + 1);
            positions.emplace_back(spot(rng), 0.0f, spot(rng));
            units.push_back(physics.AddCollider(capsule, Pose{positions.back()}));
        }
    }
};

BattleWorld& World() {
    static BattleWorld world;
    return world;
}

void BM_UnitQueries(benchmark::State& state) {
    BattleWorld& w = World();
    std::vector<ColliderId> found;
    const glm::vec3 eye(0, 0.6f, 0);
    const LayerMask sightMask[2] = {kAllLayers & ~LayerBit(kPlayerLayer) & ~LayerBit(kNoRaycastLayer),
                                    kAllLayers & ~LayerBit(kEnemyLayer) & ~LayerBit(kNoRaycastLayer)};
    size_t hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kUnits; ++i) {
            w.physics.OverlapSphere(w.positions[i], 8.0f, kAllLayers, QueryTriggers::UseGlobal, found);
            glm::vec3 target = w.positions[(i + 7) % kUnits];
            for (ColliderId id : found) {
                if (w.physics.OwnerOf(id) % 2 != static_cast<std::uint64_t>(i + 1) % 2) {
                    target = w.physics.PoseOf(id)->position;
                    break;
                }
            }
            auto hit = w.physics.Linecast(w.positions[i] + eye, target + eye, sightMask[i % 2]);
            hits += found.size() + (hit ? 1 : 0);
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_UnitQueries)->Unit(benchmark::kMicrosecond);

void BM_ColliderFollow(benchmark::State& state) {
    BattleWorld& w = World();
    std::uniform_real_distribution<float> step(-0.1f, 0.1f);
    for (auto _ : state) {
        for (int i = 0; i < kUnits; ++i) {
            glm::vec3& p = w.positions[i];
            p = glm::clamp(p + glm::vec3(step(w.rng), 0, step(w.rng)), glm::vec3(-48), glm::vec3(48));
            w.physics.SetPose(w.units[i], Pose{p});
        }
    }
}
BENCHMARK(BM_ColliderFollow)->Unit(benchmark::kMicrosecond);

void BM_CrowdUpdate(benchmark::State& state) {
    Log::SetStderr(false);
    BattleWorld& w = World();
    NavMesh mesh;
    if (!mesh.Build(w.navInput, NavBuildSettings{})) {
        state.SkipWithError("navmesh build failed");
        return;
    }
    NavCrowd crowd(mesh, 512);
    std::uniform_real_distribution<float> spot(-45.0f, 45.0f);
    std::vector<int> agents;
    for (int i = 0; i < kUnits; ++i) {
        int agent = crowd.AddAgent(w.positions[i], NavAgentParams{});
        if (agent >= 0) {
            crowd.SetDestination(agent, {spot(w.rng), 0, spot(w.rng)});
            agents.push_back(agent);
        }
    }
    for (auto _ : state) {
        crowd.Update(1.0f / 30.0f);
        state.PauseTiming();
        for (int agent : agents) {
            if (!crowd.PathPending(agent) && crowd.RemainingDistance(agent) < 0.5f) {
                crowd.SetDestination(agent, {spot(w.rng), 0, spot(w.rng)});
            }
        }
        state.ResumeTiming();
    }
    state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kMicrosecond);

// Not a per-frame cost: the mesh is built when a scene loads.
void BM_NavMeshBuild(benchmark::State& state) {
    Log::SetStderr(false);
    BattleWorld& w = World();
    for (auto _ : state) {
        NavMesh mesh;
        benchmark::DoNotOptimize(mesh.Build(w.navInput, NavBuildSettings{}));
    }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

}  // namespace
