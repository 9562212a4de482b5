#pragma once
// Scenery that moves by itself: a cloud texture scrolling, a forest texture swaying
// back and forth with the wind, and a back-light plane spinning.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/scene/SceneFields.h"

class MovingUvSelf : public engine::Behaviour {
public:
    enum class UseType : int32_t { Cloud = 0, Forest = 1, ScreenEffect = 2 };

    UseType useType = UseType::Cloud;
    float depthX = 0.1f;
    float depthY = 0.1f;
    float tileOffsetX = 0.0f;
    float tileOffsetY = 0.0f;
    glm::vec2 tileOffset{0.0f};
    float timeTick = 0.0f;
    float windDir = 2.0f;
    FIELDS(useType, depthX, depthY)

    void Start() override;
    void Update() override;
    void SetPlayerFSM() {}

    static void DeclareMethods(engine::MethodTable& t) { t.Add("SetPlayerFSM", &MovingUvSelf::SetPlayerFSM); }

private:
    void ScrollCloud();
    void SwayForest();
    void ApplyOffset();
};

class RotateBackLightPlane : public engine::Behaviour {
public:
    int32_t _rotSpeed = -60;
    FIELDS(_rotSpeed)

    void Update() override;
};
