#pragma once
// The motion of one pickup piece: it scatters around its drop point and bobs, then
// glides toward the camera and is picked up when it arrives.
#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

class ItemParams;

class ItemMove : public engine::Behaviour {
public:
    void Start() override;
    void Update() override { MoveTo(); }

    void SetPosition(glm::vec3 orderPos);
    void RemoveFromWorld();
    // Puts the item's icon on the child sprite and hides the piece.
    void GetIcon();
    void MoveTo();

    float speed = 0.3f;
    engine::Ref<engine::SceneObject> container;
    float timer = 0.0f;
    glm::vec3 rndPos{0.0f};
    float tHeight = 0.0f;
    engine::Ref<ItemParams> myParam;
};
