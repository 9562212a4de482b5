/*
 * Checks building a navigation mesh, sampling points on it, steering agents over it and rebuilding
 * parts of it after its input changes. The fixture tests share one mesh, built once for the suite;
 * those that steer agents put their own NavCrowd on it, so agents don't carry over between tests.
 * The build tests make their own meshes and compare them tile by tile, as raw bytes or through
 * TileContents, which evens out what may differ after a partial rebuild. There the input is
 * changed first, then Rebuild gets a box around the change, and a whole Build of the same input is
 * the reference.
 */
#include "engine/log/Log.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavNative.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// glm's constructor takes w first, so this is the identity rotation.
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// A 20 x 20 ground whose top is y = 0, split by a wall from z = -6 to z = 6 at x = 0.
class WalledField : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The tests only read the mesh, which is what lets
    // them share it in any order.
    static void SetUpTestSuite() {
        Log::SetStderr(false);
        NavBuildInput input;
        input.AddBox({0, -0.5f, 0}, kNoTurn, {20, 1, 20});
        // Centre, turn and full size: the wall spans x -0.5 to 0.5, y 0 to 2 and z -6 to 6,
        // leaving gaps 4 wide up to the ground's edges at z = -10 and z = 10.
        input.obstacles.push_back({{0, 1, 0}, kNoTurn, {1, 2, 12}});
        mesh = new NavMesh();
        ASSERT_TRUE(mesh->Build(input, NavBuildSettings{}));
    }
    static void TearDownTestSuite() {
        delete mesh;
        mesh = nullptr;
    }
    // Steps of 0.02 s, so 50 frames are one second of crowd time.
    void Run(NavCrowd& crowd, int frames) {
        for (int i = 0; i < frames; ++i) crowd.Update(0.02f);
    }
    static NavMesh* mesh;
};
NavMesh* WalledField::mesh = nullptr;

// Height is ignored and the bounds are strict: a point exactly on a face counts as outside.
bool InsideWall(glm::vec3 p) { return std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6.0f; }

TEST_F(WalledField, AgentWalksAroundTheWallToItsGoal) {
    NavCrowd crowd(*mesh);
    int agent = crowd.AddAgent({-5, 0, 0}, NavAgentParams{});
    ASSERT_GE(agent, 0);
    // The straight line from x = -5 to x = 5 at z = 0 goes through the wall, so arriving without
    // touching it takes a detour past one of its ends.
    ASSERT_TRUE(crowd.SetDestination(agent, {5, 0, 0}));
    bool touchedWall = false, wentAround = false;
    for (int frame = 0; frame < 1500; ++frame) {
        crowd.Update(0.02f);
        glm::vec3 p = crowd.Position(agent);
        touchedWall |= InsideWall(p);
        wentAround |= std::fabs(p.z) > 6.0f;
        // The distance counts only once the path is no longer pending. Running through all 1500
        // frames, 30 s, doesn't fail here; the distance check after the loop catches an agent that
        // never arrived.
        if (!crowd.PathPending(agent) && crowd.RemainingDistance(agent) < 0.05f) break;
    }
    EXPECT_FALSE(touchedWall);
    EXPECT_TRUE(wentAround);
    // The length includes y, so the 0.15 also has to cover the mesh's height above the ground.
    EXPECT_NEAR(glm::length(crowd.Position(agent) - glm::vec3(5, 0, 0)), 0.0f, 0.15f);
}

