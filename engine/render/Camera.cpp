#include "engine/render/Camera.h"

#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/object/World.h"
#include "engine/render/RenderState.h"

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
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<Renderer>("Renderer");
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
    TypeRegistry::Register<DecalProjector>("DecalProjector");
    TypeRegistry::Register<Light>("Light");
    TypeRegistry::Register<ParticleSystem>("ParticleSystem");
    TypeRegistry::Register<LineEffect>("LineEffect");
}

}  // namespace engine
