#include "core/SceneHandler.h"

#include "engine/scene/Templates.h"

void SceneHandler::Clear() {
    for (auto& [id, pool] : companionPoolDic) pool->Destroy();
    companionPoolDic.clear();
}

void SceneHandler::Destroy() {
    Clear();
    engine::Templates::UnloadUnused();
}
