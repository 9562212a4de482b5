#include "engine/nav/NavScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/loop/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/object/Rotation.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PerWorld.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {
namespace {

constexpr float kArrived = 0.01f;
constexpr float kTeleported = 1e-3f;
constexpr float kTurnSpeed = 0.05f;  // slower than this the agent keeps its heading
// Detour's neighbour grid counts a crowd's agents in 16 bits.
constexpr int kMostAgents = 65535;
const LayerMask kGroundMask =
    LayerBit(kDefaultLayer) | LayerBit(kWaterLayer) | LayerBit(kGroundLayer) | LayerBit(kGridBlockLayer);

bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Detour's point floats a little above the surface; the object stands on the
// collider below it. Rays from inside the unit's own body never hit it.
// With `kept`, an agent probing the point it probed last, while no solid collider of
// the ground's layers came, went, moved or changed, keeps that answer: the ray meets
// the same colliders, and of those only the one it hit could have stopped counting
// (by starting to leave; a collider that left the world is an edit).
float GroundHeight(PhysicsScene* physics, const SceneObject* self, const glm::vec3& onMesh,
                   NavAgent::GroundProbe* kept = nullptr) {
    if (!physics) {
        return onMesh.y;
    }
    physics->SyncMoved();
    const std::uint64_t edits = kept ? physics->Physics().EditsOf(kGroundMask, false) : 0;
    if (kept && kept->kept && kept->edits == edits && SameBits(kept->at, onMesh) &&
        !(kept->hit && kept->hit->Leaving())) {
        return kept->height;
    }
    PhysicsHit hit;
    const bool found =
        physics->RaycastDown(onMesh + glm::vec3(0, 0.5f, 0), hit, 1.5f, kGroundMask, QueryTriggers::Ignore, self);
    const float height = found ? hit.point.y : onMesh.y;
    if (kept) *kept = {true, onMesh, height, edits, found ? hit.collider : nullptr};
    return height;
}

// As SetPosition, but an agent standing still (most of a fight's) leaves its object
// untouched: nothing below it goes stale and its colliders are not synced again.
void PlaceAt(SceneObject& o, const glm::vec3& p) {
    const SceneObject* parent = o.Parent();
    const glm::vec3 local = parent ? parent->InverseTransformPoint(p) : p;
    if (!SameBits(local, o.LocalPosition())) o.SetLocalPosition(local);
}

// Starts loading what an update reads of an agent and its object (the object's head
// holds its parent, then its pose and cached world pose), so the misses of the agents
// a few places ahead overlap the work on this one.
void FetchAhead(const NavAgent* agent, const SceneObject* object) {
    const char* a = reinterpret_cast<const char*>(agent);
    for (size_t at = 0; at <= sizeof(NavAgent); at += 64) __builtin_prefetch(a + at);
    const char* pose = reinterpret_cast<const char*>(&object->LocalPosition());
    __builtin_prefetch(object);
    __builtin_prefetch(pose);
    __builtin_prefetch(pose + 64);
}

constexpr size_t kAhead = 4;

// The agents one update moves, in a list whose memory is kept for the next frame's (a
// battle's list outgrows the kept blocks); an update inside another takes a list of its own.
template <class Member>
class MovedAgents {
public:
    explicit MovedAgents(const std::vector<Member>& agents) {
        items.swap(Spare());
        items.assign(agents.begin(), agents.end());
    }
    ~MovedAgents() {
        items.clear();
        Spare().swap(items);
    }
    MovedAgents(const MovedAgents&) = delete;
    MovedAgents& operator=(const MovedAgents&) = delete;
    const std::vector<Member>& operator*() const { return items; }

private:
    static std::vector<Member>& Spare() {
        thread_local std::vector<Member> spare;
        return spare;
    }
    std::vector<Member> items;
};

NavPiece PieceOf(const Collider& c, bool walkable) {
    const SceneObject& o = *c.Owner();
    NavPiece piece;
    piece.walkable = walkable;
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        piece.center = o.TransformPoint(box->center);
        piece.rotation = o.Rotation();
        piece.size = glm::abs(box->size * o.LossyScale());
    } else {
        Aabb bounds = c.Bounds();
        piece.center = (bounds.min + bounds.max) * 0.5f;
        piece.size = bounds.max - bounds.min;
    }
    return piece;
}

void AddPiece(NavBuildInput& input, const NavPiece& piece) {
    if (piece.walkable) {
        input.AddBox(piece.center, piece.rotation, piece.size);
    } else {
        input.obstacles.push_back({piece.center, piece.rotation, piece.size});
    }
}

