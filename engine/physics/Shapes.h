#pragma once
// World-space shapes and the exact tests the physics world runs on them. A sphere is
// a capsule whose segment has zero length, so most tests only know capsules and boxes.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace engine {

enum class ShapeType { Sphere, Capsule, Box };

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    // Sphere and capsule: the segment a..b swept by the radius (a == b for a sphere).
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;
    // Box: centre, unit axes and half extents along them.
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};
};

struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

Aabb Bounds(const WorldShape& shape);
glm::vec3 ShapeCenter(const WorldShape& shape);

// Closest point of the shape's volume to p (p itself when inside).
glm::vec3 ClosestPoint(const WorldShape& shape, const glm::vec3& p);
bool ContainsPoint(const WorldShape& shape, const glm::vec3& p);

// Touching counts as overlapping.
bool OverlapsSphere(const WorldShape& shape, const glm::vec3& center, float radius);
bool Overlaps(const WorldShape& first, const WorldShape& second);

// dir must be unit length. A ray that starts inside a shape does not hit it, so a
// unit's own body never blocks a line of sight cast from inside it.
std::optional<ShapeHit> RaycastShape(const WorldShape& shape, const glm::vec3& origin,
                                     const glm::vec3& dir, float maxDistance);

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p);

}  // namespace engine
