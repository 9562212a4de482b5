#pragma once
// Private to engine/nav: the Detour objects behind NavMesh. Only nav .cpp files include it.
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;  // every area, every flag
    ~Impl();
};

}  // namespace engine
