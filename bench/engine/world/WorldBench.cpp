// A battle-like world: 300 capsule units on a 100 x 100 ground with 40 box obstacles.
// One iteration is one frame; goals: queries under 1 ms, crowd update under 2 ms.
// Also: the main camera lookup, flat in the number of objects, and the navigation
// mesh rebuild after one gate falls on a 120 x 120 field (goal: under 5 ms).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

constexpr int kUnits = 300;
constexpr int kObstacles = 40;
// glm's constructor takes w first, so this is the identity rotation.
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// Physics and navigation describe the same ground and boxes, so an obstacle has to be added to
// both. units[i] and positions[i] belong to the same unit.
struct BattleWorld {
    PhysicsWorld physics;
    NavBuildInput navInput;
    std::vector<ColliderId> units;
    std::vector<glm::vec3> positions;
    // The benchmarks go on drawing from this one generator, so the steps and destinations they get
    // depend on what ran before.
    std::mt19937 rng{11};

    BattleWorld() {
        std::uniform_real_distribution<float> spot(-45.0f, 45.0f), size(1.0f, 4.0f);
        ColliderDesc ground;
        ground.type = ShapeType::Box;
        ground.size = {100, 1, 100};
        ground.layer = kGroundLayer;
        // Sizes are full extents: a box 1 high centred at -0.5 has its top at y = 0, where the
        // units stand.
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
            // The pose is at the feet, so the centre is raised by half the height.
            capsule.center = {0, 1, 0};
            capsule.layer = i % 2 ? kEnemyLayer : kPlayerLayer;
            // Ties the owner's parity to the side: unit 0, a player, has owner 1, and unit 1, an
            // enemy, has owner 2. BM_UnitQueries relies on this.
            capsule.owner = static_cast<std::uint64_t>(i + 1);
            positions.emplace_back(spot(rng), 0.0f, spot(rng));
            units.push_back(physics.AddCollider(capsule, Pose{positions.back()}));
        }
    }
};

// Built on the first call and shared from then on: units moved by BM_ColliderFollow stay moved for
// whatever runs later.
BattleWorld& World() {
    static BattleWorld world;
    return world;
}

void BM_UnitQueries(benchmark::State& state) {
    BattleWorld& w = World();
    std::vector<ColliderId> found;
    const glm::vec3 eye(0, 0.6f, 0);
    // Indexed by i % 2, so entry 0 serves the players and leaves out their layer. The line starts
    // inside the unit's own capsule, which would otherwise block it.
    const LayerMask sightMask[2] = {kAllLayers & ~LayerBit(kPlayerLayer) & ~LayerBit(kNoRaycastLayer),
                                    kAllLayers & ~LayerBit(kEnemyLayer) & ~LayerBit(kNoRaycastLayer)};
    size_t hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < kUnits; ++i) {
            w.physics.OverlapSphere(w.positions[i], 8.0f, kAllLayers, QueryTriggers::UseGlobal, found);
            // The fallback when the search finds no other side. Both 7 and the wrap at 300 keep it
            // an opponent: enemy 295 gets (295 + 7) % 300 = 2, a player.
            glm::vec3 target = w.positions[(i + 7) % kUnits];
            for (ColliderId id : found) {
                // Unit 0 compares against 1, so the first collider found with an even owner
                // becomes its target.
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
            // Moves at most 0.1 along x and z. The clamp at 48 keeps the unit over the ground,
            // which ends at 50, and leaves y at 0.
            p = glm::clamp(p + glm::vec3(step(w.rng), 0, step(w.rng)), glm::vec3(-48), glm::vec3(48));
            // The collider follows the stored position, so later queries start from where the
            // capsule really is.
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
        // A negative index means the agent was not added. It is left out, so the "agents" counter
        // tells how many the time stands for.
        if (agent >= 0) {
            crowd.SetDestination(agent, {spot(w.rng), 0, spot(w.rng)});
            agents.push_back(agent);
        }
    }
    for (auto _ : state) {
        crowd.Update(1.0f / 30.0f);
        state.PauseTiming();
        for (int agent : agents) {
            // Arrived agents get a new destination outside the timing. Without it the crowd would
            // come to rest and later frames would measure standing agents.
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
        // A new mesh in each iteration makes every build start from nothing; destroying it is
        // timed as well.
        NavMesh mesh;
        benchmark::DoNotOptimize(mesh.Build(w.navInput, NavBuildSettings{}));
    }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_MainCameraLookup(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::Host host;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = engine::SceneObject::Create("object");
        // Gives the lookup other tagged objects to tell apart: 5 among 100, 315 among 6300.
        if (i % 20 == 0) o->SetTag("Billboard");
    }
    engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    host.RunFrames(2);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::Main());
    // Checked after the loop, so a lookup that finds nothing is not reported as a fast one.
    if (engine::Camera::Main() == nullptr) state.SkipWithError("no main camera found");
}
BENCHMARK(BM_MainCameraLookup)->Arg(100)->Arg(1000)->Arg(6300);

