/*
 * Walks agents over a navigation mesh by wrapping a Detour crowd, with each handle being an
 * agent's slot in that crowd. An added agent is snapped to the mesh, a destination only files a
 * request, and later Update calls find the route and move the agent for the readers to see. Reads
 * and edits go through Impl's slot lookup, so a dead handle gives zero or false. If set-up fails
 * the crowd stays null and the methods do nothing.
 */
#include "engine/nav/NavCrowd.h"

#include "engine/log/Log.h"
#include "engine/nav/NavNative.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// The crowd is set up for agents up to this radius, so ToDetour cuts larger ones down to it.
constexpr float kMaxAgentRadius = 3.0f;

dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = std::clamp(p.radius, 0.01f, kMaxAgentRadius);
    d.height = std::max(p.height, 0.01f);
    d.maxAcceleration = std::max(p.acceleration, 0.0f);
    d.maxSpeed = std::max(p.speed, 0.0f);
    // Both ranges grow with the clamped radius: 0.5 gives 6 and 15, while a radius of 5 is cut to
    // 3 and gives 36 and 90.
    d.collisionQueryRange = d.radius * 12.0f;
    d.pathOptimizationRange = d.radius * 30.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Index 0 here and in queryFilterType picks the avoidance set-up and filter that the
    // constructor writes.
    d.obstacleAvoidanceType = 0;
    d.separationWeight = 2.0f;
    d.queryFilterType = 0;
    return d;
}

}  // namespace

struct NavCrowd::Impl {
    const NavMesh* mesh = nullptr;
    dtCrowd* crowd = nullptr;
    float snapDistance = 2.0f;
    int capacity = 0;
    int active = 0;
    ~Impl() { dtFreeCrowd(crowd); }

    // A slot outlives its agent, so the active flag must be checked as well as the range.
    const dtCrowdAgent* Agent(int index) const {
        if (!crowd || index < 0 || index >= crowd->getAgentCount()) {
            return nullptr;
        }
        const dtCrowdAgent* ag = crowd->getAgent(index);
        return ag && ag->active ? ag : nullptr;
    }
    dtCrowdAgent* EditableAgent(int index) {
        return Agent(index) ? crowd->getEditableAgent(index) : nullptr;
    }
};

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents, float snapDistance) : impl(std::make_unique<Impl>()) {
    // The mesh is borrowed and must outlive the crowd's use. NavMesh::Build and Clear free the
    // native mesh given to init below, so a new crowd is needed after them; Rebuild swaps tiles
    // inside the same one.
    impl->mesh = &mesh;
    impl->snapDistance = snapDistance;
    NavMesh::Impl* native = mesh.Native();
    if (!native) {
        Log::Error("NavCrowd: the navigation mesh is not built");
        return;
    }
    impl->crowd = dtAllocCrowd();
    if (!impl->crowd || !impl->crowd->init(std::max(1, maxAgents), kMaxAgentRadius, native->mesh)) {
        Log::Error("NavCrowd: could not set up the crowd");
        dtFreeCrowd(impl->crowd);
        // Cleared after freeing, or ~Impl would free it again.
        impl->crowd = nullptr;
        return;
    }
    impl->capacity = std::max(1, maxAgents);
    // One cheap avoidance set-up: a battle has hundreds of agents.
    dtObstacleAvoidanceParams avoid = *impl->crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    // Five directions on two rings plus the centre make 11 candidate velocities, tried in a single
    // pass.
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    impl->crowd->setObstacleAvoidanceParams(0, &avoid);
    dtQueryFilter* filter = impl->crowd->getEditableFilter(0);
    // A polygon passes when it shares a flag with this mask: walkable ones carry 1, the others 0
    // and never pass.
    filter->setIncludeFlags(0xffff);
    filter->setExcludeFlags(0);
}

NavCrowd::~NavCrowd() = default;

bool NavCrowd::Valid() const { return impl->crowd != nullptr; }

int NavCrowd::AddAgent(const glm::vec3& position, const NavAgentParams& params) {
    if (!impl->crowd) {
        return -1;
    }
    // Detour would give a slot even to an agent with no polygon under it, so the mesh is sampled
    // first. With a snap distance of 2, a nearest point 1.5 away is used and one 2.5 away is
    // refused.
    std::optional<glm::vec3> onMesh = impl->mesh->SamplePosition(position, impl->snapDistance);
    if (!onMesh) {
        Log::Warning(fmt::format("NavAgent: no navigation mesh near ({0}, {1}, {2})", position.x, position.y,
                                 position.z));
        return -1;
    }
    dtCrowdAgentParams p = ToDetour(params);
    int index = impl->crowd->addAgent(&onMesh->x, &p);
    if (index < 0) {
        Log::Error("NavAgent: the crowd is full");
    } else {
        ++impl->active;
    }
    return index;
}

