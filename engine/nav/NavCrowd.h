#pragma once
// The moving agents of one navigation mesh (DetourCrowd underneath). Agents are
// small integer handles; an agent's handle can change when it is warped.
#include <glm/glm.hpp>

#include <memory>

namespace engine {

class NavMesh;

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
};

class NavCrowd {
public:
    // An agent is placed on the mesh when the mesh lies within snapDistance of it.
    explicit NavCrowd(const NavMesh& mesh, int maxAgents = 512, float snapDistance = 2.0f);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    bool Valid() const;
    // -1 (and a warning) when there is no mesh near the position.
    int AddAgent(const glm::vec3& position, const NavAgentParams& params);
    void RemoveAgent(int agent);
    bool IsActive(int agent) const;
    void SetParams(int agent, const NavAgentParams& params);
    // False when the target has no mesh near it; the agent then keeps what it had.
    bool SetDestination(int agent, const glm::vec3& target);
    // Drops the path and halts the agent where it stands.
    void ResetPath(int agent);
    // Removes the agent and adds it again at the position: its new handle, or -1 when
    // the position is off the mesh (the old agent is gone either way).
    int Warp(int agent, const glm::vec3& position, const NavAgentParams& params);
    void Update(float dt);

    glm::vec3 Position(int agent) const;
    glm::vec3 Velocity(int agent) const;
    bool HasPath(int agent) const;
    bool PathPending(int agent) const;
    // Along the path's known corners to the destination; 0 without a path.
    float RemainingDistance(int agent) const;
    int ActiveCount() const;
    // Starts loading what the readers below look at of the agent (any handle).
    void Prefetch(int agent) const;
    int Capacity() const;
    // Every slot holds an agent: the next one is refused.
    bool Full() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
