#pragma once
// The navigation of one engine world: its mesh, its crowd and its agents. The mesh
// is built from the loaded scenes' NavMeshArea objects. When areas came or went, only
// the tiles under what changed are rebuilt and agents walk on: within a scene's load or
// unload (before the load is done, so no frame after the scene shows builds), else at
// the start of the next frame (a gate destroyed); a whole new mesh (agents rejoin it
// where they stand) is built when asked, when the settings change or when the
// ground outgrows the mesh. Created on first use; with the current host it updates the crowd at the
// start of every frame and moves the agents' objects.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// One ground or obstacle box as the mesh was built from it.
struct NavPiece {
    bool walkable = true;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 size{0.0f};
    bool operator==(const NavPiece&) const = default;
};

class NavAgent;
class NavMeshArea;
class NavMeshSettings;
class PhysicsScene;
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
    // Rebuilds the tiles under the areas that came, went or moved since the last
    // build: how many (0 for no change), or -1 when a whole new mesh was built (or the
    // last area went, which leaves none).
    int RebuildChanged();
    const NavMesh& Mesh() const { return mesh; }
    int MeshVersion() const { return version; }
    void MarkDirty() { dirty = true; }
    // The areas of the loaded scenes come and go here, so a rebuild need not look
    // through every object for them.
    void AddArea(NavMeshArea& area);
    void RemoveArea(NavMeshArea& area);
    void AddSettings(NavMeshSettings& settings);
    void RemoveSettings(NavMeshSettings& settings);

    // The nearest point of the mesh within maxDistance, at the height of the ground
    // agents stand on there (the mesh itself floats a little above it).
    std::optional<glm::vec3> SamplePosition(const glm::vec3& p, float maxDistance) const;

    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    NavCrowd* Crowd() { return crowd.get(); }
    void Update(float dt);
    // A held crowd is not stepped: its agents stand (teleports are still followed, the
    // mesh still rebuilt) until it is let go.
    void Hold(bool on) { held = on; }
    bool Held() const { return held; }

private:
    explicit NavScene(World& world);
    void MoveObject(NavAgent& agent, SceneObject& o, float dt, PhysicsScene* physics);
    void FollowTeleport(NavAgent& agent, const SceneObject& o);
    void Arrive(NavAgent& agent);
    std::vector<NavPiece> CollectPieces(NavBuildSettings& settings) const;
    // Every agent leaves the crowd, makeMesh builds (true) or clears the mesh, and the
    // agents join the new crowd.
    void Replace(const std::function<bool()>& makeMesh);
    void LeaveCrowd();
    void JoinCrowd();
    int CrowdSize() const;
    void GrowCrowd();
    const NavMeshSettings* FirstSettings() const;

    World* world;
    NavMesh mesh;
    std::unique_ptr<NavCrowd> crowd;
    // An agent beside its object: the loops over every agent reach both at once and
    // start fetching the ones ahead (their memory is spread over the heap).
    struct Member {
        NavAgent* agent;
        SceneObject* object;
    };
    std::vector<Member> agents;
    std::vector<NavPiece> pieces;
    std::vector<NavMeshArea*> areas;  // enabled ones, in no order
    std::vector<NavMeshSettings*> settingsFound;  // enabled ones, in no order
    int version = 0;
    bool dirty = false;
    bool held = false;
};

// The current world's navigation, for game code.
class Navigation {
public:
    static std::optional<glm::vec3> SamplePosition(const glm::vec3& p, float maxDistance);
};

}  // namespace engine
