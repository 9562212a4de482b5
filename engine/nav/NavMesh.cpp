#include "engine/nav/NavMesh.h"

#include "engine/log/Log.h"
#include "engine/nav/NavNative.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <RecastAlloc.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Recast reports through its context; its lines are kept with the tile they came from
// (tiles build on several threads) and go to our log in the tiles' order.
struct TileLines {
    std::vector<std::pair<rcLogCategory, std::string>> lines;
    void Flush() const {
        for (const auto& [category, text] : lines) {
            if (category == RC_LOG_ERROR) {
                Log::Error(text);
            } else if (category == RC_LOG_WARNING) {
                Log::Warning(text);
            } else {
                Log::Info(text);
            }
        }
    }
};

// Gathers Recast's messages in the given TileLines, which must outlive it. Each tile has its own,
// so the building threads need no lock.
class LogContext : public rcContext {
public:
    explicit LogContext(TileLines& out) : rcContext(true), out(&out) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // The length is held at 0 or more because a negative one would turn into a huge size_t.
        out->lines.emplace_back(category, "Recast: " + std::string(msg, static_cast<size_t>(std::max(len, 0))));
    }

private:
    TileLines* out;
};

// Recast's objects come from its own allocator and have to go back through the matching free
// function, hence these deleters.
struct HeightfieldFree { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactFree { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourFree { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshFree { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailFree { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// What the stages of one tile hand on to each other. It is gone when PrepareTile returns, so
// TileData must leave nothing pointing into it.
struct RecastOutput {
    std::unique_ptr<rcCompactHeightfield, CompactFree> compact;
    std::unique_ptr<rcPolyMesh, PolyMeshFree> poly;
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detail;
};

// Tiles of this many cells a side: a change rebuilds only the tiles it touches.
constexpr int kTileCells = 48;

// Needs input that passed ValidInput: it divides by the cell sizes and reads the first vertex.
rcConfig MakeConfig(const NavBuildInput& input, const NavBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlopeDegrees;
    // Sizes in whole cells, rounded to the strict side: height and radius up, climb down. With
    // cells 0.25 high, a height of 1.9 gives 8 cells and a climb of 0.4 gives 1; a radius of 0.5
    // on cells 0.2 wide gives 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Both areas are in cells: regions under 64 cells are dropped, and those under 400 are merged
    // into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    cfg.tileSize = kTileCells;
    // Each tile sees this far past its edges, so erosion and regions agree at seams.
    cfg.borderSize = cfg.walkableRadius + 3;
    // A walkable radius of 3 cells makes the border 6, so a tile is worked on as a field of 48 +
    // 12 = 60 cells a side.
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    rcCalcBounds(&input.vertices[0].x, static_cast<int>(input.vertices.size()), cfg.bmin, cfg.bmax);
    return cfg;
}

// The configuration of one tile: its square, widened by the border.
rcConfig TileConfig(const rcConfig& base, int tx, int tz) {
    rcConfig cfg = base;
    // With cells of 0.2 a tile is 9.6 wide and a border of 6 cells is 1.2. Tile 1 then runs from
    // 8.4 to 20.4 past the origin, which is 12 units or 60 cells. The y range stays that of the
    // whole mesh.
    float side = static_cast<float>(base.tileSize) * base.cs, pad = static_cast<float>(base.borderSize) * base.cs;
    cfg.bmin[0] = base.bmin[0] + static_cast<float>(tx) * side - pad;
    cfg.bmin[2] = base.bmin[2] + static_cast<float>(tz) * side - pad;
    cfg.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * side + pad;
    cfg.bmax[2] = base.bmin[2] + static_cast<float>(tz + 1) * side + pad;
    return cfg;
}

// The obstacle's footprint on x/z: the convex hull of its eight corners.
std::vector<float> Footprint(const NavObstacle& o, float& minY, float& maxY) {
    std::vector<glm::vec2> points;
    minY = INFINITY;
    maxY = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the side on each axis: bit 0 is x, bit 1 is y and bit 2 is z.
        glm::vec3 local((i & 1 ? 0.5f : -0.5f) * o.size.x, (i & 2 ? 0.5f : -0.5f) * o.size.y,
                        (i & 4 ? 0.5f : -0.5f) * o.size.z);
        glm::vec3 p = o.center + o.rotation * local;
        points.emplace_back(p.x, p.z);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The hull is made by a monotone chain, which needs the points ordered by x and then by the
    // second coordinate (z here).
    std::sort(points.begin(), points.end(), [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](glm::vec2 o2, glm::vec2 a, glm::vec2 b) {
        return (a.x - o2.x) * (b.y - o2.y) - (a.y - o2.y) * (b.x - o2.x);
    };
    // Room for both passes over the eight points. Turns with a cross product of zero or less are
    // dropped, which also removes doubles: an upright box has each footprint corner twice and ends
    // with four.
    std::vector<glm::vec2> hull(16);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The way back along the upper side. The bound t keeps it from taking away points of the
    // finished lower side.
    for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    std::vector<float> verts;
    // The last hull point is the first one again and is left out. An upright box gives 4 points,
    // or 12 floats.
    for (size_t i = 0; i + 1 < k; ++i) {
        verts.insert(verts.end(), {hull[i].x, 0.0f, hull[i].y});
    }
    return verts;
}

// The triangles that reach into the tile, in the input's order.
std::vector<int> TrianglesIn(const rcConfig& cfg, const NavBuildInput& input) {
    std::vector<int> tris;
    for (size_t t = 0; t + 2 < input.triangles.size(); t += 3) {
        glm::vec3 a = input.vertices[input.triangles[t]], b = input.vertices[input.triangles[t + 1]],
                  c = input.vertices[input.triangles[t + 2]];
        glm::vec3 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
        // Compares bounding boxes on x and z only, so a triangle that merely passes near a corner
        // may be kept; rasterizing clips it. Touching the edge counts as inside.
        if (high.x < cfg.bmin[0] || low.x > cfg.bmax[0] || high.z < cfg.bmin[2] || low.z > cfg.bmax[2]) continue;
        tris.insert(tris.end(), {input.triangles[t], input.triangles[t + 1], input.triangles[t + 2]});
    }
    return tris;
}

// Their corners in turn: all that rasterizing them reads of the input.
std::vector<glm::vec3> CornersOf(const NavBuildInput& input, const std::vector<int>& tris) {
    std::vector<glm::vec3> corners;
    corners.reserve(tris.size());
    for (int index : tris) corners.push_back(input.vertices[index]);
    return corners;
}

// Compares bytes, not values: 0.0 and -0.0 count as different, which at worst costs a new
// rasterizing. Empty lists are settled first, as their data pointer may be null.
bool SameBits(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)) == 0);
}

std::unique_ptr<rcHeightfield, HeightfieldFree> Rasterize(rcContext& ctx, const rcConfig& cfg,
                                                           const NavBuildInput& input, const std::vector<int>& tris) {
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return nullptr;
    }
    int nv = static_cast<int>(input.vertices.size()), nt = static_cast<int>(tris.size() / 3);
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &input.vertices[0].x, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, &input.vertices[0].x, nv, tris.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb)) {
        return nullptr;
    }
    // The order matters: the first filter makes low steps walkable, and the next two take away
    // ledges and places too low to stand in.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    return solid;
}

