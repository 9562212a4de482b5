/*
 * Answers geometric queries on spheres, capsules and oriented boxes: bounds, closest points,
 * containment, overlaps and ray hits. The public functions at the end branch on the kind of shape
 * and hand the harder cases to the helpers above them. Round shapes reduce to the distance from a
 * segment compared with a radius, while boxes are handled in their own axes or by projection onto
 * candidate axes. Nothing is kept between calls, so a result depends on the arguments alone.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kParallelEpsilon = 1e-8f;

bool IsRound(const WorldShape& s) { return s.type != ShapeType::Box; }

// The box axes are the matrix columns and must be orthonormal: only then is the transpose the
// inverse rotation.
glm::vec3 ToBoxLocal(const WorldShape& box, const glm::vec3& p) {
    return glm::transpose(box.axes) * (p - box.center);
}

float DistanceSqToBox(const WorldShape& box, const glm::vec3& p) {
    glm::vec3 local = ToBoxLocal(box, p);
    // Only the part beyond a face counts, so a point inside gives 0. With half extents (1, 1, 1),
    // local (3, 0, -2) gives an excess of (2, 0, 1) and returns 5.
    glm::vec3 excess = glm::max(glm::abs(local) - box.halfExtents, glm::vec3(0.0f));
    return glm::dot(excess, excess);
}

// Closest points between segments p1..q1 and p2..q2 (squared distance returned).
float SegmentSegmentDistanceSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                               const glm::vec3& q2) {
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kParallelEpsilon && e <= kParallelEpsilon) {
        return glm::dot(r, r);
    }
    if (a <= kParallelEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kParallelEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2), denom = a * e - b * b;
            // A zero denominator means parallel segments. There s = 0 serves as well as another
            // start, because t is fitted to it next.
            s = denom != 0.0f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s must be solved again for that
            // end. For (0,0,0)..(2,0,0) and (3,1,0)..(3,3,0), t comes out as -0.5 and becomes 0, s
            // is clamped from 1.5 to 1, and the result is 2.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    glm::vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

// The squared distance from a segment to a box is convex along the segment, so a
// ternary search finds its minimum to float precision.
float SegmentBoxDistanceSq(const glm::vec3& a, const glm::vec3& b, const WorldShape& box) {
    float lo = 0.0f, hi = 1.0f;
    // Each pass keeps two thirds of the interval, so about 40 passes bring it near 1e-7. The cap
    // of 60 ends the loop if float rounding stops the interval from shrinking.
    for (int i = 0; i < 60 && hi - lo > 1e-7f; ++i) {
        float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
        if (DistanceSqToBox(box, a + (b - a) * m1) <= DistanceSqToBox(box, a + (b - a) * m2)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    float best = DistanceSqToBox(box, a + (b - a) * ((lo + hi) * 0.5f));
    // The midpoint need not reach 0 or 1 exactly, so the ends are measured as well.
    return std::min({best, DistanceSqToBox(box, a), DistanceSqToBox(box, b)});
}

// SegmentBoxDistanceSq(a, b, box) <= reachSq, skipping the search when an end of the
// segment is already near enough (the search's result is never above its ends').
bool SegmentNearBox(const glm::vec3& a, const glm::vec3& b, const WorldShape& box, float reachSq) {
    if (DistanceSqToBox(box, a) <= reachSq || DistanceSqToBox(box, b) <= reachSq) {
        return true;
    }
    return SegmentBoxDistanceSq(a, b, box) <= reachSq;
}

// Half the length of the box's shadow on the axis, which must be unit length. An unrotated box
// with half extents (1, 2, 3) on the axis (0.6, 0.8, 0) gives 0.6 + 1.6 + 0 = 2.2.
float ProjectedRadius(const WorldShape& box, const glm::vec3& axis) {
    return box.halfExtents.x * std::fabs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::fabs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::fabs(glm::dot(box.axes[2], axis));
}

// Separating axis test: the boxes are apart exactly when their shadows are disjoint on one of 15
// axes, three face normals from each box and nine cross products of edges. The strict comparison
// makes touching boxes overlap.
bool BoxesOverlap(const WorldShape& p, const WorldShape& q) {
    glm::vec3 delta = q.center - p.center;
    auto separated = [&](glm::vec3 axis) {
        float len = glm::dot(axis, axis);
        if (len < 1e-10f) {
            return false;  // edges parallel: the face axes decide
        }
        axis /= std::sqrt(len);
        return std::fabs(glm::dot(delta, axis)) > ProjectedRadius(p, axis) + ProjectedRadius(q, axis);
    };
    for (int i = 0; i < 3; ++i) {
        if (separated(p.axes[i]) || separated(q.axes[i])) {
            return false;
        }
    }
    // Boxes passing edge to edge can overlap on all six face axes and still be apart; without
    // these axes they would count as overlapping.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (separated(glm::cross(p.axes[i], q.axes[j]))) {
                return false;
            }
        }
    }
    return true;
}

std::optional<ShapeHit> RaySphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& d,
                                  float maxDistance) {
    glm::vec3 m = o - c;
    float b = glm::dot(m, d), cq = glm::dot(m, m) - r * r;
    // The origin is outside and the ray heads away from the centre, so both roots lie behind it.
    if (cq > 0.0f && b > 0.0f) {
        return std::nullopt;
    }
    // The quadratic's leading coefficient is taken as 1, which holds only for a unit d.
    float disc = b * b - cq;
    if (disc < 0.0f) {
        return std::nullopt;
    }
    float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) {
        return std::nullopt;
    }
    glm::vec3 point = o + d * t;
    glm::vec3 n = point - c;
    float len = glm::length(n);
    return ShapeHit{t, point, len > 0.0f ? n / len : -d};
}

std::optional<ShapeHit> RayCylinderBody(const WorldShape& s, const glm::vec3& o, const glm::vec3& d,
                                        float maxDistance) {
    glm::vec3 axis = s.b - s.a;
    float length = glm::length(axis);
    if (length <= 0.0f) {
        return std::nullopt;
    }
    glm::vec3 u = axis / length, m = o - s.a;
    // Removing the parts along the axis leaves a flat problem, a ray against a circle.
    glm::vec3 md = m - u * glm::dot(m, u), dd = d - u * glm::dot(d, u);
    float A = glm::dot(dd, dd);
    if (A < kParallelEpsilon) {
        return std::nullopt;  // along the axis: only the end caps can be hit
    }
    float B = glm::dot(md, dd), C = glm::dot(md, md) - s.radius * s.radius;
    float disc = B * B - A * C;
    if (disc < 0.0f) {
        return std::nullopt;
    }
    float t = (-B - std::sqrt(disc)) / A;
    // With a negative t the side surface is not entered ahead of the origin, and only an end
    // sphere can still be hit.
    if (t < 0.0f || t > maxDistance) {
        return std::nullopt;
    }
    glm::vec3 point = o + d * t;
    float along = glm::dot(point - s.a, u);
    if (along < 0.0f || along > length) {
        return std::nullopt;
    }
    return ShapeHit{t, point, glm::normalize(point - (s.a + u * along))};
}

// Slab test in box space: the ray is inside the box between its latest entry and its earliest exit
// over the three axes. With half extent 1, a ray from x = -5 along +x enters at 4 and exits at 6,
// with normal -x.
std::optional<ShapeHit> RayBox(const WorldShape& box, const glm::vec3& origin, const glm::vec3& dir,
                               float maxDistance) {
    glm::vec3 o = ToBoxLocal(box, origin), d = glm::transpose(box.axes) * dir;
    float tEnter = -INFINITY, tExit = INFINITY;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float h = box.halfExtents[i];
        // A ray parallel to this pair of faces stays between them or outside them for its whole
        // length, and dividing by d[i] would be meaningless.
        if (std::fabs(d[i]) < kParallelEpsilon) {
            if (o[i] < -h || o[i] > h) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
        float sign = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
    }
    // A negative entry distance means that the box is behind the origin or that the origin is
    // inside; neither is a hit.
    if (enterAxis < 0 || tEnter > tExit || tEnter < 0.0f || tEnter > maxDistance) {
        return std::nullopt;
    }
    return ShapeHit{tEnter, origin + dir * tEnter, box.axes[enterAxis] * enterSign};
}

}  // namespace

glm::vec3 ClosestPointOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    glm::vec3 ab = b - a;
    float len = glm::dot(ab, ab);
    // A sphere's segment ends here; dividing by its zero length would give NaN.
    if (len <= 0.0f) {
        return a;
    }
    return a + ab * std::clamp(glm::dot(p - a, ab) / len, 0.0f, 1.0f);
}

Aabb Bounds(const WorldShape& s) {
    if (IsRound(s)) {
        glm::vec3 r(s.radius);
        return {glm::min(s.a, s.b) - r, glm::max(s.a, s.b) + r};
    }
    glm::vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i) {
        extent += glm::abs(s.axes[i]) * s.halfExtents[i];
    }
    return {s.center - extent, s.center + extent};
}

glm::vec3 ShapeCenter(const WorldShape& s) { return IsRound(s) ? (s.a + s.b) * 0.5f : s.center; }

glm::vec3 ClosestPoint(const WorldShape& s, const glm::vec3& p) {
    if (IsRound(s)) {
        glm::vec3 axisPoint = ClosestPointOnSegment(s.a, s.b, p);
        glm::vec3 off = p - axisPoint;
        float len = glm::length(off);
        // The division is reached only when len exceeds the radius, so it cannot be by zero.
        return len <= s.radius ? p : axisPoint + off * (s.radius / len);
    }
    glm::vec3 local = glm::clamp(ToBoxLocal(s, p), -s.halfExtents, s.halfExtents);
    return s.center + s.axes * local;
}

bool ContainsPoint(const WorldShape& s, const glm::vec3& p) {
    if (IsRound(s)) {
        glm::vec3 off = p - ClosestPointOnSegment(s.a, s.b, p);
        // The strict comparison leaves the surface outside, unlike the overlap tests, which
        // include it.
        return glm::dot(off, off) < s.radius * s.radius;
    }
    glm::vec3 local = glm::abs(ToBoxLocal(s, p));
    return local.x < s.halfExtents.x && local.y < s.halfExtents.y && local.z < s.halfExtents.z;
}

bool OverlapsSphere(const WorldShape& s, const glm::vec3& center, float radius) {
    if (IsRound(s)) {
        glm::vec3 off = center - ClosestPointOnSegment(s.a, s.b, center);
        float reach = s.radius + radius;
        return glm::dot(off, off) <= reach * reach;
    }
    return DistanceSqToBox(s, center) <= radius * radius;
}

bool Overlaps(const WorldShape& p, const WorldShape& q) {
    if (IsRound(p) && IsRound(q)) {
        float reach = p.radius + q.radius;
        return SegmentSegmentDistanceSq(p.a, p.b, q.a, q.b) <= reach * reach;
    }
    if (IsRound(p) || IsRound(q)) {
        const WorldShape& round = IsRound(p) ? p : q;
        const WorldShape& box = IsRound(p) ? q : p;
        return SegmentNearBox(round.a, round.b, box, round.radius * round.radius);
    }
    return BoxesOverlap(p, q);
}

std::optional<ShapeHit> RaycastShape(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir,
                                     float maxDistance) {
    if (ContainsPoint(s, origin)) {
        return std::nullopt;
    }
    if (s.type == ShapeType::Box) {
        return RayBox(s, origin, dir, maxDistance);
    }
    // A capsule is two end spheres and a cylinder side, and the nearest hit wins. Hits on the
    // sphere halves buried in the cylinder need no filter, since a ray from outside meets the side
    // first.
    std::optional<ShapeHit> best = RaySphere(s.a, s.radius, origin, dir, maxDistance);
    if (s.type == ShapeType::Capsule) {
        for (auto hit : {RaySphere(s.b, s.radius, origin, dir, maxDistance),
                         RayCylinderBody(s, origin, dir, maxDistance)}) {
            if (hit && (!best || hit->distance < best->distance)) {
                best = hit;
            }
        }
    }
    return best;
}

}  // namespace engine
