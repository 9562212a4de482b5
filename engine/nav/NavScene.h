#pragma once
// The navigation of one engine world: its mesh, its crowd and its agents. The mesh
// is built from the loaded scenes' NavMeshArea objects at the start of the frame
// after areas came or went (a scene loaded or unloaded), and otherwise only when
// asked. Created on first use; with the current host it updates the crowd at the
// start of every frame and moves the agents' objects.
#include <memory>
#include <optional>
#include <vector>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavAgent;
class SceneObject;
class World;

class NavScene {
public:
    static NavScene& For(World& world);
    static NavScene* Find(const World* world);

    // Replaces the mesh; every agent joins the new one where it stands.
    bool Build(const NavBuildInput& input, const NavBuildSettings& settings);
    // Collects the ground and obstacle colliders of every loaded scene.
    bool BuildFromScenes();
    const NavMesh& Mesh() const { return mesh; }
    int MeshVersion() const { return version; }
    void MarkDirty() { dirty = true; }

    // The nearest point of the mesh within maxDistance, at the height of the ground
    // agents stand on there (the mesh itself floats a little above it).
    std::optional<glm::vec3> SamplePosition(const glm::vec3& p, float maxDistance) const;

    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    NavCrowd* Crowd() { return crowd.get(); }
    void Update(float dt);

private:
    explicit NavScene(World& world) : world(&world) {}
    void MoveObject(NavAgent& agent, float dt);
    void FollowTeleport(NavAgent& agent);
    void Arrive(NavAgent& agent);

    World* world;
    NavMesh mesh;
    std::unique_ptr<NavCrowd> crowd;
    std::vector<NavAgent*> agents;
    int version = 0;
    bool dirty = false;
};

// The current world's navigation, for game code.
class Navigation {
public:
    static std::optional<glm::vec3> SamplePosition(const glm::vec3& p, float maxDistance);
};

}  // namespace engine
