#pragma once
// Private to engine/nav: the Detour objects behind NavMesh. Only nav .cpp files include it.
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace engine {

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;  // every area, every flag
    // What the tiles were built from, kept to rebuild some of them.
    NavBuildInput input;
    rcConfig config{};  // bmin and bmax: the whole mesh; width and height: one tile's
    int tilesX = 0;
    int tilesZ = 0;
    ~Impl();
};

}  // namespace engine
