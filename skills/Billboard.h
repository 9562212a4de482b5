#pragma once
// Sprites and effect planes kept turned toward the main camera: `Billboard` faces the
// way the camera looks every frame, `BillboardStart` takes one fixed turn at start.
#include <glm/gtc/quaternion.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"

class Billboard : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> cam;

    void Start() override;
    void Update() override;
};

class BillboardStart : public engine::Behaviour {
public:
    glm::quat billboardRot{1.0f, 0.0f, 0.0f, 0.0f};
    bool mainPlayer = false;
    FIELDS(billboardRot, mainPlayer)

    void Start() override;
    // Works out the camera-facing turn one frame later and keeps it in `billboardRot`;
    // the object itself is not turned.
    engine::Routine BillboardObject();

    static void DeclareMethods(engine::MethodTable& t) { t.Add("BillboardObject", &BillboardStart::BillboardObject); }
};
