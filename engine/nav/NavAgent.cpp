/*
 * Ties the agent, area and settings components to the NavScene of their world: enabling joins it,
 * disabling leaves it. Agent calls look that scene up afresh and reach its crowd through an
 * integer handle; while the handle is negative the agent has no place there, and queries answer
 * zero or false. The destination is remembered here too, so a stopped agent can resume. While a
 * NavJoinHold lives, newly enabled agents queue in a file-wide list, and the last hold to end adds
 * them.
 */
#include "engine/nav/NavAgent.h"

#include <fmt/format.h>

#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Ref.h"
#include "engine/nav/NavJoinHold.h"
#include "engine/nav/NavScene.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"

namespace engine {

NavAgent::~NavAgent() {
    if (NavScene* scene = NavScene::Find(world)) {
        scene->Remove(*this);
    }
}

namespace {

// One entry per world with a live hold. The agents are Refs because one may be destroyed while it
// waits.
struct HeldJoins {
    World* world = nullptr;
    int holds = 0;
    std::vector<Ref<NavAgent>> agents;
};

std::vector<HeldJoins>& Holds() {
    static std::vector<HeldJoins> all;
    return all;
}

// The pointer goes into the vector, so adding or erasing an entry of Holds() invalidates it; use
// it at once.
HeldJoins* HoldOf(const World* world) {
    for (HeldJoins& h : Holds()) {
        if (h.world == world) return &h;
    }
    return nullptr;
}

}  // namespace

NavJoinHold::NavJoinHold(World& w) : world(&w) {
    if (HeldJoins* h = HoldOf(world)) {
        ++h->holds;
    } else {
        Holds().push_back(HeldJoins{world, 1, {}});
    }
}

NavJoinHold::~NavJoinHold() {
    HeldJoins* h = HoldOf(world);
    if (!h || --h->holds > 0) return;
    // Nested holds count 1, 2, 1, 0, and only the 0 gets here. The list is moved out first because
    // erasing the entry ends the life of what h points to.
    std::vector<Ref<NavAgent>> waiting = std::move(h->agents);
    std::erase_if(Holds(), [this](const HeldJoins& held) { return held.world == world; });
    NavScene& scene = NavScene::For(*world);
    for (const Ref<NavAgent>& agent : waiting) {
        if (agent && agent->IsActiveAndEnabled()) scene.Add(*agent);
    }
}

void NavAgent::OnEnable() {
    World& w = Owner()->GetWorld();
    if (HeldJoins* h = HoldOf(&w)) {
        world = &w;  // OnDisable finds the scene (the agent is in no crowd)
        h->agents.emplace_back(this);
        return;
    }
    NavScene::For(w).Add(*this);
}

void NavAgent::OnDisable() {
    if (NavScene* scene = NavScene::Find(world)) {
        scene->Remove(*this);
    }
}

NavAgentParams NavAgent::Params() const { return NavAgentParams{radius, height, speed, acceleration}; }

bool NavAgent::SetDestination(const glm::vec3& target) {
    NavScene* scene = NavScene::Find(world);
    if (!scene || handle < 0) {
        // Logged once, so a caller that retries on every frame does not flood the log.
        if (!reportedOffMesh) {
            Log::Error(fmt::format("NavAgent of \"{0}\" is not on a navigation mesh", Owner()->Name()));
            reportedOffMesh = true;
        }
        return false;
    }
    if (!scene->Crowd()->SetDestination(handle, target)) {
        Log::Warning(fmt::format("NavAgent of \"{0}\": no navigation mesh near the destination ({1}, {2}, {3})",
                                 Owner()->Name(), target.x, target.y, target.z));
        return false;
    }
    // Stored only after the crowd took the target: a refused one leaves the former destination and
    // its flags as they were.
    destination = target;
    hasDestination = true;
    arrived = false;
    // The request showed that the target can be used, but a stopped agent must not walk. Its path
    // is dropped again, and SetIsStopped(false) asks for it anew from destination.
    if (stopped) {
        scene->Crowd()->ResetPath(handle);
    }
    return true;
}

void NavAgent::SetIsStopped(bool on) {
    NavScene* scene = NavScene::Find(world);
    // Set before the handle is checked, so an agent outside the crowd remembers it too.
    stopped = on;
    if (!scene || handle < 0) {
        return;
    }
    if (on) {
        scene->Crowd()->ResetPath(handle);
    } else if (hasDestination && !arrived) {
        scene->Crowd()->SetDestination(handle, destination);
    }
}

void NavAgent::ResetPath() {
    hasDestination = false;
    arrived = false;
    if (NavScene* scene = NavScene::Find(world); scene && handle >= 0) {
        scene->Crowd()->ResetPath(handle);
    }
}

// The agent leaves the crowd and joins again, so its handle may change and its destination is
// forgotten. The object has moved even when the new place turns out to be off the mesh.
bool NavAgent::Warp(const glm::vec3& position) {
    NavScene* scene = NavScene::Find(world);
    if (!scene || !IsActiveAndEnabled()) {
        return false;  // a disabled agent is not in the crowd; enabling places it
    }
    scene->Remove(*this);
    hasDestination = false;
    Owner()->SetPosition(position);
    scene->Add(*this);
    return handle >= 0;
}

glm::vec3 NavAgent::Velocity() const {
    NavScene* scene = NavScene::Find(world);
    return scene && handle >= 0 ? scene->Crowd()->Velocity(handle) : glm::vec3(0.0f);
}

float NavAgent::RemainingDistance() const {
    NavScene* scene = NavScene::Find(world);
    if (!scene || handle < 0 || !hasDestination) {
        return 0.0f;
    }
    // Until a path is known, the straight way is the best guess (never 0: callers
    // take a small remaining distance as arrival).
    if (arrived || stopped || scene->Crowd()->PathPending(handle)) {
        // With the agent at the origin and the destination at (3, 0, 4) this gives 5, whatever
        // stands between.
        return glm::length(destination - scene->Crowd()->Position(handle));
    }
    return scene->Crowd()->RemainingDistance(handle);
}

bool NavAgent::PathPending() const {
    NavScene* scene = NavScene::Find(world);
    return scene && handle >= 0 && scene->Crowd()->PathPending(handle);
}

bool NavAgent::HasPath() const {
    NavScene* scene = NavScene::Find(world);
    return scene && handle >= 0 && !arrived && scene->Crowd()->HasPath(handle);
}

void NavMeshArea::OnEnable() { NavScene::For(Owner()->GetWorld()).AddArea(*this); }

void NavMeshArea::OnDisable() {
    if (NavScene* scene = NavScene::Find(&Owner()->GetWorld())) scene->RemoveArea(*this);
}

void NavMeshSettings::OnEnable() { NavScene::For(Owner()->GetWorld()).AddSettings(*this); }

void NavMeshSettings::OnDisable() {
    if (NavScene* scene = NavScene::Find(&Owner()->GetWorld())) scene->RemoveSettings(*this);
}

void RegisterNavTypes() {
    RegisterSceneType<NavAgent>("NavAgent");
    RegisterSceneType<NavMeshArea>("NavMeshArea");
    RegisterSceneType<NavMeshSettings>("NavMeshSettings");
}

}  // namespace engine
