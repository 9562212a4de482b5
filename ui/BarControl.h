#pragma once
// A resource bar: "value/cap", a front image scaled by the share, and a button that
// pulses while the bar is full. A run counts the shown value from preVege up to
// curVege over a second.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class BarControl : public engine::Behaviour {
public:
    engine::Ref<engine::Image> barFront;
    engine::Ref<engine::Text> barOverT;
    engine::Ref<engine::SceneObject> barButton;
    float barRate = 0.0f;
    int32_t curCap = 0;
    int32_t preVege = 0;
    int32_t curVege = 0;
    float timer = 0.0f;
    glm::vec3 barScale{1.0f};
    bool isRun = false;
    bool isLoaded = false;
    FIELDS(barFront, barOverT, barButton, curCap, preVege, curVege, timer, isRun)

    void Start() override;
    void Update() override;
    void Init();

private:
    void Draw(float value);
    void CheckFull();
};