TEST_F(WalledField, ResetPathHaltsAndWarpMovesAtOnce) {
    NavCrowd crowd(*mesh);
    // At z = -8 the way to x = 5 is clear of the wall, which ends at z = -6. The agent is still
    // under way after 30 frames, 0.6 s.
    int agent = crowd.AddAgent({-5, 0, -8}, NavAgentParams{});
    ASSERT_TRUE(crowd.SetDestination(agent, {5, 0, -8}));
    Run(crowd, 30);
    EXPECT_GT(glm::length(crowd.Velocity(agent)), 0.5f);
    crowd.ResetPath(agent);
    // Taken before any further Update, so the check below also catches an agent that slides on
    // while braking.
    glm::vec3 stopped = crowd.Position(agent);
    Run(crowd, 50);
    EXPECT_NEAR(glm::length(crowd.Position(agent) - stopped), 0.0f, 1e-3f);
    EXPECT_FALSE(crowd.HasPath(agent));
    EXPECT_EQ(crowd.RemainingDistance(agent), 0.0f);

    // Warp returns the index to use from here on, which the test doesn't assume equals the old
    // one. A count of one afterwards shows that the agent was moved and not doubled.
    int warped = crowd.Warp(agent, {5, 0, 5}, NavAgentParams{});
    ASSERT_GE(warped, 0);
    EXPECT_NEAR(crowd.Position(warped).x, 5.0f, 1e-3f);
    EXPECT_NEAR(crowd.Position(warped).z, 5.0f, 1e-3f);
    EXPECT_EQ(crowd.ActiveCount(), 1);
}

TEST_F(WalledField, AgentOffTheMeshIsReportedNotAdded) {
    // Has to exist before the calls whose messages it is to catch.
    LogCapture capture;
    NavCrowd crowd(*mesh);
    EXPECT_EQ(crowd.AddAgent({50, 0, 50}, NavAgentParams{}), -1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no navigation mesh near"));
    EXPECT_EQ(crowd.ActiveCount(), 0);
    int agent = crowd.AddAgent({-5, 0, 0}, NavAgentParams{});
    // A warp to a place without mesh also takes the agent out of the crowd: the count drops to 0
    // and the old index no longer accepts a destination.
    EXPECT_EQ(crowd.Warp(agent, {50, 0, 50}, NavAgentParams{}), -1);
    EXPECT_EQ(crowd.ActiveCount(), 0);
    EXPECT_FALSE(crowd.SetDestination(agent, {5, 0, 0}));
}

TEST_F(WalledField, PointInsideObstacleSamplesToNearestWalkablePoint) {
    // x = 0.2 lies nearer the wall's right side: about 0.8 to the walkable edge at x = 1, against
    // 1.2 to the one at x = -1. The answer must therefore have a positive x.
    auto p = mesh->SamplePosition({0.2f, 0, 0}, 3.0f);
    ASSERT_TRUE(p);
    // The wall's face is at 0.5 and agents keep their radius 0.5 from it.
    EXPECT_GT(p->x, 0.9f);
    EXPECT_LT(p->x, 1.3f);
    EXPECT_NEAR(p->z, 0.0f, 0.3f);
    EXPECT_NEAR(p->y, 0.0f, 0.15f);
}

TEST_F(WalledField, PointTooFarReportsNone) {
    // The nearest walkable point is about 1 away, past the wall's face and the agent radius, so a
    // search radius of 0.5 finds none. The next point is far beyond the ground, which ends at 10.
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 0.5f));
    EXPECT_FALSE(mesh->SamplePosition({40, 0, 40}, 5.0f));
    // Within Detour's search box (the mesh at x = 1, y = 0.1) but farther than the radius.
    EXPECT_FALSE(mesh->SamplePosition({0, 3.0f, 0}, 3.0f));
    // A point 1 above open ground drops straight down, keeping its x.
    auto near = mesh->SamplePosition({-5, 1.0f, 0}, 3.0f);
    ASSERT_TRUE(near);
    EXPECT_NEAR(near->x, -5.0f, 1e-3f);
}

TEST(NavMeshBuild, BadInputIsLoggedAndBuildsNothing) {
    LogCapture capture;
    NavMesh mesh;
    NavBuildInput empty;
    EXPECT_FALSE(mesh.Build(empty, NavBuildSettings{}));
    NavBuildInput broken;
    broken.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Three vertices allow the indices 0 to 2, so 7 points past the end.
    broken.triangles = {0, 1, 7};
    EXPECT_FALSE(mesh.Build(broken, NavBuildSettings{}));
    EXPECT_FALSE(mesh.IsBuilt());
    // Sampling a mesh that was never built gives no point and logs no error: the count of 2 below
    // is one for each failed Build.
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, 10.0f));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    // A crowd may be constructed on an unbuilt mesh. It reports itself as not valid and refuses
    // agents with -1.
    NavCrowd crowd(mesh);
    EXPECT_FALSE(crowd.Valid());
    EXPECT_EQ(crowd.AddAgent({0, 0, 0}, NavAgentParams{}), -1);
}

