#include "engine/nav/NavMesh.h"

#include "engine/log/Log.h"
#include "engine/nav/NavNative.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Recast reports through its context; its lines go to our log.
class LogContext : public rcContext {
public:
    LogContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        std::string text = "Recast: " + std::string(msg, static_cast<size_t>(std::max(len, 0)));
        if (category == RC_LOG_ERROR) {
            Log::Error(text);
        } else if (category == RC_LOG_WARNING) {
            Log::Warning(text);
        } else {
            Log::Info(text);
        }
    }
};

struct HeightfieldFree { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactFree { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourFree { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshFree { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailFree { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

struct RecastOutput {
    std::unique_ptr<rcCompactHeightfield, CompactFree> compact;
    std::unique_ptr<rcPolyMesh, PolyMeshFree> poly;
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detail;
};

rcConfig MakeConfig(const NavBuildInput& input, const NavBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlopeDegrees;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(&input.vertices[0].x, static_cast<int>(input.vertices.size()), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// The obstacle's footprint on x/z: the convex hull of its eight corners.
std::vector<float> Footprint(const NavObstacle& o, float& minY, float& maxY) {
    std::vector<glm::vec2> points;
    minY = INFINITY;
    maxY = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local((i & 1 ? 0.5f : -0.5f) * o.size.x, (i & 2 ? 0.5f : -0.5f) * o.size.y,
                        (i & 4 ? 0.5f : -0.5f) * o.size.z);
        glm::vec3 p = o.center + o.rotation * local;
        points.emplace_back(p.x, p.z);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::sort(points.begin(), points.end(), [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](glm::vec2 o2, glm::vec2 a, glm::vec2 b) {
        return (a.x - o2.x) * (b.y - o2.y) - (a.y - o2.y) * (b.x - o2.x);
    };
    std::vector<glm::vec2> hull(16);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    std::vector<float> verts;
    for (size_t i = 0; i + 1 < k; ++i) {
        verts.insert(verts.end(), {hull[i].x, 0.0f, hull[i].y});
    }
    return verts;
}

std::unique_ptr<rcHeightfield, HeightfieldFree> Rasterize(rcContext& ctx, const rcConfig& cfg,
                                                           const NavBuildInput& input) {
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return nullptr;
    }
    int nv = static_cast<int>(input.vertices.size()), nt = static_cast<int>(input.triangles.size() / 3);
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &input.vertices[0].x, nv, input.triangles.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, &input.vertices[0].x, nv, input.triangles.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb)) {
        return nullptr;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    return solid;
}

bool BuildCompact(rcContext& ctx, const rcConfig& cfg, const NavBuildInput& input, const NavBuildSettings& s,
                  rcHeightfield& solid, RecastOutput& out) {
    out.compact.reset(rcAllocCompactHeightfield());
    if (!out.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *out.compact)) {
        return false;
    }
    // Obstacles are cut out before erosion, so agents keep their radius from them too.
    for (const NavObstacle& o : input.obstacles) {
        float minY, maxY;
        std::vector<float> verts = Footprint(o, minY, maxY);
        if (verts.size() >= 9) {
            rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(verts.size() / 3), minY - s.agentHeight, maxY,
                                 RC_NULL_AREA, *out.compact);
        }
    }
    return rcErodeWalkableArea(&ctx, cfg.walkableRadius, *out.compact) && rcBuildDistanceField(&ctx, *out.compact) &&
           rcBuildRegions(&ctx, *out.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea);
}

bool BuildPolygons(rcContext& ctx, const rcConfig& cfg, RecastOutput& out) {
    std::unique_ptr<rcContourSet, ContourFree> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *out.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return false;
    }
    out.poly.reset(rcAllocPolyMesh());
    if (!out.poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.poly)) {
        return false;
    }
    out.detail.reset(rcAllocPolyMeshDetail());
    if (!out.detail || !rcBuildPolyMeshDetail(&ctx, *out.poly, *out.compact, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *out.detail)) {
        return false;
    }
    for (int i = 0; i < out.poly->npolys; ++i) {
        out.poly->flags[i] = out.poly->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    }
    return true;
}

bool CreateDetour(const RecastOutput& out, const NavBuildSettings& s, NavMesh::Impl& impl) {
    const rcPolyMesh& pm = *out.poly;
    const rcPolyMeshDetail& dm = *out.detail;
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = dm.meshes;
    params.detailVerts = dm.verts;
    params.detailVertsCount = dm.nverts;
    params.detailTris = dm.tris;
    params.detailTriCount = dm.ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = pm.cs;
    params.ch = pm.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (pm.npolys == 0 || !dtCreateNavMeshData(&params, &data, &size)) {
        return false;
    }
    impl.mesh = dtAllocNavMesh();
    if (!impl.mesh || dtStatusFailed(impl.mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    impl.query = dtAllocNavMeshQuery();
    return impl.query && !dtStatusFailed(impl.query->init(impl.mesh, 2048));
}

bool ValidInput(const NavBuildInput& input, const NavBuildSettings& s) {
    if (input.vertices.empty() || input.triangles.empty() || input.triangles.size() % 3 != 0) {
        return false;
    }
    for (int index : input.triangles) {
        if (index < 0 || static_cast<size_t>(index) >= input.vertices.size()) {
            return false;
        }
    }
    return s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f && s.agentRadius >= 0.0f;
}

}  // namespace

NavMesh::Impl::~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

void NavBuildInput::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    // Recast takes a face as walkable when its normal (b - a) x (c - a) points up.
    bool up = glm::cross(b - a, c - a).y >= 0.0f;
    triangles.insert(triangles.end(), {base, up ? base + 1 : base + 2, up ? base + 2 : base + 1});
}

void NavBuildInput::AddBox(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& size) {
    static constexpr std::array<std::array<int, 4>, 6> kFaces = {{
        {0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local((i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                        (i & 4 ? 0.5f : -0.5f) * size.z);
        corners[i] = center + rotation * local;
    }
    for (const auto& f : kFaces) {
        glm::vec3 a = corners[f[0]], b = corners[f[1]], c = corners[f[2]], d = corners[f[3]];
        glm::vec3 outward = (a + b + c + d) * 0.25f - center;
        // Wind each triangle so its normal points out of the box.
        auto add = [&](glm::vec3 p, glm::vec3 q, glm::vec3 r) {
            int base = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), {p, q, r});
            bool out = glm::dot(glm::cross(q - p, r - p), outward) >= 0.0f;
            triangles.insert(triangles.end(), {base, out ? base + 1 : base + 2, out ? base + 2 : base + 1});
        };
        add(a, b, c);
        add(a, c, d);
    }
}

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

void NavMesh::Clear() { impl.reset(); }

bool NavMesh::IsBuilt() const { return impl != nullptr; }

int NavMesh::PolygonCount() const {
    if (!impl) {
        return 0;
    }
    const dtNavMesh* mesh = impl->mesh;
    const dtMeshTile* tile = mesh->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

bool NavMesh::Build(const NavBuildInput& input, const NavBuildSettings& s) {
    Clear();
    settings = s;
    if (!ValidInput(input, s)) {
        Log::Error("NavMesh: nothing to build from (no ground triangles, bad index or bad settings)");
        return false;
    }
    LogContext ctx;
    rcConfig cfg = MakeConfig(input, s);
    RecastOutput out;
    auto solid = Rasterize(ctx, cfg, input);
    auto built = std::make_unique<Impl>();
    if (!solid || !BuildCompact(ctx, cfg, input, s, *solid, out) || !BuildPolygons(ctx, cfg, out) ||
        !CreateDetour(out, s, *built)) {
        Log::Error(fmt::format("NavMesh: build failed ({0} triangles, {1} obstacles)", input.triangles.size() / 3,
                               input.obstacles.size()));
        return false;
    }
    built->filter.setIncludeFlags(0xffff);
    built->filter.setExcludeFlags(0);
    impl = std::move(built);
    return true;
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& p, float maxDistance) const {
    if (!impl || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    if (dtStatusFailed(impl->query->findNearestPoly(&p.x, extents, &impl->filter, &ref, &nearest.x)) || ref == 0) {
        return std::nullopt;
    }
    if (glm::length(nearest - p) > maxDistance) {
        return std::nullopt;
    }
    return nearest;
}

}  // namespace engine
