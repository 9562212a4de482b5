/*
 * Joins the engine's subsystems to the application: one function registers their component types
 * once per process, the other puts their recurring work on a host.
 */
#include "engine/platform/Platform.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/http/HttpRequest.h"
#include "engine/loop/Host.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavScene.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/PhoneServices.h"
#include "engine/ui/UiHost.h"

namespace engine {

void RegisterEngineTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterPhysicsTypes();
    RegisterNavTypes();
    RegisterAnimTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
}

// Hooks take their place in the order of these calls, so moving a line changes the order of work
// in the frame.
void AttachEngine(Host& host) {
    host.AddFrameStartHook(&SceneManager::Tick);
    HttpClient::Shared().PollEachFrame(host);
    PhoneServices::PollEachFrame(host);
    // Made now rather than at first use, so their hooks take their place in this order.
    PhysicsScene::For(host.GetWorld());
    NavScene::For(host.GetWorld());
    AttachUi(host);
    // The result can be dropped: a failed commit keeps its changes marked, and the next frame's
    // end tries again.
    host.AddEndOfFrameHook([] { Prefs::CommitIfDirty(); });
}

}  // namespace engine
