/*
 * Two behaviours that share no state: one turns a step number into the look of a button, the other
 * keeps a smoothed frame time and a switch that a call flips. Each registers one method under a
 * string key, so it can be called by name.
 */
#pragma once
// The battle's auto-play button, and the developer's frame-time overlay.
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class AutoControl : public engine::Behaviour {
public:
    engine::Ref<engine::Image> autoA;
    engine::Ref<engine::Image> autoB;
    engine::Ref<engine::Text> autoTagT;
    engine::Ref<engine::SceneObject> autoButton;
    glm::vec4 offAutoC{0.4f, 0.4f, 0.4f, 1.0f};
    glm::vec4 onAutoC{0.8f, 0.2f, 0.0f, 1.0f};
    // Left out of FIELDS, so it is not part of the field list and starts false.
    bool isTuto = false;
    FIELDS(autoA, autoB, autoTagT, autoButton, offAutoC, onAutoC)

    void Start() override;
    // 0 off, 1 playing, 2 double speed; any other step hides the button.
    void SetAutoButton(int step);

    // The string is the lookup key and must stay the same if the method is renamed.
    static void DeclareMethods(engine::MethodTable& t) { t.Add("SetAutoButton", &AutoControl::SetAutoButton); }
};

class HUDFrame : public engine::Behaviour {
public:
    // The frame time, smoothed.
    float deltaTime = 0.0f;
    bool offOption = true;

    void Update() override;
    void LateUpdate() override;
    void OffOption() { offOption = !offOption; }

    static void DeclareMethods(engine::MethodTable& t) { t.Add("OffOption", &HUDFrame::OffOption); }
};