// The x/z box around a piece, whatever its turn.
void Grow(glm::vec3& low, glm::vec3& high, const NavPiece& piece) {
    glm::mat3 axes = glm::mat3_cast(piece.rotation);
    glm::vec3 half(0.0f);
    for (int i = 0; i < 3; ++i) half += glm::abs(axes[i]) * (piece.size[i] * 0.5f);
    low = glm::min(low, piece.center - half);
    high = glm::max(high, piece.center + half);
}

// Where a component stands in the world's order (scene by scene, roots in order, depth
// first, components in order): the mesh is built from its pieces in that order.
std::vector<int> HierarchyKey(const World& world, const Component& c) {
    std::vector<int> key;
    const SceneObject* o = c.Owner();
    const auto& components = o->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == &c) key.push_back(static_cast<int>(i) - 1000000);  // before the children
    }
    for (; o; o = o->Parent()) key.push_back(o->SiblingIndex());
    const std::vector<Scene*> scenes = world.Scenes();
    key.push_back(static_cast<int>(std::find(scenes.begin(), scenes.end(), c.Owner()->GetScene()) - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

bool SameSettings(const NavBuildSettings& a, const NavBuildSettings& b) {
    return a.agentRadius == b.agentRadius && a.agentHeight == b.agentHeight && a.cellSize == b.cellSize &&
           a.cellHeight == b.cellHeight && a.maxClimb == b.maxClimb && a.maxSlopeDegrees == b.maxSlopeDegrees;
}

}  // namespace

NavScene* NavScene::Find(const World* world) { return PerWorld<NavScene>::Find(world); }

// Areas and settings enabled before this navigation existed are found once.
NavScene::NavScene(World& w)
    : world(&w), areas(w.FindObjectsOfType<NavMeshArea>()), settingsFound(w.FindObjectsOfType<NavMeshSettings>()) {}

void NavScene::AddArea(NavMeshArea& area) {
    if (std::find(areas.begin(), areas.end(), &area) == areas.end()) areas.push_back(&area);
    dirty = true;
}

void NavScene::RemoveArea(NavMeshArea& area) {
    areas.erase(std::remove(areas.begin(), areas.end(), &area), areas.end());
    dirty = true;
}

// Settings alone rebuild nothing: the next change of the areas builds with them.
void NavScene::AddSettings(NavMeshSettings& s) {
    if (std::find(settingsFound.begin(), settingsFound.end(), &s) == settingsFound.end()) settingsFound.push_back(&s);
}

void NavScene::RemoveSettings(NavMeshSettings& s) {
    settingsFound.erase(std::remove(settingsFound.begin(), settingsFound.end(), &s), settingsFound.end());
}

NavScene& NavScene::For(World& world) {
    return PerWorld<NavScene>::For(
        world, [&world] { return std::shared_ptr<NavScene>(new NavScene(world)); },
        [](Host& host, const std::shared_ptr<NavScene>& scene) {
            host.AddFrameStartHook([scene] { scene->Update(Time::DeltaTime()); });
            // A loaded scene's mesh is built while it loads, not in a frame after it shows.
            host.AddSceneChangeHook([scene] {
                if (scene->dirty) scene->RebuildChanged();
            });
        });
}

// No ground at all (one scene's ground left before the next one's came) is no mesh
// rather than a broken build.
bool NavScene::Build(const NavBuildInput& input, const NavBuildSettings& settings) {
    if (input.vertices.empty() && input.triangles.empty()) {
        Replace([this] {
            mesh.Clear();
            return false;
        });
        return false;
    }
    Replace([&] { return mesh.Build(input, settings); });
    return mesh.IsBuilt();
}

void NavScene::Replace(const std::function<bool()>& makeMesh) {
    LeaveCrowd();
    if (makeMesh()) {
        crowd = std::make_unique<NavCrowd>(mesh, CrowdSize());
    }
    ++version;
    JoinCrowd();
}

void NavScene::LeaveCrowd() {
    for (const Member& m : agents) {
        m.agent->handle = -1;
    }
    crowd.reset();
}

void NavScene::JoinCrowd() {
    std::vector<Member> waiting = agents;
    for (const Member& m : waiting) {
        Add(*m.agent);
    }
}

// The scene's size, or room for every agent there is when more came.
int NavScene::CrowdSize() const {
    const NavMeshSettings* s = FirstSettings();
    const int size = s ? s->maxAgents : NavMeshSettings::kDefaultMaxAgents;
    return std::clamp(std::max(size, static_cast<int>(agents.size())), 1, kMostAgents);
}

// A full crowd is made again twice the size, on the same mesh; its agents join the new
// one where they stand and plan their ways again.
void NavScene::GrowCrowd() {
    const int size = std::min(crowd->Capacity() * 2, kMostAgents);
    LeaveCrowd();
    crowd = std::make_unique<NavCrowd>(mesh, size);
    JoinCrowd();
}

// The first in the world's order, as a search of the world would find it.
const NavMeshSettings* NavScene::FirstSettings() const {
    const NavMeshSettings* first = settingsFound.empty() ? nullptr : settingsFound.front();
    if (settingsFound.size() > 1) {
        std::vector<int> firstKey = HierarchyKey(*world, *first);
        for (const NavMeshSettings* other : settingsFound) {
            std::vector<int> key = HierarchyKey(*world, *other);
            if (key < firstKey) {
                first = other;
                firstKey = std::move(key);
            }
        }
    }
    return first;
}

std::vector<NavPiece> NavScene::CollectPieces(NavBuildSettings& settings) const {
    if (const NavMeshSettings* s = FirstSettings()) {
        settings.agentRadius = s->agentRadius;
        settings.agentHeight = s->agentHeight;
        settings.cellSize = s->cellSize;
    }
    PhysicsScene::For(*world).SyncTransforms();
    std::vector<NavPiece> found;
    std::vector<std::pair<std::vector<int>, const NavMeshArea*>> ordered;
    ordered.reserve(areas.size());
    for (const NavMeshArea* area : areas) ordered.emplace_back(HierarchyKey(*world, *area), area);
    std::sort(ordered.begin(), ordered.end());
    for (const auto& [key, area] : ordered) {
        for (const Collider* c : area->Owner()->GetComponents<Collider>()) {
            if (c->InWorld() && !c->isTrigger) found.push_back(PieceOf(*c, area->walkable));
        }
    }
    return found;
}

bool NavScene::BuildFromScenes() {
    dirty = false;
    NavBuildSettings settings;
    pieces = CollectPieces(settings);
    NavBuildInput input;
    for (const NavPiece& piece : pieces) AddPiece(input, piece);
    return Build(input, settings);
}

int NavScene::RebuildChanged() {
    dirty = false;
    NavBuildSettings settings;
    std::vector<NavPiece> now = CollectPieces(settings);
    if (now.empty()) {
        // The last ground left with its scene (back to the title): no mesh, and no fault.
        pieces.clear();
        if (!mesh.IsBuilt()) return 0;
        Replace([this] {
            mesh.Clear();
            return false;
        });
        return -1;
    }
    if (!mesh.IsBuilt() || !SameSettings(settings, mesh.Settings())) {
        pieces = now;
        NavBuildInput input;
        for (const NavPiece& piece : pieces) AddPiece(input, piece);
        Build(input, settings);
        return -1;
    }
    // What came or went, in either list and not in the other.
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (const NavPiece& p : now) {
        if (std::find(pieces.begin(), pieces.end(), p) == pieces.end()) Grow(low, high, p);
    }
    for (const NavPiece& p : pieces) {
        if (std::find(now.begin(), now.end(), p) == now.end()) Grow(low, high, p);
    }
    pieces = std::move(now);
    if (!(low.x <= high.x)) return 0;
    NavBuildInput input;
    for (const NavPiece& piece : pieces) AddPiece(input, piece);
    int rebuilt = input.triangles.empty() ? -1 : mesh.Rebuild(input, low, high);
    if (rebuilt < 0) {
        Build(input, settings);
    } else {
        ++version;
    }
    return rebuilt;
}

std::optional<glm::vec3> NavScene::SamplePosition(const glm::vec3& p, float maxDistance) const {
    // At the height agents stand at, so one that walks to the point reaches it.
    std::optional<glm::vec3> onMesh = mesh.SamplePosition(p, maxDistance);
    if (onMesh) onMesh->y = GroundHeight(PhysicsScene::Find(world), nullptr, *onMesh);
    return onMesh;
}

void NavScene::Add(NavAgent& agent) {
    if (std::find_if(agents.begin(), agents.end(), [&](const Member& m) { return m.agent == &agent; }) ==
        agents.end()) {
        agents.push_back({&agent, agent.Owner()});
    }
    agent.world = world;
    agent.meshVersion = version;
    if (!crowd || agent.handle >= 0) {
        return;
    }
    if (crowd->Full() && crowd->Capacity() < kMostAgents) {
        GrowCrowd();  // this agent joined with the others
        return;
    }
    SceneObject& o = *agent.Owner();
    agent.applied = agent.Params();
    agent.handle = crowd->AddAgent(o.Position(), agent.applied);
    if (agent.handle < 0) {
        agent.reportedOffMesh = true;  // the crowd logged it
        return;
    }
    agent.reportedOffMesh = false;
    agent.arrived = false;
    glm::vec3 onMesh = crowd->Position(agent.handle);
    if (agent.updatePosition) {
        o.SetPosition({onMesh.x, GroundHeight(PhysicsScene::Find(world), &o, onMesh), onMesh.z});
    }
    agent.placed = o.Position();
    if (agent.hasDestination && !agent.stopped) {
        crowd->SetDestination(agent.handle, agent.destination);
    }
}

void NavScene::Remove(NavAgent& agent) {
    if (crowd && agent.handle >= 0) {
        crowd->RemoveAgent(agent.handle);
    }
    agent.handle = -1;
    auto it = std::find_if(agents.begin(), agents.end(), [&](const Member& m) { return m.agent == &agent; });
    if (it != agents.end()) {
        agents.erase(it);
    }
}

// Game code moved the object itself: the agent goes along, keeping its goal.
void NavScene::FollowTeleport(NavAgent& agent, const SceneObject& o) {
    if (!agent.updatePosition || glm::length(o.Position() - agent.placed) <= kTeleported) {
        return;
    }
    crowd->RemoveAgent(agent.handle);
    agent.handle = -1;
    Add(agent);
}

void NavScene::Arrive(NavAgent& agent) {
    if (!agent.hasDestination || agent.arrived || agent.stopped || crowd->PathPending(agent.handle)) {
        return;
    }
    float remaining = crowd->RemainingDistance(agent.handle);
    if (crowd->HasPath(agent.handle) && remaining <= std::max(agent.stoppingDistance, kArrived)) {
        crowd->ResetPath(agent.handle);
        agent.arrived = true;
    }
}

void NavScene::Update(float dt) {
    if (dirty) {
        RebuildChanged();
    }
    if (!crowd) {
        return;
    }
    // Agents may join or leave while these are moved.
    const MovedAgents moved(agents);
    const std::vector<Member>& active = *moved;
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) FetchAhead(active[i + kAhead].agent, active[i + kAhead].object);
        NavAgent* agent = active[i].agent;
        if (agent->handle < 0) {
            continue;
        }
        FollowTeleport(*agent, *active[i].object);
        NavAgentParams params = agent->Params();
        if (agent->handle >= 0 && (params.radius != agent->applied.radius || params.height != agent->applied.height ||
                                   params.speed != agent->applied.speed ||
                                   params.acceleration != agent->applied.acceleration)) {
            crowd->SetParams(agent->handle, params);
            agent->applied = params;
        }
    }
    if (held) return;
    crowd->Update(dt);
    PhysicsScene* physics = PhysicsScene::Find(world);
    // The crowd's own record of an agent is fetched later than the agent, whose handle
    // finds it.
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) FetchAhead(active[i + 2 * kAhead].agent, active[i + 2 * kAhead].object);
        if (i + kAhead < count) crowd->Prefetch(active[i + kAhead].agent->handle);
        NavAgent* agent = active[i].agent;
        if (agent->handle >= 0) {
            Arrive(*agent);
            MoveObject(*agent, *active[i].object, dt, physics);
        }
    }
}