// Allocates with rcAlloc because Recast's own free function releases the copy later. A null source
// is no failure: dist, for one, is not there before the distance field is built.
template <class T>
bool CopyArray(T*& to, const T* from, int count) {
    to = nullptr;
    if (!from) return true;
    to = static_cast<T*>(rcAlloc(sizeof(T) * static_cast<size_t>(count), RC_ALLOC_PERM));
    if (!to) return false;
    std::memcpy(to, from, sizeof(T) * static_cast<size_t>(count));
    return true;
}

// A field as Recast left it, in memory of its own; null when memory runs out.
std::unique_ptr<rcCompactHeightfield, CompactFree> Copy(const rcCompactHeightfield& from) {
    // The struct owns raw arrays, so plain assignment would leave two owners freeing the same
    // memory. A field added to the struct has to be added here too. When an array fails, the
    // unique_ptr frees those already copied.
    std::unique_ptr<rcCompactHeightfield, CompactFree> to(rcAllocCompactHeightfield());
    if (!to) return nullptr;
    to->width = from.width;
    to->height = from.height;
    to->spanCount = from.spanCount;
    to->walkableHeight = from.walkableHeight;
    to->walkableClimb = from.walkableClimb;
    to->borderSize = from.borderSize;
    to->maxDistance = from.maxDistance;
    to->maxRegions = from.maxRegions;
    rcVcopy(to->bmin, from.bmin);
    rcVcopy(to->bmax, from.bmax);
    to->cs = from.cs;
    to->ch = from.ch;
    if (!CopyArray(to->cells, from.cells, from.width * from.height) ||
        !CopyArray(to->spans, from.spans, from.spanCount) || !CopyArray(to->dist, from.dist, from.spanCount) ||
        !CopyArray(to->areas, from.areas, from.spanCount)) {
        return nullptr;
    }
    return to;
}

