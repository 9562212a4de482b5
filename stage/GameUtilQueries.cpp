// Where to put something: random reachable points around a centre, a point beside a
// unit, the ground under a point, the points of a gimmick area.
#include <cmath>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

#include "core/DebugUtil.h"
#include "core/formulas/GameUtil.h"
#include "engine/loop/Random.h"
#include "engine/nav/NavScene.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsScene.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegToRad = 0.017453292f;
constexpr int kAttempts = 11;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// sqrt(U / pi) with U uniform between lo² and hi², both ends included.
float DrawRadius(float lo, float hi) { return std::sqrt(engine::Random::Range(lo * lo, hi * hi) / kPi); }

// A point inside the unit circle made unit length: x is the world x, y the world z.
glm::vec2 DrawDirection() {
    const glm::vec2 p = engine::Random::InsideUnitCircle();
    const float length = glm::length(p);
    return length > 0.0f ? p / length : glm::vec2(0.0f);
}

// A ray straight down from 10 above the point against the default ray layers; on a
// hit whose object passes the tag (empty: any), the nearest mesh point within 1.
std::optional<glm::vec3> ProbeGround(const glm::vec3& point, std::string_view tag) {
    engine::PhysicsHit hit;
    if (!engine::Physics::Raycast(point + glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), hit, kInfinity,
                                  engine::kDefaultRaycastLayers)) {
        return std::nullopt;
    }
    if (!tag.empty() && !hit.collider->Owner()->CompareTag(tag)) return std::nullopt;
    return engine::Navigation::SamplePosition(hit.point, 1.0f);
}

// Up to 11 candidates at one radius, each with a fresh direction.
std::optional<glm::vec3> FindAround(const glm::vec3& center, float min, float dist, std::string_view tag) {
    const float r = DrawRadius(min, dist);
    for (int i = 0; i < kAttempts; ++i) {
        const glm::vec2 d = DrawDirection();
        if (auto found = ProbeGround(center + glm::vec3(r * d.x, 0.0f, r * d.y), tag)) return found;
    }
    DebugUtil::Log("Do not earn Position");
    return std::nullopt;
}

}  // namespace

glm::vec3 GameUtil::GetPositionInRadius(glm::vec3 center, float min, float dist) {
    const float r = DrawRadius(min, dist);
    const glm::vec2 d = DrawDirection();
    return center + glm::vec3(r * d.x, 0.0f, r * d.y);
}

glm::vec3 GameUtil::GetPositionInNavmesh(glm::vec3 center, float min, float dist) {
    return FindAround(center, min, dist, "").value_or(center);
}

glm::vec3 GameUtil::GetPositionForRevenge(glm::vec3 center, float min, float dist) {
    return FindAround(center, min, dist, "Terrain").value_or(glm::vec3(0.0f));
}

glm::vec3 GameUtil::GetPositionForAvatar(glm::vec3 center, float min, float dist) {
    return FindAround(center, min, dist, "GridBlock").value_or(glm::vec3(0.0f));
}

glm::vec3 GameUtil::GetForwardInNavmesh(const engine::SceneObject* center, float min, float dist) {
    if (!center) return glm::vec3(0.0f);
    const float r = DrawRadius(min, dist);
    const float side = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    const glm::vec3 origin = center->Position();
    for (int i = 0; i < kAttempts; ++i) {
        const float heading = center->EulerAngles().y;
        const float k = static_cast<float>(engine::Random::Range(45, 90));
        const float a = (heading + side * k) * kDegToRad;
        if (auto found = ProbeGround(origin + glm::vec3(r * std::sin(a), 0.0f, r * std::cos(a)), "")) return *found;
    }
    DebugUtil::Log("Error! Do not earn Position.");
    return origin;
}

glm::vec3 GameUtil::GetPositionAtTerrain(glm::vec3 pos) {
    engine::PhysicsHit hit;
    if (engine::Physics::Raycast(pos + glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), hit, kInfinity,
                                 engine::LayerBit(engine::kGroundLayer))) {
        return hit.point;
    }
    DebugUtil::Log("Do not earn Position");
    return pos;
}

std::vector<glm::vec3> GameUtil::GetPositionGimmickArea(glm::vec3 center, float dist, int32_t num) {
    std::vector<glm::vec3> points(num > 0 ? static_cast<size_t>(num) : 0, center);
    for (glm::vec3& point : points) {
        // Bounded like the other point queries: an area without ground or mesh would
        // otherwise never end; the point then stays at the centre.
        bool found = false;
        for (int i = 0; i < kAttempts && !found; ++i) {
            const float r = DrawRadius(0.0f, 2.0f * dist);
            const glm::vec2 d = DrawDirection();
            if (auto hit = ProbeGround(center + glm::vec3(r * d.x, 0.0f, r * d.y), "")) {
                point = *hit;
                found = true;
            }
        }
        if (!found) DebugUtil::Log("Do not earn Position");
    }
    return points;
}
