#pragma once
// The waiting cover on a scene's main camera: raised while a server request is out. Its
// spinner shows only after 2 seconds, so quick exchanges do not flash it, and then turns
// in 45-degree steps.
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

class ConnectWait : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> cover;
    engine::Ref<engine::SceneObject> circle;
    float timer = 0.0f;
    bool isLoaded = false;
    bool isHide = false;

    FIELDS(cover, circle, timer, isLoaded, isHide)

    // The cover of the current scene's main camera, or null.
    static ConnectWait* OnMainCamera();

    void ShowScreen();
    void HideScreen();
    void InitLoad() { isLoaded = true; }

    void Update() override;
    void RemapReferences(const engine::RefRemap& remap) override;
};