// One obstacle as Recast cuts it out: its footprint, the heights it spans and its box
// on x/z.
struct Cut {
    std::vector<float> verts;
    float minY = 0.0f, maxY = 0.0f;
    float lowX = INFINITY, highX = -INFINITY, lowZ = INFINITY, highZ = -INFINITY;
};

// A tile as built for one set of cut-outs, with what Recast said building it: the same
// ground and the same cut-outs build the same tile again. The bytes are as Detour made
// them, before the mesh linked them in.
struct TileState {
    std::vector<float> key;
    std::vector<unsigned char> data;  // empty: nothing walkable there
    TileLines log;
};

// Cut-out states kept per tile: an obstacle placed and taken away (a gate, a blocker
// toggled) finds both of its tiles again.
constexpr size_t kKeptStates = 4;

}  // namespace

// The compact field of the tile's own triangles before any obstacle is cut out, and
// what Recast said making it: the same triangles make the same field again. With it, the
// tiles last built on that ground, the latest first.
struct NavTileGround {
    std::vector<glm::vec3> corners;
    std::unique_ptr<rcCompactHeightfield, CompactFree> compact;
    TileLines log;
    std::vector<TileState> states;
};

namespace {

// The tile's ground as a compact field, from the kept one when its triangles are the same.
bool GroundOf(rcContext& ctx, const rcConfig& cfg, const NavBuildInput& input, const std::vector<int>& tris,
              std::vector<glm::vec3>& corners, bool sameGround, NavTileGround& kept, TileLines& log,
              RecastOutput& out) {
    if (sameGround) {
        log.lines = kept.log.lines;
        out.compact = Copy(*kept.compact);
        if (out.compact) return true;
    }
    kept.compact.reset();
    kept.states.clear();
    log.lines.clear();
    auto solid = Rasterize(ctx, cfg, input, tris);
    out.compact.reset(rcAllocCompactHeightfield());
    if (!solid || !out.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *out.compact)) {
        return false;
    }
    kept.corners = std::move(corners);
    kept.compact = Copy(*out.compact);
    kept.log.lines = log.lines;
    return true;
}

// Every obstacle with a footprint, in the input's order: the same for every tile.
std::vector<Cut> CutsOf(const NavBuildInput& input, const NavBuildSettings& s) {
    std::vector<Cut> cuts;
    cuts.reserve(input.obstacles.size());
    for (const NavObstacle& o : input.obstacles) {
        Cut cut;
        cut.verts = Footprint(o, cut.minY, cut.maxY);
        if (cut.verts.size() < 9) continue;
        cut.minY -= s.agentHeight;
        for (size_t i = 0; i < cut.verts.size(); i += 3) {
            cut.lowX = std::min(cut.lowX, cut.verts[i]);
            cut.highX = std::max(cut.highX, cut.verts[i]);
            cut.lowZ = std::min(cut.lowZ, cut.verts[i + 2]);
            cut.highZ = std::max(cut.highZ, cut.verts[i + 2]);
        }
        cuts.push_back(std::move(cut));
    }
    return cuts;
}