// Tiles build on several threads: the mesh must come out byte for byte the same every
// time, in each tile and in the same tile slots, and a rebuild of some tiles too.
TEST(NavMeshBuild, ManyTilesBuildTheSameMeshEveryTime) {
    NavBuildInput input;
    input.AddBox({0, -0.5f, 0}, kNoTurn, {60, 1, 60});
    input.AddBox({10, 0.1f, -12}, glm::angleAxis(0.4f, glm::vec3(0, 1, 0)), {8, 0.4f, 5});
    for (int i = 0; i < 6; ++i) {
        input.obstacles.push_back({{-25.0f + 9.0f * i, 1, 3.0f * i - 8}, kNoTurn, {2, 2, 7}});
    }
    // Copies each tile's raw data. An unused slot leaves an empty entry, so the index stays the
    // slot number and a tile that landed in another slot makes the comparison fail.
    auto tiles = [](const NavMesh& mesh) {
        std::vector<std::vector<unsigned char>> out;
        const dtNavMesh* native = mesh.Native()->mesh;
        for (int i = 0; i < native->getMaxTiles(); ++i) {
            const dtMeshTile* tile = native->getTile(i);
            out.emplace_back();
            if (tile && tile->header) out.back().assign(tile->data, tile->data + tile->dataSize);
        }
        return out;
    };
    NavMesh first, second;
    ASSERT_TRUE(first.Build(input, NavBuildSettings{}));
    ASSERT_TRUE(second.Build(input, NavBuildSettings{}));
    // With only a few tiles, the order in which threads finish would have little chance to show.
    ASSERT_GT(first.TileCount(), 30);
    EXPECT_TRUE(tiles(first) == tiles(second));

    input.obstacles.push_back({{0, 1, 20}, kNoTurn, {30, 2, 2}});
    // The box is exactly the new wall: 30 x 2 x 2 around (0, 1, 20) spans x -15 to 15 and z 19 to
    // 21.
    EXPECT_GE(first.Rebuild(input, {-15, 0, 19}, {15, 2, 21}), 4);
    // Building over a mesh that already holds tiles must give the same bytes as building into the
    // new one below.
    ASSERT_TRUE(second.Build(input, NavBuildSettings{}));
    NavMesh third;
    ASSERT_TRUE(third.Build(input, NavBuildSettings{}));
    EXPECT_TRUE(tiles(second) == tiles(third));
    EXPECT_FALSE(first.SamplePosition({0, 0, 20}, 0.3f));
    // z = 17 is 2 in front of the wall's face at z = 19. The partly rebuilt mesh is compared here
    // by what it answers, not by raw bytes, because its links may sit in other slots.
    EXPECT_EQ(first.SamplePosition({0, 0, 17}, 0.3f), second.SamplePosition({0, 0, 17}, 0.3f));
}

