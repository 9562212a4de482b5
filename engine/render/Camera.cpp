/*
 * Tracks the enabled cameras and finds the main one of the current world. Enabling and disabling
 * edit a shared list and raise its change counter. Main reuses its last answer while the world,
 * that counter and the world's tag counter are the same, and searches the list again otherwise.
 */
#include "engine/render/Camera.h"

#include <cstdint>
#include <vector>

#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/render/RenderState.h"
#include "engine/scene/SceneFields.h"

namespace engine {

namespace {

// Enabled cameras of every world, in the order they were enabled.
struct CameraList {
    std::vector<Camera*> enabled;
    uint64_t changes = 0;
    // The last answer and what it depended on.
    Camera* main = nullptr;
    const World* mainWorld = nullptr;
    uint64_t mainChanges = ~0ull;
    uint64_t mainTagChanges = ~0ull;
};

CameraList& Cameras() {
    static CameraList list;
    return list;
}

}  // namespace

void Camera::OnEnable() {
    CameraList& list = Cameras();
    list.enabled.push_back(this);
    ++list.changes;
}

void Camera::OnDisable() {
    CameraList& list = Cameras();
    // The list holds plain pointers, so a camera must leave it here before it is destroyed. The
    // others keep their order.
    std::erase(list.enabled, this);
    ++list.changes;
}

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    CameraList& list = Cameras();
    if (list.mainWorld == world && list.mainChanges == list.changes && list.mainTagChanges == world->TagChanges()) {
        return list.main;
    }
    // Finding none is remembered as well, so a world without a main camera is not searched on
    // every call.
    list.main = nullptr;
    // The camera enabled first wins among several with the tag. Disabling and enabling one again
    // moves it to the end, which can change the answer.
    for (Camera* c : list.enabled) {
        if (&c->Owner()->GetWorld() == world && c->Owner()->CompareTag("MainCamera")) {
            list.main = c;
            break;
        }
    }
    list.mainWorld = world;
    list.mainChanges = list.changes;
    list.mainTagChanges = world->TagChanges();
    return list.main;
}

CameraView Camera::View() const {
    CameraView view;
    view.position = Owner()->Position();
    view.rotation = Owner()->Rotation();
    view.fieldOfView = fieldOfView;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    view.screenWidth = Device::ScreenWidth();
    view.screenHeight = Device::ScreenHeight();
    return view;
}

// Scene files refer to these types by the given names, so renaming one breaks files that use it.
void RegisterRenderTypes() {
    RegisterSceneType<Camera>("Camera");
    RegisterSceneType<Renderer>("Renderer");
    RegisterSceneType<MeshRenderer>("MeshRenderer");
    RegisterSceneType<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    RegisterSceneType<SpriteRenderer>("SpriteRenderer");
    RegisterSceneType<DecalProjector>("DecalProjector");
    RegisterSceneType<Light>("Light");
    RegisterSceneType<ParticleSystem>("ParticleSystem");
    // A running bolt has no serialized fields and is not copied.
    RegisterSceneType<LineEffect>("LineEffect");
}

}  // namespace engine