// The obstacles Recast may cut out of the tile, in the input's order (the others it
// passes over: their footprints lie more than a cell beyond the tile's field), and the
// key of that set: each footprint's corner count, corners and heights, bit for bit.
std::vector<const Cut*> CutsIn(const rcConfig& cfg, const std::vector<Cut>& all, std::vector<float>& key) {
    std::vector<const Cut*> cuts;
    key.clear();
    const float margin = 2.0f * cfg.cs;
    for (const Cut& cut : all) {
        if (cut.highX < cfg.bmin[0] - margin || cut.lowX > cfg.bmax[0] + margin || cut.highZ < cfg.bmin[2] - margin ||
            cut.lowZ > cfg.bmax[2] + margin) {
            continue;
        }
        key.push_back(static_cast<float>(cut.verts.size()));
        key.insert(key.end(), cut.verts.begin(), cut.verts.end());
        key.insert(key.end(), {cut.minY, cut.maxY});
        cuts.push_back(&cut);
    }
    return cuts;
}

bool SameKey(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

// The obstacles cut out of the tile's ground, then its regions.
bool CutObstacles(rcContext& ctx, const rcConfig& cfg, const std::vector<const Cut*>& cuts, RecastOutput& out) {
    // Obstacles are cut out before erosion, so agents keep their radius from them too.
    for (const Cut* cut : cuts) {
        rcMarkConvexPolyArea(&ctx, cut->verts.data(), static_cast<int>(cut->verts.size() / 3), cut->minY, cut->maxY,
                             RC_NULL_AREA, *out.compact);
    }
    return rcErodeWalkableArea(&ctx, cfg.walkableRadius, *out.compact) && rcBuildDistanceField(&ctx, *out.compact) &&
           rcBuildRegions(&ctx, *out.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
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
    // Recast leaves the flags to its caller. The query filters want at least one included flag, so
    // without this loop no polygon would ever be found.
    for (int i = 0; i < out.poly->npolys; ++i) {
        out.poly->flags[i] = out.poly->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    }
    return true;
}

// The Detour data of one built tile; null (no error) when the tile has no polygons.
unsigned char* TileData(const RecastOutput& out, const NavBuildSettings& s, int tx, int tz, int& size) {
    const rcPolyMesh& pm = *out.poly;
    const rcPolyMeshDetail& dm = *out.detail;
    size = 0;
    // Told apart from a failure by PreparedTile::ok, which PrepareTile still sets.
    if (pm.npolys == 0) return nullptr;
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
    // These three are in world units, unlike the cell counts in rcConfig.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    // Detour counts tiles by x and y, where its y is the z axis of the world.
    params.tileX = tx;
    params.tileY = tz;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = pm.cs;
    params.ch = pm.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
    return data;
}

// Together with Log2 this gives the bits needed to number the tiles: 6 tiles round up to 8, which
// takes 3 bits.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

int Log2(int v) {
    int bits = 0;
    while ((1 << (bits + 1)) <= v) ++bits;
    return bits;
}

// Guards what the later steps take for granted: a first vertex, indices within range and cell
// sizes to divide by. A radius of 0 is allowed, and a value that is not a number fails its
// comparison.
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

// One tile built by Recast, not yet in the Detour mesh.
struct PreparedTile {
    int tx = 0, tz = 0;
    bool ok = false;
    unsigned char* data = nullptr;  // null with ok: nothing walkable there
    int size = 0;
    TileLines log;
    // What decides the tile, once looked at.
    bool looked = false, sameGround = false;
    std::vector<int> tris;
    std::vector<glm::vec3> corners;
    std::vector<const Cut*> cuts;
    std::vector<float> key;
};

// A kept copy of the tile's bytes for the mesh (which writes its links into them).
unsigned char* MeshCopy(const std::vector<unsigned char>& bytes) {
    if (bytes.empty()) return nullptr;
    auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (data) std::memcpy(data, bytes.data(), bytes.size());
    return data;
}

NavTileGround& KeptOf(NavMesh::Impl& native, const PreparedTile& tile) {
    auto& kept = native.grounds[static_cast<size_t>(tile.tz) * static_cast<size_t>(native.tilesX) + tile.tx];
    if (!kept) kept = std::make_unique<NavTileGround>();
    return *kept;
}

// Finds the tile's ground and cut-outs, and takes the tile from what was kept when it
// was built on them before: true when it did.
bool TakeKept(NavMesh::Impl& native, const std::vector<Cut>& all, PreparedTile& tile) {
    NavTileGround& kept = KeptOf(native, tile);
    const rcConfig cfg = TileConfig(native.config, tile.tx, tile.tz);
    tile.looked = true;
    tile.tris = TrianglesIn(cfg, native.input);
    tile.corners = CornersOf(native.input, tile.tris);
    tile.sameGround = kept.compact && SameBits(tile.corners, kept.corners);
    tile.cuts = CutsIn(cfg, all, tile.key);
    if (!tile.sameGround) return false;
    auto& states = kept.states;
    auto found = std::find_if(states.begin(), states.end(), [&](const TileState& st) { return SameKey(st.key, tile.key); });
    if (found == states.end()) return false;
    std::rotate(states.begin(), found, found + 1);
    tile.data = MeshCopy(states.front().data);
    tile.size = static_cast<int>(states.front().data.size());
    if (!tile.data && !states.front().data.empty()) return false;
    tile.log.lines = states.front().log.lines;
    tile.ok = true;
    return true;
}

void PrepareTile(NavMesh::Impl& native, const NavBuildSettings& s, const std::vector<Cut>& all, PreparedTile& tile) {
    if (!tile.looked && TakeKept(native, all, tile)) return;
    NavTileGround& kept = KeptOf(native, tile);
    LogContext ctx(tile.log);
    const rcConfig cfg = TileConfig(native.config, tile.tx, tile.tz);
    RecastOutput out;
    if (!GroundOf(ctx, cfg, native.input, tile.tris, tile.corners, tile.sameGround, kept, tile.log, out) ||
        !CutObstacles(ctx, cfg, tile.cuts, out) || !BuildPolygons(ctx, cfg, out)) {
        return;
    }
    tile.data = TileData(out, s, tile.tx, tile.tz, tile.size);
    tile.ok = true;
    if (!tile.data && out.poly->npolys > 0) return;  // Detour refused it: not kept, tried again next time
    TileState state;
    state.key = std::move(tile.key);
    if (tile.data) state.data.assign(tile.data, tile.data + tile.size);
    state.log.lines = tile.log.lines;
    kept.states.insert(kept.states.begin(), std::move(state));
    if (kept.states.size() > kKeptStates) kept.states.pop_back();
}

// Tiles depend only on the input, so they build side by side; the mesh takes them
// afterwards in the order given, as one thread building them in turn would. Tiles
// taken from what was kept are taken first, with no thread.
constexpr unsigned kMaxBuildThreads = 4;

std::vector<PreparedTile> PrepareTiles(NavMesh::Impl& native, const NavBuildSettings& s,
                                       const std::vector<std::pair<int, int>>& where) {
    const std::vector<Cut> all = CutsOf(native.input, s);
    std::vector<PreparedTile> tiles(where.size());
    std::vector<PreparedTile*> toBuild;
    toBuild.reserve(where.size());
    for (size_t i = 0; i < where.size(); ++i) {
        PreparedTile& tile = tiles[i];
        tile.tx = where[i].first;
        tile.tz = where[i].second;
        const auto& kept = native.grounds[static_cast<size_t>(tile.tz) * static_cast<size_t>(native.tilesX) + tile.tx];
        if (!kept || kept->states.empty() || !TakeKept(native, all, tile)) toBuild.push_back(&tile);
    }
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < toBuild.size(); i = next++) PrepareTile(native, s, all, *toBuild[i]);
    };
    // Asked once: the library reads it from the system's files every time.
    static const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t helpers = std::min<size_t>({toBuild.size(), cores, kMaxBuildThreads}) - (toBuild.empty() ? 0 : 1);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    return tiles;
}