// A tile as the mesh holds it, with its links by the tile and polygon they reach rather
// than by slot: the links of a tile rebuilt next to it are the same, in another order.
std::vector<std::vector<unsigned char>> TileContents(const NavMesh& mesh) {
    std::vector<std::vector<unsigned char>> out;
    const dtNavMesh* native = mesh.Native()->mesh;
    auto put = [](std::vector<unsigned char>& to, const void* p, size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(p);
        to.insert(to.end(), bytes, bytes + n);
    };
    for (int i = 0; i < native->getMaxTiles(); ++i) {
        const dtMeshTile* tile = native->getTile(i);
        out.emplace_back();
        if (!tile || !tile->header) continue;
        std::vector<unsigned char>& to = out.back();
        const dtMeshHeader& h = *tile->header;
        put(to, &h, sizeof(h));
        put(to, tile->verts, sizeof(float) * 3 * h.vertCount);
        for (int p = 0; p < h.polyCount; ++p) {
            // A copy, so that clearing firstLink below leaves the mesh itself untouched.
            dtPoly poly = tile->polys[p];
            std::vector<std::array<int, 6>> links;
            for (unsigned l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                const dtLink& link = tile->links[l];
                unsigned salt, it, ip;
                // The salt and the tile slot depend on how often and in what order tiles were
                // replaced. Only the polygon index goes into the record, together with the reached
                // tile's grid x and y.
                native->decodePolyId(link.ref, salt, it, ip);
                const dtMeshHeader& reached = *native->getTile(static_cast<int>(it))->header;
                links.push_back({reached.x, reached.y, static_cast<int>(ip), link.edge, link.side,
                                 link.bmin * 256 + link.bmax});
            }
            // Sorting removes the chain order, which depends on when the neighbours were
            // connected.
            std::sort(links.begin(), links.end());
            // firstLink is a slot in the link pool and would differ even where the links agree.
            // The sorted links written next stand in for it.
            poly.firstLink = 0;
            put(to, &poly, sizeof(poly));
            put(to, links.data(), links.size() * sizeof(links[0]));
        }
        put(to, tile->detailMeshes, sizeof(dtPolyDetail) * h.detailMeshCount);
        put(to, tile->detailVerts, sizeof(float) * 3 * h.detailVertCount);
        put(to, tile->detailTris, 4 * h.detailTriCount);
        put(to, tile->bvTree, sizeof(dtBVNode) * h.bvNodeCount);
    }
    return out;
}

