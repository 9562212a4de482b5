#pragma once
// Private to engine/nav: the Detour objects behind NavMesh. Only nav .cpp files include it.
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <memory>
#include <vector>

namespace engine {

struct NavTileGround;

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;  // every area, every flag
    // What the tiles were built from, kept to rebuild some of them.
    NavBuildInput input;
    rcConfig config{};  // bmin and bmax: the whole mesh; width and height: one tile's
    int tilesX = 0;
    int tilesZ = 0;
    // Per tile (row by row), what its obstacles do not change, so a change redoes only
    // the steps after the obstacles are cut out, and the tile as last built for each of
    // a few sets of cut-outs, so a set seen before builds nothing.
    std::vector<std::unique_ptr<NavTileGround>> grounds;
    ~Impl();
};

}  // namespace engine
