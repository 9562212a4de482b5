#include "engine/render/Camera.h"

#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/render/RenderState.h"
#include "engine/scene/SceneFields.h"

namespace engine {

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) {
        return nullptr;
    }
    for (SceneObject* o : world->FindObjectsWithTag("MainCamera")) {
        for (Camera* c : o->GetComponents<Camera>()) {
            if (c->IsActiveAndEnabled()) return c;
        }
    }
    return nullptr;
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

void RegisterRenderTypes() {
    RegisterSceneType<Camera>("Camera");
    RegisterSceneType<Renderer>("Renderer");
    RegisterSceneType<SpriteRenderer>("SpriteRenderer");
    RegisterSceneType<DecalProjector>("DecalProjector");
    RegisterSceneType<Light>("Light");
    RegisterSceneType<ParticleSystem>("ParticleSystem");
    // A running bolt has no serialized fields and is not copied.
    RegisterSceneType<LineEffect>("LineEffect");
}

}  // namespace engine