// Changes one after the other on one mesh: after each, the tiles it rebuilt from what
// it kept of the ground are those of a whole new mesh built from the same input.
TEST(NavMeshBuild, ChangedTilesAreThoseOfAWholeNewBuild) {
    Log::SetStderr(false);
    NavBuildInput input;
    input.AddBox({0, -0.5f, 0}, kNoTurn, {50, 1, 50});
    input.AddBox({8, 0.1f, -10}, glm::angleAxis(0.4f, glm::vec3(0, 1, 0)), {8, 0.4f, 5});
    input.obstacles.push_back({{-12, 1, 4}, kNoTurn, {2, 2, 7}});
    NavMesh changed;
    ASSERT_TRUE(changed.Build(input, NavBuildSettings{}));
    // The box from low to high must cover the place a thing left as well as the place it went to,
    // or tiles with the old shape would stay.
    struct Change {
        const char* what;
        void (*apply)(NavBuildInput&);
        glm::vec3 low, high;
    };
    // The changes build on each other, so their order matters: erasing or inserting at index 1
    // relies on the first obstacle staying at index 0.
    const Change changes[] = {
        {"an obstacle placed", [](NavBuildInput& in) { in.obstacles.push_back({{3, 1, 3}, kNoTurn, {3, 2, 3}}); },
         {1.5f, 0, 1.5f}, {4.5f, 2, 4.5f}},
        {"the same obstacle gone", [](NavBuildInput& in) { in.obstacles.pop_back(); }, {1.5f, 0, 1.5f},
         {4.5f, 2, 4.5f}},
        {"a turned obstacle on a seam",
         [](NavBuildInput& in) {
             // Turned by 0.7, the 4 x 1 footprint reaches about 1.85 in x and 1.67 in z from its
             // centre. The box allows 2.3 each way.
             in.obstacles.push_back({{-0.2f, 1, 9.6f}, glm::angleAxis(0.7f, glm::vec3(0, 1, 0)), {4, 2, 1}});
         },
         {-2.5f, 0, 7.3f}, {2.1f, 2, 11.9f}},
        {"a step of ground added", [](NavBuildInput& in) { in.AddBox({-8, 0.15f, -8}, kNoTurn, {4, 0.3f, 4}); },
         {-10, 0, -10}, {-6, 0.3f, -6}},
        {"the first obstacle moved",
         [](NavBuildInput& in) { in.obstacles[0].center = {-11, 1, 5}; }, {-13, 0, 0}, {-10, 2, 9}},
        // Back and forth: the tiles of states seen before come from what was kept.
        {"the seam obstacle gone", [](NavBuildInput& in) { in.obstacles.erase(in.obstacles.begin() + 1); },
         {-2.5f, 0, 7.3f}, {2.1f, 2, 11.9f}},
        {"the seam obstacle back",
         [](NavBuildInput& in) {
             in.obstacles.insert(in.obstacles.begin() + 1,
                                 {{-0.2f, 1, 9.6f}, glm::angleAxis(0.7f, glm::vec3(0, 1, 0)), {4, 2, 1}});
         },
         {-2.5f, 0, 7.3f}, {2.1f, 2, 11.9f}},
        {"the seam obstacle gone again", [](NavBuildInput& in) { in.obstacles.erase(in.obstacles.begin() + 1); },
         {-2.5f, 0, 7.3f}, {2.1f, 2, 11.9f}},
        {"the first obstacle back where it was",
         [](NavBuildInput& in) { in.obstacles[0].center = {-12, 1, 4}; }, {-13, 0, 0}, {-10, 2, 9}},
        {"an obstacle on the step's tiles", [](NavBuildInput& in) { in.obstacles.push_back({{-8, 1, -8}, kNoTurn, {1, 2, 1}}); },
         {-10, 0, -10}, {-6, 2, -6}},
        {"the step gone under it",
         [](NavBuildInput& in) {
             // Takes off the vertices and indices of the box added last, which is the step.
             // Another AddBox after the step would make this remove the wrong one.
             in.vertices.resize(in.vertices.size() - 36);
             in.triangles.resize(in.triangles.size() - 36);
         },
         {-10, 0, -10}, {-6, 0.3f, -6}},
        {"the obstacle off the step's tiles again", [](NavBuildInput& in) { in.obstacles.pop_back(); },
         {-10, 0, -10}, {-6, 2, -6}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(input);
        // A return of 0 would mean that no tile was found to rebuild.
        EXPECT_GE(changed.Rebuild(input, change.low, change.high), 1);
        NavMesh whole;
        ASSERT_TRUE(whole.Build(input, NavBuildSettings{}));
        EXPECT_TRUE(TileContents(changed) == TileContents(whole));
        EXPECT_EQ(changed.PolygonCount(), whole.PolygonCount());
    }
}

// An obstacle walked over more spots than a tile keeps states for, then back to the
// first ones: the states pushed out are built again, the same as a whole new build.
TEST(NavMeshBuild, AnObstacleBackAtSpotsSeenBeforeBuildsAsAWholeNewBuild) {
    Log::SetStderr(false);
    NavBuildInput input;
    input.AddBox({0, -0.5f, 0}, kNoTurn, {30, 1, 30});
    NavMesh changed;
    ASSERT_TRUE(changed.Build(input, NavBuildSettings{}));
    // Six different spots come before the first return. After that 0.0 and 0.6 come back after a
    // long absence, and 2.4 after only two other spots.
    const float spots[] = {0.0f, 0.6f, 1.2f, 1.8f, 2.4f, 3.0f, 0.0f, 2.4f, 0.6f, 0.0f};
    input.obstacles.push_back({{2, 1, 2}, kNoTurn, {1, 2, 1}});
    glm::vec3 was = input.obstacles[0].center;
    for (float spot : spots) {
        SCOPED_TRACE(spot);
        input.obstacles[0].center = {2 + spot, 1, 2};
        glm::vec3 now = input.obstacles[0].center;
        // Covers the old and the new footprint, half a unit around each centre. Going from 3.0
        // back to 0.0, the centre moves from x = 5 to x = 2 and the box spans 1.5 to 5.5. In the
        // first round both are the same, and the rebuild brings in an obstacle the mesh didn't
        // have.
        EXPECT_GE(changed.Rebuild(input, glm::min(was, now) - glm::vec3(0.5f, 1, 0.5f),
                                  glm::max(was, now) + glm::vec3(0.5f, 1, 0.5f)),
                  1);
        was = now;
        NavMesh whole;
        ASSERT_TRUE(whole.Build(input, NavBuildSettings{}));
        EXPECT_TRUE(TileContents(changed) == TileContents(whole));
    }
}

}  // namespace
}  // namespace engine
