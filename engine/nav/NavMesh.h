#pragma once
// A scene's navigation mesh, built from its walkable ground and its marked obstacles
// in square tiles, so that a change (a gate destroyed, an obstacle placed) rebuilds
// only the tiles under it. Detour stays inside the .cpp files.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float maxClimb = 0.4f;
    float maxSlopeDegrees = 45.0f;
};

struct NavObstacle {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 size{1.0f};
};

struct NavBuildInput {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three vertex indices each
    std::vector<NavObstacle> obstacles;

    // The twelve triangles of an oriented box (its top is what agents walk on).
    void AddBox(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& size);
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces any mesh built before; logs and returns false when nothing walkable results.
    bool Build(const NavBuildInput& input, const NavBuildSettings& settings);
    void Clear();
    bool IsBuilt() const;
    const NavBuildSettings& Settings() const { return settings; }
    int PolygonCount() const;
    int TileCount() const;

    // Takes the new input and rebuilds the tiles that a change inside the box (in
    // x/z) can reach; the rest of the mesh and the agents on it stay. The number of
    // tiles rebuilt, or -1 when only a whole new Build can take the input (none built
    // yet, bad input, ground beyond the tiles or above or below the mesh).
    int Rebuild(const NavBuildInput& input, const glm::vec3& changeMin, const glm::vec3& changeMax);

    // The nearest point of the mesh within maxDistance of p (a true distance, not a
    // box), or none.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& p, float maxDistance) const;

    struct Impl;
    Impl* Native() const { return impl.get(); }

private:
    std::unique_ptr<Impl> impl;
    NavBuildSettings settings;
};

}  // namespace engine