// The object's colliders follow at the next query or physics step (moving it lists
// it as moved), so each agent is synced once, not once here and once there.
void NavScene::MoveObject(NavAgent& agent, SceneObject& o, float dt, PhysicsScene* physics) {
    glm::vec3 onMesh = crowd->Position(agent.handle);
    if (agent.updatePosition) {
        PlaceAt(o, {onMesh.x, GroundHeight(physics, &o, onMesh, &agent.ground), onMesh.z});
        agent.placed = o.Position();
    }
    glm::vec3 velocity = crowd->Velocity(agent.handle);
    velocity.y = 0.0f;
    if (agent.updateRotation && glm::length(velocity) > kTurnSpeed) {
        glm::quat from = o.Rotation(), to = LookRotation(velocity);
        float cosHalf = std::min(1.0f, std::fabs(glm::dot(from, to)));
        float angle = glm::degrees(2.0f * std::acos(cosHalf));
        float step = agent.angularSpeed * dt;
        o.SetRotation(angle <= step || angle <= 0.0f ? to : glm::normalize(glm::slerp(from, to, step / angle)));
    }
}

std::optional<glm::vec3> Navigation::SamplePosition(const glm::vec3& p, float maxDistance) {
    World* world = World::Current();
    return world ? NavScene::For(*world).SamplePosition(p, maxDistance) : std::nullopt;
}

}  // namespace engine