// Logs what Recast said and hands the tile to the mesh; false when the tile failed.
bool AddTile(NavMesh::Impl& native, PreparedTile& tile) {
    // Logged before the test, so that a failed tile still tells why.
    tile.log.Flush();
    if (!tile.ok) return false;
    if (!tile.data) return true;
    // Taken out of the tile so that FreeTiles cannot free it again. On success the mesh owns it
    // through DT_TILE_FREE_DATA; on failure it is freed here.
    unsigned char* data = std::exchange(tile.data, nullptr);
    if (dtStatusFailed(native.mesh->addTile(data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return false;
    }
    return true;
}

// Releases what never reached the mesh, such as the tiles after the first failure in Build. Tiles
// already handed over hold null, which dtFree ignores.
void FreeTiles(std::vector<PreparedTile>& tiles) {
    for (PreparedTile& tile : tiles) dtFree(std::exchange(tile.data, nullptr));
}

}  // namespace

NavMesh::Impl::~Impl() {
    // The query refers to the mesh, so it goes first. Either may be null after a failed build.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

void NavBuildInput::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Each triangle brings its own three vertices, shared with no other. The last two indices are
    // swapped when it faces down, so ground may be given in either winding.
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    // Recast takes a face as walkable when its normal (b - a) x (c - a) points up.
    bool up = glm::cross(b - a, c - a).y >= 0.0f;
    triangles.insert(triangles.end(), {base, up ? base + 1 : base + 2, up ? base + 2 : base + 1});
}

void NavBuildInput::AddBox(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& size) {
    // Corner numbers are bit patterns: 5 is binary 101, the corner at +x, -y, +z. Each face lists
    // its corners around the edge, so a, b, c and a, c, d together cover it.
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
        // From the box's centre to the face's centre, which is the way the normal should point.
        // Top faces thus count as ground, while the underside faces down and does not.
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
    // The const pointer matters: Detour's public getTile is the const one.
    const dtNavMesh* mesh = impl->mesh;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // Slots without a tile have no header.
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

// Counts the places of the grid, including those where nothing is walkable.
int NavMesh::TileCount() const { return impl ? impl->tilesX * impl->tilesZ : 0; }

bool NavMesh::Build(const NavBuildInput& input, const NavBuildSettings& s) {
    // The old mesh goes first, so after a failed build there is none. The settings are stored for
    // Rebuild, which takes none of its own.
    Clear();
    settings = s;
    if (!ValidInput(input, s)) {
        Log::Error("NavMesh: nothing to build from (no ground triangles, bad index or bad settings)");
        return false;
    }
    auto built = std::make_unique<Impl>();
    built->input = input;
    built->config = MakeConfig(input, s);
    const rcConfig& cfg = built->config;
    float side = static_cast<float>(cfg.tileSize) * cfg.cs;
    // Rounded up to cover the whole input: a width of 20 with tiles of 9.6 makes 3. A flat extent
    // still gets one tile.
    built->tilesX = std::max(1, static_cast<int>(std::ceil((cfg.bmax[0] - cfg.bmin[0]) / side)));
    built->tilesZ = std::max(1, static_cast<int>(std::ceil((cfg.bmax[2] - cfg.bmin[2]) / side)));
    built->grounds.resize(static_cast<size_t>(built->tilesX) * static_cast<size_t>(built->tilesZ));
    // Tile and polygon numbers share 22 bits of a Detour reference. A grid of 3 by 2 takes 3 bits
    // for 8 tiles and leaves 19, or 524288 polygons a tile.
    int tileBits = std::min(Log2(NextPowerOfTwo(built->tilesX * built->tilesZ)), 14);
    dtNavMeshParams params{};
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = params.tileHeight = side;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    built->mesh = dtAllocNavMesh();
    bool ok = built->mesh && !dtStatusFailed(built->mesh->init(&params));
    if (ok) {
        std::vector<std::pair<int, int>> where;
        for (int tz = 0; tz < built->tilesZ; ++tz) {
            for (int tx = 0; tx < built->tilesX; ++tx) where.emplace_back(tx, tz);
        }
        std::vector<PreparedTile> tiles = PrepareTiles(*built, s, where);
        // The first failure ends the build: what came after it is not reported.
        for (size_t i = 0; ok && i < tiles.size(); ++i) ok = AddTile(*built, tiles[i]);
        FreeTiles(tiles);
    }
    built->query = ok ? dtAllocNavMeshQuery() : nullptr;
    ok = ok && built->query && !dtStatusFailed(built->query->init(built->mesh, 2048));
    // Handed over before the check because PolygonCount reads impl; a failure takes it away again.
    impl = std::move(built);
    if (!ok || PolygonCount() == 0) {
        impl.reset();
        Log::Error(fmt::format("NavMesh: build failed ({0} triangles, {1} obstacles)", input.triangles.size() / 3,
                               input.obstacles.size()));
        return false;
    }
    impl->filter.setIncludeFlags(0xffff);
    impl->filter.setExcludeFlags(0);
    return true;
}

// The change box has to cover both the old and the new place of whatever moved, since tiles
// outside its reach keep their former polygons. Returns the number of tiles rebuilt, or -1 when a
// full Build is needed.
int NavMesh::Rebuild(const NavBuildInput& input, const glm::vec3& changeMin, const glm::vec3& changeMax) {
    if (!impl || !ValidInput(input, settings)) return -1;
    // Ground beyond the tiles, or higher or lower than the mesh was built for: a new mesh.
    rcConfig whole = MakeConfig(input, settings);
    const rcConfig& cfg = impl->config;
    float side = static_cast<float>(cfg.tileSize) * cfg.cs;
    // Input that shrank is fine; only growing past the grid or the height range asks for a new
    // mesh.
    if (whole.bmin[0] < cfg.bmin[0] || whole.bmin[2] < cfg.bmin[2] || whole.bmin[1] < cfg.bmin[1] ||
        whole.bmax[1] > cfg.bmax[1] || whole.bmax[0] > cfg.bmin[0] + side * static_cast<float>(impl->tilesX) ||
        whole.bmax[2] > cfg.bmin[2] + side * static_cast<float>(impl->tilesZ)) {
        return -1;
    }
    // Replaced before the tiles are prepared, because the threads read the input from here.
    impl->input = input;
    // A change reaches as far as the border every tile looks past its edges.
    float reach = static_cast<float>(cfg.borderSize) * cfg.cs;
    auto tile = [&](float v, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / side)), 0, count - 1);
    };
    // With tiles of 9.6 from 0 and a reach of 1.2, a change from x 9 to 10 spans 7.8 to 11.2 and
    // touches columns 0 and 1. Positions off the grid are clamped to its edge tiles.
    int x0 = tile(changeMin.x - reach, cfg.bmin[0], impl->tilesX), x1 = tile(changeMax.x + reach, cfg.bmin[0], impl->tilesX);
    int z0 = tile(changeMin.z - reach, cfg.bmin[2], impl->tilesZ), z1 = tile(changeMax.z + reach, cfg.bmin[2], impl->tilesZ);
    std::vector<std::pair<int, int>> where;
    for (int tz = z0; tz <= z1; ++tz) {
        for (int tx = x0; tx <= x1; ++tx) where.emplace_back(tx, tz);
    }
    std::vector<PreparedTile> tiles = PrepareTiles(*impl, settings, where);
    int rebuilt = 0;
    for (PreparedTile& tile : tiles) {
        // The old tile has to leave first, as Detour refuses a second one in the same place. It
        // goes even when the new one turns out empty, so ground that vanished does not linger.
        if (dtTileRef old = impl->mesh->getTileRefAt(tile.tx, tile.tz, 0)) impl->mesh->removeTile(old, nullptr, nullptr);
        if (!AddTile(*impl, tile)) {
            Log::Error(fmt::format("NavMesh: tile {0}, {1} failed to build", tile.tx, tile.tz));
            continue;
        }
        ++rebuilt;
    }
    FreeTiles(tiles);
    return rebuilt;
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& p, float maxDistance) const {
    // Written as a negation so that a distance that is not a number is refused too.
    if (!impl || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    if (dtStatusFailed(impl->query->findNearestPoly(&p.x, extents, &impl->filter, &ref, &nearest.x)) || ref == 0) {
        return std::nullopt;
    }
    // The search box reaches farther at its corners than along its axes: with a limit of 2, a
    // point off by 1.5 on two axes is inside the box but about 2.12 away, and is refused.
    if (glm::length(nearest - p) > maxDistance) {
        return std::nullopt;
    }
    return nearest;
}

}  // namespace engine
