#include "core/SceneHandler.h"

void SceneHandler::Clear() {
    for (auto& [id, pool] : companionPoolDic) pool->Destroy();
    companionPoolDic.clear();
}