void NavCrowd::RemoveAgent(int agent) {
    // Checking first keeps the count right when a handle is removed twice.
    if (impl->Agent(agent)) {
        impl->crowd->removeAgent(agent);
        --impl->active;
    }
}

bool NavCrowd::IsActive(int agent) const { return impl->Agent(agent) != nullptr; }

void NavCrowd::SetParams(int agent, const NavAgentParams& params) {
    if (impl->Agent(agent)) {
        dtCrowdAgentParams p = ToDetour(params);
        impl->crowd->updateAgentParameters(agent, &p);
    }
}

bool NavCrowd::SetDestination(int agent, const glm::vec3& target) {
    if (!impl->Agent(agent)) {
        return false;
    }
    NavMesh::Impl* native = impl->mesh->Native();
    const float* extents = impl->crowd->getQueryHalfExtents();
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    if (dtStatusFailed(native->query->findNearestPoly(&target.x, extents, impl->crowd->getFilter(0), &ref,
                                                      &nearest.x)) ||
        ref == 0) {
        return false;
    }
    return impl->crowd->requestMoveTarget(agent, ref, &nearest.x);
}

void NavCrowd::ResetPath(int agent) {
    if (dtCrowdAgent* ag = impl->EditableAgent(agent)) {
        impl->crowd->resetMoveTarget(agent);
        // Dropping the target leaves the current velocity, which would fade only as fast as the
        // acceleration allows.
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
    }
}

// The new agent starts without a target, so the caller must set the destination again.
int NavCrowd::Warp(int agent, const glm::vec3& position, const NavAgentParams& params) {
    RemoveAgent(agent);
    return AddAgent(position, params);
}

void NavCrowd::Update(float dt) {
    if (impl->crowd && dt > 0.0f) {
        impl->crowd->update(dt, nullptr);
    }
}

glm::vec3 NavCrowd::Position(int agent) const {
    const dtCrowdAgent* ag = impl->Agent(agent);
    return ag ? glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2]) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::Velocity(int agent) const {
    const dtCrowdAgent* ag = impl->Agent(agent);
    return ag ? glm::vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : glm::vec3(0.0f);
}

// True as soon as a destination is requested, even while the route is still being searched.
bool NavCrowd::HasPath(int agent) const {
    const dtCrowdAgent* ag = impl->Agent(agent);
    return ag && ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED;
}

bool NavCrowd::PathPending(int agent) const {
    const dtCrowdAgent* ag = impl->Agent(agent);
    return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

// Also 0 while a path is pending, so check PathPending before taking 0 as arrival.
float NavCrowd::RemainingDistance(int agent) const {
    const dtCrowdAgent* ag = impl->Agent(agent);
    if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        return 0.0f;
    }
    glm::vec3 prev(ag->npos[0], ag->npos[1], ag->npos[2]);
    glm::vec3 target(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]);
    float distance = 0.0f;
    for (int i = 0; i < ag->ncorners; ++i) {
        glm::vec3 corner(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
        distance += glm::length(corner - prev);
        prev = corner;
    }
    bool reachesEnd = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    // Detour keeps only the next few corners. From (0,0,0) by (3,0,0) to (3,0,4) is 7; if that is
    // not the path's end and the target is (3,0,10), the straight 6 is added for 13, a lower bound
    // when the rest bends.
    return reachesEnd ? distance : distance + glm::length(target - prev);
}

int NavCrowd::ActiveCount() const { return impl->crowd ? impl->active : 0; }

void NavCrowd::Prefetch(int agent) const {
    // Impl::Agent is avoided because it reads the active flag, the very load this is meant to
    // start early.
    if (!impl->crowd || agent < 0 || agent >= impl->crowd->getAgentCount()) return;
    const dtCrowdAgent* ag = impl->crowd->getAgent(agent);
    __builtin_prefetch(&ag->active);
    __builtin_prefetch(ag->npos);
    __builtin_prefetch(ag->vel);
    __builtin_prefetch(ag->cornerVerts);
    __builtin_prefetch(&ag->ncorners);
    __builtin_prefetch(ag->targetPos);
}

int NavCrowd::Capacity() const { return impl->capacity; }

// Without the crowd check a failed set-up would count as full, since 0 >= 0.
bool NavCrowd::Full() const { return impl->crowd && impl->active >= impl->capacity; }

}  // namespace engine
