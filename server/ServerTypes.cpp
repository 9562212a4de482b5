/*
 * Ties three classes to their text names in the registry, `ConnectWait` through the scene-type
 * call and the others through plain `Register`.
 */
#include "server/ServerTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/scene/SceneFields.h"
#include "server/ConnectWait.h"
#include "server/GoogleAuth.h"
#include "server/HttpManager.h"

void RegisterServerTypes() {
    engine::TypeRegistry::Register<GoogleAuth>("GoogleAuth");
    engine::TypeRegistry::Register<HttpManager>("HttpManager");
    engine::RegisterSceneType<ConnectWait>("ConnectWait");
}
