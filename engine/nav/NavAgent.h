#pragma once
// Navigation components. NavAgent walks its object over its world's navigation mesh
// (one crowd per world) and turns it toward its movement; NavMeshArea marks a
// collider object as walkable ground or as an obstacle for the mesh build, and
// NavMeshSettings carries a scene's build settings.
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/json/Fields.h"
#include "engine/nav/NavCrowd.h"
#include "engine/object/Component.h"

namespace engine {

class Collider;
class World;

class NavAgent : public Behaviour {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    // Off: the agent plans and steers but leaves the object where game code puts it.
    bool updatePosition = true;
    bool updateRotation = true;
    FIELDS(speed, acceleration, angularSpeed, stoppingDistance, radius, height, updatePosition, updateRotation)

    ~NavAgent() override;
    void OnEnable() override;
    void OnDisable() override;
    NavAgent& operator=(const NavAgent&) = delete;  // copies come from the fields

    // False (logged) when the agent is off the mesh or the point has no mesh near it.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 Destination() const { return destination; }
    bool IsStopped() const { return stopped; }
    // Stopping halts the agent where it is; resuming walks on to the destination.
    void SetIsStopped(bool on);
    void ResetPath();
    // Moves the agent (and its object) at once; false when the point is off the mesh
    // or the agent is disabled.
    bool Warp(const glm::vec3& position);

    glm::vec3 Velocity() const;
    float RemainingDistance() const;
    bool PathPending() const;
    bool HasPath() const;
    bool IsOnNavMesh() const { return handle >= 0; }

    // A ground height found under a point, and what it was found from.
    struct GroundProbe {
        bool kept = false;
        glm::vec3 at{0.0f};
        float height = 0.0f;
        std::uint64_t edits = 0;  // the physics world's edits of the ground's layers then
        const Collider* hit = nullptr;
    };

private:
    friend class NavScene;
    NavAgentParams Params() const;

    World* world = nullptr;
    int handle = -1;
    int meshVersion = -1;
    glm::vec3 destination{0.0f};
    glm::vec3 placed{0.0f};  // where the agent last put its object
    GroundProbe ground;  // the ground last found under the agent
    bool hasDestination = false;
    bool arrived = false;
    bool stopped = false;
    bool reportedOffMesh = false;
    NavAgentParams applied;
};

// Areas coming or going (a scene loading or unloading) rebuild the mesh at the
// start of the next frame, once however many changed.
class NavMeshArea : public Component {
public:
    bool walkable = true;  // false: an obstacle cut out of the mesh
    FIELDS(walkable)
    void OnEnable() override;
    void OnDisable() override;
};

// The first enabled one in the world's order sets the build.
class NavMeshSettings : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float cellSize = 0.2f;
    // Agents the crowd holds at once. Detour walks every slot each update, so a crowd
    // sized for the scene's fight is cheaper; one that fills up grows, and every agent
    // plans its way again.
    static constexpr int kDefaultMaxAgents = 512;
    int maxAgents = kDefaultMaxAgents;
    FIELDS(agentRadius, agentHeight, cellSize, maxAgents)
    void OnEnable() override;
    void OnDisable() override;
};

void RegisterNavTypes();

}  // namespace engine