// The field: ground, a wall across it with a gate, and a scatter of rocks.
engine::NavBuildInput Field(bool withGate) {
    engine::NavBuildInput input;
    input.AddBox({0, -0.5f, 0}, kNoTurn, {120, 1, 120});
    // The wall halves cover z from -60 to -4 and from 4 to 60, leaving an 8 wide gap that the gate
    // fills exactly.
    input.obstacles.push_back({{0, 1, -32}, kNoTurn, {1, 2, 56}});
    input.obstacles.push_back({{0, 1, 32}, kNoTurn, {1, 2, 56}});
    for (int i = 0; i < 40; ++i) {
        // Plain arithmetic instead of a generator, so the open and closed fields have identical
        // rocks: i = 3 gives x = -50 + 11 = -39 and z = -50 + 59 = 9.
        float x = -50.0f + static_cast<float>((i * 37) % 100), z = -50.0f + static_cast<float>((i * 53) % 100);
        input.obstacles.push_back({{x, 1, z}, kNoTurn, {2, 2, 2}});
    }
    if (withGate) input.obstacles.push_back({{0, 1, 0}, kNoTurn, {1, 2, 8}});
    return input;
}

void BM_NavFullBuild(benchmark::State& state) {
    engine::Log::SetStderr(false);
    // The same closed field that BM_NavGateRebuild starts from, so the two times compare a whole
    // build with a partial one.
    engine::NavBuildInput input = Field(true);
    for (auto _ : state) {
        engine::NavMesh mesh;
        if (!mesh.Build(input, engine::NavBuildSettings{})) state.SkipWithError("build failed");
    }
}
BENCHMARK(BM_NavFullBuild)->Unit(benchmark::kMillisecond);

void BM_NavGateRebuild(benchmark::State& state) {
    engine::Log::SetStderr(false);
    engine::NavBuildInput closed = Field(true), open = Field(false);
    engine::NavMesh mesh;
    if (!mesh.Build(closed, engine::NavBuildSettings{})) state.SkipWithError("build failed");
    // The gate's own bounds: centre (0, 1, 0) with size (1, 2, 8). They must change together with
    // the gate in Field.
    const glm::vec3 low(-0.5f, 0.0f, -4.0f), high(0.5f, 2.0f, 4.0f);
    bool gate = true;
    int tiles = 0;
    for (auto _ : state) {
        // Flipped before use: the mesh was built closed, so the first pass opens the gate and each
        // later pass changes it again, never rebuilding an unchanged field.
        gate = !gate;
        int rebuilt = mesh.Rebuild(gate ? closed : open, low, high);
        if (rebuilt < 1) state.SkipWithError("the gate's tiles were not rebuilt");
        tiles = rebuilt;
    }
    // The tile count of the last rebuild, shown beside the mesh's total to tell how local the
    // update was.
    state.counters["tiles"] = tiles;
    state.counters["of_tiles"] = mesh.TileCount();
}
BENCHMARK(BM_NavGateRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
