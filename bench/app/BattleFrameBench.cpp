// One whole battle frame (spawners, units, skills, physics queries and the crowd) of the
// shipped balance-test scene scaled up to 50, 300 and 1000 units, half of them plants
// and half monsters, on the client's own boot. Reports the median frame time and the
// heap allocations per steady frame. Goal: a 300-unit frame under 0.8 ms (p99 1.5 ms)
// on one core, and every unit in the crowd. Also the frames after the balance test and
// the lobby show, none of which may take more than 33 ms.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

#include "app/GameBoot.h"
#include "core/GameInstance.h"
#include "engine/files/Files.h"
#include "engine/json/Document.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavScene.h"
#include "engine/physics/Collider.h"
#include "engine/loop/Host.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Templates.h"
#include "engine/services/PhoneServices.h"
#include "stage/PointSpawner.h"
#include "units/CharacterParams.h"

namespace {

long allocations = 0;

// FARM_BENCH_SCENE_FRAME_TIMES=1: each frame after a scene shows, its wall and thread CPU time
// and its heap allocations on stderr, to find the slow ones on a busy machine.
// FARM_BENCH_ALLOC_STACKS=<file>: the call stack of each allocation in the measured
// frames, written there as "size module+offset ..." lines for addr2line.
constexpr int kStackDepth = 14;
constexpr int kMostStacks = 40000;
struct AllocStack {
    std::size_t size;
    int depth;
    void* frames[kStackDepth];
};
AllocStack* stacks = nullptr;
int stackCount = 0;
bool tracing = false;
bool inTrace = false;

// Inlined, so the stack's first frame is operator new.
__attribute__((always_inline)) inline void RecordStack(std::size_t size) {
    if (!tracing || inTrace || stackCount >= kMostStacks) return;
    inTrace = true;
    AllocStack& s = stacks[stackCount++];
    s.size = size;
    s.depth = backtrace(s.frames, kStackDepth);
    inTrace = false;
}

void StartStacks() {
    if (!std::getenv("FARM_BENCH_ALLOC_STACKS")) return;
    if (!stacks) stacks = static_cast<AllocStack*>(std::calloc(kMostStacks, sizeof(AllocStack)));
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before the frames are measured
    stackCount = 0;
    tracing = true;
}

void WriteStacks(int units) {
    tracing = false;
    const char* file = std::getenv("FARM_BENCH_ALLOC_STACKS");
    if (!file) return;
    std::FILE* out = std::fopen((file + std::string("-") + std::to_string(units)).c_str(), "w");
    if (!out) return;
    for (int i = 0; i < stackCount; ++i) {
        std::fprintf(out, "%zu", stacks[i].size);
        for (int f = 1; f < stacks[i].depth; ++f) {  // 0: operator new
            Dl_info info{};
            if (dladdr(stacks[i].frames[f], &info) && info.dli_fname) {
                std::fprintf(out, " %s+%#lx", info.dli_fname,
                             static_cast<unsigned long>(static_cast<char*>(stacks[i].frames[f]) -
                                                        static_cast<char*>(info.dli_fbase) - 1));
            }
        }
        std::fprintf(out, "\n");
    }
    std::fclose(out);
}

// A unit the crowd refused walks nowhere: the frame would be cheaper than the battle's.
class CrowdFullCount : public engine::LogSink {
public:
    CrowdFullCount() { engine::Log::AddSink(this); }
    ~CrowdFullCount() override { engine::Log::RemoveSink(this); }
    void Write(const engine::LogEntry& entry) override {
        if (entry.text.find("crowd is full") != std::string::npos) ++refused;
    }
    int refused = 0;
};

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    RecordStack(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kGuardsPerBase = 9;
// Heap allocations per steady frame allowed at 50, 300 and 1000 units: none, whether a
// size runs alone or after the others.
constexpr double kMostAllocations[] = {0.0, 0.0, 0.0};
// The steady frames are counted from this far into the fight: by then the first hit
// circles (shown from about 2 s, each rising for about 6 s) are back to be shown again,
// the summoned units' templates are loaded, and the kept memory of skill actors, bullets
// and routine frames holds as many blocks as the fight uses at once. Before it, each
// new circle or actor in use at once is a new copy and new memory.
constexpr float kSteadySeconds = 12.0f;
constexpr int kSteadyFrames = 240;
constexpr float kSpacing = 2.0f;

// The field is 200 m wide around (100, 100): plants in rows south of the scene's own
// plants, monster bases with their guards in rows north of the middle.
void AddPlantPoints(engine::SceneObject& spawner, int count) {
    const glm::vec3 origin = spawner.Position();
    for (int i = spawner.ChildCount(); i < count; ++i) {
        engine::SceneObject* point = engine::SceneObject::Create("point_" + std::to_string(i), &spawner);
        const int row = i / 25, column = i % 25;
        const float x = 75.0f + kSpacing * static_cast<float>(column);
        point->SetPosition({x, origin.y, 80.0f - kSpacing * static_cast<float>(row)});
    }
}

// The scene's regions around the centre fight stand under groups of their own; the
// bench scales the centre fight alone.
void SwitchOffRegions(engine::SceneObject& spawners) {
    for (int i = 0; i < spawners.ChildCount(); ++i) {
        engine::SceneObject* child = spawners.Child(i);
        if (child->Name().starts_with("Region_")) child->SetActive(false);
    }
}

// The centre fight places its plants with a spawner each.
int ScenePlants(const engine::SceneObject& spawners) {
    int plants = 0;
    for (int i = 0; i < spawners.ChildCount(); ++i) {
        if (spawners.Child(i)->Name().starts_with("PlantSpawner_")) ++plants;
    }
    return plants;
}

void AddMonsterBases(engine::SceneObject& base, int monsters) {
    const int bases = std::max(1, monsters / (kGuardsPerBase + 1));
    base.GetComponent<PointSpawner>()->spawnNumber = kGuardsPerBase;
    const glm::vec3 first = base.Position();
    for (int i = 1; i < bases; ++i) {
        const int row = i / 10, column = i % 10;
        const float x = 55.0f + 10.0f * static_cast<float>(column);
        const glm::vec3 at{x, first.y, first.z + 10.0f * static_cast<float>(row)};
        engine::Instantiate(&base, at, base.Rotation(), base.Parent())->SetName("MonsterBase_" + std::to_string(i));
    }
}

engine::SceneObject* FindBelow(const std::vector<engine::SceneObject*>& roots, const char* path) {
    for (engine::SceneObject* root : roots) {
        if (engine::SceneObject* found = root->Find(path)) return found;
    }
    return nullptr;
}

// A designer sizes a scene's crowd for its fight: the widened one, and room to spare.
void SizeCrowd(const std::vector<engine::SceneObject*>& roots, int units) {
    for (engine::SceneObject* root : roots) {
        if (auto* settings = root->GetComponentInChildren<engine::NavMeshSettings>(true)) {
            settings->maxAgents = std::max(settings->maxAgents, units + units / 4);
        }
    }
}

// The shipped scene, loaded as the scene manager loads it, widened before it wakes.
bool LoadScaledScene(engine::Host& host, int units) {
    engine::World& world = host.GetWorld();
    const std::optional<std::string> text = engine::Resources::LoadText("scenes/BalanceTest");
    engine::json::Document document;
    if (!text || !document.Parse(*text)) return false;
    engine::Scene* scene = world.CreateScene("BalanceTest");
    world.SetActiveScene(scene);
    engine::BuiltDocument built = engine::BuildDocument(document.Root(), "BalanceTest", world, scene);
    // Half the units are the own side: the avatar, the centre's plants and more of the
    // plain melee plant.
    engine::SceneObject* plants = FindBelow(built.roots, "Spawners/PlantSpawner_1101");
    engine::SceneObject* base = FindBelow(built.roots, "Spawners/MonsterBase");
    if (!built.ok || !plants || !base) return false;
    if (units > 0) {  // 0: the scene as shipped
        SwitchOffRegions(*plants->Parent());
        AddPlantPoints(*plants, units / 2 - ScenePlants(*plants->Parent()));
        AddMonsterBases(*base, units / 2);
        SizeCrowd(built.roots, units);
    }
    built.Activate();
    host.RunSceneChangeHooks();
    return true;
}

// Not a size: the offline start of a player past the tutorial, which opens the lobby.
constexpr int kLobby = -1;

// The player of the lobby client tests, saved where the offline start reads it.
bool SeedPlayerPastTheTutorial() {
    const std::optional<std::string> saved =
        engine::Files::ReadAllText(std::string(FARM_SOURCE_DIR_DEFAULT) + "/tests/app/fixtures/user_data_tuto_done.json");
    if (!saved || !engine::Files::WriteAllText(engine::Files::DataPath("user_data.json"), *saved)) return false;
    engine::Prefs::SetInt("last_clear_zone", 10101);
    return true;
}

struct Client {
    engine::Host host;
    std::string dataDir;

    explicit Client(int units) : lobby(units == kLobby) {
        engine::Log::SetStderr(false);
        // The battle's log lines of each size, to compare two builds' fights.
        if (const char* log = std::getenv("FARM_BENCH_LOG")) engine::Log::OpenFile(log + std::string("-") + std::to_string(units));
        dataDir = (std::filesystem::temp_directory_path() / ("farm-bench-battle-" + std::to_string(units))).string();
        engine::Files::SetPersistentDataPath(dataDir);
        engine::Files::EnsureFolder(dataDir);
        engine::Resources::SetRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/resources");
        engine::AssetBundle::SetStreamingAssetsPath(std::string(FARM_SOURCE_DIR_DEFAULT) + "/streaming");
        engine::Random::InitState(7);
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::PhoneServices::Launch();
        engine::AttachEngine(host);
        if (lobby) {
            // The settings store of this folder, not one an earlier size left open.
            engine::Prefs::Close();
            ok = SeedPlayerPastTheTutorial() && BootGame(host, GameBootOptions{true, "", ""});
        } else {
            ok = StartGameRoot(host, GameBootOptions{true, "", ""}) && LoadScaledScene(host, units);
        }
    }
    ~Client() {
        host.Quit();
        if (lobby) engine::Prefs::Close();
        // The next size boots a fresh root.
        GameInstance::ResetForNewRun();
        engine::Templates::UnloadAll();
        std::filesystem::remove_all(dataDir);
    }
    bool lobby;
    bool ok = false;
};

// This thread's CPU time, apart from the time others took the core.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Diagnostics of the slow timed frames, both off unless asked for.
// FARM_BENCH_FRAME_TIMES=<file>: each timed frame's number, time and the thread's CPU
// time in it (apart from the time others took the core), to "<file>-<units>".
// FARM_BENCH_PERF_FRAMES=<n,n,...> with FARM_BENCH_PERF_CTL=<ctl fifo>,<ack fifo> (the
// fifos of `perf record -D -1 --control fifo:<ctl>,<ack>`): perf samples those frames only.
class FrameProbe {
public:
    FrameProbe(int units, size_t frames) : units(units) {
        // Nothing asked of the heap in the timed frames.
        numbers.reserve(frames);
        cpu.reserve(frames);
        const char* list = std::getenv("FARM_BENCH_PERF_FRAMES");
        const char* ctl = std::getenv("FARM_BENCH_PERF_CTL");
        if (!list || !ctl) return;
        for (const char* p = list; *p;) {
            char* end = nullptr;
            const long n = std::strtol(p, &end, 10);
            if (end == p) break;
            perfFrames.push_back(n);
            p = *end ? end + 1 : end;
        }
        const std::string names = ctl;
        const size_t comma = names.find(',');
        control = std::fopen(names.substr(0, comma).c_str(), "w");
        if (comma != std::string::npos) ack = std::fopen(names.substr(comma + 1).c_str(), "r");
    }
    ~FrameProbe() {
        if (control) std::fclose(control);
        if (ack) std::fclose(ack);
    }
    void Before() {
        frame = engine::Time::FrameCount() + 1;
        sampling = control && std::find(perfFrames.begin(), perfFrames.end(), frame) != perfFrames.end();
        if (sampling) Send("enable");
        cpuBefore = ThreadCpuMs();
    }
    void After() {
        cpu.push_back(ThreadCpuMs() - cpuBefore);
        numbers.push_back(frame);
        if (sampling) Send("disable");
    }
    void Write(const std::vector<double>& times) const {
        const char* file = std::getenv("FARM_BENCH_FRAME_TIMES");
        if (!file) return;
        std::FILE* out = std::fopen((file + std::string("-") + std::to_string(units)).c_str(), "w");
        if (!out) return;
        for (size_t i = 0; i < times.size() && i < numbers.size(); ++i) std::fprintf(out, "%ld %.4f %.4f\n", numbers[i], times[i], cpu[i]);
        std::fclose(out);
    }

private:
    void Send(const char* command) {
        std::fprintf(control, "%s\n", command);
        std::fflush(control);
        char line[16];
        if (ack) std::fgets(line, sizeof line, ack);
    }
    int units;
    std::vector<long> perfFrames, numbers;
    std::vector<double> cpu;
    double cpuBefore = 0.0;
    std::FILE* control = nullptr;
    std::FILE* ack = nullptr;
    long frame = 0;
    bool sampling = false;
};

void BM_BattleFrame(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    CrowdFullCount crowdFull;
    Client client(units);
    if (!client.ok) {
        state.SkipWithError("the balance-test scene did not load");
        return;
    }
    // Past the spawn decorations and the walk in: both sides engaged. A later start
    // (FARM_BENCH_WARMUP_SECONDS) times frames further into the fight.
    const char* warmup = std::getenv("FARM_BENCH_WARMUP_SECONDS");
    const float timedFrom = warmup ? std::strtof(warmup, nullptr) : 4.0f;
    client.host.RunSeconds(timedFrom);
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    FrameProbe probe(units, frames.capacity());
    const long timedBefore = allocations;
    for (auto _ : state) {
        probe.Before();
        const auto start = std::chrono::steady_clock::now();
        client.host.RunFrame();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        probe.After();
        frames.push_back(took.count());
    }
    const long timedAllocated = allocations - timedBefore;
    probe.Write(frames);
    const auto fielded = static_cast<double>(engine::FindObjectsOfType<CharacterParams>().size());
    // The compared battle logs are those of the timed frames.
    engine::Log::OpenFile("");
    // The same fight on to its steady frames, counted apart from the timed ones.
    const float timedSeconds = static_cast<float>(frames.size()) * client.host.FrameDelta();
    if (timedFrom + timedSeconds < kSteadySeconds) client.host.RunSeconds(kSteadySeconds - timedFrom - timedSeconds);
    const long before = allocations;
    StartStacks();
    client.host.RunFrames(kSteadyFrames);
    const long allocated = allocations - before;
    WriteStacks(units);
    if (crowdFull.refused > 0) {
        state.SkipWithError("the crowd refused units (\"crowd is full\")");
        return;
    }
    std::sort(frames.begin(), frames.end());
    const double perFrame = static_cast<double>(allocated) / static_cast<double>(kSteadyFrames);
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["units"] = fielded;
    state.counters["allocs_per_frame"] = perFrame;
    // The timed frames, while the fight still fills its kept copies and memory.
    state.counters["allocs_filling"] = static_cast<double>(timedAllocated) / static_cast<double>(frames.size());
    const double most = kMostAllocations[units <= 50 ? 0 : units <= 300 ? 1 : 2];
    if (perFrame > most) {
        state.SkipWithError(fmt::format("{:.2f} heap allocations per steady frame, more than {}", perFrame, most).c_str());
    }
}
BENCHMARK(BM_BattleFrame)->Arg(50)->Arg(300)->Arg(1000)->Iterations(240)->Unit(benchmark::kMillisecond);

// One obstacle coming and going in the middle of the engaged battle: the tiles under it
// are rebuilt at the next frame's start.
void ObstacleChanges(benchmark::State& state, bool move) {
    const int units = static_cast<int>(state.range(0));
    Client client(units);
    if (!client.ok) {
        state.SkipWithError("the balance-test scene did not load");
        return;
    }
    client.host.RunSeconds(4.0f);
    engine::World& world = client.host.GetWorld();
    const float ground = world.Find("Spawners/PlantSpawner_1101")->Position().y;
    engine::SceneObject* obstacle = engine::SceneObject::Create("BenchObstacle");
    obstacle->SetActive(false);
    obstacle->SetPosition({100.0f, ground, 96.0f});
    obstacle->AddComponent<engine::BoxCollider>()->size = {3.0f, 2.0f, 3.0f};
    obstacle->AddComponent<engine::NavMeshArea>()->walkable = false;
    obstacle->SetActive(true);
    engine::NavScene& nav = engine::NavScene::For(world);
    nav.RebuildChanged();
    std::vector<double> changes;
    int spot = 0;
    for (auto _ : state) {
        if (move) {
            ++spot;
            obstacle->SetPosition({100.0f + 0.3f * static_cast<float>(spot % 8), ground,
                                   96.0f + 0.3f * static_cast<float>(spot / 8)});
        } else {
            obstacle->SetActive(!obstacle->ActiveSelf());
        }
        const auto start = std::chrono::steady_clock::now();
        nav.RebuildChanged();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        changes.push_back(took.count());
    }
    std::sort(changes.begin(), changes.end());
    state.counters["median_ms"] = changes[changes.size() / 2];
}
void BM_ObstacleChange(benchmark::State& state) { ObstacleChanges(state, false); }
BENCHMARK(BM_ObstacleChange)->Arg(300)->Iterations(40)->Unit(benchmark::kMillisecond);

// The same obstacle moved each time to a spot it never stood on: its tiles find nothing
// kept for it and are built.
void BM_ObstacleMove(benchmark::State& state) { ObstacleChanges(state, true); }
BENCHMARK(BM_ObstacleMove)->Arg(300)->Iterations(40)->Unit(benchmark::kMillisecond);

// The balance test (0: as shipped) from its load to a second after it shows: the scene
// shows once its load is done, and its navigation mesh is built while it loads. Fails
// when a frame after that takes more than 33 ms, a visible hitch at 30 frames a second.
constexpr double kMostFrameMs = 33.0;

void BM_SceneFirstFrames(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    std::vector<double> loads, first, longest;
    for (auto _ : state) {
        const auto asked = std::chrono::steady_clock::now();
        Client client(units);
        const std::chrono::duration<double, std::milli> loaded = std::chrono::steady_clock::now() - asked;
        if (!client.ok) {
            state.SkipWithError("the balance-test scene did not load");
            return;
        }
        loads.push_back(loaded.count());
        double slowest = 0.0;
        for (int frame = 0; frame < 60; ++frame) {
            const long allocated0 = allocations;
            const double cpu0 = ThreadCpuMs();
            const auto start = std::chrono::steady_clock::now();
            client.host.RunFrame();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            const double cpu = ThreadCpuMs() - cpu0;
            if (frame == 0) first.push_back(took.count());
            slowest = std::max(slowest, took.count());
            if (std::getenv("FARM_BENCH_SCENE_FRAME_TIMES")) {
                std::fprintf(stderr, "frame %d %.2f ms cpu %.2f allocs %ld\n", frame, took.count(), cpu,
                             allocations - allocated0);
            }
        }
        longest.push_back(slowest);
    }
    std::sort(loads.begin(), loads.end());
    std::sort(first.begin(), first.end());
    std::sort(longest.begin(), longest.end());
    // The boot before the load included.
    state.counters["load_ms"] = loads[loads.size() / 2];
    state.counters["first_ms"] = first[first.size() / 2];
    state.counters["max_ms"] = longest[longest.size() / 2];
    if (longest[longest.size() / 2] > kMostFrameMs) {
        state.SkipWithError(fmt::format("a frame after the scene showed took {:.1f} ms, more than {}",
                                        longest[longest.size() / 2], kMostFrameMs)
                                .c_str());
    }
}
BENCHMARK(BM_SceneFirstFrames)->Arg(0)->Arg(300)->Iterations(5)->Unit(benchmark::kMillisecond);

// The lobby shows once its farm's zone scene has loaded on it (under the covered screen);
// both loads build the navigation mesh while they run.
bool LobbyShown(engine::World& world) {
    const engine::Scene* active = world.ActiveScene();
    if (!active || active->Name() != "Lobby") return false;
    for (const engine::Scene* scene : world.Scenes()) {
        if (!scene->IsPermanent() && scene != active) return true;
    }
    return false;
}

// The offline start of a player past the tutorial, to two seconds after the lobby shows.
// Fails when a frame after it shows takes more than 33 ms.
void BM_LobbyFirstFrames(benchmark::State& state) {
    std::vector<double> longest;
    int framesToShow = 0;
    for (auto _ : state) {
        Client client(kLobby);
        framesToShow = 0;
        if (!client.ok || !client.host.RunUntil([&] { return ++framesToShow, LobbyShown(client.host.GetWorld()); }, 1200)) {
            state.SkipWithError("the offline start did not reach the lobby and its zone scene");
            return;
        }
        double slowest = 0.0;
        for (int frame = 0; frame < 120; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            client.host.RunFrame();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
        }
        longest.push_back(slowest);
    }
    std::sort(longest.begin(), longest.end());
    state.counters["max_ms"] = longest[longest.size() / 2];
    state.counters["frames_to_show"] = framesToShow;
    if (longest[longest.size() / 2] > kMostFrameMs) {
        state.SkipWithError(fmt::format("a frame after the lobby showed took {:.1f} ms, more than {}",
                                        longest[longest.size() / 2], kMostFrameMs)
                                .c_str());
    }
}
BENCHMARK(BM_LobbyFirstFrames)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
